// Runtime/Shaders/Parser/ParserChannelBindings.h
#pragma once
// Which mesh channel feeds each vertex input, as a BindChannels block or a sub-program's bind
// lines write it; targets are the scanner's channel codes 1 to 28.
#include <cstdint>

namespace Orvex {
class ShaderErrors;
}

namespace ShaderLang {

struct ParserChannelBindings {
    static constexpr int32_t kTargetCount = 29;

    int32_t sourceForTarget[kTargetCount];
    uint32_t targetMask;
    uint32_t sourceMask;

    ParserChannelBindings() { Clear(); }

    void Clear();
    // With validate, a pair IsValidBinding refuses changes nothing. An unknown source (-1) leaves
    // the target unbound either way, so no device ever sees a bound target without a source.
    void Bind(int32_t source, int32_t target, bool validate, Orvex::ShaderErrors* errors);
    // Generic attributes take any source; the named inputs only their own channels. A refused pair
    // is reported as an error when there is a list.
    static bool IsValidBinding(int32_t source, int32_t target, Orvex::ShaderErrors* errors);
    // Targets bound in the other record replace this record's; the rest stay.
    void Merge(const ParserChannelBindings& other);
};

} // namespace ShaderLang
