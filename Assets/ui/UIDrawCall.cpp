// Assets/ui/UIDrawCall.cpp
#include "Assets/ui/UIDrawCall.h"

#include "Assets/ui/UIQuadBuffer.h"
#include "OrvexEngine/Api/MeshFilter.h"
#include "OrvexEngine/Api/Renderer.h"

#include <algorithm>

namespace Game {
namespace {

using OrvexEngine::GameObject;
using OrvexEngine::Material;
using OrvexEngine::Object;

// The transparent queues, in which the forward loop draws in queue order after the opaque ones.
constexpr int32_t kFirstTransparentQueue = 2501;
constexpr int32_t kLastQueue = 5000;

} // namespace

int32_t UIDrawCall::RenderQueueOf(int32_t panelDepth, size_t batchIndex) {
    // Batches past a depth step's share run on into the next steps' queues rather than share the
    // step's last one, in which their order would be lost.
    const auto index = static_cast<int64_t>(std::min<size_t>(batchIndex, kLastQueue));
    const int64_t queue = kBaseQueue + static_cast<int64_t>(panelDepth) * kQueuesPerDepth + index;
    return static_cast<int32_t>(std::clamp<int64_t>(queue, kFirstTransparentQueue, kLastQueue));
}

UIDrawCall::UIDrawCall(int32_t key, int32_t occurrence) : m_Key(key), m_Occurrence(occurrence), m_Mesh(OrvexEngine::Mesh::New()) {
    m_Mesh.Get().MarkDynamic();
}

void UIDrawCall::Draw(const UIQuadBuffer& quads, Material source, OrvexEngine::Transform panel,
                      int32_t renderQueue) {
    m_Writer.Write(quads, m_Mesh.Get());
    if (!source) {
        ReleaseObject(true);
        return;
    }
    if (m_Source.Get() != source) {
        ReleaseObject(true);
        MakeObject(source, panel);
    }
    const Material material = m_Material.Get();
    // The atlas's texture is set at run time, after the copy may have been made.
    const OrvexEngine::Texture texture = source.mainTexture();
    if (material.mainTexture() != texture)
        material.mainTexture(texture);
    if (material.renderQueue() != renderQueue)
        material.renderQueue(renderQueue);
    const GameObject object = m_Object.Get();
    const int32_t layer = panel.gameObject().layer();
    if (object.layer() != layer)
        object.layer(layer);
}

void UIDrawCall::MakeObject(Material source, OrvexEngine::Transform panel) {
    const GameObject object("UIDrawCall");
    object.hideFlags(OrvexEngine::HideFlags::HideAndDontSave);
    const OrvexEngine::Transform transform = object.transform();
    transform.parent(panel);
    transform.localPosition({0, 0, 0});
    transform.localRotation({0, 0, 0, 1});
    transform.localScale({1, 1, 1});
    const Material material = Material::New(source);
    material.hideFlags(OrvexEngine::HideFlags::HideAndDontSave);
    object.AddComponent<OrvexEngine::MeshRenderer>().material(material);
    // Set once the renderer is there, which the filter hands the mesh to.
    object.AddComponent<OrvexEngine::MeshFilter>().mesh(m_Mesh.Get());
    m_Object.Reset(object);
    m_Source.Reset(source);
    m_Material.Reset(material);
}

void UIDrawCall::ReleaseObject(bool immediate) {
    if (const GameObject object = m_Object.Get()) {
        if (immediate)
            Object::DestroyImmediate(object);
        else
            Object::Destroy(object);
    }
    if (const Material material = m_Material.Get())
        Object::DestroyImmediate(material);
    m_Object.Reset();
    m_Source.Reset();
    m_Material.Reset();
}

void UIDrawCall::Release(bool immediate) {
    ReleaseObject(immediate);
    if (const OrvexEngine::Mesh mesh = m_Mesh.Get())
        Object::DestroyImmediate(mesh);
    m_Mesh.Reset();
}

} // namespace Game
