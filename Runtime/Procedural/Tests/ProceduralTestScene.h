// Runtime/Procedural/Tests/ProceduralTestScene.h
#pragma once
// Procedural materials over the stand-in kit for the tests and benchmarks: an archive of one graph
// whose output is a colour driven by a float input and whose second is a gradient, materials with
// one float and one enumeration input, and a device that keeps the pixels of every 2D upload.
#include "Platform/ProceduralKit/KitPackage.h"
#include "Runtime/GfxDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/Procedural/ProceduralMaterial.h"
#include "Runtime/Procedural/ProceduralTexture.h"
#include "Runtime/Procedural/SubstanceArchive.h"
#include "Runtime/Procedural/SubstanceSystem.h"

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace Orvex {

// The pixels of the last 2D upload of each texture.
class PixelKeepingDevice : public RecordingGfxDevice {
public:
    void UploadTexture2D(TextureID texture, int32_t dimension, const uint8_t* data, int32_t dataSize, int32_t width,
                         int32_t height, int32_t format, int32_t mipCount, uint32_t uploadFlags, int32_t skipMipLevels,
                         int32_t usageMode, int32_t colorSpace) override;
    std::vector<uint8_t> GetPixels(TextureID texture) const;
    int32_t GetUploadCount() const;

private:
    mutable std::mutex m_Lock;
    std::map<TextureID, std::vector<uint8_t>> m_Pixels;
    int32_t m_Uploads = 0;
};

void RegisterProceduralTestClasses();

constexpr uint32_t kTintUID = 100;
constexpr uint32_t kModeUID = 101;
constexpr uint32_t kColourUID = 200;
constexpr uint32_t kGradientUID = 201;

// Colour (10, 20, 30, 40) with red driven by "tint"; gradient 4 × 1 from black to (90, 60, 30, 255).
KitPackage MakeTestPackage();

class ProceduralTestScene {
public:
    ProceduralTestScene();
    ~ProceduralTestScene();
    ProceduralTestScene(const ProceduralTestScene&) = delete;
    ProceduralTestScene& operator=(const ProceduralTestScene&) = delete;

    SubstanceArchive& GetArchive() { return *m_Archive; }
    // A material of the archive's graph with its colour (and, when asked, gradient) output, its
    // "tint" float and "mode" enumeration inputs, resolved but not loaded.
    ProceduralMaterial& MakeMaterial(const char* prototype = "Graph", int32_t behavior = 2, bool gradient = false);
    ProceduralTexture& MakeTexture(uint32_t packageUID);
    // Destroys an object this scene made, as the object model does.
    void Destroy(Object* object);

private:
    SubstanceArchive* m_Archive = nullptr;
    std::vector<Object*> m_Objects;
};

// A queue installed as the process's, with a scene of its own, both gone with it (the scene first).
class ProceduralTestQueue {
public:
    explicit ProceduralTestQueue(SubstanceSystem::WakeMode mode);
    ~ProceduralTestQueue();
    ProceduralTestQueue(const ProceduralTestQueue&) = delete;
    ProceduralTestQueue& operator=(const ProceduralTestQueue&) = delete;

    SubstanceSystem& GetSystem() { return *GetSubstanceSystem(); }
    ProceduralTestScene& GetScene() { return *m_Scene; }

private:
    std::unique_ptr<ProceduralTestScene> m_Scene;
};

} // namespace Orvex
