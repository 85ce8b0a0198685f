/*
 * Copies and scales one-row bitmaps between byte, half and float layouts through BlitBitmap, and
 * checks the HalfToFloat conversion that goes with them. Row wraps a vector as a bitmap without
 * copying, so a blit writes straight into the vector that the test compares afterwards. Many
 * values are compared exactly, not within a tolerance, so a change in rounding or in the order of
 * arithmetic can fail these tests.
 */
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/BlitBitmap.h"
#include "Runtime/Graphics/HalfFloat.h"
#include "Runtime/Graphics/TextureImageServices.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace Orvex {
namespace {

const PixelFormat kFloat = TextureImageServices::GetBlitterFormat(kTexFormatRGBAFloat);
const PixelFormat kHalf = TextureImageServices::GetBlitterFormat(kTexFormatRGBAHalf);
const PixelFormat kRGBA32 = TextureImageServices::GetBlitterFormat(kTexFormatRGBA32);
const PixelFormat kARGB32 = TextureImageServices::GetBlitterFormat(kTexFormatARGB32);
// The float nearest to 1/255, given by its bits. Expected values multiply by it, as dividing by
// 255 could differ in the last bit and fail the exact comparisons.
const float kByteToUnit = std::bit_cast<float>(0x3B808081u);

// The width follows from the byte count: 12 bytes of RGBA32 make 3 pixels, 4 floats make one. The
// bitmap points into the vector, which must outlive it and must not be resized meanwhile.
template <typename T>
Bitmap Row(std::vector<T>& values, const PixelFormat& format) {
    const int32_t bytes = format.GetBytesPerPixel();
    const int32_t width = static_cast<int32_t>(values.size() * sizeof(T) / bytes);
    return {width, 1, width * bytes, format, reinterpret_cast<uint8_t*>(values.data())};
}

// Float pixels are stored alpha, red, green, blue; half pixels red, green, blue, alpha.
TEST(FloatBitmap, ConvertsBytesToUnitValues) {
    std::vector<uint8_t> rgba = {10, 128, 255, 0};
    std::vector<float> floats(4, -1.0f);
    BlitBitmap(Row(floats, kFloat), Row(rgba, kRGBA32), kBlitCopy);
    // The source bytes are red 10, green 128, blue 255 and alpha 0, so the alpha moves to the
    // front.
    EXPECT_EQ(floats, (std::vector<float>{0.0f, 10.0f * kByteToUnit, 128.0f * kByteToUnit, 1.0f}));
    std::vector<uint16_t> halves(4, 0xFFFF);
    BlitBitmap(Row(halves, kHalf), Row(rgba, kRGBA32), kBlitCopy);
    // Element 2 is blue, where byte 255 must become exactly 1.0, the half 0x3C00.
    EXPECT_EQ(halves[2], 0x3C00);
    EXPECT_EQ(halves[3], 0x0000);
    // Layouts that are not byte-aligned go through 8-bit channels first: red 31 is 248.
    std::vector<uint8_t> red565 = {0x00, 0xF8};
    BlitBitmap(Row(floats, kFloat), Row(red565, TextureImageServices::GetBlitterFormat(kTexFormatRGB565)), kBlitCopy);
    EXPECT_EQ(floats, (std::vector<float>{1.0f, 248.0f * kByteToUnit, 0.0f, 0.0f}));
    std::vector<uint8_t> gray = {128};
    BlitBitmap(Row(floats, kFloat), Row(gray, MakeGrayPixelFormat(0xFF, 0)), kBlitCopy);
    // A grey source spreads its single value over red, green and blue, and its absent alpha
    // becomes 1.
    EXPECT_EQ(floats[1], floats[2]);
    EXPECT_EQ(floats[2], floats[3]);
    EXPECT_EQ(floats[0], 1.0f);
}

TEST(FloatBitmap, ConvertsUnitValuesToBytesClamped) {
    struct Case { float value; uint8_t byte; };
    // Values are scaled by 255 and rounded: 0.5 gives 127.5 and then 128, and the fixed 0.25 gives
    // 63.75 and then 64. NaN needs its own case because it fails every ordinary comparison in a
    // clamp; the expected byte is 0.
    const Case cases[] = {{0.5f, 128}, {-0.1f, 0}, {1.5f, 255}, {1.0f, 255}, {0.0f, 0},
                          {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const Case& c : cases) {
        std::vector<float> pixel = {1.0f, c.value, 0.25f, 0.0f};
        std::vector<uint8_t> direct(4, 0x55);
        std::vector<uint8_t> throughTemporary(4, 0x55);
        // ARGB32 has the channel order of the float pixel, while RGBA32 needs its channels moved
        // as well. Both ways must agree on the bytes.
        BlitBitmap(Row(direct, kARGB32), Row(pixel, kFloat), kBlitCopy);
        BlitBitmap(Row(throughTemporary, kRGBA32), Row(pixel, kFloat), kBlitCopy);
        EXPECT_EQ(direct, (std::vector<uint8_t>{255, c.byte, 64, 0})) << c.value;
        EXPECT_EQ(throughTemporary, (std::vector<uint8_t>{c.byte, 64, 0, 255})) << c.value;
    }
    // Only the common area is written, also through the temporary.
    std::vector<float> white(4, 1.0f);
    std::vector<uint8_t> wider(8, 0x55);
    // The destination is two pixels wide and the source one, and a plain copy does not stretch.
    BlitBitmap(Row(wider, kRGBA32), Row(white, kFloat), kBlitCopy);
    EXPECT_EQ(wider, (std::vector<uint8_t>{255, 255, 255, 255, 0x55, 0x55, 0x55, 0x55}));
}

TEST(FloatBitmap, ConvertsBetweenHalvesAndFloats) {
    std::vector<uint16_t> halves = {0x3C00, 0x3800, 0x0000, 0xBC00};
    std::vector<float> floats(4);
    BlitBitmap(Row(floats, kFloat), Row(halves, kHalf), kBlitCopy);
    // Alpha -1 moves to the front and keeps its sign: nothing is clamped between the two float
    // layouts.
    EXPECT_EQ(floats, (std::vector<float>{-1.0f, 1.0f, 0.5f, 0.0f}));
    std::vector<uint16_t> back(4);
    BlitBitmap(Row(back, kHalf), Row(floats, kFloat), kBlitCopy);
    EXPECT_EQ(back, halves);
    // A channel the source lacks reads as 1.
    std::vector<uint8_t> rgb = {0, 0, 0};
    BlitBitmap(Row(floats, kFloat), Row(rgb, TextureImageServices::GetBlitterFormat(kTexFormatRGB24)), kBlitCopy);
    EXPECT_EQ(floats[0], 1.0f);
}

// The cases sit at the borders of the format: smallest and largest subnormal, smallest normal and
// largest finite value. The closing loop runs from 0x0000 to 0x7BFF, the finite patterns with the
// sign bit clear.
TEST(HalfToFloat, GivesTheExactValueOfEveryPattern) {
    struct Case { uint16_t half; float value; };
    const Case cases[] = {{0x0001, 0x1p-24f}, {0x03FF, 1023 * 0x1p-24f}, {0x0400, 0x1p-14f}, {0x3C00, 1.0f},
                          {0x7BFF, 65504.0f},  {0xC000, -2.0f}};
    for (const Case& c : cases)
        EXPECT_EQ(HalfToFloat(c.half), c.value) << std::hex << c.half;
    EXPECT_EQ(HalfToFloat(0x7C00), std::numeric_limits<float>::infinity());
    // Negative zero compares equal to 0.0f, so the sign has to be checked separately.
    EXPECT_TRUE(std::signbit(HalfToFloat(0x8000)) && HalfToFloat(0x8000) == 0.0f);
    EXPECT_TRUE(std::isnan(HalfToFloat(0x7E00)));
    // Every finite half survives the round trip through float.
    for (uint32_t half = 0; half < 0x7C00; ++half)
        ASSERT_EQ(FloatToHalf(std::bit_cast<uint32_t>(HalfToFloat(static_cast<uint16_t>(half)))), half);
}

TEST(FloatBitmap, ScalesFourFloatPixelsBilinearly) {
    std::vector<float> source = {1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f};
    std::vector<float> grown(20, -1.0f);
    // Two pixels grow to five with the outer ones landing on the source ends. Position x therefore
    // reads at x * 1 / 4, which gives red 0, 0.25, 0.5, 0.75 and 1.
    BlitBitmap(Row(grown, kFloat), Row(source, kFloat), kBlitBilinear);
    for (int32_t x = 0; x < 5; ++x)
        EXPECT_EQ(grown[x * 4 + 1], 0.25f * x) << x;
    // Integer sides convert before or after the float scale.
    std::vector<uint8_t> bytes = {0, 0, 0, 255, 255, 0, 0, 255};
    BlitBitmap(Row(grown, kFloat), Row(bytes, kRGBA32), kBlitBilinear);
    EXPECT_EQ(grown[2 * 4 + 1], 0.5f);
    std::vector<uint8_t> scaled(12, 0x55);
    // Even with kBlitNearest the middle pixel is a blend: red 0.5 becomes 128, a value neither
    // source pixel has.
    BlitBitmap(Row(scaled, kRGBA32), Row(source, kFloat), kBlitNearest);
    EXPECT_EQ(scaled, (std::vector<uint8_t>{0, 0, 0, 255, 128, 0, 0, 255, 255, 0, 0, 255}));
}

TEST(FloatBitmap, RefusesScalingHalvesOrMixedFloatLayouts) {
    std::vector<uint16_t> halves(8, 0x3C00);
    std::vector<float> floats(12, -1.0f);
    std::vector<uint8_t> bytes(12, 0x55);
    struct Case { Bitmap to; Bitmap from; const char* message; };
    // The widths in each pair differ, 3 to 2, 3 to 2, 2 to 3 and 2 to 1, which forces the scaling
    // path. The last source borrows the memory of the floats as a single half pixel.
    const Case cases[] = {
        {Row(bytes, kRGBA32), Row(halves, kHalf), "only supported for RGBA float formats"},
        {Row(floats, kFloat), Row(halves, kHalf), "not supported for different pixel formats"},
        {Row(halves, kHalf), Row(floats, kFloat), "not supported for different pixel formats"},
        {Row(halves, kHalf), {1, 1, 8, kHalf, reinterpret_cast<uint8_t*>(floats.data())}, "only supported for RGBA float formats"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so that a message left by an earlier one cannot satisfy the
        // check.
        ConsoleCapture console;
        BlitBitmap(c.to, c.from, kBlitBilinear);
        EXPECT_NE(console.GetText().find(std::string("Bilinear floating-point blitter is ") + c.message), std::string::npos)
            << c.message;
    }
    // A refused blit must also leave its destination as it was.
    EXPECT_EQ(bytes, std::vector<uint8_t>(12, 0x55));
    EXPECT_EQ(floats, std::vector<float>(12, -1.0f));
}

} // namespace
} // namespace Orvex
