/*
 * Turns a mesh's channel layout, the pass's channel bindings and the device's texgen state into
 * Metal vertex descriptors, kept under keys made from the request. On a miss it walks the
 * program's inputs, gives each fed one a source channel or the constant default attribute, and
 * adds layouts for the buffers used. A packed channel mask takes the same path once its layout is
 * worked out, while the immediate vertex has fixed offsets and a map of its own. Returned
 * references point into the maps, whose entries do not move, and last until Clear.
 */
#include "Runtime/GfxDevice/Metal/MetalVertexDescriptorCache.h"

#include "Platform/Metal/MetalVertexDescriptor.h"
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/VertexBufferData.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"

namespace Orvex {
namespace {

using VertexDescriptor = MetalVertexDescriptor;

// Four floats 1.0 from the default-attribute buffer.
constexpr MetalChannelDescriptor kDefaultChannel{4, 0, 0, 4};
constexpr uint32_t kDefaultAttributeBuffer = 5;
constexpr uint32_t kImmediateStride = 76;
constexpr uint32_t kFloat3 = 30;
constexpr uint32_t kFloat4 = 31;

// Returns Metal's vertex format number, or 0, its invalid format, for a combination not covered.
// Three floats give 27 + 3 = 30, the same as kFloat3. Format 2 is four colour bytes whatever the
// dimension says.
uint32_t VertexFormat(uint8_t format, uint8_t dimension) {
    switch (format) {
    case 0:
        return dimension >= 1 && dimension <= 4 ? 27u + dimension : 0u;
    case 1:
        return dimension >= 2 && dimension <= 4 ? 23u + dimension : 0u;
    case 2:
        return 9;
    case 3:
        return dimension >= 2 && dimension <= 4 ? dimension - 1u : 0u;
    default:
        return 0;
    }
}

void UseDefaultAttributeLayout(VertexDescriptor& descriptor) {
    descriptor.layouts[kDefaultAttributeBuffer] = {16, VertexDescriptor::kStepConstant, 0};
}

int8_t SourceOf(const VertexChannelBindings& bindings, int32_t target) {
    const uint8_t source = bindings.targetSources[target];
    return source == VertexChannelBindings::kUnbound ? -1 : static_cast<int8_t>(source);
}

bool InTargetMask(const VertexChannelBindings& bindings, int32_t target) {
    return (bindings.targetMask & (1u << target)) != 0;
}

} // namespace

const MetalCachedVertexDescriptor& MetalVertexDescriptorCache::GetVertexDescriptor(
    const GfxDeviceMetal& device, const VertexChannelBindings& bindings, const MetalChannelLayout& channels,
    uint32_t strides) {
    std::vector<int8_t> sources(VertexChannelBindings::kTargetCount);
    for (int32_t target = 0; target < VertexChannelBindings::kTargetCount; ++target)
        sources[target] = SourceOf(bindings, target);
    LayoutKey key{strides,  bindings.targetMask, bindings.sourceMask, sources, channels, device.GetTexGenPositionMask(),
                  device.GetTexGenNormalMask()};
    if (const auto found = m_Layouts.find(key); found != m_Layouts.end())
        return found->second;

    // One target in 1 to 12 with a source channel selects that range, and targets from 13 on are
    // then ignored. Mapped attributes are numbered in the order they are fed, so targets 1, 3 and
    // 5 become 0, 1 and 2; otherwise the number is the distance from 13, so 13 and 15 become 0 and
    // 2.
    bool mapped = false;
    for (int32_t target = 1; target <= 12; ++target)
        mapped = mapped || (sources[target] >= 0 && sources[target] <= 5);
    MetalCachedVertexDescriptor cached;
    cached.descriptor = std::make_shared<VertexDescriptor>();
    VertexDescriptor& descriptor = *cached.descriptor;
    uint32_t usedStreams = 0;
    int32_t made = 0;
    const int32_t first = mapped ? 1 : 13;
    const int32_t last = mapped ? 12 : VertexChannelBindings::kTargetCount - 1;
    for (int32_t target = first; target <= last; ++target) {
        int32_t source = sources[target];
        bool fed = InTargetMask(bindings, target);
        if (mapped && target >= 5) {
            // Generated coordinates read the position or the normal.
            const int32_t unit = target - 5;
            // Target 5 is unit 0 and target 12 is unit 7. An override also marks the target as
            // fed, so it gets an attribute even when the target mask lacks it.
            if (device.IsTexGenEnabled(unit)) {
                source = 0;
                fed = true;
            } else if (device.IsTextureProjected(unit)) {
                source = 1;
                fed = true;
            }
        }
        if (!fed)
            continue;
        const bool lacking = source < 0 || source > 5 || channels[source].dimension == 0;
        const MetalChannelDescriptor channel = lacking ? kDefaultChannel : channels[source];
        cached.usesDefaultAttribute = cached.usesDefaultAttribute || lacking;
        const int32_t index = mapped ? made : target - first;
        // The plus one puts mesh streams 0 to 3 on buffers 1 to 4 and leaves buffer 0 to other
        // data; the default channel's stream 4 lands on buffer 5 in the same way.
        descriptor.attributes[index] = {VertexFormat(channel.format, channel.dimension), channel.offset,
                                        channel.stream + 1u};
        usedStreams |= 1u << channel.stream;
        ++made;
    }
    for (uint32_t stream = 0; stream < 4; ++stream) {
        const uint32_t stride = (strides >> (8 * stream)) & 0xFF;
        if (stride != 0 && (usedStreams & (1u << stream)) != 0)
            descriptor.layouts[stream + 1] = {stride, VertexDescriptor::kStepPerVertex, 1};
    }
    if (cached.usesDefaultAttribute)
        UseDefaultAttributeLayout(descriptor);
    return m_Layouts.emplace(std::move(key), std::move(cached)).first->second;
}

const MetalCachedVertexDescriptor& MetalVertexDescriptorCache::GetVertexDescriptorForChannelMask(
    const GfxDeviceMetal& device, const VertexChannelBindings& bindings, uint32_t channelMask) {
    MetalChannelLayout channels{};
    uint32_t offset = 0;
    for (int32_t channel = 0; channel < 6; ++channel) {
        if ((channelMask & (1u << channel)) == 0)
            continue;
        // Channels are packed in index order without gaps. If channel 0 takes 12 bytes and channel
        // 2 takes 4, mask 5 gives offsets 0 and 12 and a stride of 16.
        channels[channel] = {0, static_cast<uint8_t>(offset), static_cast<uint8_t>(GetVertexChannelFormat(channel)),
                             static_cast<uint8_t>(GetVertexChannelDimension(channel))};
        offset += GetVertexChannelSize(channel);
    }
    return GetVertexDescriptor(device, bindings, channels, offset & 0xFF);
}

const MetalCachedVertexDescriptor& MetalVertexDescriptorCache::GetImmediateVertexDescriptor(
    const GfxDeviceMetal& device, int32_t texCoordCount, uint32_t channelFlags) {
    const uint32_t fromPosition = device.GetTexGenPositionMask();
    const uint32_t fromNormal = device.GetTexGenNormalMask();
    ImmediateKey key{texCoordCount, channelFlags, fromPosition, fromNormal};
    if (const auto found = m_Immediate.find(key); found != m_Immediate.end())
        return found->second;
    MetalCachedVertexDescriptor cached;
    cached.descriptor = std::make_shared<VertexDescriptor>();
    VertexDescriptor& descriptor = *cached.descriptor;
    int32_t index = 0;
    // Numbers go up in call order and skipped channels leave no gap, so the order of the calls
    // below fixes which attribute each channel becomes.
    const auto add = [&](uint32_t format, uint32_t offset, uint32_t buffer) {
        descriptor.attributes[index++] = {format, offset, buffer};
    };
    if ((channelFlags & 1u) != 0)
        add(kFloat3, 0, 1);
    if ((channelFlags & 2u) != 0)
        add(kFloat3, 12, 1);
    if ((channelFlags & 4u) != 0)
        add(9, 24, 1);
    for (uint32_t unit = 0; unit < 2; ++unit) {
        const uint32_t bit = 1u << unit;
        // A count of 1 or more decides alone: units below it are wanted. With a count of 0 a unit
        // needs texgen or its own flag, so flags 0x10 without texgen give unit 1 and not unit 0.
        const bool wanted = texCoordCount >= 1
                                ? static_cast<int32_t>(unit) < texCoordCount
                                : ((fromPosition | fromNormal) & bit) != 0 || (channelFlags & (8u << unit)) != 0;
        if (!wanted)
            continue;
        // Position wins when a unit is in both masks. Without texgen the coordinates follow the
        // four colour bytes at 24, so units 0 and 1 lie at 28 and 40.
        add(kFloat3, (fromPosition & bit) != 0 ? 0 : (fromNormal & bit) != 0 ? 12 : 28 + 12 * unit, 1);
    }
    descriptor.layouts[1] = {kImmediateStride, VertexDescriptor::kStepPerVertex, 1};
    // The immediate vertex has no tangent.
    if ((channelFlags & 0x20u) != 0) {
        add(kFloat4, 0, kDefaultAttributeBuffer);
        UseDefaultAttributeLayout(descriptor);
        cached.usesDefaultAttribute = true;
    }
    return m_Immediate.emplace(key, std::move(cached)).first->second;
}

void MetalVertexDescriptorCache::Clear() {
    m_Layouts.clear();
    m_Immediate.clear();
}

} // namespace Orvex
