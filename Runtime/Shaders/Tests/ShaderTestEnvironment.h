// Runtime/Shaders/Tests/ShaderTestEnvironment.h
#pragma once
#include "Runtime/GfxDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/Graphics/Texture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ShaderLang {
class Pass;
}

namespace Orvex {

// The recording device with what pass application also calls: the fixed-function material and
// lighting flags, texture combiners that exist, and a fragment program that can be reported active.
class ShaderRecordingDevice : public RecordingGfxDevice {
public:
    explicit ShaderRecordingDevice(int32_t renderer) : RecordingGfxDevice(renderer) {}

    void SetFixedFunctionLightingFlags(bool lighting, bool separateSpecular, int32_t mode) override;
    void SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                     const float emissive[4], float shininess) override;
    bool IsShaderActive(int32_t shaderStage) const override { return shaderStage == 2 && m_FragmentActive; }
    TextureCombiners* CreateTextureCombiners(int32_t stageCount, const ShaderLang::TextureBinding* stages,
                                             const ShaderLang::PropertySheet* sheet,
                                             bool hasVertexColorOrLighting, bool usesAddSpecular) override;
    void DeleteTextureCombiners(TextureCombiners*& combiners) override;

    void SetFragmentActive(bool active) { m_FragmentActive = active; }
    void SetCombinersFail(bool fail) { m_CombinersFail = fail; }
    // The calls whose names start with one of the prefixes, in order.
    std::vector<std::string> CallsStartingWith(const std::vector<std::string>& prefixes) const;

private:
    void Append(const std::string& call);

    bool m_FragmentActive = false;
    bool m_CombinersFail = false;
    int32_t m_CombinersMade = 0;
};

// A texture of a given dimension and size, never uploaded.
class TestTexture : public Texture {
public:
    TestTexture(int32_t dimension, int32_t width, int32_t height, uint32_t textureID);

    int32_t GetDimension() const override { return m_Dimension; }
    int32_t GetDataWidth() const override { return m_Width; }
    int32_t GetDataHeight() const override { return m_Height; }
    bool HasMipMaps() const override { return false; }
    void UploadToGfxDevice() override {}
    void UnloadFromGfxDevice() override {}

private:
    int32_t m_Dimension;
    int32_t m_Width;
    int32_t m_Height;
};

class PlayerSettings;
class ScriptMapper;
class Shader;
class GfxDeviceQueries;

// The player renders in linear space while alive: linear player settings in the manager context
// over a device that reads and writes sRGB.
class LinearColorSpace {
public:
    LinearColorSpace();
    ~LinearColorSpace();
    LinearColorSpace(const LinearColorSpace&) = delete;
    LinearColorSpace& operator=(const LinearColorSpace&) = delete;

private:
    std::unique_ptr<PlayerSettings> m_Settings;
    std::unique_ptr<GfxDeviceQueries> m_Device;
};

// Records the log entries reported while alive (message and instance ID); one at a time.
class LogRecorder {
public:
    struct Entry {
        std::string message;
        int32_t instanceID;
    };

    LogRecorder();
    ~LogRecorder();
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    const std::vector<Entry>& GetEntries() const;
    void Clear();
    size_t Count(const std::string& message) const;
};

int32_t PropertyID(const char* name);
// A script mapper read from the stored pairs (shader, name), in the order given.
ScriptMapper* MakeScriptMapper(const std::vector<std::pair<Shader*, std::string>>& entries);
// Registers the shader class with the object model once, so shader assets can be made.
void EnsureShaderClassRegistered();

// The shader system installed and set up over a recording device of the renderer, with recording
// programs; everything is torn down again, tags and names included, after each test.
class ShaderTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void UseRenderer(int32_t renderer);

    std::unique_ptr<ShaderRecordingDevice> m_Device;
};

} // namespace Orvex
