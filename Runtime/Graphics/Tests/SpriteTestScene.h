// Runtime/Graphics/Tests/SpriteTestScene.h
#pragma once
// Sprites and readable RGBA32 textures made for a test over a recording device, destroyed after it.
#include "Runtime/GfxDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureImageServices.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"
#include "Runtime/ObjectModel/Object.h"

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <vector>

namespace Orvex {

ORVEX_DECLARE_CLASS(Texture)
ORVEX_DECLARE_CLASS(Texture2D)

class SpriteTestScene : public ::testing::Test {
protected:
    void SetUp() override {
        // Class registration belongs to the process while SetUp runs before each test, so it may
        // happen just once. The callbacks are registered before the classes, and initialization
        // comes last.
        static std::once_flag once;
        std::call_once(once, [] {
            RegisterTextureClassCallbacks();
            RegisterTexture2DClassCallbacks();
            RegisterSpriteClassCallbacks();
            RegisterAllClasses();
            Object::InitializeAllClasses();
        });
        SetGfxDevice(&m_Device);
        TextureImageServices::Install();
    }
    void TearDown() override {
        // Runs while the device is still set, so objects that give back device resources on
        // destruction can reach it.
        for (Object* object : m_Made)
            DestroySingleObject(object);
        // The device is a member of the fixture and dies with it; the global pointer must not
        // outlive it.
        SetGfxDevice(nullptr);
    }
    // The sprite stays owned by the scene and the reference is valid until TearDown, so a test
    // must not destroy it itself.
    Sprite& MakeSprite() {
        auto* sprite =
            static_cast<Sprite*>(Object::Produce(Sprite::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Made.push_back(sprite);
        return *sprite;
    }
    // An RGBA32 texture, opaque where the picture says so.
    Texture2D& MakeTexture(
        int32_t width, int32_t height,
        const std::function<bool(int32_t, int32_t)>& opaque = [](int32_t, int32_t) { return true; }) {
        Texture2D* texture = NewTexture2DObject(Texture2D::kAwakeFromCode, kMemBaseObject);
        m_Made.push_back(texture);
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot
        // be used in a function that returns a reference.
        EXPECT_TRUE(texture->InitTexture(width, height, kTexFormatRGBA32, 0, 1));
        uint8_t* pixels = texture->GetRawImageData();
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                pixels[(y * width + x) * 4 + 3] = opaque(x, y) ? 255 : 0;
        return *texture;
    }
    // Stores the instance ID, not a pointer, and does not call OnLoaded; a test that needs updated
    // coordinates calls it afterwards.
    static void UseTexture(Sprite& sprite, const Texture2D& texture) {
        sprite.GetRenderData().texture = PPtr<Texture2D>(texture.GetInstanceID());
    }

    RecordingGfxDevice m_Device;
    std::vector<Object*> m_Made;
};

} // namespace Orvex
