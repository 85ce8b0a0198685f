/*
 * Decodes an uncompressed AIFF or AIFF-C file held in memory into a Pcm. ReadAiff checks the
 * container header, then walks the chunks in file order and passes over those it does not know.
 * The common chunk supplies the sample format and the frame count, and the sound chunk needs both
 * to size its copy, so the common chunk has to come first. A refused file can leave some fields of
 * the Pcm already set.
 */
#include "Platform/SoundKit/KitAiffReader.h"

#include "Platform/SoundKit/KitByteReader.h"
#include "Platform/SoundKit/KitSampleConversion.h"

#include <cstring>

namespace Orvex::SoundKit {

namespace {

struct Common {
    uint32_t frames = 0;
    bool present = false;
};

Result ReadCommonChunk(ByteReader chunk, bool compressedForm, Pcm& pcm, Common& common) {
    uint16_t channels, bits;
    double rate;
    if (!chunk.ReadU16BE(channels) || !chunk.ReadU32BE(common.frames) || !chunk.ReadU16BE(bits) ||
        !chunk.ReadExtendedBE(rate))
        return kErrFileBad;
    if (compressedForm) {
        char compression[5];
        if (!chunk.ReadTag(compression))
            return kErrFileBad;
        // Both tags mean plain big-endian integer samples; any other compression is refused as a
        // format, not as damage.
        if (std::strcmp(compression, "NONE") != 0 && std::strcmp(compression, "twos") != 0)
            return kErrFormat;
    }
    pcm.format = GetIntegerFormat(bits);
    // The negated comparison also catches a rate that is not a number, and the upper limit keeps
    // the conversion to int32_t below within range.
    if (pcm.format == kFormatNone || channels == 0 || channels > kMaxChannels || !(rate >= 1.0) ||
        rate > 0x7FFFFFFF)
        return kErrFormat;
    pcm.channels = channels;
    pcm.bits = bits;
    pcm.frequency = int32_t(rate);
    common.present = true;
    return kOk;
}

Result ReadSoundChunk(ByteReader chunk, const Common& common, Pcm& pcm) {
    uint32_t offset, blockSize;
    // The offset leads from the end of these two fields to the first frame. The block size is read
    // just to step past it.
    if (!common.present || !chunk.ReadU32BE(offset) || !chunk.ReadU32BE(blockSize) || !chunk.Skip(offset))
        return kErrFileBad;
    const size_t frameBytes = size_t(GetBytesPerSample(pcm.format)) * size_t(pcm.channels);
    // 44100 frames of 16-bit stereo claim 44100 * 4 = 176400 bytes. Bytes in the chunk beyond the
    // claim are ignored.
    const size_t claimed = size_t(common.frames) * frameBytes;
    if (claimed > chunk.GetLeft())
        return kErrFileBad;
    pcm.type = kTypeAiff;
    return AppendSamples(chunk.GetCurrent(), claimed, StoredLayout::kAiff, pcm) ? kOk : kErrMemory;
}

} // namespace

Result ReadAiff(const uint8_t* data, size_t size, Pcm& pcm) {
    ByteReader reader(data, size);
    char tag[5];
    if (!reader.ReadContainerHeader("FORM", true, tag))
        return kErrFormat;
    const bool compressedForm = std::strcmp(tag, "AIFC") == 0;
    if (!compressedForm && std::strcmp(tag, "AIFF") != 0)
        return kErrFormat;
    Common common;
    ByteReader chunk(nullptr, 0);
    // A damaged chunk ends the walk just as the end of the data does, and both lead to the bad
    // file result below.
    while (reader.ReadChunk(true, tag, chunk) == ByteReader::ChunkStep::kChunk) {
        if (std::strcmp(tag, "COMM") == 0) {
            if (const Result result = ReadCommonChunk(chunk, compressedForm, pcm, common); result != kOk)
                return result;
        } else if (std::strcmp(tag, "SSND") == 0) {
            return ReadSoundChunk(chunk, common, pcm);
        }
    }
    return kErrFileBad;
}

} // namespace Orvex::SoundKit
