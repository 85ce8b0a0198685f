// Platform/SoundKit/KitMpegDecoder.cpp
#include "Platform/SoundKit/KitMpegDecoder.h"

#include <mpg123.h>

#include <cstring>
#include <vector>

namespace Orvex::SoundKit {

namespace {

// The library's global set-up, once for the process.
bool InitializeLibrary() {
    // A function-local static is initialised once even when threads race here, and a failed set-up
    // is remembered: later calls return false without another try.
    static const bool ready = mpg123_init() == MPG123_OK;
    return ready;
}

// A decoder that hands out 32-bit floats at whatever rate and channel count the file has.
mpg123_handle* OpenFloatDecoder() {
    int error = MPG123_OK;
    mpg123_handle* handle = mpg123_new(nullptr, &error);
    if (!handle)
        return nullptr;
    mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // Empties the list of accepted output formats, so only the float entries added below remain;
    // DecodeMpeg reads the output bytes as floats and relies on this.
    mpg123_format_none(handle);
    const long* rates = nullptr;
    size_t count = 0;
    mpg123_rates(&rates, &count);
    for (size_t i = 0; i < count; ++i)
        mpg123_format(handle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    if (mpg123_open_feed(handle) != MPG123_OK) {
        mpg123_delete(handle);
        return nullptr;
    }
    return handle;
}

} // namespace

bool IsMpegAudio(const uint8_t* data, size_t size) {
    if (size >= 3 && std::memcmp(data, "ID3", 3) == 0)
        return true;
    // The sync word is eleven set bits, 0xFF and the top three of the next byte: FF FB passes, FF
    // 1B does not.
    return size >= 2 && data[0] == 0xFF && (data[1] & 0xE0) == 0xE0;
}

Result DecodeMpeg(const uint8_t* data, size_t size, Pcm& pcm) {
    if (!IsMpegAudio(data, size) || !InitializeLibrary())
        return kErrFormat;
    mpg123_handle* handle = OpenFloatDecoder();
    if (!handle)
        return kErrMemory;
    std::vector<float> block(8192);
    pcm.samples.clear();
    long rate = 0;
    int channels = 0, encoding = 0;
    const unsigned char* input = data;
    size_t inputSize = size;
    int status = MPG123_OK;
    do {
        size_t done = 0;
        status = mpg123_decode(handle, input, inputSize, reinterpret_cast<unsigned char*>(block.data()),
                               block.size() * sizeof(float), &done);
        // The whole file goes in on the first turn; later turns pass no input and only drain what
        // the decoder holds, up to 8192 floats at a time.
        input = nullptr;
        inputSize = 0;
        // The format arrives with a status of its own, which must not end the loop. Until it
        // comes, channels and rate stay 0, and the check after the loop refuses the file.
        if (status == MPG123_NEW_FORMAT)
            mpg123_getformat(handle, &rate, &channels, &encoding);
        const size_t samples = done / sizeof(float);
        if (pcm.samples.size() + samples > kMaxDecodedSamples)
            break;
        pcm.samples.insert(pcm.samples.end(), block.begin(), block.begin() + ptrdiff_t(samples));
    } while (status == MPG123_OK || status == MPG123_NEW_FORMAT);
    mpg123_delete(handle);
    if (pcm.samples.empty() || channels <= 0 || channels > kMaxChannels || rate <= 0)
        return kErrFormat;
    pcm.type = kTypeMpeg;
    pcm.format = kFormatPcm16;
    pcm.channels = channels;
    pcm.bits = 16;
    pcm.frequency = int32_t(rate);
    // Drops a trailing partial frame: 7 stereo samples become 7 / 2 * 2 = 6.
    pcm.samples.resize(pcm.samples.size() / size_t(channels) * size_t(channels));
    return kOk;
}

} // namespace Orvex::SoundKit
