/*
 * Builds a small lit scene out of engine objects for one graphics device at a time and has the
 * render manager draw it. Render compares the device with the one last built for; on a change it
 * releases the old scene and builds a new one. Build makes the squares, their camera and lights,
 * then hands its object-placing helper to BuildMirror. What Keep records by instance ID, and the
 * renderers in m_Quads, are what Release undoes, also after a build that stopped halfway.
 */
#include "Game/DemoScene.h"

#include "Game/DemoLevelLayout.h"
#include "Game/DemoQuadRenderer.h"
#include "Game/ForwardLitShader.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Renderers/RendererScene.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

#include <functional>
#include <string>

namespace Orvex {

namespace {

// Two squares in the strip above the demo's other quads, 5 in front of the camera.
constexpr float kQuadHeight = 2.35f;
constexpr float kQuadHalfSize = 0.4f;
constexpr float kQuadDepth = 5.0f;
// The square showing the mirror's render texture, smaller, right of the scene's squares, on a layer
// the mirror camera leaves out, so that it never draws into its own texture.
constexpr float kMirrorQuadX = 1.4f;
constexpr float kMirrorQuadHalfSize = 0.3f;
constexpr int32_t kMirrorQuadLayer = 1;
constexpr int32_t kMirrorSize = 8;

template <class T>
T* Produce(int32_t classID) {
    // Null both when nothing was produced and when the object is of another class than T, so
    // callers test the result before use.
    return dynamic_cast<T*>(Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault));
}

} // namespace

DemoScene::DemoScene() = default;

// The order of calls counts: Release walks the list backwards, so a material kept after its shader
// is destroyed before it.
void DemoScene::Keep(Object& object) {
    m_Objects.push_back(object.GetInstanceID());
}

DemoScene::~DemoScene() {
    Release();
}

// Stops at the first thing that can't be made and returns false without cleaning up; Render then
// calls Release for what was already kept.
bool DemoScene::Build(GfxDevice& device) {
    Shader* shader = CreateForwardLitShader(device);
    if (shader == nullptr)
        return false;
    Keep(*shader);
    Material* material = Material::CreateMaterial(*shader, 0);
    if (material == nullptr)
        return false;
    Keep(*material);

    // Returns the component, but only its game object is kept. The class ID must match the type
    // the caller casts to; a null passes through the cast, so callers can test afterwards.
    const auto place = [this](const Vector3f& position, int32_t componentClass) -> Component* {
        auto* gameObject = Produce<GameObject>(GameObject::kClassID);
        if (gameObject == nullptr)
            return nullptr;
        Keep(*gameObject);
        std::string error;
        auto* transform =
            static_cast<Transform*>(gameObject->ProduceAndAttachComponent(Transform::kClassID, error));
        Component* component = gameObject->ProduceAndAttachComponent(componentClass, error);
        if (transform == nullptr || component == nullptr)
            return nullptr;
        transform->SetPosition(position);
        // Activated last, when both components are attached and the position is set.
        gameObject->Activate();
        return component;
    };
    auto* camera = static_cast<Camera*>(place(Vector3f::zero, Camera::kClassID));
    auto* sun = static_cast<Light*>(place(Vector3f::zero, Light::kClassID));
    auto* lamp = static_cast<Light*>(place(Vector3f(-0.5f, kQuadHeight, kQuadDepth - 0.4f), Light::kClassID));
    if (camera == nullptr || sun == nullptr || lamp == nullptr)
        return false;
    // What the demo drew before stays; the camera only adds its squares.
    camera->SetClearFlags(Camera::kClearNothing);
    camera->SetFar(50.0f);
    sun->SetType(kLightDirectional);
    sun->SetColor(ColorRGBAf(0.8f, 0.5f, 0.2f, 1.0f));
    // The cubes have their own sun.
    sun->SetCullingMask(~(1u << kCubesLayer));
    lamp->SetColor(ColorRGBAf(0.0f, 0.3f, 0.8f, 1.0f));
    // Of the two squares only the left is in reach: its centre is 0.4 from the lamp, while the
    // right one's nearest edge, at x = 0.1, is sqrt(0.6² + 0.4²), about 0.72, away.
    lamp->SetRange(0.5f);
    lamp->SetRenderMode(1);
    const PPtr<Material> reference(material->GetInstanceID());
    for (const float x : {-0.5f, 0.5f}) {
        // Held by pointer, so a renderer keeps its address when the vector grows. The squares span
        // x from -0.9 to -0.1 and from 0.1 to 0.9.
        m_Quads.push_back(std::make_unique<DemoQuadRenderer>(Vector3f(x, kQuadHeight, kQuadDepth),
                                                             kQuadHalfSize, reference));
        JoinRendererScene(*m_Quads.back());
    }
    // A failure here fails the whole build, so the two squares already joined are taken out again
    // as well.
    return BuildMirror(device, place);
}

bool DemoScene::BuildMirror(GfxDevice& device,
                            const std::function<Component*(const Vector3f&, int32_t)>& place) {
    auto* texture = Produce<RenderTexture>(RenderTexture::kClassID);
    Shader* shader = CreateTexturedShader(device);
    if (texture == nullptr || shader == nullptr)
        return false;
    Keep(*texture);
    Keep(*shader);
    m_MirrorTexture = texture->GetInstanceID();
    texture->SetName("Demo Mirror");
    texture->SetSize(kMirrorSize, kMirrorSize);
    // Made now, so that the camera targets its surfaces.
    if (!texture->Create())
        return false;
    Material* material = Material::CreateMaterial(*shader, 0);
    if (material == nullptr)
        return false;
    Keep(*material);
    int32_t mainTexture = FastPropertyName::kNotInitialised;
    FastPropertyName::Init(mainTexture, "_MainTex");
    material->SetTexture(mainTexture, texture);
    // Rendered before the screen's cameras: the scene's squares over a cyan clear.
    auto* mirror = static_cast<Camera*>(place(Vector3f::zero, Camera::kClassID));
    if (mirror == nullptr)
        return false;
    mirror->SetClearFlags(Camera::kClearSolidColor);
    mirror->SetBackgroundColor(ColorRGBAf(0.0f, 1.0f, 1.0f, 1.0f));
    // Clears bit 1 alone, giving 0xFFFFFFFD: every layer but the mirror square's.
    mirror->SetCullingMask(~(1u << kMirrorQuadLayer));
    mirror->SetFar(50.0f);
    mirror->SetTargetTexture(texture);
    m_Quads.push_back(std::make_unique<DemoQuadRenderer>(
        Vector3f(kMirrorQuadX, kQuadHeight, kQuadDepth), kMirrorQuadHalfSize,
        PPtr<Material>(material->GetInstanceID()), kMirrorQuadLayer, true));
    JoinRendererScene(*m_Quads.back());
    return true;
}

void DemoScene::Render(GfxDevice& device) {
    if (m_Device != &device) {
        Release();
        m_Device = &device;
        if (device.GetDynamicVBO() == nullptr || Object::ClassIDToRTTI(Camera::kClassID) == nullptr ||
            !Build(device)) {
            Release();
            // Release has just cleared the device. Setting it again keeps a failed build from
            // being retried every frame; another device or an outside call to Release brings the
            // next try.
            m_Device = &device;
            return;
        }
    }
    // Empty after a failed build, when later frames on the same device skip the render manager.
    if (!m_Quads.empty())
        GetRenderManager().RenderCameras();
}

void DemoScene::Release() {
    // The renderers leave the scene before they are freed, and before the materials they refer to
    // are destroyed.
    for (const auto& quad : m_Quads)
        LeaveRendererScene(*quad);
    m_Quads.clear();
    for (auto id = m_Objects.rbegin(); id != m_Objects.rend(); ++id)
        if (Object* object = InstanceIDToObjectThreadSafe(*id))
            DestroyObjectHighLevel(object, true);
    m_Objects.clear();
    m_MirrorTexture = 0;
    m_Device = nullptr;
}

// Looked up on each call instead of holding a pointer, so a texture the engine has already
// destroyed gives null.
RenderTexture* DemoScene::GetMirrorTexture() const {
    return m_MirrorTexture != 0 ? dynamic_cast<RenderTexture*>(InstanceIDToObjectThreadSafe(m_MirrorTexture))
                                : nullptr;
}

} // namespace Orvex
