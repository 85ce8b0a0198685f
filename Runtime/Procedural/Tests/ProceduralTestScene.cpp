/*
 * Builds the objects the procedural tests run on, wired to each other by instance ID. A scene
 * registers the classes, produces an archive holding the serialized test package, then makes
 * materials whose textures point back at them. What the scene makes goes into m_Objects, so its
 * destructor can destroy whatever a test has not destroyed already. ProceduralTestQueue wraps a
 * scene in an installed SubstanceSystem that has to outlive it.
 */
#include "Runtime/Procedural/Tests/ProceduralTestScene.h"

#include "Runtime/ObjectModel/Managers/CoreClassList.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"

#include <algorithm>

namespace Orvex {

ORVEX_DECLARE_CLASS(CGProgram)

void PixelKeepingDevice::UploadTexture2D(TextureID texture, int32_t dimension, const uint8_t* data, int32_t dataSize,
                                         int32_t width, int32_t height, int32_t format, int32_t mipCount,
                                         uint32_t uploadFlags, int32_t skipMipLevels, int32_t usageMode,
                                         int32_t colorSpace) {
    // The base records the call before m_Lock is taken, so the lock guards just the pixel map and
    // the counter.
    RecordingGfxDevice::UploadTexture2D(texture, dimension, data, dataSize, width, height, format, mipCount,
                                        uploadFlags, skipMipLevels, usageMode, colorSpace);
    std::lock_guard hold(m_Lock);
    // The bytes are copied, so a test can compare them after the caller's buffer is gone; a second
    // upload of the same texture replaces the first.
    m_Pixels[texture].assign(data, data + dataSize);
    ++m_Uploads;
}

// Returns a copy made under the lock. A texture that was never uploaded gives an empty vector.
std::vector<uint8_t> PixelKeepingDevice::GetPixels(TextureID texture) const {
    std::lock_guard hold(m_Lock);
    const auto found = m_Pixels.find(texture);
    return found != m_Pixels.end() ? found->second : std::vector<uint8_t>();
}

// Counts uploads of all textures together, so a test on one texture compares the count before and
// after.
int32_t PixelKeepingDevice::GetUploadCount() const {
    std::lock_guard hold(m_Lock);
    return m_Uploads;
}

void RegisterProceduralTestClasses() {
    static std::once_flag once;
    // Scenes are built once per test, but registration must happen once per process; later calls
    // return without doing anything.
    std::call_once(once, [] {
        RegisterTextureClassCallbacks();
        RegisterShaderClassCallbacks();
        RegisterCGProgramClassCallbacks();
        RegisterMaterialClassCallbacks();
        RegisterScriptMapperClassCallbacks();
        RegisterSubstanceArchiveClassCallbacks();
        RegisterProceduralMaterialClassCallbacks();
        RegisterProceduralTextureClassCallbacks();
        RegisterAllClasses();
        Object::InitializeAllClasses();
    });
}

// The order of the inputs matters: MakeMaterial refers to them by position, "tint" as
// internalIndex 0 and "mode" as 1, and repeats their types 0 and 4.
KitPackage MakeTestPackage() {
    KitPackage package;
    package.inputs.push_back({.uid = kTintUID, .type = 0, .defaultValue = {0.5f}});
    package.inputs.push_back({.uid = kModeUID, .type = 4, .defaultValue = {2.0f}});
    package.outputs.push_back({.uid = kColourUID, .width = 2, .height = 2, .kind = kKitOutputColour,
                               .driverUID = kTintUID, .colour = {10, 20, 30, 40}});
    package.outputs.push_back({.uid = kGradientUID, .width = 4, .height = 1, .kind = kKitOutputGradient,
                               .colour = {0, 0, 0, 255}, .secondColour = {90, 60, 30, 255}});
    return package;
}

// The scene is built in the body, not in an initializer, so that the queue is already installed
// when its objects are made.
ProceduralTestQueue::ProceduralTestQueue(SubstanceSystem::WakeMode mode) {
    SetSubstanceSystem(new SubstanceSystem(mode));
    m_Scene = std::make_unique<ProceduralTestScene>();
}

ProceduralTestQueue::~ProceduralTestQueue() {
    // Reset by hand, because the member would otherwise be destroyed after this body, when the
    // system is already deleted.
    m_Scene.reset();
    SubstanceSystem* system = GetSubstanceSystem();
    SetSubstanceSystem(nullptr);
    delete system;
}

ProceduralTestScene::ProceduralTestScene() {
    RegisterProceduralTestClasses();
    m_Archive = static_cast<SubstanceArchive*>(
        Object::Produce(SubstanceArchive::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    m_Archive->SetPackageData(MakeTestPackage().Write());
    m_Objects.push_back(m_Archive);
}

ProceduralTestScene::~ProceduralTestScene() {
    // Materials first, then their textures, the archive last.
    std::stable_partition(m_Objects.begin(), m_Objects.end(),
                          [](Object* object) { return object->GetClassID() == ProceduralMaterial::kClassID; });
    for (Object* object : m_Objects)
        DestroySingleObject(object);
}

void ProceduralTestScene::Destroy(Object* object) {
    // Taken off the list first, or the scene's destructor would destroy the object a second time.
    std::erase(m_Objects, object);
    DestroySingleObject(object);
}

ProceduralTexture& ProceduralTestScene::MakeTexture(uint32_t packageUID) {
    ProceduralTexture* texture = ProceduralTexture::Create(0, kMemBaseObject);
    // The package's UID sits in the upper 32 bits: 200 becomes 200 × 2^32. The cast comes first
    // because shifting a 32-bit value by 32 is undefined.
    texture->SetSubstanceTextureUID(uint64_t(packageUID) << 32);
    texture->SetFormatSetting(1);
    texture->SetMipmapSetting(1);
    // Its own alpha channel, not its red one.
    texture->SetAlphaSourceIsGrayscale(false);
    m_Objects.push_back(texture);
    return *texture;
}

ProceduralMaterial& ProceduralTestScene::MakeMaterial(const char* prototype, int32_t behavior, bool gradient) {
    auto* material = static_cast<ProceduralMaterial*>(
        Object::Produce(ProceduralMaterial::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    m_Objects.push_back(material);
    material->SetName(prototype);
    material->SetPrototypeName(prototype);
    material->SetLoadingBehavior(behavior);
    material->SetSubstancePackage(m_Archive->GetInstanceID());
    std::vector<uint32_t> outputs = {kColourUID};
    if (gradient)
        outputs.push_back(kGradientUID);
    // Links each output both ways: the texture names its material, and the material lists the
    // texture.
    for (uint32_t uid : outputs) {
        ProceduralTexture& texture = MakeTexture(uid);
        texture.SetSubstanceMaterial(material->GetInstanceID());
        material->GetTextureReferences().emplace_back(texture.GetInstanceID());
    }
    SubstanceInput tint;
    tint.name = "tint";
    tint.internalType = 0;
    tint.internalIndex = 0;
    tint.value.scalar[0] = 0.5f;
    tint.minimum = 0.0f;
    tint.maximum = 1.0f;
    tint.flags = SubstanceInput::kPushNextStep;
    // Matches the package, where the colour output is the one driven by "tint"; the gradient has
    // no driver.
    tint.alteredTexturesUID = {kColourUID};
    SubstanceInput mode;
    mode.name = "mode";
    mode.type = SubstanceInput::kEnumType;
    mode.internalType = 4;
    mode.internalIndex = 1;
    mode.value.scalar[0] = 2.0f;
    // Values differ from positions here: value 2 is "flat", while position 2 is "wet".
    mode.enumValues = {{2, "flat"}, {5, "rough"}, {9, "wet"}};
    mode.flags = SubstanceInput::kPushNextStep;
    material->GetInputs() = {tint, mode};
    // Comes last, once the package, textures and inputs it may need are set.
    material->ResolveReferences(false);
    return *material;
}

} // namespace Orvex
