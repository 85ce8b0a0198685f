// The ghost's sample stream byte by byte, its packed form against Debian's bzip2 program both
// ways, and the walk of playback through the samples.
#include "Assets/race/control/GhostSamples.h"

#include "Assets/net/Common/GhostCodec.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

namespace Game {
namespace {

using OrvexEngine::Quaternion;
using OrvexEngine::Vector3;

std::string Hex(std::span<const uint8_t> bytes) {
    std::string text;
    char pair[3];
    for (const uint8_t b : bytes) {
        std::snprintf(pair, sizeof(pair), "%02x", b);
        text += pair;
    }
    return text;
}

// Samples lie 0.02 s apart and start at 0.02, not at 0. The time is narrowed to float before it is
// written as a double, so an expected time has to be a widened float such as 0.06f. Nitro is on
// for the first ten of each forty samples.
std::vector<uint8_t> Drive(int32_t samples) {
    std::vector<uint8_t> stream;
    for (int32_t i = 0; i < samples; ++i)
        GhostSamples::Write(stream, static_cast<float>(0.02 * (i + 1)), Vector3{0.5f * i, 0.25f, -0.1f * i},
                            Quaternion{0.0f, 0.1f, 0.0f, 0.995f}, i % 40 < 10);
    return stream;
}

// Runs the shell command over files of a folder of its own; the output file's bytes.
std::vector<uint8_t> ThroughTheShell(const std::vector<uint8_t>& input, const std::string& command) {
    // The process id keeps test processes that run side by side out of each other's files.
    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / ("ghost-samples-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path in = folder / "in";
    const std::filesystem::path out = folder / "out";
    // The stream is a temporary, closed at the end of this statement, so the bytes are written out
    // before the command opens the file.
    std::ofstream(in, std::ios::binary)
        .write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));
    std::vector<uint8_t> bytes;
    // The parentheses make both redirections apply to the whole pipeline; without them the input
    // would go to its last command, bunzip2, and not to tail.
    const std::string line = "(" + command + ") < '" + in.string() + "' > '" + out.string() + "'";
    // A failing command leaves the result empty, which the caller then sees as a mismatch.
    if (std::system(line.c_str()) == 0) {
        std::ifstream file(out, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    std::filesystem::remove_all(folder);
    return bytes;
}

TEST(GhostSamples, ASampleIsItsDoubleSevenFloatsAndOneByteLittleEndian) {
    std::vector<uint8_t> stream;
    GhostSamples::Write(stream, 0.02, Vector3{1, 2, 3}, Quaternion{0, 0, 0, 1}, true);
    // Bytes 0 to 7 hold the time, 8 to 19 the position, 20 to 35 the rotation as x, y, z, w, and
    // byte 36 the nitro flag: 37 bytes in all.
    EXPECT_EQ(Hex(stream), "7b14ae47e17a943f" "0000803f" "00000040" "00004040" "00000000" "00000000" "00000000"
                           "0000803f" "01");
    // A ghost time of single precision, widened, as the fixed step records it.
    stream.clear();
    GhostSamples::Write(stream, static_cast<double>(0.02f), Vector3{0, 0, 0}, Quaternion{0, 0, 0, 1}, false);
    EXPECT_EQ(Hex(std::span(stream).first(8)), "00000040e17a943f");
    EXPECT_EQ(stream.back(), 0);
}

TEST(GhostSamples, ReadingTakesWholeSamplesAndAnyNonZeroNitroByte) {
    std::vector<uint8_t> stream = Drive(3);
    // Offsets 36 and 73 are the nitro bytes of the first two samples, 73 being 37 + 36. Drive
    // turns both on, so the 2 must still read as true and the 0 as false.
    stream[36] = 2;
    stream[73] = 0;
    stream.insert(stream.end(), {1, 2, 3, 4, 5});
    std::vector<GhostState> samples;
    // Read answers the number of bytes left after the last whole sample: 3 × 37 = 111 are taken
    // and the 5 appended ones remain.
    EXPECT_EQ(GhostSamples::Read(stream, samples), 5u);
    ASSERT_EQ(samples.size(), 3u);
    EXPECT_TRUE(samples[0].nitro);
    EXPECT_FALSE(samples[1].nitro);
    EXPECT_EQ(samples[2].timestamp, static_cast<double>(0.06f));
    EXPECT_EQ(samples[2].pos.x, 1.0f);
    EXPECT_EQ(samples[2].pos.z, -0.1f * 2);
    EXPECT_EQ(samples[2].rot.y, 0.1f);
    EXPECT_EQ(samples[2].rot.w, 0.995f);
    samples.clear();
    EXPECT_EQ(GhostSamples::Read({}, samples), 0u);
    EXPECT_TRUE(samples.empty());
}

TEST(GhostSamples, ThePackedGhostStatesItsLengthAndIsTheBzip2ProgramsStreamBothWays) {
    const std::vector<uint8_t> stream = Drive(4500);
    const std::vector<uint8_t> packed = Common::GhostCodec::Pack(stream);
    ASSERT_GT(packed.size(), 4u);
    // 4500 samples × 37 bytes = 166500 = 0x00028a64, the unpacked length, lowest byte first.
    EXPECT_EQ(Hex(std::span(packed).first(4)), "648a0200");
    // The length prefix is not part of the bzip2 stream, so tail starts at the fifth byte.
    EXPECT_EQ(ThroughTheShell(packed, "tail -c +5 | bunzip2"), stream);

    std::vector<uint8_t> theirs = {0x64, 0x8a, 0x02, 0x00};
    const std::vector<uint8_t> compressed = ThroughTheShell(stream, "bzip2 -9");
    ASSERT_FALSE(compressed.empty());
    theirs.insert(theirs.end(), compressed.begin(), compressed.end());
    std::vector<uint8_t> unpacked;
    ASSERT_TRUE(Common::GhostCodec::Unpack(theirs, unpacked));
    std::vector<GhostState> samples;
    EXPECT_EQ(GhostSamples::Read(unpacked, samples), 0u);
    EXPECT_EQ(samples.size(), 4500u);
}

std::vector<GhostState> AtTimes(std::initializer_list<double> times) {
    std::vector<GhostState> samples;
    for (const double t : times)
        samples.push_back(GhostState{t, Vector3{0, 0, 0}, Quaternion{0, 0, 0, 1}, false});
    return samples;
}

TEST(GhostSamples, PlaybackPlacesBetweenTheTwoSamplesAroundItsTime) {
    // Playback starts at index from and must end on index sequence; fraction is the way from that
    // sample to the next. At 0.07 the index moves from 0 to 3, and (0.07 - 0.06) / 0.02 = 0.5. A
    // time equal to the next sample's keeps the index, with fraction 1. With no next sample
    // nothing is placed.
    const struct {
        const char* what;
        std::vector<GhostState> samples;
        int32_t from;
        double t;
        bool placed;
        float fraction;
        int32_t sequence;
    } cases[] = {
        {"between", AtTimes({0.0, 0.02, 0.04}), 0, 0.005, true, 0.25f, 0},
        {"exactly on a sample", AtTimes({0.0, 0.02, 0.04}), 0, 0.02, true, 1.0f, 0},
        {"equal timestamps take the earlier", AtTimes({0.0, 0.02, 0.02, 0.04}), 1, 0.02, true, 0.0f, 1},
        {"caught up after a long frame", AtTimes({0.0, 0.02, 0.04, 0.06, 0.08}), 0, 0.07, true, 0.5f, 3},
        {"before the first", AtTimes({0.1, 0.12}), 0, 0.0, true, 0.0f, 0},
        {"past the last", AtTimes({0.0, 0.02, 0.04}), 0, 0.05, false, 0.0f, 2},
        {"at the last", AtTimes({0.0, 0.02}), 1, 0.0, false, 0.0f, 1},
        {"one sample", AtTimes({0.0}), 0, 0.0, false, 0.0f, 0},
        {"no samples", AtTimes({}), 0, 0.0, false, 0.0f, 0},
    };
    for (const auto& c : cases) {
        int32_t sequence = c.from;
        const std::optional<float> fraction = GhostSamples::Place(c.samples, sequence, c.t);
        ASSERT_EQ(fraction.has_value(), c.placed) << c.what;
        EXPECT_EQ(sequence, c.sequence) << c.what;
        if (fraction) {
            EXPECT_NEAR(*fraction, c.fraction, 1e-5f) << c.what;
        }
    }
}

} // namespace
} // namespace Game
