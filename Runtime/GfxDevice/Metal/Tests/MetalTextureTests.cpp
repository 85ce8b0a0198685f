/*
 * Checks texture uploads, sampler states, texture binds, render surfaces and the pool that texture
 * entries come from. The device tests call the fixture's device with a texture ID, then look up
 * the entry of that ID and compare the shape and bytes of its texture. The bind test reads the
 * commands recorded by the render encoder instead. Each device test has its own range of IDs, so
 * none meets a texture of another. The pool tests need no device: one fills a pool of its own, the
 * other runs the engine's clean-up in a child process.
 */
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"

#include "Platform/Metal/MetalRenderCommandEncoder.h"
#include "Platform/Metal/MetalSamplerState.h"
#include "Platform/Metal/MetalTexture.h"
#include "Runtime/Core/RuntimeStartup.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/Metal/MetalFrameState.h"
#include "Runtime/GfxDevice/Metal/MetalTextureEntryPool.h"
#include "Runtime/GfxDevice/Metal/MetalTextures.h"
#include "Runtime/GfxDevice/Metal/Tests/MetalDeviceFixture.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/GfxDevice/TextureIdMap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <numeric>
#include <vector>

namespace Orvex {
namespace {

using Descriptor = MetalTextureDescriptor;
using Encoder = MetalRenderCommandEncoder;
using MetalTextureTest = MetalDeviceFixture;

// Null when the ID has no entry or the entry holds no texture. The pointer is borrowed from the
// entry, so fetch it again after an upload that may remake the texture.
MetalTexture* TextureOf(TextureID id) {
    const MetalTextureEntry* entry = FindMetalTextureEntry(id);
    return entry != nullptr ? entry->texture.get() : nullptr;
}

// Bytes of the whole chain, each byte its offset, so that a level's first byte names where it came from.
std::vector<uint8_t> ChainBytes(int32_t width, int32_t height, int32_t format, int32_t levels) {
    std::vector<uint8_t> bytes(static_cast<size_t>(CalculateMipMapsSize(width, height, format, levels)));
    // The values are bytes and wrap, so offset 256 holds 0 again. The 8 x 8 chain with two levels
    // has 64 + 16 = 80 bytes, so there each value occurs once.
    std::iota(bytes.begin(), bytes.end(), uint8_t{0});
    return bytes;
}

// At a limit of 2048, a 4096 chain of two levels loses its top and keeps one level of 2048. With a
// single level nothing is left to fall back on, and a 1 x 1 RGBA texture takes its place. A
// requested skip ends before a side would drop below 8: 64 x 16 goes to 32 x 8, and the second
// skip is refused because it would give 16 x 4. 64 x 64 can take both skips and ends at 16 x 16
// with two of its four levels.
TEST_F(MetalTextureTest, TwoDUploadsSkipLevelsByRequestAndByTheSizeLimit) {
    struct Case {
        const char* what;
        int32_t width, height, levels, skip;
        uint32_t expectedWidth, expectedHeight, expectedLevels;
        Descriptor::PixelFormat expectedFormat;
    };
    const Case cases[] = {
        {"over the limit, two levels", 4096, 4096, 2, 0, 2048, 2048, 1, Descriptor::kA8Unorm},
        {"over the limit, one level", 4096, 4096, 1, 0, 1, 1, 1, Descriptor::kRGBA8Unorm},
        {"requested skip stops above 8", 64, 16, 3, 2, 32, 8, 2, Descriptor::kA8Unorm},
        {"requested skip within the floor", 64, 64, 4, 2, 16, 16, 2, Descriptor::kA8Unorm},
    };
    // Has to be set before the uploads, as the first two cases depend on it.
    GetGfxDeviceCaps().maxTextureSize = 2048;
    TextureID id = 100;
    for (const Case& c : cases) {
        const std::vector<uint8_t> data = ChainBytes(c.width, c.height, kTexFormatAlpha8, c.levels);
        // The ID is raised for each case, 101 to 104, so every case makes a new texture and none
        // writes into the one before.
        m_Device->UploadTexture2D(++id, 2, data.data(), static_cast<int32_t>(data.size()), c.width, c.height,
                                  kTexFormatAlpha8, c.levels, 0, c.skip, 0, 0);
        const MetalTexture* texture = TextureOf(id);
        ASSERT_NE(texture, nullptr) << c.what;
        EXPECT_EQ(texture->GetWidth(), c.expectedWidth) << c.what;
        EXPECT_EQ(texture->GetHeight(), c.expectedHeight) << c.what;
        EXPECT_EQ(texture->GetMipmapLevelCount(), c.expectedLevels) << c.what;
        EXPECT_EQ(texture->GetPixelFormat(), c.expectedFormat) << c.what;
    }
    // The kept top level is the one after the skipped ones.
    std::vector<uint8_t> data = ChainBytes(64, 16, kTexFormatAlpha8, 3);
    m_Device->UploadTexture2D(200, 2, data.data(), static_cast<int32_t>(data.size()), 64, 16, kTexFormatAlpha8, 3, 0,
                              2, 0, 0);
    uint8_t first = 0;
    ASSERT_TRUE(TextureOf(200)->GetBytes(&first, 1, 1, {0, 0, 0, 1, 1, 1}, 0, 0));
    EXPECT_EQ(first, static_cast<uint8_t>(64 * 16));
}

// Covers three uploads over an existing ID: the same shape, another size, and the same size with
// another colour space.
TEST_F(MetalTextureTest, AReuploadWritesIntoTheTextureOfItsShapeAndRemakesAnyOther) {
    std::vector<uint8_t> four(4 * 4 * 4, 7);
    m_Device->UploadTexture2D(300, 2, four.data(), 64, 4, 4, kTexFormatRGBA32, 1, 0, 0, 0, 0);
    const MetalTexture* first = TextureOf(300);
    four.assign(four.size(), 9);
    m_Device->UploadTexture2D(300, 2, four.data(), 64, 4, 4, kTexFormatRGBA32, 1, 0, 0, 0, 0);
    // The equal pointer shows that the texture was kept, and the 9 in its last pixel shows that
    // the new bytes reached it.
    EXPECT_EQ(TextureOf(300), first);
    EXPECT_EQ(*TextureOf(300)->GetPixel(3, 3), 9);

    std::vector<uint8_t> eight(8 * 8 * 4, 5);
    m_Device->UploadTexture2D(300, 2, eight.data(), 256, 8, 8, kTexFormatRGBA32, 1, 0, 0, 0, 0);
    // Looked up anew because the first texture no longer fits. Its address is not compared with
    // the old one, since an allocator may hand out a freed address again.
    const MetalTexture* remade = TextureOf(300);
    ASSERT_NE(remade, nullptr);
    EXPECT_EQ(remade->GetWidth(), 8u);
    EXPECT_EQ(*remade->GetPixel(7, 7), 5);
    // Only the last argument differs from the upload before, yet the format becomes sRGB: the
    // colour space counts as part of the shape.
    m_Device->UploadTexture2D(300, 2, eight.data(), 256, 8, 8, kTexFormatRGBA32, 1, 0, 0, 0, 1);
    EXPECT_EQ(TextureOf(300)->GetPixelFormat(), Descriptor::kRGBA8Unorm_sRGB);
}

// Level 1 is 4 x 4 and starts at byte 64 of the chain. A 4 x 4 patch placed at (2, 2) overhangs
// it, so only the 2 x 2 corner is written: texels 10, 11, 14 and 15, which held 74, 75, 78 and 79.
TEST_F(MetalTextureTest, SubDataGoesIntoItsLevelClippedToIt) {
    const std::vector<uint8_t> chain = ChainBytes(8, 8, kTexFormatAlpha8, 2);
    m_Device->UploadTexture2D(400, 2, chain.data(), static_cast<int32_t>(chain.size()), 8, 8, kTexFormatAlpha8, 2, 0,
                              0, 0, 0);
    const std::vector<uint8_t> patch(4 * 4, 0xAB);
    m_Device->UploadTextureSubData2D(400, patch.data(), 16, 1, 2, 2, 4, 4, kTexFormatAlpha8, 0);
    uint8_t level1[16];
    ASSERT_TRUE(TextureOf(400)->GetBytes(level1, 4, 16, {0, 0, 0, 4, 4, 1}, 1, 0));
    const uint8_t expected[16] = {64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 0xAB, 0xAB, 76, 77, 0xAB, 0xAB};
    EXPECT_EQ(std::vector<uint8_t>(level1, level1 + 16), std::vector<uint8_t>(expected, expected + 16));
    uint8_t level0 = 0;
    ASSERT_TRUE(TextureOf(400)->GetBytes(&level0, 1, 1, {2, 2, 0, 1, 1, 1}, 0, 0));
    // Level 0 must be untouched by the patch: its texel (2, 2) still holds its offset, 2 * 8 + 2 =
    // 18.
    EXPECT_EQ(level0, 18);
    // A level the texture lacks is left alone.
    m_Device->UploadTextureSubData2D(400, patch.data(), 16, 2, 0, 0, 4, 4, kTexFormatAlpha8, 0);
}

// From a 32-pixel face, the RGB4 case keeps 32 and 16, the RGBA4 case only 32, and the
// uncompressed one all six levels down to 1 x 1.
TEST_F(MetalTextureTest, CubesKeepLevelsDownToTheFormatsSmallestImage) {
    struct Case {
        int32_t format, size, levels;
        uint32_t expectedLevels;
    };
    const Case cases[] = {
        {kTexFormatPVRTC_RGB4, 32, 6, 2},
        {kTexFormatPVRTC_RGBA4, 32, 4, 1},
        {kTexFormatRGBA32, 32, 6, 6},
    };
    TextureID id = 500;
    for (const Case& c : cases) {
        // Bytes of one face with all its levels. The data holds six such chains in a row, and the
        // upload gets both the total and this size, by which it finds the next face.
        const int32_t face = static_cast<int32_t>(CalculateMipMapsSize(c.size, c.size, c.format, c.levels));
        const std::vector<uint8_t> data(static_cast<size_t>(face) * 6, 1);
        m_Device->UploadTextureCube(++id, data.data(), face * 6, face, c.size, c.format, c.levels, 0, 0);
        const MetalTexture* texture = TextureOf(id);
        ASSERT_NE(texture, nullptr) << c.format;
        EXPECT_EQ(texture->GetTextureType(), Descriptor::kTypeCube);
        EXPECT_EQ(texture->GetMipmapLevelCount(), c.expectedLevels) << c.format;
        // 64 bytes hold a 4 x 4 region at 4 bytes a pixel, the largest of the three formats. The
        // array starts as zeros, so a 1 can only come from the texture, and slice 5 is the sixth
        // face.
        uint8_t lastFace[64] = {};
        ASSERT_TRUE(texture->GetBytes(lastFace, 0, 0, {0, 0, 0, 4, 4, 1}, 0, 5)) << c.format;
        EXPECT_EQ(lastFace[0], 1) << c.format;
    }
}

// First compares sampler states for three textures, then follows one texture through repeated
// binds within a render pass.
TEST_F(MetalTextureTest, EqualSamplingSharesASamplerStateAndBindingWaitsForTheNextBind) {
    const std::vector<uint8_t> pixels(4 * 4 * 4, 0);
    for (TextureID id : {600, 601, 602}) {
        m_Device->UploadTexture2D(id, 2, pixels.data(), 64, 4, 4, kTexFormatRGBA32, 1, 0, 0, 0, 0);
        // 600 and 601 get equal parameters. 602 differs in a single flag, which is enough to give
        // it another sampler state.
        m_Device->SetTextureParams(id, 2, 1, 0, 2, id != 602, 0);
    }
    // Dereferences the entry unchecked, so it may only be called with an ID that has been
    // uploaded.
    const auto sampler = [](TextureID id) { return FindMetalTextureEntry(id)->key; };
    EXPECT_EQ(m_Device->GetSamplerState(sampler(600)), m_Device->GetSamplerState(sampler(601)));
    EXPECT_NE(m_Device->GetSamplerState(sampler(600)), m_Device->GetSamplerState(sampler(602)));
    const MetalSamplerDescriptor& made = m_Device->GetSamplerState(sampler(600))->GetDescriptor();
    EXPECT_EQ(made.label, "Sampler_flt1_wrap0");
    EXPECT_EQ(made.minFilter, MetalSamplerDescriptor::kFilterLinear);
    EXPECT_EQ(made.mipFilter, MetalSamplerDescriptor::kMipNearest);
    EXPECT_EQ(made.sAddressMode, MetalSamplerDescriptor::kRepeat);
    EXPECT_EQ(made.maxAnisotropy, 2u);

    RenderSurfaceMetal& color = MakeColorSurface(4, 4);
    RenderSurfaceMetal& depth = MakeDepthSurface(4, 4);
    m_Device->SetRenderTargets(color.ToHandle(), depth.ToHandle());
    // Opens the pass, so that there is an encoder to record the binds below.
    GetMetalFrameState().EnsureRenderPass();
    m_Device->SetTexture(2, 3, 1, 600, 2, 0.0f);
    m_Device->SetTexture(2, 3, 1, 600, 2, 0.0f);
    // Changes the sampling of a texture that is already bound. The bind that follows names the
    // same texture for the same unit, and the sampler on the encoder remains the one made from the
    // old parameters.
    m_Device->SetTextureParams(600, 2, 0, 1, 0, false, 0);
    m_Device->SetTexture(2, 3, 1, 600, 2, 0.0f);
    // No texture was uploaded under 999, so nothing is recorded for it and unit 0 reports -1
    // below.
    m_Device->SetTexture(2, 0, 0, 999, 2, 0.0f);
    const std::vector<Encoder::Command>& commands = RenderEncoders()[0]->GetCommands();
    // The texture and its sampler are the last two of the four commands, so neither the later
    // binds of 600 nor the bind of 999 added anything after them.
    ASSERT_EQ(commands.size(), 4u);
    const auto* texture = std::get_if<Encoder::Texture>(&commands[2]);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->stage, Encoder::kFragment);
    EXPECT_EQ(texture->index, 3u);
    EXPECT_EQ(texture->texture.get(), TextureOf(600));
    const auto* samplerState = std::get_if<Encoder::SamplerState>(&commands[3]);
    ASSERT_NE(samplerState, nullptr);
    EXPECT_EQ(samplerState->index, 1u);
    EXPECT_EQ(samplerState->sampler->GetLabel(), "Sampler_flt1_wrap0");
    EXPECT_EQ(m_Device->GetBoundTexture(2, 3), 600);
    EXPECT_EQ(m_Device->GetBoundTexture(2, 0), -1);
}

// Follows surfaces from creation through a resolve to destruction, checking which texture each ID
// leads to on the way.
TEST_F(MetalTextureTest, RenderSurfacesMakeTheirTexturesAndOnlyOwnedOnesAreDestroyed) {
    RenderSurfaceHandle color = m_Device->CreateRenderColorSurface(700, 32, 16, 4, 0, 2, 0, 0);
    RenderSurfaceHandle depth = m_Device->CreateRenderDepthSurface(701, 32, 16, 4, 2, 2, 0);
    const RenderSurfaceMetal& colorRecord = *RenderSurfaceMetal::FromHandle(color);
    ASSERT_NE(colorRecord.texture, nullptr);
    EXPECT_EQ(colorRecord.texture->GetTextureType(), Descriptor::kType2DMultisample);
    EXPECT_EQ(colorRecord.texture->GetSampleCount(), 4u);
    // A surface of four samples has a second texture with one sample, the target of its resolve.
    // For the depth surface, the second texture holds the stencil instead.
    ASSERT_NE(colorRecord.secondTexture, nullptr);
    EXPECT_EQ(colorRecord.secondTexture->GetSampleCount(), 1u);
    EXPECT_EQ(TextureOf(700), colorRecord.texture.get());
    const RenderSurfaceMetal& depthRecord = *RenderSurfaceMetal::FromHandle(depth);
    EXPECT_EQ(depthRecord.texture->GetPixelFormat(), Descriptor::kDepth32Float);
    EXPECT_EQ(depthRecord.secondTexture->GetPixelFormat(), Descriptor::kStencil8);

    RenderSurfaceHandle resolved = m_Device->CreateRenderColorSurface(702, 32, 16, 1, 0, 2, 0, 0);
    // After the resolve, ID 702 leads to the very texture object that the multisampled surface
    // resolves into, so the pixels are shared and not copied.
    m_Device->ResolveColorSurface(color, resolved);
    EXPECT_EQ(TextureOf(702), colorRecord.secondTexture.get());

    // The back buffer's surface is not one that DestroyRenderSurface frees: the handle comes back
    // unchanged, and the record has to be released by FreeRenderSurfaceMetal.
    RenderSurfaceHandle shell = CreateBackBufferSurfaceMetal(true, {32, 16, 1, true})->ToHandle();
    m_Device->DestroyRenderSurface(shell);
    EXPECT_NE(shell, nullptr);
    FreeRenderSurfaceMetal(RenderSurfaceMetal::FromHandle(shell));
    // Goes through pointers because destroying an owned surface sets the caller's handle to null.
    // From here on colorRecord and depthRecord refer to destroyed surfaces and must not be read.
    for (RenderSurfaceHandle* handle : {&color, &depth, &resolved})
        m_Device->DestroyRenderSurface(*handle);
    EXPECT_EQ(color, nullptr);
    // Zero means that the ID maps to nothing any more.
    EXPECT_EQ(TextureIdMap::Find(700), 0);
    EXPECT_EQ(TextureIdMap::Find(702), 0);
}

// 255 entries fill the first block. A freed entry is handed out again before the pool grows, so
// only the 256th live entry brings a second block.
TEST(MetalTextureEntryPool, CarvesBlocksOf255AndReusesFreedEntries) {
    MetalTextureEntryPool pool;
    std::vector<MetalTextureEntry*> entries;
    for (int i = 0; i < MetalTextureEntryPool::kEntriesPerBlock; ++i)
        entries.push_back(pool.Allocate());
    EXPECT_EQ(pool.GetBlockCount(), 1);
    MetalTextureEntry* freed = entries[17];
    pool.Deallocate(freed);
    // The result is not added to the list, since entries[17] is already this pointer; the loop at
    // the end thus returns every entry exactly once.
    EXPECT_EQ(pool.Allocate(), freed);
    EXPECT_EQ(pool.GetBlockCount(), 1);
    entries.push_back(pool.Allocate());
    EXPECT_EQ(pool.GetBlockCount(), 2);
    for (MetalTextureEntry* entry : entries)
        pool.Deallocate(entry);
}

// The process's pool lives from the engine's start-up callbacks to its clean-up, which frees it;
// the next start-up makes a fresh one.
TEST(MetalTextureEntryPoolDeathTest, LivesFromTheStartUpCallbacksToTheCleanUp) {
    // In this style the child runs the test binary afresh instead of continuing from a fork in a
    // process that may have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The body runs in the child, so the clean-up leaves the pool of the test process alone. The
    // one allocation gives the first pool a block, so a block count of 0 after the restart shows a
    // new pool. The child reports through its exit code, 0 only if all three checks hold, and
    // _Exit ends it without running static destructors.
    EXPECT_EXIT(
        {
            const bool madeAtStart = GetMetalTextureEntryPool() != nullptr;
            GetMetalTextureEntryPool()->Allocate();
            RuntimeCleanup();
            const bool freedByCleanup = GetMetalTextureEntryPool() == nullptr;
            RuntimeInitialize(false);
            const MetalTextureEntryPool* pool = GetMetalTextureEntryPool();
            const bool madeAgain = pool != nullptr && pool->GetBlockCount() == 0;
            std::_Exit(madeAtStart && freedByCleanup && madeAgain ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace Orvex
