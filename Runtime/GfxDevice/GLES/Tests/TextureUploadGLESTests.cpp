/*
 * Drives texture uploads through a real device and GL context and checks both what is sent to GL
 * and what can be read back. Tests alter the global caps to force a path: data passed on as it is,
 * decoded from a compressed format, or blitted to RGBA32. A call log swapped into the GL entry
 * points records image definitions and still forwards them, while a fake decoder and blitter give
 * predictable pixels. The fixture puts the caps and the registered services back afterwards, so
 * the order of tests does not matter to them.
 */
#include "Runtime/GfxDevice/GLES/TextureUploadGLES.h"

#include "Runtime/Core/Memory/TrackedAllocations.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/GLES/GLESCaps.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GLES/Tests/GLESCallCounter.h"
#include "Runtime/GfxDevice/GLES/Tests/GLESTestContext.h"
#include "Runtime/GfxDevice/GLES/Tests/GLESTestObjects.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/GfxImageServices.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// Engine format codes, the same numbers the messages print: "Format not supported: 10!" is about
// kDXT1.
constexpr int32_t kARGB32 = 5;
constexpr int32_t kDXT1 = 10;
constexpr int32_t kDXT5 = 12;
constexpr int32_t kPVRTCRGB4 = 32;
constexpr int32_t kETC1 = 34;
constexpr GLenum kGLBGRA = 0x80E1;
constexpr GLenum kGLPVRTC4RGB = 0x8C00;

// Every glTexImage2D and glCompressedTexImage2D while it lives; the calls still reach GL.
class ImageCallLog {
public:
    struct Call {
        GLenum target;
        GLint level;
        GLint internalFormat;
        GLsizei width;
        GLsizei height;
        GLenum format;
        GLenum type;
        // Compressed calls only.
        GLsizei imageSize;
    };

    // Captureless lambdas are needed to fit plain function pointers, which is why the list and the
    // saved pointers are static. Only one log may live at a time: a second would save the first
    // one's lambda as the function to forward to, and that lambda would then call itself without
    // end.
    ImageCallLog() {
        Calls().clear();
        s_TexImage = GL().texImage2D;
        s_Compressed = GL().compressedTexImage2D;
        GL().texImage2D = [](GLenum target, GLint level, GLint internal, GLsizei width, GLsizei height,
                             GLint border, GLenum format, GLenum type, const void* pixels) {
            Calls().push_back({target, level, internal, width, height, format, type, 0});
            s_TexImage(target, level, internal, width, height, border, format, type, pixels);
        };
        GL().compressedTexImage2D = [](GLenum target, GLint level, GLenum internal, GLsizei width,
                                       GLsizei height, GLint border, GLsizei size, const void* data) {
            // The internal format is cast to GLint so that both kinds of call can be compared
            // through one field; format and type stay 0 because a compressed upload has none.
            Calls().push_back({target, level, static_cast<GLint>(internal), width, height, 0, 0, size});
            s_Compressed(target, level, internal, width, height, border, size, data);
        };
    }
    // A copy's destructor would put the entry points back while the first log was still meant to
    // record.
    ImageCallLog(const ImageCallLog&) = delete;
    ImageCallLog& operator=(const ImageCallLog&) = delete;
    ~ImageCallLog() {
        GL().texImage2D = s_TexImage;
        GL().compressedTexImage2D = s_Compressed;
    }
    // The list outlives the log and is emptied only by the next constructor or by a test that
    // clears it. References to it therefore stay valid, but their contents change with the next
    // log.
    static std::vector<Call>& Calls() {
        static std::vector<Call> calls;
        return calls;
    }

private:
    static inline PFNGLTEXIMAGE2DPROC s_TexImage = nullptr;
    static inline PFNGLCOMPRESSEDTEXIMAGE2DPROC s_Compressed = nullptr;
};

// The texture area's decoder and blitter stand-ins. The decoder paints each pixel of the padded
// block with its own coordinates; the blitter converts ARGB32 and BGRA32 to RGBA32 only.
class FakeImageServices : public GfxImageServices {
public:
    bool DecompressTextureBlocks(int32_t, int32_t width, int32_t, const uint8_t*, int32_t destinationWidth,
                                 int32_t destinationHeight, uint8_t* destination) override {
        // Counted before the failure check, so a refused level is a decode too.
        ++decodes;
        // Compares the level's own width, not the padded one. It returns before writing, so the
        // caller's buffer keeps whatever it held, which lets a test see whether stale pixels get
        // uploaded.
        if (width == failingWidth)
            return false;
        for (int32_t y = 0; y < destinationHeight; ++y)
            for (int32_t x = 0; x < destinationWidth; ++x) {
                // Rows are packed at the padded width. Pixel (5, 1) becomes (200, 40, 200, 255),
                // and column 7 wraps from 280 to 24, so neighbouring columns still differ.
                uint8_t* pixel = destination + (y * destinationWidth + x) * 4;
                pixel[0] = static_cast<uint8_t>(40 * x);
                pixel[1] = static_cast<uint8_t>(40 * y);
                pixel[2] = 200;
                pixel[3] = 255;
            }
        return true;
    }
    bool BlitImage(const GfxImageLayout& sourceLayout, const uint8_t* source,
                   const GfxImageLayout& destinationLayout, uint8_t* destination) override {
        const bool bgra = sourceLayout.format == TextureUploadGLES::kFormatBGRA32;
        if ((sourceLayout.format != kARGB32 && !bgra) || destinationLayout.format != TextureUploadGLES::kFormatRGBA32)
            return false;
        // ARGB rotates each pixel's bytes by one; BGRA swaps red and blue.
        constexpr int32_t kFromARGB[4] = {1, 2, 3, 0};
        constexpr int32_t kFromBGRA[4] = {2, 1, 0, 3};
        // Each table entry names the source byte that feeds an output channel: ARGB bytes 128, 40,
        // 50, 60 come out as 40, 50, 60, 128. The image is walked as one run of pixels, so both
        // sides must be tightly packed.
        for (int32_t pixel = 0; pixel < sourceLayout.width * sourceLayout.height; ++pixel)
            for (int32_t channel = 0; channel < 4; ++channel)
                destination[pixel * 4 + channel] = source[pixel * 4 + (bgra ? kFromBGRA : kFromARGB)[channel]];
        return true;
    }
    int decodes = 0;
    // Levels of this width are not decoded.
    int32_t failingWidth = 0;
};

// Moves on by one character after a match, so overlapping matches count as well. It serves the
// checks that a message came exactly once, which a plain find cannot show.
size_t Occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// The same fixture on either device: the API's context, its device and the caps restored after.
template <class Context, int32_t kApi>
class TextureUploadTest : public Context {
protected:
    // The base class goes first because the GL calls need its context. The caps are copied once
    // the device exists, so tests may edit them freely and TearDown brings back the values as they
    // stood here.
    void SetUp() override {
        Context::SetUp();
        GL().bindFramebuffer(GL_FRAMEBUFFER, 0);
        m_Device = CreateGfxDeviceGLES(kApi, GLESDeviceContextHooks());
        ASSERT_NE(m_Device, nullptr);
        m_SavedCaps = GetGfxDeviceCaps();
        m_SavedGLESCaps = GetGLESCaps();
    }
    void TearDown() override {
        // The fake services are locals of the test bodies and are gone by now, so the registry
        // must drop its pointer before the device is torn down.
        InstallModuleInterface<GfxImageServices>(nullptr);
        // Assigning through the GfxDeviceCapsValues reference replaces just the part that
        // m_SavedCaps holds.
        static_cast<GfxDeviceCapsValues&>(GetGfxDeviceCaps()) = m_SavedCaps;
        GetGLESCaps() = m_SavedGLESCaps;
        m_Device.reset();
        // Errors a test provoked are drained while the context still exists.
        while (GL().getError() != GL_NO_ERROR) {
        }
    }

    // Makes a new texture on each call, so it never exercises a repeated upload; tests of that
    // call UploadTexture2D on the returned ID. The byte count is the vector's size, which lets a
    // test cut the data short simply by passing fewer bytes.
    TextureID Upload(int32_t format, int32_t width, int32_t height, int32_t mipCount,
                     const std::vector<uint8_t>& data, int32_t skip = 0, int32_t colorSpace = 0) {
        const TextureID texture = m_Device->CreateTextureID();
        m_Device->UploadTexture2D(texture, 2, data.data(), static_cast<int32_t>(data.size()), width, height,
                                  format, mipCount, 0, skip, 0, colorSpace);
        return texture;
    }
    // Gives the GL name behind an engine ID, which is 0 until an upload succeeds and again after
    // deletion.
    GLuint NameOf(TextureID texture) const { return m_Device->GetNativeTexture(texture); }

    std::unique_ptr<GfxDeviceGLES> m_Device;
    GfxDeviceCapsValues m_SavedCaps;
    GLESCaps m_SavedGLESCaps;
};

using TextureUploadGLESTest = TextureUploadTest<GLESTestContextTest, 2>;
using TextureUploadGLES30Test = TextureUploadTest<GLES3TestContextTest, 3>;

TEST(TextureUploadGLES, ChoosesWhatTheGPUTakesOrTheFallbackWithItsWarning) {
    const GLESCaps saved = GetGLESCaps();
    struct Case {
        int32_t format;
        bool supported;
        // The two flags are never both true in the table. DXT5 either passes through compressed or
        // is decoded to format 4, while ARGB32 has both false because changing an uncompressed
        // layout needs no decoder.
        int32_t uploadFormat;
        bool compressed;
        bool decompress;
        const char* warning;
    };
    const Case cases[] = {
        {kDXT5, true, kDXT5, true, false, ""},
        {kDXT5, false, 4, false, true,
         "WARNING: DXT texture format is not supported, decompressing texture\n"},
        {kPVRTCRGB4, false, 4, false, true,
         "WARNING: PVRTC texture format is not supported, decompressing texture\n"},
        {kETC1, false, 4, false, true,
         "WARNING: ETC texture format is not supported, decompressing texture\n"},
        {36, false, 4, false, true, "WARNING: ATC texture format is not supported, decompressing texture\n"},
        {14, true, 14, false, false, ""},
        {14, false, 4, false, false, ""},
        // ARGB4444 has a GL format but is never taken; codes 8 and 9 fall back to RGB24 and Alpha8.
        {2, true, 4, false, false, ""},
        {8, true, 3, false, false, ""},
        {9, true, 1, false, false, ""},
        {kARGB32, true, 4, false, false, ""},
        {45, true, 4, false, true, ""},
    };
    for (const Case& c : cases) {
        GLESCaps& caps = GetGLESCaps();
        // One flag drives all these caps, so a case need not say which of them its format depends
        // on.
        caps.hasDXT5 = caps.hasBGRATextures = caps.hasETC1 = caps.hasATC[1] = c.supported;
        GetGfxDeviceCaps().hasPVRTC[2] = c.supported;
        // A fresh capture for each case, compared as a whole: an empty warning proves that the
        // choice was silent.
        ConsoleCapture console;
        const TextureUploadGLES::UploadFormat upload = TextureUploadGLES::GetUploadFormat(c.format);
        EXPECT_EQ(upload.format, c.uploadFormat) << c.format;
        EXPECT_EQ(upload.compressed, c.compressed) << c.format;
        EXPECT_EQ(upload.decompress, c.decompress) << c.format;
        EXPECT_EQ(console.GetText(), c.warning) << c.format;
    }
    GetGLESCaps() = saved;
}

TEST(TextureUploadGLES, CompressedLevelSizesCountWholeBlocksAndPVRTCMinimums) {
    struct Case {
        int32_t format;
        int32_t width;
        int32_t height;
        uint32_t bytes;
    };
    // DXT1 at 5x5 needs 2x2 blocks of 8 bytes, so 32. PVRTC at 4 bits a pixel counts at least 8x8
    // pixels, so 1x1 takes 64 / 2 = 32 bytes; codes with 2 bits count at least 16x8, again 32, and
    // 32x16 gives 128. Format 4 is not compressed and gives 0.
    const Case cases[] = {
        {kPVRTCRGB4, 1, 1, 32}, {30, 1, 1, 32},    {30, 32, 16, 128}, {33, 16, 8, 64}, {kDXT1, 1, 1, 8},
        {kDXT1, 5, 5, 32},      {kDXT5, 8, 4, 32}, {kETC1, 6, 2, 16}, {36, 4, 4, 16},  {4, 4, 4, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextureUploadGLES::GetCompressedImageSize(c.format, c.width, c.height), c.bytes)
            << c.format << " " << c.width << "x" << c.height;
}

TEST_F(TextureUploadGLESTest, LevelsAboveTheSizeLimitAreDroppedAndTheRestMoveUp) {
    GetGfxDeviceCaps().maxTextureSize = 1024;
    // Room for the whole chain at 4 bytes a pixel, including the level that is dropped, since the
    // upload is described by its full 2048 size.
    const std::vector<uint8_t> data((2048 * 2048 + 1024 * 1024 + 512 * 512) * 4);
    ImageCallLog log;
    const TextureID texture = Upload(4, 2048, 2048, 3, data);
    const std::vector<ImageCallLog::Call>& calls = ImageCallLog::Calls();
    // Must stop the test on a mismatch, because the checks below index the list.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].level, 0);
    EXPECT_EQ(calls[0].width, 1024);
    EXPECT_EQ(calls[1].level, 1);
    EXPECT_EQ(calls[1].width, 512);
    // An upload registers the engine ID as an allocation; the deletion test checks that the entry
    // goes away again.
    EXPECT_TRUE(IsAllocationRegistered(static_cast<uint32_t>(texture)));
}

TEST_F(TextureUploadGLESTest, SkippedLevelsAreNotSentAndTheSkipLeavesTheLastLevel) {
    const std::vector<uint8_t> data((4 * 4 + 2 * 2 + 1) * 4);
    struct Case {
        int32_t skip;
        std::vector<GLsizei> widths;
    };
    // With three levels, a skip of 1 leaves widths 2 and 1 and a skip of 2 leaves 1. A skip of 5
    // is past the end and is held to the last level, so the texture is never left without an
    // image.
    const Case cases[] = {{1, {2, 1}}, {2, {1}}, {5, {1}}};
    for (const Case& c : cases) {
        ImageCallLog log;
        Upload(4, 4, 4, 3, data, c.skip);
        std::vector<GLsizei> widths;
        for (size_t index = 0; index < ImageCallLog::Calls().size(); ++index) {
            // What remains is renumbered from 0, whatever level it was in the data.
            EXPECT_EQ(ImageCallLog::Calls()[index].level, static_cast<GLint>(index)) << c.skip;
            widths.push_back(ImageCallLog::Calls()[index].width);
        }
        EXPECT_EQ(widths, c.widths) << c.skip;
    }
}

TEST_F(TextureUploadGLESTest, WalkStopsAtTheFirstLevelTheDataDoesNotHold) {
    // Levels 0 and 1 of 4x4 RGBA and half of level 2's single pixel.
    const std::vector<uint8_t> data((4 * 4 + 2 * 2) * 4 + 2);
    ImageCallLog log;
    ConsoleCapture console;
    Upload(4, 4, 4, 3, data);
    // The first two levels use 64 and 16 of the 82 bytes, leaving 2 where the last one needs 4.
    // The levels that fit are kept, and the message names the first that does not.
    EXPECT_EQ(ImageCallLog::Calls().size(), 2u);
    EXPECT_NE(console.GetText().find("Texture data of 82 bytes ends before mip level 2"), std::string::npos);
}

TEST_F(TextureUploadGLESTest, UndecodableLevelsUploadBlackAndAreReportedOncePerTexture) {
    GetGfxDeviceCaps().hasPVRTC[2] = false;
    // PVRTC needs at least 32 bytes a level, so 2x2 and 1x1 take 32 each. The filler is not zero,
    // so raw data reaching the texture could not pass for black.
    const std::vector<uint8_t> data(32 + 32, 0xAB);
    ImageCallLog log;
    ConsoleCapture console;
    const TextureID texture = Upload(kPVRTCRGB4, 2, 2, 2, data);
    // No image services are installed, so neither level can be decoded, yet both are still sent
    // and the mip chain stays whole.
    ASSERT_EQ(ImageCallLog::Calls().size(), 2u);
    EXPECT_EQ(ImageCallLog::Calls()[0].format, static_cast<GLenum>(GL_RGBA));
    EXPECT_EQ(ImageCallLog::Calls()[0].type, static_cast<GLenum>(GL_UNSIGNED_BYTE));
    EXPECT_EQ(ReadTexturePixel(NameOf(texture), 1, 1), (GLESTestPixel{0, 0, 0, 0}));
    const std::string text = console.GetText();
    EXPECT_EQ(Occurrences(text, "WARNING: PVRTC texture format is not supported, decompressing texture\n"),
              1u);
    EXPECT_EQ(Occurrences(text, "Decompressing level 0 failed!"), 1u);
    // Counting the bare word covers both levels: the second one fails as well but adds no message.
    EXPECT_EQ(Occurrences(text, "failed!"), 1u);
}

TEST_F(TextureUploadGLESTest, ALevelTheDecoderFailsIsBlackNotTheLevelBefore) {
    FakeImageServices services;
    // The chain is 2x2 then 1x1, so width 1 makes the second level fail after the first has been
    // decoded.
    services.failingWidth = 1;
    InstallModuleInterface<GfxImageServices>(&services);
    GetGfxDeviceCaps().hasPVRTC[2] = false;
    ConsoleCapture console;
    const TextureID texture = Upload(kPVRTCRGB4, 2, 2, 2, std::vector<uint8_t>(64));
    EXPECT_EQ(ReadTexturePixel(NameOf(texture), 0, 0, 0), (GLESTestPixel{0, 0, 200, 255}));
    // The decoder left its buffer untouched, so (0, 0, 200, 255) here would mean that the first
    // level's pixels had been sent again.
    EXPECT_EQ(ReadTexturePixel(NameOf(texture), 0, 0, 1), (GLESTestPixel{0, 0, 0, 0}));
    EXPECT_EQ(Occurrences(console.GetText(), "Decompressing level 1 failed!"), 1u);
}

TEST_F(TextureUploadGLESTest, DecodedLevelsNarrowerThanABlockAreRepackedAndDXTChannelsSwapped) {
    FakeImageServices services;
    InstallModuleInterface<GfxImageServices>(&services);
    GetGfxDeviceCaps().hasPVRTC[2] = false;
    GetGLESCaps().hasDXT5 = false;
    struct Case {
        int32_t format;
        GLESTestPixel texelOneOne;
        const char* swapLine;
    };
    // The decoder paints (40x, 40y, 200, 255) over its 4 x 4 block: texel (1, 1) of a 2 x 2 level is
    // the block's (1, 1), not (1, 0) of the second row-half it would be without repacking.
    const Case cases[] = {
        {kPVRTCRGB4, {40, 40, 200, 255}, ""},
        {kDXT5, {255, 200, 40, 40}, "swapping DXT channels\n"},
    };
    for (const Case& c : cases) {
        ConsoleCapture console;
        // 32 bytes satisfy both formats: PVRTC's smallest level takes all of them and a DXT5 block
        // takes 16.
        const TextureID texture = Upload(c.format, 2, 2, 1, std::vector<uint8_t>(32));
        EXPECT_EQ(ReadTexturePixel(NameOf(texture), 1, 1), c.texelOneOne) << c.format;
        // The decoder paints (0, 40, 200, 255) at this texel. The DXT path reverses the four
        // channels to (255, 200, 40, 0), so the second one reads 200 instead of 40.
        EXPECT_EQ(ReadTexturePixel(NameOf(texture), 0, 1)[1], c.format == kDXT5 ? 200 : 40) << c.format;
        // Only whether swapLine is empty counts here; its wording is not compared.
        EXPECT_EQ(console.GetText().find("swapping") != std::string::npos, *c.swapLine != '\0') << c.format;
    }
    // One decode for each of the two uploads, so the channel swap does not cost a second pass
    // through the decoder.
    EXPECT_EQ(services.decodes, 2);
}

TEST_F(TextureUploadGLESTest, FormatsTheGPUCannotTakeAreBlittedToRGBA32) {
    const std::vector<uint8_t> argb = {255, 10, 20, 30, 128, 40, 50, 60};
    {
        ConsoleCapture console;
        const TextureID texture = Upload(kARGB32, 2, 1, 1, argb);
        // Without a blitter the level cannot be converted and is uploaded as zeros, not as the
        // unconverted ARGB bytes.
        EXPECT_EQ(ReadTexturePixel(NameOf(texture), 0, 0), (GLESTestPixel{0, 0, 0, 0}));
        EXPECT_EQ(Occurrences(console.GetText(), "Converting level 0 failed!"), 1u);
    }
    FakeImageServices services;
    InstallModuleInterface<GfxImageServices>(&services);
    ImageCallLog log;
    const TextureID texture = Upload(kARGB32, 2, 1, 1, argb);
    ASSERT_EQ(ImageCallLog::Calls().size(), 1u);
    // This device passes the unsized GL_RGBA, where the ES 3 tests below expect the sized
    // GL_RGBA8.
    EXPECT_EQ(ImageCallLog::Calls()[0].internalFormat, GL_RGBA);
    EXPECT_EQ(ImageCallLog::Calls()[0].format, static_cast<GLenum>(GL_RGBA));
    EXPECT_EQ(ImageCallLog::Calls()[0].type, static_cast<GLenum>(GL_UNSIGNED_BYTE));
    // The second pixel is 128, 40, 50, 60 in ARGB order, so its alpha moves from the first byte to
    // the last.
    EXPECT_EQ(ReadTexturePixel(NameOf(texture), 1, 0), (GLESTestPixel{40, 50, 60, 128}));
}

TEST_F(TextureUploadGLESTest, BGRATakesTheInternalFormatOfItsExtension) {
    ASSERT_TRUE(GetGLESCaps().hasBGRATextures) << "Mesa lists GL_EXT_texture_format_BGRA8888";
    const std::vector<uint8_t> bgra = {30, 20, 10, 255};
    ImageCallLog log;
    const TextureID texture = Upload(14, 1, 1, 1, bgra);
    ASSERT_EQ(ImageCallLog::Calls().size(), 1u);
    EXPECT_EQ(ImageCallLog::Calls()[0].internalFormat, static_cast<GLint>(kGLBGRA));
    EXPECT_EQ(ImageCallLog::Calls()[0].format, kGLBGRA);
    EXPECT_EQ(GetGLError(), 0u);
    // The bytes go up in BGRA order unconverted, and GL itself reads 30, 20, 10 as blue, green and
    // red.
    EXPECT_EQ(ReadTexturePixel(NameOf(texture), 0, 0), (GLESTestPixel{10, 20, 30, 255}));

    GetGLESCaps().bgraUploadsAsRGBA = true;
    // The same log is still live, so it is emptied by hand for the second upload.
    ImageCallLog::Calls().clear();
    Upload(14, 1, 1, 1, bgra);
    ASSERT_EQ(ImageCallLog::Calls().size(), 1u);
    EXPECT_EQ(ImageCallLog::Calls()[0].internalFormat, GL_RGBA);
    // The cap changes the internal format alone; the bytes are still described to GL as BGRA.
    EXPECT_EQ(ImageCallLog::Calls()[0].format, kGLBGRA);
}

TEST_F(TextureUploadGLESTest, CompressedFormatsGoStraightToTheGPU) {
    ASSERT_TRUE(GetGLESCaps().hasDXT1 && GetGLESCaps().hasETC1) << "Mesa takes DXT and ETC1";
    // Forced on whatever the driver supports: the log notes the arguments before GL sees them, and
    // GL's own answer is not checked in this test.
    GetGfxDeviceCaps().hasPVRTC[2] = true;
    struct Case {
        int32_t format;
        int32_t colorSpace;
        GLint internalFormat;
        GLsizei imageSize;
    };
    // The level is 1x1 but sizes are whole blocks: 8 bytes for DXT1 and ETC1, 32 for PVRTC. Colour
    // space 1 changes only the internal format of DXT1, not its size.
    const Case cases[] = {{kDXT1, 0, 0x83F0, 8},
                          {kDXT1, 1, 0x8C4C, 8},
                          {kETC1, 0, 0x8D64, 8},
                          {kPVRTCRGB4, 0, kGLPVRTC4RGB, 32}};
    for (const Case& c : cases) {
        // Scoped to the loop body so that it is destroyed before the log below takes over the
        // entry points.
        ImageCallLog log;
        // The buffer is larger than most of these levels need, so the recorded size has to come
        // from the format and dimensions, not from the data's length.
        Upload(c.format, 1, 1, 1, std::vector<uint8_t>(32), 0, c.colorSpace);
        ASSERT_EQ(ImageCallLog::Calls().size(), 1u) << c.format;
        EXPECT_EQ(ImageCallLog::Calls()[0].internalFormat, c.internalFormat) << c.format;
        EXPECT_EQ(ImageCallLog::Calls()[0].imageSize, c.imageSize) << c.format;
    }
    // sRGB PVRTC has no GL format: reported, nothing sent.
    ImageCallLog log;
    ConsoleCapture console;
    Upload(kPVRTCRGB4, 1, 1, 1, std::vector<uint8_t>(32), 0, 1);
    EXPECT_TRUE(ImageCallLog::Calls().empty());
    EXPECT_NE(console.GetText().find("Format not supported: 32!"), std::string::npos);
}

TEST_F(TextureUploadGLESTest, CubeFacesUploadEveryLevelWithoutTheSizeLimit) {
    // A limit of 1 would make a 2D upload drop its 2x2 level.
    GetGfxDeviceCaps().maxTextureSize = 1;
    std::vector<uint8_t> data;
    for (uint8_t face = 0; face < 6; ++face)
        for (int byte = 0; byte < (4 + 1) * 4; ++byte)
            data.push_back(face);
    ImageCallLog log;
    const TextureID texture = m_Device->CreateTextureID();
    m_Device->UploadTextureCube(texture, data.data(), static_cast<int32_t>(data.size()), 20, 2, 4, 2, 0, 0);
    ASSERT_EQ(ImageCallLog::Calls().size(), 12u);
    for (size_t call = 0; call < 12; ++call) {
        // Calls go face by face with both levels together: call 5 is face 2, level 1.
        EXPECT_EQ(ImageCallLog::Calls()[call].target, GL_TEXTURE_CUBE_MAP_POSITIVE_X + call / 2) << call;
        EXPECT_EQ(ImageCallLog::Calls()[call].level, static_cast<GLint>(call % 2)) << call;
    }
    EXPECT_EQ(GetGLError(), 0u);
    EXPECT_TRUE(IsAllocationRegistered(static_cast<uint32_t>(texture)));
}

TEST_F(TextureUploadGLESTest, ReuploadsFinishOncePerFrameWhereTheDriverNeedsIt) {
    GetGLESCaps().finishBeforeTextureReupload = true;
    // Starts a fresh frame, so nothing done earlier can already have used up this frame's finish.
    m_Device->EndFrame();
    const std::vector<uint8_t> pixel(4, 255);
    GLESCallCounter<&GLESEntryPoints::finish> finishes;
    const TextureID first = Upload(4, 1, 1, 1, pixel);
    const TextureID second = Upload(4, 1, 1, 1, pixel);
    EXPECT_EQ(finishes.Count(), 0) << "new textures never wait";
    // Two repeated uploads and the sub-image after them share a single finish: the limit is per
    // frame, not per texture or per kind of upload.
    for (const TextureID texture : {first, second})
        m_Device->UploadTexture2D(texture, 2, pixel.data(), 4, 1, 1, 4, 1, 0, 0, 0, 0);
    m_Device->UploadTextureSubData2D(first, pixel.data(), 4, 0, 0, 0, 1, 1, 4, 0);
    EXPECT_EQ(finishes.Count(), 1);
    // Ending the frame arms the finish again, so the next repeated upload adds a second one.
    m_Device->EndFrame();
    m_Device->UploadTexture2D(first, 2, pixel.data(), 4, 1, 1, 4, 1, 0, 0, 0, 0);
    EXPECT_EQ(finishes.Count(), 2);
}

TEST_F(TextureUploadGLESTest, SubImagesLandInTheirRectangle) {
    const std::vector<uint8_t> black(4 * 4 * 4, 0);
    const TextureID texture = Upload(4, 4, 4, 1, black);
    const std::vector<uint8_t> green = {0, 255, 0, 255};
    m_Device->UploadTextureSubData2D(texture, green.data(), 4, 0, 2, 3, 1, 1, 4, 0);
    EXPECT_EQ(ReadTexturePixel(NameOf(texture), 2, 3), (GLESTestPixel{0, 255, 0, 255}));
    // The texel beside the rectangle must keep the black of the first upload.
    EXPECT_EQ(ReadTexturePixel(NameOf(texture), 3, 3), (GLESTestPixel{0, 0, 0, 0}));
    ConsoleCapture console;
    // A 2x1 rectangle of 4-byte pixels needs 8 bytes and only 4 are given.
    m_Device->UploadTextureSubData2D(texture, green.data(), 4, 0, 0, 0, 2, 1, 4, 0);
    m_Device->UploadTextureSubData2D(texture, green.data(), 4, 0, 0, 0, 1, 1, kDXT1, 0);
    EXPECT_NE(console.GetText().find("Texture data of 4 bytes does not hold a 2x1 rectangle"),
              std::string::npos);
    EXPECT_NE(console.GetText().find("Format not supported: 10!"), std::string::npos);
    // Both refused uploads stop before GL is called with bad arguments, so it has no error to
    // report.
    EXPECT_EQ(GetGLError(), 0u);
}

TEST_F(TextureUploadGLESTest, RefusesOtherDimensionsAndInvalidFormats) {
    ConsoleCapture console;
    ImageCallLog log;
    const TextureID texture = m_Device->CreateTextureID();
    const std::vector<uint8_t> data(64);
    m_Device->UploadTexture2D(texture, 3, data.data(), 64, 2, 2, 4, 1, 0, 0, 0, 0);
    m_Device->UploadTexture2D(texture, 2, data.data(), 64, 2, 2, 37, 1, 0, 0, 0, 0);
    m_Device->UploadTexture3D(texture, data.data(), 64, 2, 2, 2, 4, 1, 0);
    EXPECT_TRUE(ImageCallLog::Calls().empty());
    // The refusals come before a GL name is made, so the engine ID still stands for nothing.
    EXPECT_EQ(NameOf(texture), 0u);
    const std::string text = console.GetText();
    EXPECT_NE(text.find("Incorrect texture dimension! (dimension = 3)"), std::string::npos);
    EXPECT_NE(text.find("Format not supported: 37!"), std::string::npos);
    EXPECT_NE(text.find("3D textures are not supported by OpenGLES!"), std::string::npos);
}

// The device's running total of uploaded bytes holds each texture's latest upload: an upload again
// replaces its bytes, a deletion takes them off.
TEST_F(TextureUploadGLESTest, TheUploadTotalHoldsEachTexturesLatestBytesUntilItIsDeleted) {
    // Taken as a starting point, since the checks are about changes in the total and not its
    // absolute value.
    const int32_t before = m_Device->GetTextureUploadMemory();
    const TextureID large = Upload(kARGB32, 4, 4, 1, std::vector<uint8_t>(64));
    const TextureID small = Upload(kARGB32, 2, 2, 1, std::vector<uint8_t>(16));
    EXPECT_EQ(m_Device->GetTextureUploadMemory() - before, 80);
    // The 16 new bytes replace the 64 of the first upload, so the total is 16 + 16 = 32 and not
    // 96. The temporary vector lives until the call returns, which covers its use as source data.
    m_Device->UploadTexture2D(large, 2, std::vector<uint8_t>(16).data(), 16, 2, 2, kARGB32, 1, 0, 0, 0, 0);
    EXPECT_EQ(m_Device->GetTextureUploadMemory() - before, 32);
    m_Device->DeleteTexture(small);
    EXPECT_EQ(m_Device->GetTextureUploadMemory() - before, 16);
    m_Device->DeleteTexture(large);
    // A second deletion must take nothing more off, or the total would fall below where it began.
    m_Device->DeleteTexture(large);
    EXPECT_EQ(m_Device->GetTextureUploadMemory(), before);
}

TEST_F(TextureUploadGLESTest, DeletingForgetsTheRecordAndTheUnitsHoldingTheTexture) {
    // The cast holds because this fixture creates its device for API 2; it gives access to the
    // recorded state block.
    auto& device = static_cast<GfxDeviceGLES20&>(*m_Device);
    const TextureID texture = Upload(4, 1, 1, 1, std::vector<uint8_t>(4, 255));
    device.SetTexture(1, 0, 0, texture, 2, 0.0f);
    ASSERT_EQ(device.GetStateBlock().textureUnits[0].texture, static_cast<int32_t>(NameOf(texture)));
    device.DeleteTexture(texture);
    // GL may hand the freed name to a later texture, so a unit that still recorded it could match
    // a texture that was never bound there.
    EXPECT_EQ(device.GetStateBlock().textureUnits[0].texture, -1);
    EXPECT_FALSE(IsAllocationRegistered(static_cast<uint32_t>(texture)));
    EXPECT_EQ(NameOf(texture), 0u);
}

// Binds through the entry points, not through the device, and leaves the texture bound.
// GL_TEXTURE_MAX_LEVEL exists from ES 3 on, so this serves that fixture only; -1 is what remains
// if the query writes nothing.
GLint MaxLevelOf(GLenum target, GLuint texture) {
    GL().bindTexture(target, texture);
    GLint maxLevel = -1;
    GL().getTexParameteriv(target, GL_TEXTURE_MAX_LEVEL, &maxLevel);
    return maxLevel;
}

TEST_F(TextureUploadGLES30Test, SkippedLevelsLeaveTheRestFromLevelZeroAndASkipPastTheCountTheLast) {
    // 64 x 64 RGBA32 with its full chain of 7 levels.
    const std::vector<uint8_t> data(CalculateMipMapsSize(64, 64, 4, 7), 0x80);
    struct Case {
        int32_t skip;
        std::vector<GLsizei> widths;
    };
    // A skip of 2 drops 64 and 32. Skips of 7 and 30 both reach past the last index, 6, and are
    // held to it.
    const Case cases[] = {{2, {16, 8, 4, 2, 1}}, {0, {64, 32, 16, 8, 4, 2, 1}}, {7, {1}}, {30, {1}}};
    for (const Case& c : cases) {
        ImageCallLog log;
        const TextureID texture = Upload(4, 64, 64, 7, data, c.skip);
        std::vector<GLsizei> widths;
        for (size_t index = 0; index < ImageCallLog::Calls().size(); ++index) {
            const ImageCallLog::Call& call = ImageCallLog::Calls()[index];
            EXPECT_EQ(call.level, static_cast<GLint>(index)) << c.skip;
            EXPECT_EQ(call.internalFormat, GL_RGBA8) << c.skip;
            widths.push_back(call.width);
        }
        EXPECT_EQ(widths, c.widths) << c.skip;
        // The maximum level is the last one sent: a skip of 2 leaves five levels, so it is 4.
        EXPECT_EQ(MaxLevelOf(GL_TEXTURE_2D, NameOf(texture)), static_cast<GLint>(c.widths.size()) - 1) << c.skip;
        // All levels carry the same bytes, so one expected pixel fits whichever level ends up
        // first.
        EXPECT_EQ(ReadTexturePixel(NameOf(texture), 0, 0), (GLESTestPixel{0x80, 0x80, 0x80, 0x80})) << c.skip;
    }
}

TEST_F(TextureUploadGLES30Test, FormatsGLDoesNotTakeAreConvertedWithOneWarningEach) {
    FakeImageServices services;
    InstallModuleInterface<GfxImageServices>(&services);
    struct Case {
        int32_t format;
        int32_t colorSpace;
        GLint internalFormat;
        std::vector<uint8_t> pixel;
    };
    // Both become RGBA32 (10, 20, 30, 255); BGRA32 has no form of its own on this device.
    const Case cases[] = {
        {kARGB32, 0, GL_RGBA8, {255, 10, 20, 30}},
        {kARGB32, 2, GL_SRGB8_ALPHA8, {255, 10, 20, 30}},
        {TextureUploadGLES::kFormatBGRA32, 0, GL_RGBA8, {30, 20, 10, 255}},
    };
    for (const Case& c : cases) {
        ImageCallLog log;
        ConsoleCapture console;
        const TextureID texture = Upload(c.format, 1, 1, 1, c.pixel, 0, c.colorSpace);
        ASSERT_EQ(ImageCallLog::Calls().size(), 1u) << c.format;
        EXPECT_EQ(ImageCallLog::Calls()[0].internalFormat, c.internalFormat) << c.format;
        const std::string warning = "WARNING: no native support for texture format " + std::to_string(c.format) +
                                    ", converting to 4!\n";
        EXPECT_EQ(Occurrences(console.GetText(), warning), 1u) << c.format;
        // The sRGB case is judged by its internal format alone.
        if (c.colorSpace == 0) {
            EXPECT_EQ(ReadTexturePixel(NameOf(texture), 0, 0), (GLESTestPixel{10, 20, 30, 255})) << c.format;
        }
    }
}

TEST_F(TextureUploadGLES30Test, UnsampledCompressedLevelsAreDecodedAndReadAtTheDecodedStride) {
    FakeImageServices services;
    InstallModuleInterface<GfxImageServices>(&services);
    GetGfxDeviceCaps().hasPVRTC[2] = false;
    ImageCallLog log;
    ConsoleCapture console;
    // A 6 x 2 level is decoded as 8 x 4: its second row starts 8 pixels in, not 6.
    const TextureID texture = Upload(kPVRTCRGB4, 6, 2, 1, std::vector<uint8_t>(256));
    ASSERT_EQ(ImageCallLog::Calls().size(), 1u);
    EXPECT_EQ(ImageCallLog::Calls()[0].internalFormat, GL_RGBA8);
    // Read with rows of 6, this texel would be the eighth decoded pixel, (7, 0), and show (24, 0,
    // 200, 255).
    EXPECT_EQ(ReadTexturePixel(NameOf(texture), 1, 1), (GLESTestPixel{40, 40, 200, 255}));
    EXPECT_EQ(ReadTexturePixel(NameOf(texture), 5, 1), (GLESTestPixel{200, 40, 200, 255}));
    EXPECT_EQ(Occurrences(console.GetText(), "WARNING: PVRTC compressed texture format not supported, decompressing!\n"),
              1u);
    GLint rowLength = -1;
    GL().getIntegerv(GL_UNPACK_ROW_LENGTH, &rowLength);
    // The row length is context state: if it stayed at the decoded width, later uploads with tight
    // rows would be read at the wrong stride.
    EXPECT_EQ(rowLength, 0);

    // ASTC's family has no name; a level the decoder fails is reported by its number.
    services.failingWidth = 8;
    ConsoleCapture astc;
    Upload(54, 8, 8, 2, std::vector<uint8_t>(64), 0);
    EXPECT_NE(astc.GetText().find("WARNING: UNKNOWN compressed texture format not supported"), std::string::npos);
    EXPECT_EQ(Occurrences(astc.GetText(), "Decompressing level 0 failed!"), 1u);
    EXPECT_EQ(Occurrences(astc.GetText(), "failed!"), 1u);
}

TEST_F(TextureUploadGLES30Test, CubeFacesOfSampledCompressedDataGoStraightToGL) {
    ASSERT_TRUE(GetGLESCaps().hasETC1);
    const TextureID texture = m_Device->CreateTextureID();
    // Two levels of 8 x 8 ETC1 a face: 32 and 8 bytes.
    const std::vector<uint8_t> data(6 * 40);
    ImageCallLog log;
    m_Device->UploadTextureCube(texture, data.data(), static_cast<int32_t>(data.size()), 40, 8, kETC1, 2, 0, 0);
    ASSERT_EQ(ImageCallLog::Calls().size(), 12u);
    for (size_t index = 0; index < 12; ++index) {
        const ImageCallLog::Call& call = ImageCallLog::Calls()[index];
        EXPECT_EQ(call.target, GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(index / 2)) << index;
        EXPECT_EQ(call.level, static_cast<GLint>(index % 2)) << index;
        // ETC2 decoders also read ETC1 data, so ES 3 takes it under the ETC2 name, without the
        // extension format the ES 2 test expects.
        EXPECT_EQ(call.internalFormat, GL_COMPRESSED_RGB8_ETC2) << index;
    }
    EXPECT_EQ(GetGLError(), 0u);
    // Two levels a face make 1 the last one, set on the cube map as a whole.
    EXPECT_EQ(MaxLevelOf(GL_TEXTURE_CUBE_MAP, NameOf(texture)), 1);
}

TEST_F(TextureUploadGLES30Test, SubImagesOfDecodedDataLandInTheirRectangle) {
    FakeImageServices services;
    InstallModuleInterface<GfxImageServices>(&services);
    GetGfxDeviceCaps().hasPVRTC[2] = false;
    const TextureID texture = Upload(4, 8, 8, 1, std::vector<uint8_t>(8 * 8 * 4, 0));
    const std::vector<uint8_t> block(64);
    // The rectangle is 6x2 at (2, 4), and its data decodes to a padded 8x4 block, so only part of
    // what is decoded may be written.
    m_Device->UploadTextureSubData2D(texture, block.data(), 64, 0, 2, 4, 6, 2, kPVRTCRGB4, 0);
    // Just left of the rectangle, so it must still be black.
    EXPECT_EQ(ReadTexturePixel(NameOf(texture), 1, 4), (GLESTestPixel{0, 0, 0, 0}));
    // The far corner of the rectangle holds decoded pixel (5, 1). Reading rows of 6 would land on
    // (3, 1) and give 120 in red.
    EXPECT_EQ(ReadTexturePixel(NameOf(texture), 2 + 5, 4 + 1), (GLESTestPixel{200, 40, 200, 255}));
}

} // namespace
} // namespace Orvex
