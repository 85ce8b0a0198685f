#include "Runtime/Audio/AudioClip.h"

#include "Platform/SoundKit/KitChannel.h"
#include "Platform/SoundKit/KitCreateSoundExInfo.h"
#include "Platform/SoundKit/KitSound.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

#include <cstring>
#include <string>

namespace Orvex {

ORVEX_IMPLEMENT_CLASS(AudioClip, AudioClip::kClassID, NamedObject::kClassID)

namespace {

using namespace SoundKit;

constexpr int32_t kClipErrorLine = 0;
constexpr int32_t kLoadTypeStreamFromResource = 2;
constexpr Mode kModeBase = kMode3DCustomRolloff | kModeMpegSearch | kModeSoftware | kModeLoopNormal;
// The object was prepared on the loading thread already.
constexpr int32_t kAwakeFromThreadedLoad = 0x2;

bool IsCompressedSampleType(int32_t type) {
    for (int32_t t : {2, 10, 12, 13, 17, 20, 21, 22})
        if (type == t)
            return true;
    return false;
}

bool IsAccurateTimeType(int32_t type) {
    for (int32_t t : {10, 12, 13, 17, 21})
        if (type == t)
            return true;
    return false;
}

struct ExtensionType {
    const char* extension;
    int32_t type;
};

constexpr ExtensionType kExtensionTypes[] = {
    {"it", kTypeIt}, {"mod", kTypeMod}, {"mp2", kTypeMpeg}, {"mp3", kTypeMpeg}, {"ogg", kTypeOggVorbis},
    {"s3m", kTypeS3m}, {"wav", kTypeWav}, {"xm", kTypeXm},
};

} // namespace

int32_t GetAudioTypeFromExtension(const char* extension) {
    for (const ExtensionType& entry : kExtensionTypes)
        if (std::strcmp(entry.extension, extension) == 0)
            return entry.type;
    return kTypeUnknown;
}

bool IsAudioFormatSupported(const char* extension) {
    const int32_t type = GetAudioTypeFromExtension(extension);
    return type != kTypeUnknown && type != kTypeOggVorbis;
}

AudioClip::~AudioClip() {
    ReleaseSounds();
}

void AudioClip::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void AudioClip::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void AudioClip::TransferAudioData(BinaryTransferReader& transfer) {
    if (m_Stream != kLoadTypeStreamFromResource || !transfer.GetCachedReader().HasActiveResourceImage()) {
        transfer.Transfer(m_AudioData, "m_AudioData");
        return;
    }
    int32_t size = 0, offset = 0;
    transfer.Transfer(size, "size");
    transfer.Transfer(offset, "offset");
    ResourceImageLocation location;
    CachedReader& cache = transfer.GetCachedReader();
    cache.GetResourceImageLocation(uint32_t(offset), uint32_t(size), location);
    cache.SetActiveResourceImage(-1);
    // Offset and size come off the file: a stretch outside the resource leaves the clip silent.
    const int64_t resourceLength = GetFileLength(std::string(location.path.c_str()));
    if (size < 0 || offset < 0 || int64_t(offset) + int64_t(size) > resourceLength) {
        ReportErrorFormat(kClipErrorLine, "Audio clip '%s': streamed data [%d + %d] lies outside its resource (%lld bytes).",
                          GetName(), offset, size, static_cast<long long>(resourceLength));
        return;
    }
    m_ResourceOffset = uint32_t(offset);
    m_ResourceSize = uint32_t(size);
    m_ResourcePath = location.path;
}

void AudioClip::TransferRemap(RemapPPtrTransfer&) {}

void AudioClip::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "AudioClip", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

void AudioClip::OnLoaded(int32_t awakeMode) {
    if (!(awakeMode & kAwakeFromThreadedLoad))
        LoadSound();
}

void AudioClip::OnLoadedThreaded() {
    LoadSound();
}

uint32_t AudioClip::GetMode() const {
    Mode mode = kModeBase | (m_3D ? kMode3D : kMode2D);
    if (!m_ResourcePath.empty())
        mode |= kModeCreateStream;
    else if (m_Stream == 1 || m_Stream == 2)
        mode |= IsCompressedSampleType(m_Type) ? kModeOpenMemory | kModeCreateCompressedSample : kModeCreateStream;
    else
        mode |= kModeOpenMemory;
    if (IsAccurateTimeType(m_Type))
        mode |= kModeAccurateTime;
    return mode;
}

bool AudioClip::Streams() const {
    return GetMode() & kModeCreateStream;
}

void AudioClip::FillCreateInfo(CreateSoundExInfo& info) const {
    info = CreateSoundExInfo();
    info.cbsize = kCreateSoundExInfoSize;
    info.length = m_ResourcePath.empty() ? uint32_t(m_AudioData.size()) : m_ResourceSize;
    if (!m_ResourcePath.empty())
        info.fileoffset = m_ResourceOffset;
    info.numchannels = m_Channels;
    info.defaultfrequency = m_Frequency;
    info.format = m_Format;
    info.suggestedsoundtype = m_Type;
    info.userdata = const_cast<AudioClip*>(this);
}

Sound* AudioClip::CreateSound() {
    AudioManager* manager = GetAudioManagerPtr();
    if (!manager)
        return nullptr;
    CreateSoundExInfo info;
    FillCreateInfo(info);
    if (!m_ResourcePath.empty())
        return manager->CreateSound(m_ResourcePath.c_str(), GetMode(), info, m_UseHardware);
    if (m_AudioData.empty())
        return nullptr;
    // The mode of a stream leaves out the open-memory bit, but the bytes are no file name: the kit
    // must read them as data whatever the load type.
    Sound* sound = manager->CreateSound(reinterpret_cast<const char*>(m_AudioData.data()),
                                        GetMode() | kModeOpenMemory, info, m_UseHardware);
    // The kit keeps its own copy of a sample; only a stream from memory goes on reading the bytes.
    if (sound && !Streams())
        m_AudioData.clear();
    return sound;
}

void AudioClip::ReadFormatFromSound() {
    SoundType type = 0;
    SoundFormat format = 0;
    m_Sound->getFormat(&type, &format, &m_Channels, &m_BitsPerSample);
    if (m_Type == 0)
        m_Type = type;
    if (m_Format == 0)
        m_Format = format;
    float frequency = 0;
    m_Sound->getDefaults(&frequency, nullptr, nullptr, nullptr);
    m_Frequency = int32_t(frequency);
    Mode mode = 0;
    m_Sound->getMode(&mode);
    m_3D = mode & kMode3D;
}

bool AudioClip::LoadSound() {
    ReleaseSounds();
    m_Sound = CreateSound();
    if (!m_Sound)
        return false;
    if (Streams() && !m_UseHardware)
        m_StreamInstances.push_back({m_Sound, nullptr});
    ReadFormatFromSound();
    if (m_UseHardware && Streams()) {
        m_Sound->release();
        m_Sound = nullptr;
    }
    return true;
}

void AudioClip::ReleaseSounds() {
    for (StreamInstance& instance : m_StreamInstances) {
        if (instance.channel)
            instance.channel->stop();
        instance.sound->release();
    }
    if (m_StreamInstances.empty() && m_Sound)
        m_Sound->release();
    m_StreamInstances.clear();
    m_Sound = nullptr;
}

void AudioClip::Reload() {
    if (!m_AudioData.empty())
        LoadSound();
}

bool AudioClip::InitFromMemory(const uint8_t* data, size_t size, bool threeD, int32_t loadType, int32_t type) {
    m_3D = threeD;
    m_Stream = loadType;
    m_Type = type;
    if (!m_AudioData.resize_uninitialized(size))
        return false;
    if (size != 0)
        std::memcpy(m_AudioData.data(), data, size);
    return LoadSound();
}

Channel* AudioClip::PlayStreamInstance() {
    AudioManager* manager = GetAudioManagerPtr();
    for (StreamInstance& instance : m_StreamInstances) {
        bool playing = false;
        if (instance.channel && instance.channel->isPlaying(&playing) == kOk && playing)
            continue;
        m_Sound = instance.sound;
        instance.channel = manager->PlaySound(instance.sound, true);
        if (instance.channel)
            return instance.channel;
    }
    m_Sound = CreateSound();
    if (!m_Sound)
        return nullptr;
    Channel* channel = manager->PlaySound(m_Sound, true);
    m_StreamInstances.push_back({m_Sound, channel});
    return channel;
}

Channel* AudioClip::CreateChannel(AudioSource*) {
    AudioManager* manager = GetAudioManagerPtr();
    if (!manager)
        return nullptr;
    Channel* channel = nullptr;
    if (!Streams()) {
        channel = m_Sound ? manager->PlaySound(m_Sound, true) : nullptr;
    } else if (!m_UseHardware) {
        channel = PlayStreamInstance();
    } else {
        if (m_Sound)
            m_Sound->release();
        m_Sound = CreateSound();
        channel = m_Sound ? manager->PlaySound(m_Sound, true) : nullptr;
    }
    if (channel)
        channel->setMode(m_3D ? kMode3D : kMode2D);
    return channel;
}

float AudioClip::GetLength() const {
    uint32_t milliseconds = 0;
    if (!m_Sound || m_Sound->getLength(&milliseconds, kTimeUnitMs) != kOk)
        return 0.0f;
    return float(milliseconds) / 1000.0f;
}

void AudioClip::Set3D(bool threeD) {
    m_3D = threeD;
    const Mode mode = threeD ? kMode3D : kMode2D;
    if (m_Sound)
        m_Sound->setMode(mode);
    for (StreamInstance& instance : m_StreamInstances)
        if (instance.channel)
            instance.channel->setMode(mode);
}

} // namespace Orvex
