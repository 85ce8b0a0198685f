// Runtime/Shaders/Program.h
#pragma once
// A pass's program of one stage with its keyword variants. The variant for a keyword set is the
// best-scoring one (shared keywords count one, keywords the request lacks cost sixteen), and each
// requested set's choice is cached. Reference counted so that the device's command thread can keep
// a program alive.
#include "Runtime/GfxDevice/ThreadSharedObject.h"
#include "Runtime/Shaders/ShaderKeywords.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Orvex {
struct VertexChannelBindings;
}

namespace ShaderLang {

class PassProgram;
class PropertySheet;

class Program : public Orvex::ThreadSharedObject {
public:
    Program(int32_t expectedVariantCount, int32_t stage);

    // Takes the variant; one whose GPU program is missing or unsupported is destroyed at once and
    // marks the program unsupported.
    void AddPassProgram(PassProgram* variant, uint32_t keywordsLow, uint32_t keywordsHigh);
    // Updates the shadow-keyword flag; answers the mesh channels the variants read.
    uint32_t Finalize();
    bool IsSupported() const;
    // Null without variants.
    PassProgram* GetPassProgram(Orvex::ShaderKeywordSet keywords);
    void BindTextureChannels(Orvex::VertexChannelBindings& bindings, const PropertySheet& sheet) const;

    void SetGpuProgramID(int32_t id) { m_GpuProgramID = id; }
    int32_t GetStage() const { return m_Stage; }
    bool UsesShadowKeywords() const { return m_UsesShadowKeywords; }
    size_t GetVariantCount() const { return m_Variants.size(); }
    PassProgram* GetVariant(size_t index) const { return m_Variants[index]; }

protected:
    ~Program() override;

private:
    struct VariantCache;
    PassProgram* ChooseVariant(Orvex::ShaderKeywordSet keywords) const;

    std::vector<PassProgram*> m_Variants;
    std::vector<Orvex::ShaderKeywordSet> m_KeywordSets;
    std::unique_ptr<VariantCache> m_Cache;
    int32_t m_GpuProgramID = -1;
    int32_t m_Stage;
    bool m_HasVariants = false;
    bool m_DroppedVariant = false;
    bool m_UsesShadowKeywords = false;
};

} // namespace ShaderLang
