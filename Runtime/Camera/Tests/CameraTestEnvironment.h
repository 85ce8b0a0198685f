// Runtime/Camera/Tests/CameraTestEnvironment.h
#pragma once
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/GfxDevice/Tests/RecordingGfxDevice.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace ShaderLang {
class SubShader;
}

namespace Orvex {

class Camera;
class GameObject;
class Light;
class Material;
class Object;
class RenderTexture;
class Shader;
class Texture;
class Transform;

// The core classes, textures and cameras registered once per test program, with their messages. The
// textures are the engine's own, so that the program's other tests find them under their class IDs.
void RegisterCameraTestClasses();

// What the render-message component of a test object does when it hears "OnWillRenderObject",
// "OnPreCull", "OnPreRender" or "OnPostRender".
std::function<void(const char* message)>& ScriptReaction();

// A sub-shader of one pass of each light mode, in order ("ForwardBase", "PrePassFinal"...).
std::unique_ptr<ShaderLang::SubShader> MakeLightModeSubShader(std::initializer_list<const char*> lightModes);
// A shader of the name whose run-time form is the one sub-shader; the caller destroys it.
Shader* MakeShaderOver(std::unique_ptr<ShaderLang::SubShader> subShader, const char* name);

// A recording device of the renderer and the render manager as the render loop, with a window of
// 200 by 100 pixels; every object made through the fixture is destroyed after the test.
class CameraTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // An active game object with a transform at the position, looking down +Z.
    GameObject& MakeObject(const char* name, const Vector3f& position);
    // A component on the object that hears the render messages, as a script would.
    class Component& AddScript(GameObject& gameObject);
    // A reset camera on a new active game object.
    Camera& MakeCamera(const char* name, const Vector3f& position = Vector3f::zero);
    RenderTexture& MakeRenderTexture(int width, int height);
    // A reset light of the type on a new active game object.
    Light& MakeLight(const char* name, int32_t type, const Vector3f& position = Vector3f::zero);
    // A texture of the size that is never uploaded; a cube map (square, a power of two) or a 2D texture.
    Texture& MakeTexture(bool cube, int width, int height);
    // A material over a shader of one sub-shader with that many plain passes; the shader may ask
    // projectors to leave it alone. Needs the shader language started.
    Material& MakePassMaterial(int passes, bool ignoreProjector = false);
    // A material over a shader of one sub-shader whose passes have the light modes
    // ("SHADOWCASTER", ...). Needs the shader language started.
    Material& MakeLightModeMaterial(std::initializer_list<const char*> lightModes);
    // Destroyed after the test, last made first.
    void Own(Object& object) { m_Objects.push_back(&object); }
    static Transform& TransformOf(const Camera& camera);

    std::unique_ptr<RecordingGfxDevice> m_Device;

private:
    Material& MakeMaterialOver(std::unique_ptr<ShaderLang::SubShader> subShader);

    std::vector<Object*> m_Objects;
};

} // namespace Orvex
