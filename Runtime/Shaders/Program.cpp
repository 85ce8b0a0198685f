/*
 * Collects the keyword variants of one program and picks one for each requested keyword set.
 * AddPassProgram keeps the usable variants in two parallel vectors, Finalize sums up what they
 * read, and GetPassProgram scores them and remembers the winner. Add the variants before the first
 * request, since a cached choice is not scored again.
 */
#include "Runtime/Shaders/Program.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/Shaders/PassProgram.h"

#include <bit>
#include <climits>
#include <sparsehash/dense_hash_map>

namespace ShaderLang {

using Orvex::ShaderKeywordSet;

namespace {

// All 64 keywords at once marks empty cache slots, so it is never stored.
constexpr ShaderKeywordSet kEmptyKey = ~ShaderKeywordSet(0);
// 16 expected entries give the table 32 buckets.
constexpr size_t kExpectedCacheEntries = 16;

// One unrequested keyword outweighs up to 15 shared ones. For a request of A and C, a variant with
// A and B scores 1 - 16 = -15 and loses to the variant without keywords at 0, while one with A
// alone wins at 1.
int32_t Score(ShaderKeywordSet variant, ShaderKeywordSet requested) {
    return std::popcount(variant & requested) - 16 * std::popcount(variant & ~requested);
}

} // namespace

struct Program::VariantCache {
    struct KeywordHash {
        size_t operator()(ShaderKeywordSet keywords) const {
            // Keyword sets differ in few bits; a multiplicative mix spreads them over the buckets.
            return static_cast<size_t>((keywords ^ (keywords >> 29)) * 0x9E3779B97F4A7C15ull);
        }
    };

    google::dense_hash_map<ShaderKeywordSet, PassProgram*, KeywordHash> map{kExpectedCacheEntries};

    VariantCache() {
        // dense_hash_map needs its empty key before the first insert or look-up; a deleted key is
        // not needed, as nothing is erased.
        map.set_empty_key(kEmptyKey);
        // Shrinks below a fifth full, grows past half.
        map.set_resizing_parameters(0.2f, 0.5f);
    }
};

Program::Program(int32_t expectedVariantCount, int32_t stage)
    : m_Cache(std::make_unique<VariantCache>()), m_Stage(stage) {
    if (expectedVariantCount > 0) {
        m_Variants.reserve(static_cast<size_t>(expectedVariantCount));
        m_KeywordSets.reserve(static_cast<size_t>(expectedVariantCount));
    }
}

Program::~Program() {
    Orvex::GfxDevice& device = Orvex::GetGfxDevice();
    for (PassProgram* variant : m_Variants)
        device.DeleteShaderPassProgram(variant);
}

void Program::AddPassProgram(PassProgram* variant, uint32_t keywordsLow, uint32_t keywordsHigh) {
    if (variant == nullptr)
        return;
    // Set before the support test, so a program whose variants were all rejected still counts as
    // having had some; GetPassProgram then finds nothing to choose and answers null.
    m_HasVariants = true;
    const Orvex::GpuProgram* gpuProgram = variant->GetGpuProgram();
    if (gpuProgram == nullptr || !gpuProgram->IsSupported()) {
        m_DroppedVariant = true;
        variant->Destroy();
        delete variant;
        return;
    }
    m_Variants.push_back(variant);
    m_KeywordSets.push_back(static_cast<ShaderKeywordSet>(keywordsHigh) << 32 | keywordsLow);
}

uint32_t Program::Finalize() {
    const ShaderKeywordSet shadowKeywords =
        Orvex::ShaderKeywords::Bit(Orvex::ShaderKeywords::Create("SHADOWS_DEPTH")) |
        Orvex::ShaderKeywords::Bit(Orvex::ShaderKeywords::Create("SHADOWS_CUBE")) |
        Orvex::ShaderKeywords::Bit(Orvex::ShaderKeywords::Create("SHADOWS_SCREEN"));
    m_UsesShadowKeywords = false;
    for (ShaderKeywordSet keywords : m_KeywordSets)
        m_UsesShadowKeywords = m_UsesShadowKeywords || (keywords & shadowKeywords) != 0;
    // The union over all variants, so the mesh channels suffice whichever variant a draw picks.
    uint32_t channels = 0;
    for (const PassProgram* variant : m_Variants)
        channels |= variant->GetChannelBindings().sourceMask;
    return channels;
}

// One rejected variant makes the whole program unsupported, even when others were kept.
bool Program::IsSupported() const {
    return (m_HasVariants || m_GpuProgramID != -1) && !m_DroppedVariant;
}

PassProgram* Program::ChooseVariant(ShaderKeywordSet keywords) const {
    PassProgram* best = nullptr;
    int32_t bestScore = INT_MIN;
    for (size_t index = 0; index < m_Variants.size(); ++index) {
        const int32_t score = Score(m_KeywordSets[index], keywords);
        // Strictly greater, so among equal scores the variant added first wins.
        if (score > bestScore) {
            bestScore = score;
            best = m_Variants[index];
        }
    }
    return best;
}

PassProgram* Program::GetPassProgram(ShaderKeywordSet keywords) {
    if (!m_HasVariants && m_GpuProgramID == -1)
        return nullptr;
    // The table reserves this key for empty slots and must not be searched with it, so this one
    // request is scored every time.
    if (keywords == kEmptyKey)
        return ChooseVariant(keywords);
    const auto found = m_Cache->map.find(keywords);
    if (found != m_Cache->map.end())
        return found->second;
    PassProgram* chosen = ChooseVariant(keywords);
    m_Cache->map.insert({keywords, chosen});
    return chosen;
}

void Program::BindTextureChannels(Orvex::VertexChannelBindings& bindings, const PropertySheet& sheet) const {
    for (const PassProgram* variant : m_Variants)
        variant->BindTextureChannels(bindings, sheet);
}

} // namespace ShaderLang
