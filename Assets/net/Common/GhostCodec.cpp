// Assets/net/Common/GhostCodec.cpp
#include "Assets/net/Common/GhostCodec.h"

#include <bzlib.h>

#include <algorithm>
#include <array>
#include <climits>

namespace Game::Common {
namespace {

constexpr int kBlockSize = 9;
constexpr size_t kLengthBytes = 4;
// Each step unpacks at most this much, so a ghost that states a large length costs memory only
// as its stream really yields bytes.
constexpr size_t kStepBytes = 64 * 1024;

// The caller learns only that there is no ghost, as the answer decoder tells only that there is
// no answer: the reason names a test's case, not a state a player can mend.
constexpr bool Refuse(const char* /*why*/) { return false; }

} // namespace

std::vector<uint8_t> GhostCodec::Pack(std::span<const uint8_t> samples) {
    if (samples.size() > static_cast<size_t>(kMaxSampleBytes)) {
        Refuse("the run is longer than a ghost may be");
        return {};
    }
    // bzip2's bound for incompressible input: 1% more and 600 bytes.
    const size_t bound = samples.size() + samples.size() / 100 + 600;
    std::vector<uint8_t> packed(kLengthBytes + bound);
    const uint32_t length = static_cast<uint32_t>(samples.size());
    for (size_t i = 0; i < kLengthBytes; ++i)
        packed[i] = static_cast<uint8_t>(length >> (8 * i));
    unsigned int written = static_cast<unsigned int>(bound);
    // The library takes a non-const source it never writes, and refuses a null one even when empty.
    char none = 0;
    char* source = samples.empty() ? &none : const_cast<char*>(reinterpret_cast<const char*>(samples.data()));
    const int status = BZ2_bzBuffToBuffCompress(reinterpret_cast<char*>(packed.data() + kLengthBytes), &written, source,
                                                 static_cast<unsigned int>(samples.size()), kBlockSize, 0, 0);
    if (status != BZ_OK) {
        Refuse("compression failed");
        return {};
    }
    packed.resize(kLengthBytes + written);
    return packed;
}

bool GhostCodec::Unpack(std::span<const uint8_t> packed, std::vector<uint8_t>& samples) {
    samples.clear();
    if (packed.size() < kLengthBytes)
        return Refuse("shorter than its length");
    const int32_t stated = static_cast<int32_t>(static_cast<uint32_t>(packed[0]) | static_cast<uint32_t>(packed[1]) << 8 |
                                                static_cast<uint32_t>(packed[2]) << 16 |
                                                static_cast<uint32_t>(packed[3]) << 24);
    if (stated < 0 || stated > kMaxSampleBytes)
        return Refuse("its stated length is out of range");
    const std::span<const uint8_t> stream = packed.subspan(kLengthBytes);
    if (stream.size() > UINT_MAX)
        return Refuse("its stream is too long");

    bz_stream bz = {};
    if (BZ2_bzDecompressInit(&bz, 0, 0) != BZ_OK)
        return Refuse("the decompressor could not start");
    bz.next_in = const_cast<char*>(reinterpret_cast<const char*>(stream.data()));
    bz.avail_in = static_cast<unsigned int>(stream.size());
    std::vector<uint8_t> out;
    std::array<char, kStepBytes> step;
    int status = BZ_OK;
    while (status == BZ_OK) {
        bz.next_out = step.data();
        bz.avail_out = static_cast<unsigned int>(step.size());
        status = BZ2_bzDecompress(&bz);
        const size_t produced = step.size() - bz.avail_out;
        if (out.size() + produced > static_cast<size_t>(stated)) {
            status = BZ_DATA_ERROR;
            break;
        }
        out.insert(out.end(), step.data(), step.data() + produced);
        // No input left and no output made: the stream is cut short.
        if (status == BZ_OK && bz.avail_in == 0 && produced == 0)
            break;
    }
    const unsigned int left = bz.avail_in;
    BZ2_bzDecompressEnd(&bz);
    if (status != BZ_STREAM_END)
        return Refuse(status == BZ_OK ? "its stream is cut short" : "its stream is damaged or longer than stated");
    if (left != 0)
        return Refuse("bytes follow its stream");
    if (out.size() != static_cast<size_t>(stated))
        return Refuse("its stream is shorter than stated");
    samples = std::move(out);
    return true;
}

} // namespace Game::Common
