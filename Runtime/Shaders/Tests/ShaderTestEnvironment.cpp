#include "Runtime/Shaders/Tests/ShaderTestEnvironment.h"

#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/Tests/RecordingGpuProgram.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderLangModule.h"
#include "Runtime/Shaders/ShaderLangServices.h"

#include <mutex>

namespace Orvex {

namespace {

// Stands for the device's combiner object; never dereferenced.
TextureCombiners* CombinerHandle(int32_t number) {
    return reinterpret_cast<TextureCombiners*>(static_cast<uintptr_t>(0x1000 + number * 16));
}

} // namespace

void ShaderRecordingDevice::Append(const std::string& call) {
    // The base keeps its list private; this device adds its calls to the same list, in order.
    const_cast<std::vector<std::string>&>(GetCalls()).push_back(call);
}

void ShaderRecordingDevice::SetFixedFunctionLightingFlags(bool lighting, bool separateSpecular,
                                                          int32_t mode) {
    Append(
        Format("SetFixedFunctionLightingFlags(%d %d %d)", lighting ? 1 : 0, separateSpecular ? 1 : 0, mode));
}

void ShaderRecordingDevice::SetMaterial(const float ambient[4], const float diffuse[4], const float[4],
                                        const float[4], float shininess) {
    Append(Format("SetMaterial(%g %g %g)", ambient[0], diffuse[0], shininess));
}

TextureCombiners* ShaderRecordingDevice::CreateTextureCombiners(int32_t stageCount,
                                                                const ShaderLang::TextureBinding* stages,
                                                                const ShaderLang::PropertySheet* sheet,
                                                                bool hasVertexColorOrLighting,
                                                                bool usesAddSpecular) {
    RecordingGfxDevice::CreateTextureCombiners(stageCount, stages, sheet, hasVertexColorOrLighting,
                                               usesAddSpecular);
    return m_CombinersFail ? nullptr : CombinerHandle(++m_CombinersMade);
}

void ShaderRecordingDevice::DeleteTextureCombiners(TextureCombiners*& combiners) {
    RecordingGfxDevice::DeleteTextureCombiners(combiners);
}

std::vector<std::string>
ShaderRecordingDevice::CallsStartingWith(const std::vector<std::string>& prefixes) const {
    std::vector<std::string> calls;
    for (const std::string& call : GetCalls())
        for (const std::string& prefix : prefixes)
            if (call.rfind(prefix, 0) == 0) {
                calls.push_back(call);
                break;
            }
    return calls;
}

TestTexture::TestTexture(int32_t dimension, int32_t width, int32_t height, uint32_t textureID)
    : Texture(kMemTexture, kCreateObjectDefault), m_Dimension(dimension), m_Width(width), m_Height(height) {
    SetTextureID(textureID);
    SetTexelSize(1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height));
}

int32_t PropertyID(const char* name) {
    int32_t id = -1;
    FastPropertyName::Init(id, name);
    return id;
}

void EnsureShaderClassRegistered() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterShaderClassCallbacks();
        RegisterAllClasses();
        Object::InitializeAllClasses();
    });
}

void ShaderTest::SetUp() {
    ShaderLang::InstallShaderLangServices();
    ShaderLang::InitializeShaderLang();
    RecordingGpuProgram::EnterInConstructorTable();
    UseRenderer(16);
}

void ShaderTest::UseRenderer(int32_t renderer) {
    SetGfxDevice(nullptr);
    m_Device = std::make_unique<ShaderRecordingDevice>(renderer);
    SetGfxDevice(m_Device.get());
}

void ShaderTest::TearDown() {
    ShaderLang::CleanupShaderLang();
    SetGfxDevice(nullptr);
    m_Device.reset();
    RecordingGpuProgram::RemoveFromConstructorTable();
    ShaderLang::RemoveShaderLangServices();
    SetGlobalKeywordSet(0);
    static_cast<GfxDeviceCapsValues&>(GetGfxDeviceCaps()) = GfxDeviceCapsValues();
}

} // namespace Orvex
