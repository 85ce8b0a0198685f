// Game/DemoScene.h
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Orvex {

class Component;
class DemoQuadRenderer;
class GfxDevice;
class Object;
class RenderTexture;
struct Vector3f;

// The demo's scene drawn through the render manager: a camera that keeps what is drawn before it,
// a warm sun and a blue lamp, and two squares at the top of the view lit on the forward path, the
// left one by the lamp as well; a mirror camera renders the squares over cyan into an 8 x 8 render
// texture, which a smaller square right of them shows.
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
    // What the mirror camera renders into; null until the scene is made.
    RenderTexture* GetMirrorTexture() const;

private:
    bool Build(GfxDevice& device);
    // A camera rendering the squares into a render texture, and a square right of them showing it.
    bool BuildMirror(GfxDevice& device, const std::function<Component*(const Vector3f&, int32_t)>& place);

    void Keep(Object& object);

    GfxDevice* m_Device = nullptr;
    // By instance ID: the engine destroys every object at shutdown, before the scene lets them go.
    std::vector<int32_t> m_Objects;
    std::vector<std::unique_ptr<DemoQuadRenderer>> m_Quads;
    int32_t m_MirrorTexture = 0;
};

} // namespace Orvex
