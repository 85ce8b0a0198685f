/*
 * Sets up what the terrain tests on a recording graphics device share. SetUp installs the device,
 * a window and one terrain data, and the Make functions add textures, objects and cameras, noting
 * each in a list. TearDown walks those lists, so whatever a test makes through these functions
 * lives until the test ends, and a test must not destroy it itself.
 */
#include "Runtime/Terrain/Tests/TerrainDeviceTest.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/Tests/TerrainTestSupport.h"

#include <cstring>
#include <string>

namespace Orvex {

void TerrainDeviceTest::SetUp() {
    RegisterTerrainTestClasses();
    m_Device = std::make_unique<RecordingGfxDevice>();
    SetGfxDevice(m_Device.get());
    GetRenderManager().SetWindowRect(Rectf{0.0f, 0.0f, 200.0f, 100.0f});
    m_Data = &MakeTerrainData(0, Vector3f(1, 10, 1));
}

void TerrainDeviceTest::TearDown() {
    // The last object owned goes first, so an object made later never outlives one it was built
    // on.
    for (auto object = m_OwnedObjects.rbegin(); object != m_OwnedObjects.rend(); ++object)
        DestroyObjectHighLevel(*object, true);
    GetRenderManager().SetWindowRect(Rectf{});
    DestroySingleObject(m_Data);
    for (Texture2D* texture : m_Textures)
        DestroySingleObject(texture);
    // The global device pointer is cleared before the device is freed, and only after the objects
    // and textures above were destroyed with it still set.
    SetGfxDevice(nullptr);
    m_Device.reset();
}

Texture2D& TerrainDeviceTest::MakeTexture(const std::array<uint8_t, 4>& color) {
    auto* texture =
        static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
    texture->Reset();
    texture->Resize(4, 4, 4, false);
    // 16 texels of 4 bytes each: the last pass, i = 15, writes bytes 60 to 63.
    for (int32_t i = 0; i < 16; ++i)
        std::memcpy(texture->GetRawImageData() + i * 4, color.data(), 4);
    m_Textures.push_back(texture);
    return *texture;
}

GameObject& TerrainDeviceTest::MakeObject(const Vector3f& position) {
    auto* owner = static_cast<GameObject*>(
        Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    Own(*owner);
    std::string error;
    owner->ProduceAndAttachComponent(Transform::kClassID, error);
    // Activated only once the transform is attached, which the next line needs for the position.
    owner->Activate();
    owner->GetTransformComponent()->SetPosition(position);
    return *owner;
}

Camera& TerrainDeviceTest::MakeCamera(const Vector3f& position) {
    std::string error;
    auto* camera =
        static_cast<Camera*>(MakeObject(position).ProduceAndAttachComponent(Camera::kClassID, error));
    EXPECT_NE(camera, nullptr) << error;
    return *camera;
}

Transform& TerrainDeviceTest::TransformOf(const Camera& camera) {
    return *camera.GetGameObject()->GetTransformComponent();
}

} // namespace Orvex
