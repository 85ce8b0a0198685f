/*
 * Routes a sound's bytes to one reader: raw mode is settled first because headerless samples have
 * no signature, then the four-byte container tags are compared, then the MPEG check runs, and the
 * tracker decoder gets what none of these claimed.
 */
#include "Platform/SoundKit/KitDecoder.h"

#include "Platform/SoundKit/KitAiffReader.h"
#include "Platform/SoundKit/KitMpegDecoder.h"
#include "Platform/SoundKit/KitOggDecoder.h"
#include "Platform/SoundKit/KitRawReader.h"
#include "Platform/SoundKit/KitTrackerDecoder.h"
#include "Platform/SoundKit/KitWavReader.h"

#include <cstring>

namespace Orvex::SoundKit {

namespace {

// The length test comes first, so memcmp never reads past the end of data shorter than the
// signature.
bool StartsWith(const uint8_t* data, size_t size, const char* signature) {
    const size_t length = std::strlen(signature);
    return size >= length && std::memcmp(data, signature, length) == 0;
}

} // namespace

Result DecodeSound(const uint8_t* data, size_t size, Mode mode, const CreateSoundExInfo* info, Pcm& pcm) {
    if (mode & kModeOpenRaw) {
        if (!info)
            return kErrInvalidParam;
        return ReadRaw(data, size, info->format, info->numchannels, info->defaultfrequency, pcm);
    }
    if (StartsWith(data, size, "RIFF"))
        return ReadWav(data, size, pcm);
    if (StartsWith(data, size, "FORM"))
        return ReadAiff(data, size, pcm);
    if (StartsWith(data, size, "OggS"))
        return DecodeOgg(data, size, pcm);
    if (IsMpegAudio(data, size))
        return DecodeMpeg(data, size, pcm);
    return DecodeTracker(data, size, pcm);
}

} // namespace Orvex::SoundKit
