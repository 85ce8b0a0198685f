/*
 * Records which mesh channel feeds a vertex input, in an array indexed by target and two bit
 * masks, one of targets and one of sources. Clear puts the record in its unbound state, Bind
 * writes one pair and Merge lays another record's bound targets over this one. A source of -1
 * marks an unbound target, and a target's mask bit is set in the same step as its array entry.
 */
#include "Runtime/Shaders/Parser/ParserChannelBindings.h"

#include "Runtime/Shaders/ShaderErrors.h"

#include <string>

namespace ShaderLang {

namespace {

constexpr int32_t kBindTargetVertex = 1;
constexpr int32_t kBindTargetColor = 2;
constexpr int32_t kBindTargetNormal = 3;
constexpr int32_t kBindFirstTexCoord = 4;
constexpr int32_t kBindLastTexCoord = 12;
constexpr int32_t kBindFirstAttribute = 13;

// Shifting a 32-bit value by a negative count or by 32 and more is undefined, so such an index
// gives no bit. Target 28 gives 0x10000000.
uint32_t ChannelBit(int32_t index) {
    return index >= 0 && index < 32 ? 1u << index : 0u;
}

} // namespace

void ParserChannelBindings::Clear() {
    for (int32_t& source : sourceForTarget)
        source = -1;
    targetMask = 0;
    sourceMask = 0;
}

void ParserChannelBindings::Bind(int32_t source, int32_t target, bool validate, Orvex::ShaderErrors* errors) {
    // Keeps the array write below in bounds: targets 1 to 28 pass, 0 and 29 are dropped without a
    // report.
    if (target <= 0 || target >= kTargetCount)
        return;
    // Runs before the source test, so an unknown source can still be reported: -1 to target 2 is
    // an error, while -1 to target 13 passes here and is dropped below.
    if (validate && !IsValidBinding(source, target, errors))
        return;
    if (source < 0)
        return;
    sourceForTarget[target] = source;
    targetMask |= ChannelBit(target);
    sourceMask |= ChannelBit(source);
}

bool ParserChannelBindings::IsValidBinding(int32_t source, int32_t target, Orvex::ShaderErrors* errors) {
    const bool valid = (target >= kBindFirstAttribute && target < kTargetCount) ||
                       (source == 0 && target == kBindTargetVertex) || (source == 1 && target == kBindTargetNormal) ||
                       (source == 2 && target == kBindTargetColor) ||
                       (source >= 3 && source <= 5 && target >= kBindFirstTexCoord && target <= kBindLastTexCoord);
    if (!valid && errors)
        errors->AddShaderError("Invalid channel binding (" + std::to_string(source) + " to " +
                                   std::to_string(target) + ")",
                               0, false, false);
    return valid;
}

void ParserChannelBindings::Merge(const ParserChannelBindings& other) {
    for (int32_t target = 0; target < kTargetCount; ++target) {
        const int32_t source = other.sourceForTarget[target];
        // An unbound entry in the other record must not erase a binding made here.
        if (source == -1)
            continue;
        sourceForTarget[target] = source;
        targetMask |= ChannelBit(target);
        sourceMask |= ChannelBit(source);
    }
}

} // namespace ShaderLang
