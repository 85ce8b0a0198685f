/*
 * Keeps the shader system's shared state in one object that the free functions read and write.
 * InitializeShaderLang fills it once and CleanupShaderLang empties it and clears the flag, so the
 * pair can run again.
 */
#include "Runtime/Shaders/ShaderLangModule.h"

#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Shaders/TexEnv.h"

#include <limits>
#include <memory>

namespace ShaderLang {

namespace {

// Dimensions serve directly as array indices, hence one more than the highest.
constexpr int32_t kDefaultTexEnvCount = Orvex::TexEnv::kDimensionAny + 1;

struct ShaderLangState {
    bool initialized = false;
    PropertySheet* globalSheet = nullptr;
    std::unique_ptr<Orvex::TexEnv> defaultTexEnvs[kDefaultTexEnvCount];
    int32_t globalMaximumLOD = std::numeric_limits<int32_t>::max();
    std::string currentShaderName;
};

// Built at the first call, so it does not depend on the order in which statics of other files are
// made.
ShaderLangState& GetState() {
    static ShaderLangState state;
    return state;
}

} // namespace

void InitializeShaderLang() {
    ShaderLangState& state = GetState();
    if (state.initialized)
        return;
    state.initialized = true;
    state.globalMaximumLOD = std::numeric_limits<int32_t>::max();
    state.globalSheet = new PropertySheet();
    for (int32_t dimension = 0; dimension < kDefaultTexEnvCount; ++dimension)
        state.defaultTexEnvs[dimension] = std::make_unique<Orvex::TexEnv>(dimension, 0, nullptr, nullptr);
    // On a fresh keyword map this call registers the built-ins first and takes index 19;
    // VERTEXLIGHT_ON is a built-in and just gets its existing 16.
    Orvex::ShaderKeywords::Create("ENABLE_LOD_FADE");
    Orvex::ShaderKeywords::Create("VERTEXLIGHT_ON");
}

void CleanupShaderLang() {
    ShaderLangState& state = GetState();
    // The null test lets the clean-up run without a set-up before it, or twice.
    if (state.globalSheet != nullptr)
        state.globalSheet->Release();
    state.globalSheet = nullptr;
    for (std::unique_ptr<Orvex::TexEnv>& environment : state.defaultTexEnvs)
        environment.reset();
    ShutdownShaderTags();
    state.currentShaderName.clear();
    // The maximum LOD keeps its value until the next initialization sets it back to the int
    // maximum.
    state.initialized = false;
}

PropertySheet* GetGlobalPropertySheet() {
    return GetState().globalSheet;
}

const Orvex::TexEnv* GetDefaultTexEnv(int32_t dimension) {
    if (dimension < 0 || dimension >= kDefaultTexEnvCount)
        return nullptr;
    return GetState().defaultTexEnvs[dimension].get();
}

int32_t GetGlobalMaximumLOD() {
    return GetState().globalMaximumLOD;
}

void SetGlobalMaximumLOD(int32_t lod) {
    GetState().globalMaximumLOD = lod;
}

const std::string& GetCurrentShaderName() {
    return GetState().currentShaderName;
}

void SetCurrentShaderName(const std::string& name) {
    GetState().currentShaderName = name;
}

} // namespace ShaderLang
