// Game/DemoScene.h
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace Orvex {

class DemoQuadRenderer;
class GfxDevice;
class Object;

// The demo's scene drawn through the render manager: a camera that keeps what is drawn before it,
// a warm sun and a blue lamp, and two squares at the top of the view lit on the forward path, the
// left one by the lamp as well.
class DemoScene {
public:
    DemoScene();
    DemoScene(const DemoScene&) = delete;
    DemoScene& operator=(const DemoScene&) = delete;
    ~DemoScene();

    // Made for the device on first need; nothing while the engine's classes are not registered or
    // the device has no dynamic buffer.
    void Render(GfxDevice& device);
    // Destroys the scene; the next frame makes it again.
    void Release();

private:
    bool Build(GfxDevice& device);

    void Keep(Object& object);

    GfxDevice* m_Device = nullptr;
    // By instance ID: the engine destroys every object at shutdown, before the scene lets them go.
    std::vector<int32_t> m_Objects;
    std::vector<std::unique_ptr<DemoQuadRenderer>> m_Quads;
};

} // namespace Orvex
