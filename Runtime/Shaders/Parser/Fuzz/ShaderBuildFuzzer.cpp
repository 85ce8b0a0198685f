// Shader text from outside (bundles bring it) fed to the whole build: parse, conversion and the
// device's program creation on a recording device.
#include "Runtime/GfxDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/GfxDevice/Tests/RecordingGpuProgram.h"
#include "Runtime/Shaders/Parser/ParserShader.h"
#include "Runtime/Shaders/Parser/ShaderBuild.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/ShaderErrors.h"
#include "Runtime/Shaders/ShaderLangModule.h"
#include "Runtime/Shaders/ShaderLangServices.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

constexpr int32_t kRendererGLES30 = 11;

void SetUpOnce() {
    static Orvex::RecordingGfxDevice device(kRendererGLES30);
    static const bool ready = [] {
        Orvex::SetGfxDevice(&device);
        ShaderLang::InstallShaderLangServices();
        ShaderLang::InitializeShaderLang();
        Orvex::RecordingGpuProgram::EnterInConstructorTable();
        return true;
    }();
    (void)ready;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetUpOnce();
    // Only the (empty) stored dependency list is searched, so no other shader is ever looked up.
    ShaderLang::ShaderDependencyList dependencies;
    std::unique_ptr<ShaderLang::ParserShader> parsed;
    Orvex::ShaderErrors errors;
    ShaderLang::ShaderBuild::BuildRuntimeShader(reinterpret_cast<const char*>(data), size, dependencies, true, parsed,
                                                errors, kRendererGLES30, nullptr);
    return 0;
}
