/*
 * Decodes Ogg Vorbis from memory by giving the vorbisfile library read, seek and tell callbacks
 * that share one cursor. DecodeOgg opens the stream and clears it again, while DecodeAll checks
 * the format, pulls blocks with one float array per channel and interleaves them into the caller's
 * Pcm. Samples are appended as they come, so a failure midway leaves the earlier ones in place.
 */
#include "Platform/SoundKit/KitOggDecoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace Orvex::SoundKit {

namespace {

// The position never exceeds the size: both the read and the seek callback keep to that, so the
// subtraction in ReadMemory cannot wrap.
struct MemoryFile {
    const uint8_t* data;
    size_t size;
    size_t position;
};

size_t ReadMemory(void* buffer, size_t size, size_t count, void* source) {
    MemoryFile& file = *static_cast<MemoryFile*>(source);
    if (size == 0)
        return 0;
    // Counts whole items only, as fread does: with 10 bytes left and items of 4, it copies 2 items
    // and moves the cursor by 8.
    const size_t items = std::min(count, (file.size - file.position) / size);
    std::memcpy(buffer, file.data + file.position, items * size);
    file.position += items * size;
    return items;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence) {
    MemoryFile& file = *static_cast<MemoryFile*>(source);
    const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? ogg_int64_t(file.position)
                                                                          : ogg_int64_t(file.size);
    const ogg_int64_t target = base + offset;
    // A target equal to the size is valid, since the library seeks to the end to learn the length.
    if (target < 0 || target > ogg_int64_t(file.size))
        return -1;
    file.position = size_t(target);
    return 0;
}

long TellMemory(void* source) {
    return long(static_cast<MemoryFile*>(source)->position);
}

Result DecodeAll(OggVorbis_File& vorbis, Pcm& pcm) {
    const vorbis_info* info = ov_info(&vorbis, -1);
    if (!info || info->channels <= 0 || info->channels > kMaxChannels || info->rate <= 0 ||
        info->rate > 0x7FFFFFFF)
        return kErrFormat;
    pcm.type = kTypeOggVorbis;
    pcm.format = kFormatPcm16;
    pcm.bits = 16;
    pcm.channels = info->channels;
    pcm.frequency = int32_t(info->rate);
    for (;;) {
        float** channels;
        int section;
        const long frames = ov_read_float(&vorbis, &channels, 4096, &section);
        if (frames == 0)
            return kOk;
        if (frames < 0)
            return kErrFileBad;
        // A chained stream that changes its channel count mid-way cannot be interleaved as one.
        if (ov_info(&vorbis, section)->channels != pcm.channels)
            return kErrFormat;
        // Compares with the room left in the budget before anything of this block is appended.
        if (size_t(frames) * size_t(pcm.channels) > kMaxDecodedSamples - pcm.samples.size())
            return kErrMemory;
        for (long frame = 0; frame < frames; ++frame)
            for (int32_t channel = 0; channel < pcm.channels; ++channel)
                pcm.samples.push_back(channels[channel][frame]);
    }
}

} // namespace

Result DecodeOgg(const uint8_t* data, size_t size, Pcm& pcm) {
    MemoryFile file{data, size, 0};
    // There is no close callback because the bytes stay the caller's.
    const ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
    OggVorbis_File vorbis;
    if (ov_open_callbacks(&file, &vorbis, nullptr, 0, callbacks) != 0)
        return kErrFormat;
    const Result result = DecodeAll(vorbis, pcm);
    ov_clear(&vorbis);
    return result;
}

} // namespace Orvex::SoundKit
