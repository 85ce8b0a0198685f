/*
 * Turns the bytes of a RIFF wave file into a Pcm. ReadWav walks the chunks in file order:
 * ReadFormatChunk fills in the format fields, and the first data chunk has its samples appended
 * and ends the walk. The format chunk therefore has to come before the data. Chunks with other
 * tags are passed over.
 */
#include "Platform/SoundKit/KitWavReader.h"

#include "Platform/SoundKit/KitByteReader.h"
#include "Platform/SoundKit/KitSampleConversion.h"

#include <cstring>

namespace Orvex::SoundKit {

namespace {

constexpr uint16_t kWaveFormatPcm = 1;
constexpr uint16_t kWaveFormatFloat = 3;
constexpr uint16_t kWaveFormatExtensible = 0xFFFE;

SoundFormat FormatFor(uint16_t tag, uint16_t bits) {
    if (tag == kWaveFormatFloat)
        return bits == 32 ? kFormatPcmFloat : kFormatNone;
    return tag == kWaveFormatPcm ? GetIntegerFormat(bits) : kFormatNone;
}

Result ReadFormatChunk(ByteReader chunk, Pcm& pcm) {
    uint16_t tag, channels, blockAlign, bits;
    uint32_t rate, byteRate;
    if (!chunk.ReadU16LE(tag) || !chunk.ReadU16LE(channels) || !chunk.ReadU32LE(rate) ||
        !chunk.ReadU32LE(byteRate) || !chunk.ReadU16LE(blockAlign) || !chunk.ReadU16LE(bits))
        return kErrFileBad;
    // The second read of tag replaces 0xFFFE with the sub-format, so FormatFor judges an
    // extensible file like a plain one.
    if (tag == kWaveFormatExtensible) {
        // The sub-format's first two bytes carry the plain format tag.
        uint16_t extensionSize, validBits;
        uint32_t channelMask;
        if (!chunk.ReadU16LE(extensionSize) || !chunk.ReadU16LE(validBits) ||
            !chunk.ReadU32LE(channelMask) || !chunk.ReadU16LE(tag))
            return kErrFileBad;
    }
    pcm.format = FormatFor(tag, bits);
    // frequency is an int32_t, so a rate above 0x7FFFFFFF would not fit the cast below.
    if (pcm.format == kFormatNone || channels == 0 || channels > kMaxChannels || rate == 0 ||
        rate > 0x7FFFFFFF)
        return kErrFormat;
    pcm.channels = channels;
    pcm.bits = bits;
    pcm.frequency = int32_t(rate);
    return kOk;
}

} // namespace

Result ReadWav(const uint8_t* data, size_t size, Pcm& pcm, WavData* arriving) {
    ByteReader reader(data, size);
    char tag[5];
    if (!reader.ReadContainerHeader("RIFF", false, tag) || std::strcmp(tag, "WAVE") != 0)
        return kErrFormat;
    bool haveFormat = false;
    ByteReader chunk(nullptr, 0);
    for (;;) {
        const ByteReader::ChunkStep step = reader.ReadChunk(false, tag, chunk);
        const bool isData = std::strcmp(tag, "data") == 0;
        // Only the samples may still be on their way; the chunk's length and tag are read.
        if (step == ByteReader::ChunkStep::kDamaged && isData && arriving != nullptr)
            chunk = ByteReader(reader.GetCurrent(), reader.GetLeft());
        else if (step != ByteReader::ChunkStep::kChunk)
            return kErrFileBad;
        if (std::strcmp(tag, "fmt ") == 0) {
            if (const Result result = ReadFormatChunk(chunk, pcm); result != kOk)
                return result;
            haveFormat = true;
        } else if (isData) {
            if (!haveFormat)
                return kErrFileBad;
            pcm.type = kTypeWav;
            if (arriving != nullptr) {
                // The offset counts from the start of the file: 44 when a 16-byte format chunk
                // stands directly before the data.
                arriving->offset = size_t(chunk.GetCurrent() - data);
                // A chunk cut short knows only the bytes that are there, so the claimed length is
                // read again from the four bytes in front of the samples, 40 to 43 in that 44-byte
                // case.
                ByteReader length(chunk.GetCurrent() - 4, 4);
                length.ReadU32LE(arriving->length);
            }
            return AppendSamples(chunk.GetCurrent(), chunk.GetLeft(), StoredLayout::kWave, pcm) ? kOk : kErrMemory;
        }
    }
}

} // namespace Orvex::SoundKit
