// Assets/net/Common/Tests/GhostCodecTests.cpp
#include "Assets/net/Common/GhostCodec.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace Game::Common {
namespace {

std::vector<uint8_t> Samples(size_t count) {
    std::vector<uint8_t> samples(count);
    for (size_t i = 0; i < count; ++i)
        samples[i] = static_cast<uint8_t>((i * 7) ^ (i >> 3));
    return samples;
}

std::vector<uint8_t> WithLength(int64_t length, const std::vector<uint8_t>& stream) {
    std::vector<uint8_t> packed;
    for (int i = 0; i < 4; ++i)
        packed.push_back(static_cast<uint8_t>(static_cast<uint64_t>(length) >> (8 * i)));
    packed.insert(packed.end(), stream.begin(), stream.end());
    return packed;
}

// The samples as Debian's bzip2 program compresses them.
std::vector<uint8_t> ByTheBzip2Program(const std::vector<uint8_t>& samples) {
    // One folder per run: other test runs on the machine share the temporary folder.
    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / ("ghost-codec-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path raw = folder / "samples";
    const std::filesystem::path packed = folder / "samples.bz2";
    std::ofstream(raw, std::ios::binary).write(reinterpret_cast<const char*>(samples.data()),
                                               static_cast<std::streamsize>(samples.size()));
    const std::string command = "bzip2 -c '" + raw.string() + "' > '" + packed.string() + "'";
    std::vector<uint8_t> stream;
    if (std::system(command.c_str()) == 0) {
        std::ifstream in(packed, std::ios::binary);
        stream.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::filesystem::remove_all(folder);
    return stream;
}

TEST(GhostCodec, PacksAndUnpacksARun) {
    for (size_t count : {size_t{0}, size_t{1}, size_t{200000}}) {
        const std::vector<uint8_t> samples = Samples(count);
        const std::vector<uint8_t> packed = GhostCodec::Pack(samples);
        ASSERT_GE(packed.size(), 4u);
        EXPECT_EQ(packed[0] | packed[1] << 8 | packed[2] << 16, static_cast<int>(count));
        EXPECT_EQ(std::string(packed.begin() + 4, packed.begin() + 8), "BZh9") << "block size 9";
        std::vector<uint8_t> back;
        ASSERT_TRUE(GhostCodec::Unpack(packed, back)) << count;
        EXPECT_EQ(back, samples);
    }
}

TEST(GhostCodec, UnpacksTheBzip2ProgramsStream) {
    const std::vector<uint8_t> samples = Samples(5000);
    const std::vector<uint8_t> stream = ByTheBzip2Program(samples);
    ASSERT_FALSE(stream.empty());
    std::vector<uint8_t> back;
    ASSERT_TRUE(GhostCodec::Unpack(WithLength(5000, stream), back));
    EXPECT_EQ(back, samples);
}

// The stated length bounds what is unpacked, and must be met exactly; otherwise no ghost.
TEST(GhostCodec, RefusesAGhostThatIsNotWhatItStates) {
    const std::vector<uint8_t> samples = Samples(5000);
    const std::vector<uint8_t> stream = GhostCodec::Pack(samples);
    const std::vector<uint8_t> body(stream.begin() + 4, stream.end());
    std::vector<uint8_t> cut = body;
    cut.resize(body.size() / 2);
    std::vector<uint8_t> damaged = body;
    damaged[damaged.size() / 2] ^= 0xFF;
    std::vector<uint8_t> followed = body;
    followed.push_back(0);
    const struct {
        const char* what;
        std::vector<uint8_t> packed;
    } cases[] = {
        {"three bytes", {1, 0, 0}},
        {"negative length", WithLength(-1, body)},
        {"length past 16 MiB", WithLength(GhostCodec::kMaxSampleBytes + 1LL, body)},
        {"stream cut short", WithLength(5000, cut)},
        {"stream damaged", WithLength(5000, damaged)},
        {"stream longer than stated", WithLength(4999, body)},
        {"stream shorter than stated", WithLength(5001, body)},
        {"bytes after the stream", WithLength(5000, followed)},
        {"no stream", WithLength(5000, {})},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> back = {7};
        EXPECT_FALSE(GhostCodec::Unpack(c.packed, back)) << c.what;
        EXPECT_TRUE(back.empty()) << c.what;
    }
}

// A ghost that truly holds more than the cap is refused even when it states its length honestly.
TEST(GhostCodec, RefusesAGhostPastTheCap) {
    const int32_t cap = GhostCodec::kMaxSampleBytes;
    std::vector<uint8_t> back;
    ASSERT_TRUE(GhostCodec::Unpack(WithLength(cap, ByTheBzip2Program(std::vector<uint8_t>(cap))), back));
    EXPECT_EQ(back.size(), static_cast<size_t>(cap));
    EXPECT_FALSE(GhostCodec::Unpack(WithLength(cap + 1LL, ByTheBzip2Program(std::vector<uint8_t>(cap + 1))), back));
    EXPECT_TRUE(GhostCodec::Pack(std::vector<uint8_t>(cap + 1)).empty());
}

} // namespace
} // namespace Game::Common
