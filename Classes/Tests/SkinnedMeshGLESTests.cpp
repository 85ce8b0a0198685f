// A skinned mesh renderer on the OpenGL ES 3.0 device on Mesa: skinned by transform feedback into
// its own buffer, as the processor's deformation skins the same quad.
#include "Classes/RenderingApiSelection.h"
#include "Classes/Tests/GLESTestEnvironment.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GPUSkinningInfo.h"
#include "Runtime/GfxDevice/SkinMeshInfo.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/SkinnedMeshDeformation.h"
#include "Runtime/Meshes/Tests/MeshTestSupport.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Renderers/SkinnedMeshRenderer.h"
#include "Runtime/Renderers/Tests/RendererTestEnvironment.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// The layout both skinning results are read back in: position, then normal, tightly packed. The
// results are copied over it byte for byte, so a field added here, or another channel on the mesh,
// would shift the values compared.
struct SkinVertex {
    Vector3f position;
    Vector3f normal;
};

// Hangs a quad on two bones and hands out renderers that share both, so a difference between two
// results comes from the path that skinned them and not from the input.
class SkinnedMeshGLESTest : public GLESTestEnvironment {
protected:
    void SetUp() override {
        SetUpWithAPI(apiOpenGLES3);
        RegisterRendererTestClasses();
        // Set before a renderer is made, because the test expects MakeRenderer to return one that
        // already has its GPU skinning info.
        GetPlayerSettingsPtr()->m_GpuSkinning = true;
        m_Mesh = MakeMesh();
        // The left vertices follow bone 0, the right ones bone 1.
        std::vector<BoneInfluence> skin(4);
        // Vertices 0 and 2 lie at x = 0 and vertices 1 and 3 at x = 1, so i % 2 picks the bone by
        // side. One full weight a vertex means no blending between bones.
        for (int32_t i = 0; i < 4; ++i)
            skin[static_cast<size_t>(i)] = {{1, 0, 0, 0}, {i % 2, 0, 0, 0}};
        m_Mesh->SetBoneWeights(skin.data(), skin.size());
        m_Mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
        const std::vector<Vector3f> normals(4, Vector3f(0, 0, 1));
        m_Mesh->SetNormals(normals.data(), normals.size());
        m_Mesh->SetIndices(0, {0, 1, 2, 2, 1, 3}, kPrimitiveTriangles);
        // Identity bind poses make mesh space and bone space the same, so a vertex ends up where
        // its bone's own transform takes it.
        Matrix4x4f poses[2];
        poses[0].SetIdentity();
        poses[1].SetIdentity();
        m_Mesh->SetBindPoses(poses, 2);
        m_Bones[0] = &MakeObject();
        m_Bones[1] = &MakeObject();
        // Bone 1 turns a quarter about y and rises by 2.
        m_Bones[1]->GetTransformComponent()->SetPosition(Vector3f(0, 2, 0));
        // A unit quaternion holds the sine and cosine of half the angle: 0.7071 for both is 90
        // degrees, which takes +x to -z and +z to +x.
        m_Bones[1]->GetTransformComponent()->SetRotation(Quaternionf(0, 0.70710678f, 0, 0.70710678f));
    }

    // Renderers and bones are destroyed before the mesh they use, and the base environment goes
    // down last.
    void TearDown() override {
        for (GameObject* object : m_Objects)
            DestroyObjectHighLevel(object, true);
        m_Mesh.reset();
        GLESTestEnvironment::TearDown();
    }

    GameObject& MakeObject() {
        auto* object =
            static_cast<GameObject*>(Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        std::string error;
        object->ProduceAndAttachComponent(Transform::kClassID, error);
        object->Activate();
        m_Objects.push_back(object);
        return *object;
    }

    SkinnedMeshRenderer& MakeRenderer() {
        std::string error;
        auto* renderer = static_cast<SkinnedMeshRenderer*>(
            MakeObject().ProduceAndAttachComponent(SkinnedMeshRenderer::kClassID, error));
        // The order matters: the bone indices 0 and 1 in the mesh's weights point into this list.
        renderer->SetBones({PPtr<Transform>(m_Bones[0]->GetTransformComponent()->GetInstanceID()),
                            PPtr<Transform>(m_Bones[1]->GetTransformComponent()->GetInstanceID())});
        renderer->SetQuality(1);
        renderer->SetMesh(PPtr<Mesh>(m_Mesh->GetInstanceID()));
        renderer->OnLoaded(kAwakeFromCode);
        return *renderer;
    }

    MeshHandle m_Mesh;
    GameObject* m_Bones[2] = {};
    std::vector<GameObject*> m_Objects;
};

// The buffer the last skin wrote its feedback into.
GLuint g_FeedbackTarget = 0;
// The device's own entry point, kept while the recorder stands in its place. It must be filled
// before the swap, as the recorder calls through it.
PFNGLBINDBUFFERBASEPROC g_BindBufferBase = nullptr;

// Passes each bind on unchanged and notes the feedback buffer. A bind of 0 is an unbinding and is
// skipped, or it would wipe the name ReadFeedback needs.
void RecordFeedbackTarget(GLenum target, GLuint index, GLuint buffer) {
    if (target == GL_TRANSFORM_FEEDBACK_BUFFER && buffer != 0)
        g_FeedbackTarget = buffer;
    g_BindBufferBase(target, index, buffer);
}

std::vector<SkinVertex> ReadFeedback() {
    std::vector<SkinVertex> vertices(4);
    GL().bindBuffer(GL_COPY_READ_BUFFER, g_FeedbackTarget);
    const void* mapped = GL().mapBufferRange(GL_COPY_READ_BUFFER, 0, sizeof(SkinVertex) * 4, GL_MAP_READ_BIT);
    if (mapped != nullptr)
        std::memcpy(vertices.data(), mapped, sizeof(SkinVertex) * 4);
    GL().unmapBuffer(GL_COPY_READ_BUFFER);
    GL().bindBuffer(GL_COPY_READ_BUFFER, 0);
    return vertices;
}

TEST_F(SkinnedMeshGLESTest, TheDeviceSkinsARendererAsTheProcessorDoes) {
    SkinnedMeshRenderer& onDevice = MakeRenderer();
    ASSERT_NE(onDevice.GetGPUSkinningInfo(), nullptr);
    onDevice.RendererBecameVisible();
    // Cleared just before the update, so the one mesh and four vertices counted below belong to it
    // alone.
    GetGfxDevice().GetFrameStats().ResetCounters();
    g_BindBufferBase = GL().bindBufferBase;
    // The recorder is in place for this update only, so binds made by other work are not mistaken
    // for the skin's.
    GL().bindBufferBase = &RecordFeedbackTarget;
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes(1, nullptr);
    GL().bindBufferBase = g_BindBufferBase;
    ASSERT_NE(g_FeedbackTarget, 0u) << "skinned by transform feedback";
    EXPECT_EQ(GetGfxDevice().GetFrameStats().GetDraw().gpuSkinnedMeshes, 1u);
    EXPECT_EQ(GetGfxDevice().GetFrameStats().GetDraw().gpuSkinnedVertices, 4u);
    ASSERT_NE(onDevice.GetVertexBuffer(), nullptr);
    EXPECT_EQ(onDevice.GetGPUSkinningInfo()->GetDestinationVBO(), onDevice.GetVertexBuffer());
    EXPECT_NE(onDevice.GetVertexBuffer()->GetVertexStreamMode(0), VBO::kStreamDynamic);
    const std::vector<SkinVertex> fromDevice = ReadFeedback();

    // Made after the device's update, which would otherwise have had two renderers to skin and
    // would upset the counts above.
    SkinnedMeshRenderer& onProcessor = MakeRenderer();
    SkinMeshInfo record;
    ASSERT_TRUE(SkinnedMeshRenderer::PrepareSkin(onProcessor, 0, SkinnedMeshRenderer::kSkinIntoBuffer, record, nullptr));
    DeformSkinnedMesh(record);
    // The deformation reads the record, so its temporary memory is given back only once the skin
    // buffer is written.
    record.FreeTempMemory();
    std::vector<SkinVertex> fromProcessor(4);
    std::memcpy(fromProcessor.data(), onProcessor.GetSkinBuffer().data(), sizeof(SkinVertex) * 4);

    // The right vertices turned: (1, 0, 0) to (0, 2, -1), their normals (0, 0, 1) to (1, 0, 0).
    EXPECT_NEAR(fromProcessor[1].position.y, 2, 1e-5f);
    EXPECT_NEAR(fromProcessor[1].position.z, -1, 1e-5f);
    EXPECT_NEAR(fromProcessor[3].normal.x, 1, 1e-5f);
    // With the processor's result pinned to worked values, the device is held to it on all four
    // vertices, including the left ones, which bone 0 leaves in place.
    for (size_t i = 0; i < 4; ++i)
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(fromDevice[i].position[axis], fromProcessor[i].position[axis], 1e-5f) << i << " " << axis;
            EXPECT_NEAR(fromDevice[i].normal[axis], fromProcessor[i].normal[axis], 1e-5f) << i << " " << axis;
        }
}

} // namespace
} // namespace Orvex
