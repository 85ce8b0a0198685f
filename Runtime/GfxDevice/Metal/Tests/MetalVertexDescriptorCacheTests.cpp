/*
 * Checks how vertex bindings and a mask of available channels become Metal vertex descriptors, and
 * when the cache returns one it already has. Sharing is tested by address: equal requests must
 * give the same object. The expected attributes show the layout used throughout: vertex data comes
 * from buffer 1, and channels that the mesh lacks come from buffer 5. Texture coordinate
 * generation is state of the device, so the tests set it there before they ask the cache.
 */
#include "Runtime/GfxDevice/Metal/MetalVertexDescriptorCache.h"

#include "Platform/Metal/MetalVertexDescriptor.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GfxTextureBinding.h"
#include "Runtime/GfxDevice/Metal/Tests/MetalDeviceFixture.h"
#include "Runtime/GfxDevice/TextureBinding.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

using VertexDescriptor = MetalVertexDescriptor;
using MetalVertexDescriptorCacheTest = MetalDeviceFixture;

// Position at target 1, colour at target 3: the program's inputs in mapped order.
VertexChannelBindings PositionAndColor() {
    VertexChannelBindings bindings;
    bindings.Bind(0, 1);
    bindings.Bind(2, 3);
    return bindings;
}

// Mask 1 offers only channel 0, so the colour falls back to the defaults. Mask 5 is 1 + 4,
// channels 0 and 2, and gives the colour a real place in the stream.
TEST_F(MetalVertexDescriptorCacheTest, EqualLayoutsShareADescriptorAndAMissingChannelReadsTheDefaults) {
    MetalVertexDescriptorCache& cache = m_Device->GetVertexDescriptorCache();
    const VertexChannelBindings bindings = PositionAndColor();
    // A mesh of positions only, 12 bytes a vertex in stream 0.
    const MetalCachedVertexDescriptor& first = cache.GetVertexDescriptorForChannelMask(*m_Device, bindings, 1u);
    EXPECT_EQ(&cache.GetVertexDescriptorForChannelMask(*m_Device, bindings, 1u), &first);
    ASSERT_TRUE(first.usesDefaultAttribute);
    const VertexDescriptor& descriptor = *first.descriptor;
    // The three values of an attribute are its format, its byte offset and its buffer.
    EXPECT_EQ(descriptor.attributes[0], (VertexDescriptor::Attribute{30, 0, 1}));
    EXPECT_EQ(descriptor.attributes[1], (VertexDescriptor::Attribute{31, 0, 5}));
    EXPECT_EQ(descriptor.layouts[1], (VertexDescriptor::Layout{12, VertexDescriptor::kStepPerVertex, 1}));
    // With a constant step, every vertex reads the same 16 bytes; Metal requires a step rate of 0
    // for it.
    EXPECT_EQ(descriptor.layouts[5], (VertexDescriptor::Layout{16, VertexDescriptor::kStepConstant, 0}));

    const MetalCachedVertexDescriptor& colored = cache.GetVertexDescriptorForChannelMask(*m_Device, bindings, 5u);
    EXPECT_FALSE(colored.usesDefaultAttribute);
    // The colour follows the 12 bytes of the position and adds 4, which makes the stride 16.
    EXPECT_EQ(colored.descriptor->attributes[1], (VertexDescriptor::Attribute{9, 12, 1}));
    EXPECT_EQ(colored.descriptor->layouts[1].stride, 16u);

    // Only a texgen mask differs: another descriptor.
    Matrix4x4f identity;
    identity.SetIdentity();
    m_Device->SetTextureTransform(0, 2, 1, true, identity);
    EXPECT_NE(&cache.GetVertexDescriptorForChannelMask(*m_Device, bindings, 1u), &first);
}

// Turns on coordinate generation by applying combiners, then expects the generated coordinate to
// read the position's data.
TEST_F(MetalVertexDescriptorCacheTest, ACoordinateGeneratedFromThePositionIsFedByIt) {
    ShaderLang::TextureBinding stage;
    TextureCombiners* combiners = m_Device->CreateTextureCombiners(1, &stage, nullptr, false, false);
    GfxTextureBinding binding;
    binding.flags = 2 | (3 << 4);
    binding.matrix.SetIdentity();
    binding.matrix.Get(0, 3) = 1.0f;
    const ColorRGBAf color;
    // The device is installed as the global one just for this call, and cleared afterwards so that
    // no pointer to it outlives the fixture.
    SetRealGfxDevice(m_Device.get());
    m_Device->SetTextureCombinersThreadable(combiners, &binding, &color);
    SetRealGfxDevice(nullptr);
    m_Device->DeleteTextureCombiners(combiners);
    // Generation stays on although the combiners have been deleted, and the descriptor below
    // depends on it.
    ASSERT_TRUE(m_Device->IsTexGenEnabled(0));

    VertexChannelBindings bindings;
    bindings.Bind(0, 1);
    // The mask offers channels 0 and 1, but only channel 0 is bound. Attribute 1 must equal the
    // position's attribute, offset 0 in buffer 1.
    const MetalCachedVertexDescriptor& cached =
        m_Device->GetVertexDescriptorCache().GetVertexDescriptorForChannelMask(*m_Device, bindings, 1u | 2u);
    // Target 5, texture coordinate 0, takes the position channel though nothing binds it.
    EXPECT_EQ(cached.descriptor->attributes[1], (VertexDescriptor::Attribute{30, 0, 1}));
    EXPECT_FALSE(cached.usesDefaultAttribute);
}

// Immediate vertices have one fixed layout, so the stride is 76 even when a program reads only the
// position.
TEST_F(MetalVertexDescriptorCacheTest, ImmediateVerticesAre76BytesAndLackOnlyTheTangent) {
    MetalVertexDescriptorCache& cache = m_Device->GetVertexDescriptorCache();
    const MetalCachedVertexDescriptor& positions = cache.GetImmediateVertexDescriptor(*m_Device, 0, 1u);
    EXPECT_EQ(positions.descriptor->attributes[0], (VertexDescriptor::Attribute{30, 0, 1}));
    // An attribute that the program does not ask for keeps its default value and does not count as
    // a missing channel.
    EXPECT_EQ(positions.descriptor->attributes[1], VertexDescriptor::Attribute());
    EXPECT_EQ(positions.descriptor->layouts[1], (VertexDescriptor::Layout{76, VertexDescriptor::kStepPerVertex, 1}));
    EXPECT_FALSE(positions.usesDefaultAttribute);

    // 0x21 sets bits 0 and 5. Attributes 1 and 2 lie next to each other in the vertex, 28 + 12 =
    // 40, while the tangent, attribute 3, has no place in it and reads the constant defaults in
    // buffer 5.
    const MetalCachedVertexDescriptor& tangents = cache.GetImmediateVertexDescriptor(*m_Device, 2, 0x21u);
    const VertexDescriptor& descriptor = *tangents.descriptor;
    EXPECT_EQ(descriptor.attributes[1], (VertexDescriptor::Attribute{30, 28, 1}));
    EXPECT_EQ(descriptor.attributes[2], (VertexDescriptor::Attribute{30, 40, 1}));
    EXPECT_EQ(descriptor.attributes[3], (VertexDescriptor::Attribute{31, 0, 5}));
    EXPECT_EQ(descriptor.layouts[5], (VertexDescriptor::Layout{16, VertexDescriptor::kStepConstant, 0}));
    EXPECT_TRUE(tangents.usesDefaultAttribute);
}

} // namespace
} // namespace Orvex
