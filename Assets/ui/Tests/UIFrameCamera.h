// Assets/ui/Tests/UIFrameCamera.h
#pragma once
// What the widget kit's frames on Mesa share: the render loop's services over a square window,
// an orthographic camera of a pixel a unit that sees the UI layer alone over black, one frame of
// the scene's scripts, panels and cameras, and a pixel of it compared within a tolerance.
#include "Assets/ui/Tests/UIFrameServices.h"
#include "Runtime/GfxDevice/GLES/Tests/GLESTestObjects.h"

#include <cstdint>

namespace Orvex {
class GameObject;
}

namespace Game {

class KitScene;

namespace UITests {

inline constexpr int32_t kUILayer = 5;

class UIFrameCamera {
public:
    // The render manager draws a size x size window; the camera is centred on (x, y).
    UIFrameCamera(int32_t size, float x, float y);
    ~UIFrameCamera();
    UIFrameCamera(const UIFrameCamera&) = delete;
    UIFrameCamera& operator=(const UIFrameCamera&) = delete;

    // The scene's frame with the late updates in which panels refill, then the cameras.
    void DrawFrame(KitScene& scene) const;
    // The pixel (x, y) from the window's centre, each colour channel within 2 of the expected.
    void ExpectPixel(int32_t x, int32_t y, const Orvex::GLESTestPixel& expected, const char* what) const;

private:
    UIFrameServices m_Services;
    int32_t m_Size;
    Orvex::GameObject* m_Camera = nullptr;
};

} // namespace UITests
} // namespace Game
