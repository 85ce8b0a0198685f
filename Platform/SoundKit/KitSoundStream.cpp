/*
 * Feeds a wave file that is still arriving into a sound, a batch of whole frames at a time. Begin
 * decodes what is there and keeps the leftover bytes and the count of sample bytes still due. Each
 * Pull reads more into the leftover, converts the whole frames and carries the rest over, until it
 * returns true.
 */
#include "Platform/SoundKit/KitSoundStream.h"

#include "Platform/SoundKit/KitSampleConversion.h"
#include "Platform/SoundKit/KitUserFile.h"
#include "Platform/SoundKit/KitWavReader.h"

#include <algorithm>

namespace Orvex::SoundKit {

namespace {

// A data chunk of a file written before its length was known.
constexpr uint32_t kLengthUnknown = 0xFFFFFFFFu;

} // namespace

std::unique_ptr<SoundStream> SoundStream::Begin(std::unique_ptr<UserFile> file,
                                                const std::vector<uint8_t>& bytes, Pcm& pcm) {
    Pcm arrived;
    WavData data;
    if (ReadWav(bytes.data(), bytes.size(), arrived, &data) != kOk)
        return nullptr;
    const size_t frameBytes = size_t(GetBytesPerSample(arrived.format)) * size_t(arrived.channels);
    const uint64_t used = uint64_t(arrived.GetFrameCount()) * frameBytes;
    // A length of 0 or all ones sets no bound, so the stream then runs to the end of the file.
    // Otherwise a 1000-byte chunk with 600 bytes decoded leaves 400; the minimum keeps the
    // subtraction from wrapping.
    const uint64_t dataLeft = data.length == 0 || data.length == kLengthUnknown
                                  ? UINT64_MAX
                                  : uint64_t(data.length) - std::min<uint64_t>(data.length, used);
    // A null return destroys the file, but the caller still has the bytes it read and can decode
    // those.
    if (dataLeft < frameBytes || file->IsComplete())
        return nullptr;
    std::unique_ptr<SoundStream> stream(new SoundStream(std::move(file), frameBytes, dataLeft));
    // With 4-byte frames and 10 sample bytes present, 8 are used and 2 wait here for the next
    // pull.
    stream->m_Pending.assign(bytes.begin() + ptrdiff_t(data.offset + used), bytes.end());
    pcm = std::move(arrived);
    return stream;
}

SoundStream::SoundStream(std::unique_ptr<UserFile> file, size_t frameBytes, uint64_t dataLeft)
    : m_File(std::move(file)), m_FrameBytes(frameBytes), m_DataLeft(dataLeft) {}

SoundStream::~SoundStream() = default;

bool SoundStream::Pull(const Pcm& pcm, Pcm& more) {
    const Result result = m_File->ReadAvailable(m_Pending);
    more.format = pcm.format;
    more.channels = pcm.channels;
    // Bytes past the data chunk, such as a chunk that follows it, must not be heard as samples.
    const uint64_t present = std::min<uint64_t>(m_Pending.size(), m_DataLeft);
    const size_t whole = size_t(present / m_FrameBytes * m_FrameBytes);
    if (!AppendSamples(m_Pending.data(), whole, StoredLayout::kWave, more))
        return true;
    m_Pending.erase(m_Pending.begin(), m_Pending.begin() + ptrdiff_t(whole));
    m_DataLeft -= whole;
    // The data chunk's end, the file's or a failed read ends it; a last part frame is never whole.
    return m_DataLeft < m_FrameBytes || m_File->IsComplete() || result != kOk;
}

} // namespace Orvex::SoundKit
