/*
 * Sets up and takes down what renderer tests need: registered classes, a recording graphics
 * device, game objects and cube meshes. Class registration happens once per process, while the
 * device, objects and meshes belong to a single test. Objects made through the fixture are
 * remembered and destroyed before the meshes they show, and the device goes last because the
 * earlier steps may still release things through it.
 */
#include "Runtime/Renderers/Tests/RendererTestEnvironment.h"

#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Renderers/LODGroup.h"
#include "Runtime/Renderers/LineRenderer.h"
#include "Runtime/Renderers/MeshFilter.h"
#include "Runtime/Renderers/BatchRenderer.h"
#include "Runtime/Renderers/MeshRenderer.h"
#include "Runtime/Renderers/OcclusionArea.h"
#include "Runtime/Renderers/OcclusionPortal.h"
#include "Runtime/Renderers/WindZone.h"
#include "Runtime/Renderers/Pipeline.h"
#include "Runtime/Renderers/RendererScene.h"
#include "Runtime/Renderers/SkinnedMeshRenderer.h"
#include "Runtime/Renderers/SpriteRenderer.h"
#include "Runtime/Renderers/TrailRenderer.h"

#include <mutex>
#include <string>

namespace Orvex {

ORVEX_DECLARE_CLASS(Shader)
ORVEX_DECLARE_CLASS(Material)
ORVEX_DECLARE_CLASS(Texture)
ORVEX_DECLARE_CLASS(Texture2D)

void RegisterRendererTestClasses() {
    // Each test's SetUp comes through here, but the class tables are global to the process, so the
    // work must run a single time.
    static std::once_flag once;
    std::call_once(once, [] {
        // A new class belongs in this block, above RegisterAllClasses, so that it is known when
        // the classes are initialized.
        RegisterMeshClassCallbacks();
        RegisterTextureClassCallbacks();
        RegisterTexture2DClassCallbacks();
        RegisterSpriteClassCallbacks();
        RegisterShaderClassCallbacks();
        RegisterMaterialClassCallbacks();
        RegisterPipelineClassCallbacks();
        RegisterRendererClassCallbacks();
        RegisterMeshRendererClassCallbacks();
        RegisterSkinnedMeshRendererClassCallbacks();
        RegisterSpriteRendererClassCallbacks();
        RegisterLineRendererClassCallbacks();
        RegisterTrailRendererClassCallbacks();
        RegisterMeshFilterClassCallbacks();
        RegisterLODGroupClassCallbacks();
        RegisterWindZoneClassCallbacks();
        RegisterOcclusionAreaClassCallbacks();
        RegisterOcclusionPortalClassCallbacks();
        RegisterAllClasses();
        Object::InitializeAllClasses();
        // The table is set up before the class initialize callbacks run and finalized after them;
        // the post-initialize callbacks then find it complete. Keep these steps in this order.
        EnsureMessageHandlerTable();
        Object::CallInitializeClassCallbacks();
        FinalizeMessageHandlers();
        Object::CallPostInitializeClassCallbacks();
    });
}

void RendererTest::SetUp() {
    RegisterRendererTestClasses();
    // Mesh renderers batch as their class start-up entered, whatever a camera test entered since.
    BatchRenderer::SetBatchFunction(kRendererMesh, &MeshRenderer::RenderBatch);
    m_Device = std::make_unique<MeshTestDevice>();
}

void RendererTest::TearDown() {
    // Newest first, so later objects go before the ones they may have been built on. The list
    // holds plain pointers, so a test must not destroy one of these objects itself, or it would be
    // destroyed twice.
    for (auto object = m_Objects.rbegin(); object != m_Objects.rend(); ++object)
        DestroyObjectHighLevel(*object, true);
    m_Objects.clear();
    m_Meshes.clear();
    // The update list and the scene are global and outlive the test. Both are settled here so that
    // nothing left by this test's renderers reaches the next one.
    Renderer::ProcessUpdateList();
    GetRendererScene().ApplyPendingRemovals();
    m_Device.reset();
}

// The transform is attached and placed before activation, so the object is already at its position
// when it becomes active. Components that callers add afterwards join an active object.
GameObject& RendererTest::MakeObject(const Vector3f& position, const Vector3f& scale) {
    auto* gameObject =
        static_cast<GameObject*>(Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    std::string error;
    auto* transform = static_cast<Transform*>(gameObject->ProduceAndAttachComponent(Transform::kClassID, error));
    transform->SetPosition(position);
    transform->SetLocalScale(scale);
    m_Objects.push_back(gameObject);
    gameObject->Activate();
    return *gameObject;
}

MeshRenderer& RendererTest::MakeMeshRenderer(Mesh* mesh, const Vector3f& position, const Vector3f& scale) {
    GameObject& gameObject = MakeObject(position, scale);
    std::string error;
    auto* filter = static_cast<MeshFilter*>(gameObject.ProduceAndAttachComponent(MeshFilter::kClassID, error));
    // The filter refers to the mesh by instance ID, and a null mesh becomes ID 0, which gives a
    // filter without a mesh. The mesh is set before the renderer is attached, so the renderer
    // finds it there from the start.
    filter->SetSharedMesh(PPtr<Mesh>(mesh != nullptr ? mesh->GetInstanceID() : 0));
    auto* renderer =
        static_cast<MeshRenderer*>(gameObject.ProduceAndAttachComponent(MeshRenderer::kClassID, error));
    EXPECT_NE(renderer, nullptr) << error;
    return *renderer;
}

Mesh& RendererTest::MakeCube(float halfSize, bool split) {
    // The fixture keeps the handle and callers get the mesh behind it, which lives until TearDown
    // clears m_Meshes.
    m_Meshes.push_back(MakeCubeMesh(halfSize, split));
    return *m_Meshes.back();
}

// Every face has four vertices of its own, since corners shared between faces could not carry a
// separate flat normal for each: 6 faces give 24 vertices and 36 indices.
MeshHandle MakeCubeMesh(float halfSize, bool split) {
    MeshHandle handle = MakeMesh();
    Mesh& mesh = *handle;
    std::vector<Vector3f> positions, normals;
    std::vector<Vector2f> uvs;
    std::vector<uint16_t> indices;
    for (int face = 0; face < 6; ++face) {
        // Faces come in opposite pairs along x, y and z, the positive side first: face 3 has axis
        // 1 and side -halfSize, the bottom.
        const int axis = face / 2;
        const float side = face % 2 == 0 ? halfSize : -halfSize;
        for (int corner = 0; corner < 4; ++corner) {
            Vector3f p;
            p[axis] = side;
            // The two bits of corner choose the sign along the other two axes. For face 0, corner
            // 1 and a half size of 0.5 the point is (0.5, 0.5, -0.5).
            p[(axis + 1) % 3] = (corner & 1) != 0 ? halfSize : -halfSize;
            p[(axis + 2) % 3] = (corner & 2) != 0 ? halfSize : -halfSize;
            positions.push_back(p);
            Vector3f n;
            n[axis] = side > 0 ? 1.0f : -1.0f;
            normals.push_back(n);
            uvs.push_back(Vector2f{float(corner & 1), float(corner >> 1)});
        }
        // Indices count over the whole mesh, so face 5 starts at vertex 20. The two triangles of a
        // face share the edge between its corners 1 and 2.
        const uint16_t base = static_cast<uint16_t>(face * 4);
        for (uint16_t index : {0, 1, 2, 2, 1, 3})
            indices.push_back(static_cast<uint16_t>(base + index));
    }
    mesh.SetVertices(positions);
    mesh.SetNormals(normals.data(), normals.size());
    mesh.SetUv(0, uvs.data(), uvs.size());
    if (!split) {
        mesh.SetIndices(0, indices, kPrimitiveTriangles);
        return handle;
    }
    // The count comes first so that parts 1 and 2 exist when their indices are set. Each part
    // takes 12 indices, which is one pair of opposite faces: part 1 takes indices 12 to 23, the
    // two y sides.
    mesh.SetSubMeshCount(3);
    for (size_t part = 0; part < 3; ++part)
        mesh.SetIndices(part, std::vector<uint16_t>(indices.begin() + long(part * 12), indices.begin() + long(part * 12 + 12)),
                        kPrimitiveTriangles);
    return handle;
}

// The cast is unchecked and relies on the buffer coming from the test device that SetUp installed.
MeshRecordingVBO& RendererTest::BufferOf(Mesh& mesh, uint32_t channels) {
    return *static_cast<MeshRecordingVBO*>(mesh.GetSharedVBO(channels));
}

} // namespace Orvex
