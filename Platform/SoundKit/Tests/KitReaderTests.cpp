/*
 * Feeds small files built in memory to DecodeSound and checks the Pcm or the error code that comes
 * back. Wave, AIFF and raw samples are compared one by one, while the Ogg, MPEG and module results
 * are judged by length and RMS level, as their exact samples depend on a codec or renderer. The
 * decoding tests go through the Decode helper, and SquareModule builds the tracker file by hand.
 */
#include "Platform/SoundKit/KitDecoder.h"
#include "Platform/SoundKit/KitErrors.h"
#include "Platform/SoundKit/Tests/KitTestSounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Orvex::SoundKit {
namespace {

using namespace Testing;

Result Decode(const std::vector<uint8_t>& bytes, Pcm& pcm, Mode mode = kModeOpenMemory,
              const CreateSoundExInfo* info = nullptr) {
    return DecodeSound(bytes.data(), bytes.size(), mode, info, pcm);
}

TEST(KitReaders, DecodeEachStoredSampleFormatToFloat) {
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        SoundType type;
        SoundFormat format;
        std::vector<float> expected;
    };
    // The expected values are fractions a float holds exactly, so the test compares without a
    // tolerance. Eight-bit wave data is centred on 0x80: 0xC0 is (192 - 128) / 128 = 0.5. The
    // 24-bit bytes 00 00 C0 are 0xC00000, or -4194304 / 8388608 = -0.5.
    const Case cases[] = {
        {"wav 8-bit unsigned", MakeWav(1, 1, 8000, 8, {0x80, 0xC0, 0x00}), kTypeWav, kFormatPcm8, {0.0f, 0.5f, -1.0f}},
        {"wav 16-bit", MakeWav(1, 2, 8000, 16, {0x00, 0x40, 0x00, 0x80}), kTypeWav, kFormatPcm16, {0.5f, -1.0f}},
        {"wav 24-bit", MakeWav(1, 1, 8000, 24, {0x00, 0x00, 0xC0}), kTypeWav, kFormatPcm24, {-0.5f}},
        {"wav 32-bit", MakeWav(1, 1, 8000, 32, {0, 0, 0, 0x40}), kTypeWav, kFormatPcm32, {0.5f}},
        {"wav float", MakeWav(3, 1, 8000, 32, {0, 0, 0x40, 0xBF}), kTypeWav, kFormatPcmFloat, {-0.75f}},
        {"aiff 16-bit", MakeAiff(1, 2, 16, {0x40, 0x00, 0x80, 0x00}), kTypeAiff, kFormatPcm16, {0.5f, -1.0f}},
        {"aiff 8-bit signed", MakeAiff(1, 2, 8, {0x40, 0xC0}), kTypeAiff, kFormatPcm8, {0.5f, -0.5f}},
    };
    for (const Case& c : cases) {
        Pcm pcm;
        ASSERT_EQ(Decode(c.file, pcm), kOk) << c.name;
        EXPECT_EQ(pcm.type, c.type) << c.name;
        EXPECT_EQ(pcm.format, c.format) << c.name;
        EXPECT_EQ(pcm.samples, c.expected) << c.name;
    }
}

TEST(KitReaders, AiffRateComesFromItsExtendedFloat) {
    Pcm pcm;
    ASSERT_EQ(Decode(MakeAiff(2, 1, 16, {0, 1, 0, 2}), pcm), kOk);
    EXPECT_EQ(pcm.frequency, 44100);
    EXPECT_EQ(pcm.channels, 2);
}

TEST(KitReaders, RefuseLengthsAndFieldsThatDoNotFit) {
    std::vector<uint8_t> wavLongData = MakeWav(1, 1, 8000, 16, {0, 0, 0, 0});
    wavLongData[40] = 0xFF;  // the data chunk claims more than the file holds
    // Nine 16-bit mono frames need 18 bytes; the sound data here has four.
    std::vector<uint8_t> aiffTooManyFrames = MakeAiff(1, 9, 16, {0, 0, 0, 0});
    std::vector<uint8_t> aiffLongChunk = MakeAiff(1, 2, 16, {0, 0, 0, 0});
    // Byte 16 is the highest of a big-endian length, so the chunk claims over two billion bytes.
    aiffLongChunk[16] = 0x7F;  // the common chunk's length
    std::vector<uint8_t> dataBeforeFormat = {'R', 'I', 'F', 'F', 12, 0, 0, 0, 'W', 'A', 'V', 'E',
                                             'd', 'a', 't', 'a', 2, 0, 0, 0, 0, 0};
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        Result expected;
    };
    const Case cases[] = {
        {"wav data past the end", wavLongData, kErrFileBad},
        {"wav data before format", dataBeforeFormat, kErrFileBad},
        {"wav compressed format tag", MakeWav(2, 1, 8000, 4, {0}), kErrFormat},
        {"wav no channels", MakeWav(1, 0, 8000, 16, {0, 0}), kErrFormat},
        {"wav truncated header", {'R', 'I', 'F', 'F', 4, 0}, kErrFormat},
        {"aiff frames past the sound chunk", aiffTooManyFrames, kErrFileBad},
        {"aiff chunk past the end", aiffLongChunk, kErrFileBad},
        {"unknown signature", {'M', 'T', 'h', 'd', 0, 0}, kErrFormat},
    };
    for (const Case& c : cases) {
        Pcm pcm;
        EXPECT_EQ(Decode(c.file, pcm), c.expected) << c.name << ": " << ErrorString(Decode(c.file, pcm));
    }
}

TEST(KitReaders, RawPcmTakesTheFormatTheCallerGives) {
    CreateSoundExInfo info;
    info.cbsize = kCreateSoundExInfoSize;
    info.format = kFormatPcm16;
    info.numchannels = 2;
    info.defaultfrequency = 22050;
    Pcm pcm;
    // A frame is two channels of two bytes, so five bytes give one frame: 0x4000 is 0.5 and 0xC000
    // is -0.5.
    ASSERT_EQ(Decode({0x00, 0x40, 0x00, 0xC0, 0xFF}, pcm, kModeOpenMemory | kModeOpenRaw, &info), kOk);
    EXPECT_EQ(pcm.type, kTypeRaw);
    EXPECT_EQ(pcm.frequency, 22050);
    EXPECT_EQ(pcm.samples, (std::vector<float>{0.5f, -0.5f}));  // the odd byte is no whole frame
    info.numchannels = 0;
    EXPECT_EQ(Decode({0, 0}, pcm, kModeOpenMemory | kModeOpenRaw, &info), kErrInvalidParam);
}

TEST(KitReaders, OggVorbisDecodesToTheEncodedTone) {
    Pcm pcm;
    ASSERT_EQ(Decode(OggSine(2, 44100, 440.0, 44100, 0.5), pcm), kOk);
    EXPECT_EQ(pcm.type, kTypeOggVorbis);
    EXPECT_EQ(pcm.channels, 2);
    EXPECT_EQ(pcm.frequency, 44100);
    EXPECT_EQ(pcm.GetFrameCount(), 44100u);
    // A sine of peak 0.5 has an RMS of 0.5 / sqrt(2), about 0.354; the second channel is the one
    // measured.
    EXPECT_NEAR(Rms(pcm.samples.data(), 44100, 2, 1), 0.5 / std::sqrt(2.0), 0.01);
    // Sixty bytes end before the three Vorbis headers are complete, so no audio can be decoded.
    std::vector<uint8_t> cut = OggSine(1, 4410, 440.0, 44100, 0.5);
    cut.resize(60);
    EXPECT_NE(Decode(cut, pcm), kOk);
}

TEST(KitReaders, MpegLayerThreeDecodesToTheEncodedTone) {
    Pcm pcm;
    ASSERT_EQ(Decode(Mp3Sine(2, 44100, 440.0, 44100, 0.5), pcm), kOk);
    EXPECT_EQ(pcm.type, kTypeMpeg);
    EXPECT_EQ(pcm.channels, 2);
    EXPECT_EQ(pcm.frequency, 44100);
    // The encoder's delay and padding lengthen it by less than two frames of 1,152 samples.
    EXPECT_GE(pcm.GetFrameCount(), 44100u);
    EXPECT_LT(pcm.GetFrameCount(), 44100u + 2 * 1152u + 1152u);
    // Measures frames 4,410 to 39,690, leaving out the start and the end, where the encoder's
    // delay and padding would lower the level.
    EXPECT_NEAR(Rms(pcm.samples.data() + 2 * 4410, 35280, 2, 0), 0.5 / std::sqrt(2.0), 0.02);
    std::vector<uint8_t> noise(4000, 0xFF);
    EXPECT_NE(Decode(noise, pcm), kOk) << "sync words with no frame behind them";
}

// A four-channel module of one pattern (64 rows at speed 6, tempo 125: 7.68 s) whose first row
// strikes a looping square wave on the first channel.
std::vector<uint8_t> SquareModule() {
    // The fixed part is a 20-byte title, 31 sample headers of 30 bytes, 130 bytes of song length
    // and order, and the signature at byte 1080. With 1,024 bytes of pattern and 64 of sample data
    // the module comes to 2,172 bytes.
    std::vector<uint8_t> module(20, 0);
    const auto word = [&](uint16_t value) {
        module.push_back(uint8_t(value >> 8));
        module.push_back(uint8_t(value));
    };
    for (int sample = 0; sample < 31; ++sample) {
        module.insert(module.end(), 22, 0);
        const bool used = sample == 0;
        word(used ? 32 : 0);  // length in words
        module.push_back(0);  // finetune
        module.push_back(used ? 64 : 0);
        word(0);
        // A loop length of one word is the format's way to say that a sample does not loop.
        word(used ? 32 : 1);  // the whole sample loops
    }
    module.push_back(1);    // one position
    module.push_back(127);
    module.insert(module.end(), 128, 0);
    for (char c : std::string("M.K."))
        module.push_back(uint8_t(c));
    // 64 rows of four channels, four bytes a note.
    std::vector<uint8_t> pattern(64 * 4 * 4, 0);
    const uint16_t period = 428;
    // 428 is 0x1AC, stored as 0x01 and 0xAC; the high four bits of the first byte belong to the
    // sample number and stay 0.
    pattern[0] = uint8_t(period >> 8);
    pattern[1] = uint8_t(period);
    pattern[2] = 0x10;  // sample 1
    module.insert(module.end(), pattern.begin(), pattern.end());
    // Samples are signed bytes: 32 high and then 32 low make one cycle of the square wave.
    for (int i = 0; i < 64; ++i)
        module.push_back(uint8_t(i < 32 ? 100 : -100));
    return module;
}

TEST(KitReaders, TrackerModuleRendersOnePassInStereo) {
    Pcm pcm;
    ASSERT_EQ(Decode(SquareModule(), pcm), kOk);
    EXPECT_EQ(pcm.type, kTypeMod);
    EXPECT_EQ(pcm.channels, 2);
    EXPECT_EQ(pcm.frequency, 44100);
    const double seconds = double(pcm.GetFrameCount()) / 44100.0;
    // A tick lasts 2.5 / 125 = 0.02 s, so 64 rows of six ticks take 7.68 s; a second pass would
    // double it.
    EXPECT_NEAR(seconds, 7.68, 0.1);
    EXPECT_GT(Rms(pcm.samples.data(), int(pcm.GetFrameCount()), 2, 0), 0.01);
    std::vector<uint8_t> cut = SquareModule();
    // At 1,000 bytes the file ends inside the order table, before its signature.
    cut.resize(1000);
    EXPECT_NE(Decode(cut, pcm), kOk);
    EXPECT_EQ(Decode(std::vector<uint8_t>(2000, 0x5A), pcm), kErrFormat);
}

TEST(KitErrors, CodesAboveTheKnownRangeAreUnknown) {
    EXPECT_STREQ(ErrorString(96), "Unknown error.");
    EXPECT_STREQ(ErrorString(-1), "Unknown error.");
    EXPECT_STRNE(ErrorString(kErrFormat), "Unknown error.");
}

} // namespace
} // namespace Orvex::SoundKit
