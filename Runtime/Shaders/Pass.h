// Runtime/Shaders/Pass.h
#pragma once
// One pass of a sub-shader: its render state and programs, fixed-function texture stages and
// channel bindings, tags and light mode, or a grab pass that copies the picture into a texture.
// Passes are shared between sub-shaders (borrowed passes, fallback copies) by a plain reference
// count on the main thread.
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/TextureBinding.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderState.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Shaders/ShaderValues.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex {
class Shader;
class TextureCombiners;
} // namespace Orvex

namespace ShaderLang {

class PropertySheet;

enum PassKind : int32_t {
    kPassNormal = 0,
    kPassGrab = 2,
};

class Pass {
public:
    explicit Pass(PassKind kind);
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;

    void Retain() { ++m_RefCount; }
    // Destroys the pass when the last reference goes.
    void Release();
    int32_t GetRefCount() const { return m_RefCount; }

    // Makes the pass current; answers the channel bindings to draw with, or null (grab passes draw
    // nothing).
    const Orvex::VertexChannelBindings* ApplyPass(int32_t floatPropertiesHash, const PropertySheet* sheet,
                                                  Orvex::Shader* shader);
    void BuildChannelBindings(const PropertySheet* sheet);
    // Finishes the bindings; answers the mesh channels the pass reads.
    uint32_t PrepareChannels(const PropertySheet* sheet);
    // Sets the light-mode word from the tags and answers the light mode.
    int32_t UpdateLightMode();
    // Whether the pass can run on this device; makes the texture combiners on the way.
    bool Validate(const PropertySheet* sheet);
    // The device objects go, the pass stays.
    void ReleaseGpuResources();
    // Identity, keyword set and the values each program variant would upload from the sheet.
    uint32_t ComputeParameterHash(Orvex::ShaderKeywordSet keywords, const PropertySheet* sheet);

    ShaderState& GetState() { return m_State; }
    const ShaderState& GetState() const { return m_State; }
    Orvex::VertexChannelBindings& GetChannelBindings() { return m_ChannelBindings; }
    PassKind GetKind() const { return m_Kind; }
    const std::string& GetName() const { return m_Name; }
    void SetName(const std::string& name) { m_Name = name; }
    std::vector<TextureBinding>& GetTextureStages() { return m_Stages; }
    ShaderTagMap& GetTags() { return m_Tags; }
    const ShaderTagMap& GetTags() const { return m_Tags; }
    int32_t GetLightMode() const { return static_cast<int32_t>(m_LightModeWord >> 16); }
    uint32_t GetLightModeWord() const { return m_LightModeWord; }
    int32_t GetGrabTextureName() const { return m_GrabTextureName; }
    void SetGrabTextureName(int32_t id) { m_GrabTextureName = id; }
    uint32_t GetProgramChannels() const { return m_ProgramChannels; }
    void AddProgramChannels(uint32_t channels) { m_ProgramChannels |= channels; }
    Orvex::PropertyNamesSet& GetReadProperties() { return m_ReadProperties; }
    Orvex::TextureCombiners* GetTextureCombiners() const { return m_Combiners; }

private:
    ~Pass();
    bool ValidateNormalPass(const PropertySheet* sheet);

    ShaderState m_State;
    Orvex::VertexChannelBindings m_ChannelBindings;
    uint32_t m_ProgramChannels = 0;
    std::string m_Name;
    PassKind m_Kind;
    std::vector<TextureBinding> m_Stages;
    Orvex::TextureCombiners* m_Combiners = nullptr;
    int32_t m_RefCount = 1;
    uint32_t m_LightModeWord = 0;
    ShaderTagMap m_Tags;
    int32_t m_GrabTextureName = -1;
    Orvex::PropertyNamesSet m_ReadProperties;
};

} // namespace ShaderLang
