// Runtime/Terrain/Tests/TerrainDeviceTest.h
#pragma once
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/GfxDevice/Tests/RecordingGfxDevice.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Orvex {

class Camera;
class GameObject;
class Object;
class TerrainData;
class Texture2D;
class Transform;

// A terrain data of one patch on the recording device in a window of 200 x 100 pixels, and the
// readable textures and objects a test makes; all destroyed after the test.
class TerrainDeviceTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A readable 4 x 4 RGBA32 texture of one colour.
    Texture2D& MakeTexture(const std::array<uint8_t, 4>& color);
    // Destroyed after the test, last owned first.
    void Own(Object& object) { m_OwnedObjects.push_back(&object); }
    // An active object with a transform at the position, looking down +Z.
    GameObject& MakeObject(const Vector3f& position);
    Camera& MakeCamera(const Vector3f& position);
    static Transform& TransformOf(const Camera& camera);

    std::unique_ptr<RecordingGfxDevice> m_Device;
    TerrainData* m_Data = nullptr;
    std::vector<Texture2D*> m_Textures;
    std::vector<Object*> m_OwnedObjects;
};

} // namespace Orvex
