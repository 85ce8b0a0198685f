// Runtime/Shaders/Shader.h
#pragma once
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/ObjectModel/TextAsset.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ShaderLang {
class Pass;
class PropertySheet;
class RuntimeShader;
} // namespace ShaderLang

namespace Orvex {

struct VertexChannelBindings;

// A shader asset: its source text as a text asset stores it and the run-time form parsed from it.
// A shader that cannot run here shares the error shader's form, which no other shader frees; the
// forms of shaders whose programs failed are swapped for it when the unload queue is drained.
class Shader : public TextAsset {
public:
    static constexpr int32_t kClassID = 48;

    Shader(MemLabelId label, ObjectCreationMode mode);
    ~Shader() override;

    void OnLoaded(int32_t awakeMode) override;
    // The name the source declares, empty until parsed.
    const char* GetName() const override { return m_ShaderName.c_str(); }
    int32_t GetClassID() const override { return kClassID; }
    // Written with m_ShaderIsBaked true; a read drops a shared error form so the next use parses.
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    // Stores and parses the text; answers IsSupported.
    bool SetScript(std::string_view text) override;

    // The parsed form; the error form when unsupported; null between a read and the next parse.
    ShaderLang::RuntimeShader* GetRuntimeShader() const { return m_RuntimeShader; }
    // Takes a form built outside the parser (what the build entry would answer) and its name.
    void SetRuntimeShader(std::unique_ptr<ShaderLang::RuntimeShader> form, const std::string& shaderName);
    const std::string& GetShaderName() const { return m_ShaderName; }
    std::vector<PPtr<Shader>>& GetDependencies() { return m_Dependencies; }
    bool IsBaked() const { return m_ShaderIsBaked; }

    bool IsSupported() const;
    // A new sheet of the parsed form's defaults, owned by the caller; null without a form.
    ShaderLang::PropertySheet* MakeProperties() const;
    // The pass's channel bindings, null when it draws nothing or does not exist.
    const VertexChannelBindings* ApplyPass(int32_t subShader, int32_t pass, uint32_t stateKey,
                                           const ShaderLang::PropertySheet* sheet);
    int32_t GetActiveSubShaderIndex() const;
    int32_t GetPassCount() const;
    // Null when the sub-shader casts no shadows; else its own pass, else the shader's.
    ShaderLang::Pass* GetShadowCasterPass(int32_t subShader) const;
    ShaderLang::Pass* GetShadowCollectorPass(int32_t subShader) const;
    ShaderLang::Pass* GetShaderShadowCasterPass() const { return m_ShadowCasterPass; }
    ShaderLang::Pass* GetShaderShadowCollectorPass() const { return m_ShadowCollectorPass; }
    // The first sub-shader whose tag has the value; -1 when none.
    int32_t FindSubShaderWithTagValue(int32_t tag, int32_t value) const;
    // The shader named by the form's dependency of that key, null when none.
    Shader* GetDependency(const std::string& key);
    // Rebuilds the form dropped by a read; the current shader name is kept.
    void ParseIfNeeded();
    bool ReleaseDeviceResources();

    // The shader of the name in the global script mapper, legacy names included, else the
    // built-in shader of that name; null when neither has it.
    static Shader* Find(const char* name);
    // The built-in error shader, loaded on first call; its form becomes the error form.
    static Shader* GetErrorShader();
    // The built-in clear shader, cached once found.
    static Shader* GetClearShader();
    // Forgets the error shader without loading one (null), or makes the shader the error shader.
    static void SetErrorShader(Shader* shader);
    static ShaderLang::RuntimeShader* GetErrorForm();
    // The first pass of the error form's active sub-shader, or null.
    static const ShaderLang::Pass* GetErrorShaderFirstPass();
    // Queues the shader (null queues 0) for its form to be swapped for the error form.
    static void QueueForUnload(const Shader* shader);
    static const std::vector<int32_t>& GetQueuedUnloads();
    // Swaps the queued shaders' forms for the error form, then releases every material's cached
    // pass state. Run each frame and after each camera render.
    static void UnloadQueuedShaderLang();
    // Drops and re-parses every live shader's form, then recomputes every material's hashes.
    static void RecreateAll();
    // Frees the error form at graphics shutdown.
    static void CleanupErrorForm();

private:
    void Parse();
    void AfterParse();
    // Frees the own form (never the error form) and clears the shadow passes.
    void DropForm(ShaderLang::RuntimeShader* replacement);
    template <class TransferFunction>
    void TransferFields(TransferFunction& transfer);

    ShaderLang::RuntimeShader* m_RuntimeShader = nullptr;
    ShaderLang::Pass* m_ShadowCasterPass = nullptr;
    ShaderLang::Pass* m_ShadowCollectorPass = nullptr;
    std::string m_ShaderName;
    std::vector<PPtr<Shader>> m_Dependencies;
    bool m_ShaderIsBaked = false;
    bool m_NeedsParsing = false;
};

ORVEX_DECLARE_CLASS(Shader)

} // namespace Orvex
