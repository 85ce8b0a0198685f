// Runtime/Shaders/Shader.h
#pragma once
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/TextAsset.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace ShaderLang {
class Pass;
class RuntimeShader;
} // namespace ShaderLang

namespace Orvex {

// A shader asset: its source text as a text asset stores it and the run-time form built from it.
// Parsing and building the text come with the shader language.
class Shader : public TextAsset {
public:
    static constexpr int32_t kClassID = 48;

    Shader(MemLabelId label, ObjectCreationMode mode);
    ~Shader() override;

    int32_t GetClassID() const override { return kClassID; }

    // Null until built.
    ShaderLang::RuntimeShader* GetRuntimeShader() const { return m_RuntimeShader.get(); }
    void SetRuntimeShader(std::unique_ptr<ShaderLang::RuntimeShader> runtimeShader);

    // The shader that draws in place of one that cannot; null until it is loaded.
    static Shader* GetErrorShader();
    static void SetErrorShader(Shader* shader);
    // The first pass of the error shader's active sub-shader, or null.
    static const ShaderLang::Pass* GetErrorShaderFirstPass();
    // Queues the shader's run-time form for replacement at the end of camera rendering and of the
    // frame.
    static void QueueUnloadShaderLang(const Shader& shader);
    static const std::vector<int32_t>& GetQueuedUnloads();
    static void ClearQueuedUnloads();

private:
    std::unique_ptr<ShaderLang::RuntimeShader> m_RuntimeShader;
};

ORVEX_DECLARE_CLASS(Shader)

} // namespace Orvex
