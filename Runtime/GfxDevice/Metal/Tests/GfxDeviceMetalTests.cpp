/*
 * Checks how the Metal device comes into being and how it runs frames. The tests cover the
 * start-up log, the capabilities, the buffers made at creation, the descriptor classes looked up
 * in the framework bundle, creation without a system device, and the begin, end and present calls.
 * Most use the fixture's device, whose hooks count the calls made to the shell around it, and
 * compare those counts with the shared frame state. Frame start depends on the frame number, so
 * SetFrameNumber has to come before BeginFrame.
 */
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"

#include "Platform/Metal/MetalBuffer.h"
#include "Platform/Metal/MetalFrameworkBundle.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/Metal/MetalDeviceHooks.h"
#include "Runtime/GfxDevice/Metal/MetalFrameState.h"
#include "Runtime/GfxDevice/Metal/Tests/MetalDeviceFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

namespace Orvex {
namespace {

using GfxDeviceMetalTest = MetalDeviceFixture;

TEST_F(GfxDeviceMetalTest, FactoryMakesTheDeviceForRenderer16WithItsTexts) {
    EXPECT_EQ(m_Device->GetRenderer(), kGfxRendererMetal);
    // Render textures run top-down, so drawing into one inverts the projection.
    EXPECT_FALSE(m_Device->UsesOpenGLTextureCoords());
    EXPECT_EQ(m_Device->GetBackBufferDepthFormat(), 2);
    EXPECT_EQ(m_Device->GetDeviceValue(), -1);
    EXPECT_EQ(m_Device->GetNativeDevice(), &s_SystemDevice);
    const std::string text = m_Console.GetText();
    EXPECT_NE(text.find("Init: screen size 640x480\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Initializing Metal device caps\n"), std::string::npos) << text;
    const float expectedRect[4] = {0.0f, 0.0f, 640.0f, 480.0f};
    // The window rectangle is compared as raw bytes: origin 0, 0 and the 640 x 480 size that the
    // log line reports.
    EXPECT_EQ(std::memcmp(Calls().windowRect, expectedRect, sizeof(expectedRect)), 0);

    const GfxDeviceCaps& caps = GetGfxDeviceCaps();
    EXPECT_STREQ(caps.rendererString.c_str(), s_SystemDevice.GetName().c_str());
    EXPECT_STREQ(caps.vendorString.c_str(), "Apple");
    EXPECT_STREQ(caps.versionString.c_str(), "Metal");
    EXPECT_EQ(caps.shaderLevel, 30);
    EXPECT_EQ(caps.maxLights, 8);
    EXPECT_EQ(caps.maxTexUnits, 16);
    EXPECT_EQ(caps.maxAnisoLevel, 16);
    EXPECT_EQ(caps.maxTextureSize, 4096);
    EXPECT_EQ(caps.maxRenderTargets, 4);
    EXPECT_EQ(caps.npotTextures, 2);
    // PVRTC, EAC and ETC2 are sampled as they are.
    EXPECT_TRUE(
        std::all_of(std::begin(caps.hasPVRTC), std::end(caps.hasPVRTC), [](bool flag) { return flag; }));
    EXPECT_TRUE(
        std::all_of(std::begin(caps.hasEACETC2), std::end(caps.hasEACETC2), [](bool flag) { return flag; }));
    // Walks the whole format table, so a format added to it is expected to be supported unless it
    // is listed here as an exception.
    for (int32_t format = 0; format < kGfxDeviceCapsRenderTextureFormatCount; ++format)
        EXPECT_EQ(caps.supportsRenderTextureFormat[format], format != 7 && format != 9 && format != 10) << format;

    const MetalBuffer* fog = m_Device->GetFogConstantBuffer();
    ASSERT_NE(fog, nullptr);
    EXPECT_EQ(fog->GetLength(), 32768u);
    EXPECT_EQ(fog->GetLabel(), "FogConstantBuffer");
    const MetalBuffer* defaults = m_Device->GetDefaultAttributeBuffer();
    ASSERT_NE(defaults, nullptr);
    const float ones[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // The length is checked with an ASSERT because the memcmp after it reads that many bytes from
    // the buffer.
    ASSERT_EQ(defaults->GetLength(), sizeof(ones));
    EXPECT_EQ(std::memcmp(defaults->GetContents(), ones, sizeof(ones)), 0);
}

TEST_F(GfxDeviceMetalTest, LooksUpTheFourteenDescriptorClassesInOrder) {
    // The order matters: entry i has to be the class kept at index i of the frame state, so a new
    // class must be added at the same place in both.
    const char* const names[] = {
        "MTLDepthStencilDescriptor", "MTLStencilDescriptor", "MTLRenderPipelineDescriptor",
        "MTLRenderPipelineColorAttachmentDescriptor", "MTLRenderPassDescriptor", "MTLRenderPassAttachmentDescriptor",
        "MTLRenderPassColorAttachmentDescriptor", "MTLRenderPassDepthAttachmentDescriptor",
        "MTLRenderPassStencilAttachmentDescriptor", "MTLSamplerDescriptor", "MTLVertexDescriptor",
        "MTLVertexAttributeDescriptor", "MTLVertexBufferLayoutDescriptor", "MTLTextureDescriptor",
    };
    const MetalFrameState& state = GetMetalFrameState();
    for (int i = 0; i < MetalFrameState::kClassCount; ++i) {
        ASSERT_NE(state.classes[i], nullptr) << names[i];
        EXPECT_EQ(state.classes[i]->name, names[i]);
        EXPECT_EQ(state.classes[i], s_Bundle.ClassNamed(names[i])) << names[i];
    }
    // MTLDevice is a protocol in Metal, not a class, so looking it up by class name finds nothing.
    EXPECT_EQ(s_Bundle.ClassNamed("MTLDevice"), nullptr);
}

// A plain TEST, because the fixture would already have made a device. The hooks and the factory
// are therefore installed and removed by hand.
TEST(GfxDeviceMetalCreation, WithoutASystemDeviceMakesNothing) {
    InstallGfxDeviceMetal(MetalDeviceFixture::ShellHooks(false));
    EXPECT_EQ(CreateRealGfxDevice(kGfxRendererMetal, false), nullptr);
    // A failed creation must not leave the shared frame state with an owner.
    EXPECT_EQ(GetMetalFrameState().owner, nullptr);
    // The factory and the hooks are global, so both are cleared here to keep them from reaching
    // later tests.
    SetRealGfxDeviceFactory(kGfxRendererMetal, nullptr);
    SetMetalDeviceHooks({});
}

TEST_F(GfxDeviceMetalTest, StartsFrameRenderingOncePerFrameNumber) {
    m_Device->SetFrameNumber(1);
    m_Device->BeginFrame();
    EXPECT_TRUE(m_Device->IsInsideFrame());
    // A second BeginFrame with the same frame number leaves the count at 1; the shell is asked to
    // start rendering again only after the number changes to 2.
    m_Device->BeginFrame();
    EXPECT_EQ(Calls().startFrameRendering, 1);
    m_Device->EndFrame();
    EXPECT_FALSE(m_Device->IsInsideFrame());
    m_Device->SetFrameNumber(2);
    m_Device->BeginFrame();
    EXPECT_EQ(Calls().startFrameRendering, 2);
    EXPECT_EQ(GetMetalFrameState().frame, 2);
    EXPECT_NE(GetMetalFrameState().GetCurrentCommandBuffer(), nullptr);
}

// No draw or clear has opened a pass at this point, yet the present still has to reach the shell
// exactly once. Afterwards the state is targets set, so the next draw can open a pass.
TEST_F(GfxDeviceMetalTest, PresentWithoutAnOpenPassStillPresents) {
    ASSERT_NE(GetMetalFrameState().passState, MetalFrameState::kPassOpen);
    m_Device->PresentFrame();
    EXPECT_EQ(Calls().presents, 1);
    EXPECT_EQ(GetMetalFrameState().passState, MetalFrameState::kTargetsSet);
}

} // namespace
} // namespace Orvex
