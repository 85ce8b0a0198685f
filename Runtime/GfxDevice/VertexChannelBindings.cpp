/*
 * Records which mesh channel feeds each input slot, in two masks and a per-slot table, and keeps a
 * flag telling whether all of it follows the default layout. Bind can only clear that flag, while
 * Unbind works it out again from the table.
 */
#include "Runtime/GfxDevice/VertexChannelBindings.h"

#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Core/Utilities/Log.h"

#include <cstring>

namespace Orvex {

namespace {

// Kept in ShaderChannel order, since the index of the match is returned as the channel.
const char* const kChannelNames[kShaderChannelCount] = {"VERTEX",   "NORMAL",    "COLOR",
                                                        "TEXCOORD", "TEXCOORD1", "TANGENT"};
// Slot order is not channel order: normal, channel 1, goes to slot 3 and colour, channel 2, to
// slot 2.
constexpr int32_t kDefaultTargets[kShaderChannelCount] = {1, 3, 2, 5, 6, 7};

bool IsDefaultTarget(int32_t channel, int32_t target) {
    return channel >= 0 && channel < kShaderChannelCount && kDefaultTargets[channel] == target;
}

bool EqualsUpperCased(const char* name, const char* upper) {
    for (; *name != '\0' && *upper != '\0'; ++name, ++upper) {
        const char c = (*name >= 'a' && *name <= 'z') ? static_cast<char>(*name - 'a' + 'A') : *name;
        if (c != *upper)
            return false;
    }
    // Both strings must end together, so TEXCOORD does not match TEXCOORD1.
    return *name == *upper;
}

} // namespace

ShaderChannel ShaderChannelFromName(const char* name) {
    for (int32_t channel = 0; channel < kShaderChannelCount; ++channel)
        if (EqualsUpperCased(name, kChannelNames[channel]))
            return static_cast<ShaderChannel>(channel);
    return kShaderChannelNone;
}

void VertexChannelBindings::Init() {
    targetMask = 0;
    sourceMask = 0;
    std::memset(targetSources, kUnbound, sizeof(targetSources));
    direct = true;
}

void VertexChannelBindings::Bind(int32_t channel, int32_t target) {
    // Channels stop at 31 because each one is a bit of the 32-bit source mask.
    if (target < 0 || target >= kTargetCount || channel < 0 || channel >= 32) {
        ReportError(0, Format("Vertex channel %d cannot be bound to input slot %d", channel, target).c_str());
        return;
    }
    if (target != 0) {
        targetSources[target] = static_cast<uint8_t>(channel);
        targetMask |= 1u << target;
    }
    sourceMask |= 1u << channel;
    direct = direct && IsDefaultTarget(channel, target);
}

void VertexChannelBindings::Unbind(int32_t target) {
    if (target < 0 || target >= kTargetCount)
        return;
    targetMask &= ~(1u << target);
    targetSources[target] = kUnbound;
    // Removing the one unusual binding can make the rest default again, as when colour was bound
    // to slot 5 and that slot is cleared.
    UpdateDirectFlag();
}

void VertexChannelBindings::UpdateDirectFlag() {
    direct = true;
    for (int32_t target = 0; target < kTargetCount && direct; ++target)
        if (targetSources[target] != kUnbound)
            direct = IsDefaultTarget(targetSources[target], target);
}

} // namespace Orvex
