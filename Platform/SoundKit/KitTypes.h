// Platform/SoundKit/KitTypes.h
#pragma once
#include <cstdint>

namespace Orvex::SoundKit {

// The numbers the audio code passes to and reads from the sound kit: result codes, mode bits,
// sound types, sample formats, output types and speaker modes. They are fixed by the callers'
// stored data and checks, so they never change.

using Result = int32_t;
enum : Result {
    kOk = 0,
    kErrBadCommand = 2,
    kErrChannelAlloc = 10,
    kErrDspConnection = 14,
    kErrFileBad = 19,
    kErrFileCouldNotSeek = 20,
    kErrFileEof = 22,
    kErrFileNotFound = 23,
    kErrFormat = 25,
    kErrInitialized = 33,
    kErrInternal = 35,
    kErrInvalidHandle = 36,
    kErrInvalidParam = 37,
    kErrMemory = 43,
    kErrNotReady = 54,
    kErrOutputInit = 60,
    kErrUninitialized = 80,
    kErrUnsupported = 81,
};

using Mode = uint32_t;
enum : Mode {
    kModeLoopOff = 0x1,
    kModeLoopNormal = 0x2,
    kModeLoopBidi = 0x4,
    kMode2D = 0x8,
    kMode3D = 0x10,
    kModeHardware = 0x20,
    kModeSoftware = 0x40,
    kModeCreateStream = 0x80,
    kModeCreateSample = 0x100,
    kModeCreateCompressedSample = 0x200,
    kModeOpenUser = 0x400,
    kModeOpenMemory = 0x800,
    kModeOpenRaw = 0x1000,
    kModeAccurateTime = 0x4000,
    kModeMpegSearch = 0x8000,
    kModeUnicode = 0x1000000,
    kModeIgnoreTags = 0x2000000,
    kMode3DCustomRolloff = 0x4000000,
    kModeOpenMemoryPoint = 0x10000000,
};
// The loop modes and the dimension modes, each a group of which a sound or channel takes one.
constexpr Mode kModeLoopBits = kModeLoopOff | kModeLoopNormal | kModeLoopBidi;
constexpr Mode kModeDimensionBits = kMode2D | kMode3D;

using SoundType = int32_t;
enum : SoundType {
    kTypeUnknown = 0,
    kTypeAiff = 2,
    kTypeIt = 10,
    kTypeMod = 12,
    kTypeMpeg = 13,
    kTypeOggVorbis = 14,
    kTypeRaw = 16,
    kTypeS3m = 17,
    kTypeWav = 20,
    kTypeXm = 21,
    kTypeAudioQueue = 24,
};

using DSPType = int32_t;
enum : DSPType {
    // A unit of the caller's, made from a description with its read callback.
    kDSPTypeUnknown = 0,
    kDSPTypeLowpass = 3,
    kDSPTypeHighpass = 5,
    kDSPTypeEcho = 6,
    kDSPTypeDistortion = 8,
    kDSPTypeChorus = 12,
    kDSPTypeSfxReverb = 17,
};

using SoundFormat = int32_t;
enum : SoundFormat {
    kFormatNone = 0,
    kFormatPcm8 = 1,
    kFormatPcm16 = 2,
    kFormatPcm24 = 3,
    kFormatPcm32 = 4,
    kFormatPcmFloat = 5,
};

using OutputType = int32_t;
enum : OutputType {
    kOutputAutoDetect = 0,
    kOutputNoSound = 2,
    // Mixes one block at each System::update instead of on the mixer thread, for offline work.
    kOutputNoSoundNrt = 4,
};

using SpeakerMode = int32_t;
enum : SpeakerMode {
    kSpeakerModeRaw = 0,
    kSpeakerModeMono = 1,
    kSpeakerModeStereo = 2,
    kSpeakerMode7Point1 = 7,
};

enum : uint32_t { kInitProfileEnable = 0x20 };

using TimeUnit = uint32_t;
enum : TimeUnit {
    kTimeUnitMs = 0x1,
    kTimeUnitPcm = 0x2,
    kTimeUnitPcmBytes = 0x4,
    kTimeUnitRawBytes = 0x8,
};

// Channel::setDelay: start (and end) the channel at given DSP clock ticks.
enum : int32_t { kDelayTypeDspClockStart = 1, kDelayTypeDspClockEnd = 2 };

// System::playSound: let the kit pick the channel.
constexpr int32_t kChannelFree = -1;

// Byte size the creation info's size field must hold; other values are refused.
constexpr int32_t kCreateSoundExInfoSize = 136;

} // namespace Orvex::SoundKit
