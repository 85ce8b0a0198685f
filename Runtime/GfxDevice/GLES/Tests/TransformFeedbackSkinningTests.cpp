/*
 * Skins one five-vertex mesh on a GLES 3 device and compares the vertex buffer it writes with
 * results worked out by hand. The fixture makes the device and builds the skins; a test then gives
 * a skin its bone poses, which settles its method and program, and calls SkinOnGPU, whose last
 * argument says whether the queued skins are drawn now. Tests steer the choice of method by
 * writing to the global caps and watch GL by replacing entries of the GL() table, so both have to
 * be put back before the next test runs.
 */
#include "Runtime/GfxDevice/GLES/TransformFeedbackSkinning.h"

#include "Runtime/Core/Math/BoneInfluence.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/GfxDevice/GLES/GLESCaps.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/GLES/TFMethod.h"
#include "Runtime/GfxDevice/GLES/Tests/GLESCallCounter.h"
#include "Runtime/GfxDevice/GLES/Tests/GLESTestContext.h"
#include "Runtime/GfxDevice/GLES/Tests/GLESTestObjects.h"
#include "Runtime/GfxDevice/GLES/TransformFeedbackSkinningInfo.h"
#include "Runtime/GfxDevice/GLES/UniformTFMethod.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace Orvex {
namespace {

constexpr uint32_t kPositionNormal = TransformFeedbackSkinning::kChannelPosition | TransformFeedbackSkinning::kChannelNormal;

// Six packed floats, 24 bytes. The same layout serves as the source data, as the stride given to
// the skin and as the feedback output copied back, so a new field has to suit all three.
struct SkinVertex {
    float position[3];
    float normal[3];
};

// The bind-pose quad; vertex 4 names a bone past the two the mesh has.
constexpr SkinVertex kQuad[5] = {{{-1, -1, 0}, {0, 0, 1}},
                                 {{1, -1, 0}, {1, 0, 0}},
                                 {{1, 1, 0}, {0, 1, 0}},
                                 {{-1, 1, 0}, {1, 0, 0}},
                                 {{2, 0, 0}, {0, 1, 0}}};
// Weights come first, then bone indices. Vertices 0 and 1 put the full weight in either slot,
// vertex 2 splits it evenly, and vertex 3 lists bone 1 before bone 0, so pairing a weight with the
// wrong index would miss the expected position.
constexpr BoneInfluence2 kInfluences[5] = {
    {{1.0f, 0.0f}, {0, 1}}, {{0.0f, 1.0f}, {0, 1}}, {{0.5f, 0.5f}, {0, 1}}, {{0.25f, 0.75f}, {1, 0}}, {{1.0f, 0.0f}, {9, 0}}};

// Bone 0 moves by (1, 2, 3); bone 1 turns a quarter about z, (x, y, z) to (-y, x, z), and rises by 1.
std::vector<Matrix4x4f> TwoBones() {
    std::vector<Matrix4x4f> bones(2);
    bones[0].SetIdentity();
    // Get takes the row, then the column, so column 3 holds the translation.
    bones[0].Get(0, 3) = 1;
    bones[0].Get(1, 3) = 2;
    bones[0].Get(2, 3) = 3;
    // This bone starts from zeros, not from the identity, so the 1 at (3, 3) has to be written as
    // well.
    bones[1].SetZero();
    bones[1].Get(0, 1) = -1;
    bones[1].Get(1, 0) = 1;
    bones[1].Get(2, 2) = 1;
    bones[1].Get(2, 3) = 1;
    bones[1].Get(3, 3) = 1;
    return bones;
}

// Worked out by hand from the two bones and the weights above.
constexpr SkinVertex kSkinned[5] = {
    {{0, 1, 3}, {0, 0, 1}},
    {{1, 1, 1}, {0, 1, 0}},
    // Half of (2, 3, 3) and half of (-1, 1, 1); the normal half (0, 1, 0) and half (-1, 0, 0).
    {{0.5f, 2, 2}, {-0.70710678f, 0.70710678f, 0}},
    // A quarter of (-1, -1, 1) by bone 1, three quarters of (0, 3, 3) by bone 0; the normal a
    // quarter of (0, 1, 0) and three quarters of (1, 0, 0).
    {{-0.25f, 2, 2.5f}, {0.9486833f, 0.31622777f, 0}},
    // Bone 9 of two reads the last bone: (0, 2, 1).
    {{0, 2, 1}, {-1, 0, 0}},
};

// The name each skin binds as its feedback output.
class FeedbackTargetLog {
public:
    FeedbackTargetLog() {
        // The hook is a lambda without captures, as a plain function pointer requires, so its
        // state is static. Only one log may live at a time: a second would save the hook itself as
        // s_Original, and the hook would then call itself without end.
        s_Last = 0;
        s_Original = GL().bindBufferBase;
        GL().bindBufferBase = [](GLenum target, GLuint index, GLuint buffer) {
            // Binding 0 releases the target, so it is passed on but not recorded; otherwise an
            // unbind after the draw would wipe out the name.
            if (target == GL_TRANSFORM_FEEDBACK_BUFFER && buffer != 0)
                s_Last = buffer;
            s_Original(target, index, buffer);
        };
    }
    // A copy would restore the GL entry when it died, while the first log still relied on the
    // hook.
    FeedbackTargetLog(const FeedbackTargetLog&) = delete;
    FeedbackTargetLog& operator=(const FeedbackTargetLog&) = delete;
    ~FeedbackTargetLog() { GL().bindBufferBase = s_Original; }
    GLuint Last() const { return s_Last; }

private:
    static inline PFNGLBINDBUFFERBASEPROC s_Original = nullptr;
    static inline GLuint s_Last = 0;
};

// Reads through GL_COPY_READ_BUFFER, which leaves the vertex array and feedback bindings alone.
// The map is a synchronized one, so it waits for the GPU to finish writing. If mapping fails the
// vertices stay zero and the comparison fails, as vertex 0 should be at (0, 1, 3).
std::vector<SkinVertex> ReadVertices(GLuint buffer, size_t count) {
    std::vector<SkinVertex> vertices(count);
    GL().bindBuffer(GL_COPY_READ_BUFFER, buffer);
    const void* mapped =
        GL().mapBufferRange(GL_COPY_READ_BUFFER, 0, static_cast<GLsizeiptr>(count * sizeof(SkinVertex)), GL_MAP_READ_BIT);
    if (mapped != nullptr)
        std::memcpy(vertices.data(), mapped, count * sizeof(SkinVertex));
    GL().unmapBuffer(GL_COPY_READ_BUFFER);
    GL().bindBuffer(GL_COPY_READ_BUFFER, 0);
    return vertices;
}

class TransformFeedbackSkinningTest : public GLES3TestContextTest {
protected:
    void SetUp() override {
        GLES3TestContextTest::SetUp();
        m_SavedCaps = GetGfxDeviceCaps();
        m_SavedGLESCaps = GetGLESCaps();
        ConsoleCapture quiet;
        std::unique_ptr<GfxDeviceGLES> device = CreateGfxDeviceGLES(3, GLESDeviceContextHooks());
        ASSERT_NE(device, nullptr);
        // The cast is unchecked and relies on version 3 yielding a GfxDeviceGLES30.
        m_Device.reset(static_cast<GfxDeviceGLES30*>(device.release()));
    }
    void TearDown() override {
        // A test's local skins are gone by now, since they die before TearDown. The meshes go
        // next, while the device that deletes them still exists. If SetUp stopped at its
        // assertion, m_Meshes is empty and the null device is not used.
        for (VBO* mesh : m_Meshes)
            m_Device->DeleteVBO(mesh);
        m_Device.reset();
        GetGfxDeviceCaps() = m_SavedCaps;
        GetGLESCaps() = m_SavedGLESCaps;
    }

    // A mesh of the quad's five vertices, and its skin.
    std::unique_ptr<GPUSkinningInfo> MakeSkin(uint32_t channelMask = kPositionNormal) {
        VBO* mesh = CreatePositionNormalMesh(*m_Device, kQuad[0].position, 5);
        // Recorded at once, so that TearDown deletes the mesh even when no skin can be made and
        // null is returned.
        m_Meshes.push_back(mesh);
        std::unique_ptr<GPUSkinningInfo> skin(m_Device->CreateGPUSkinningInfo());
        if (skin == nullptr)
            return skin;
        skin->SetVertexCount(5);
        skin->SetChannelMask(channelMask);
        skin->SetStride(sizeof(SkinVertex));
        // Must agree with BoneInfluence2, as the cast below hides the real element type from
        // UpdateSkinSourceData.
        skin->SetBonesPerVertex(2);
        skin->SetDestinationVBO(mesh);
        m_Device->UpdateSkinSourceData(skin.get(), kQuad, reinterpret_cast<const BoneInfluence*>(kInfluences), true);
        return skin;
    }

    std::unique_ptr<GfxDeviceGLES30> m_Device;
    std::vector<VBO*> m_Meshes;
    GfxDeviceCaps m_SavedCaps;
    GLESCaps m_SavedGLESCaps;
};

// Compares with kSkinned index by index, so at most five vertices may be passed. The tolerance
// leaves room for rounding in the blended and normalized values.
void ExpectVerticesNear(const std::vector<SkinVertex>& actual, const char* what) {
    for (size_t vertex = 0; vertex < actual.size(); ++vertex)
        for (int32_t axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(actual[vertex].position[axis], kSkinned[vertex].position[axis], 1e-5f)
                << what << " vertex " << vertex << " axis " << axis;
            EXPECT_NEAR(actual[vertex].normal[axis], kSkinned[vertex].normal[axis], 1e-5f)
                << what << " normal " << vertex << " axis " << axis;
        }
}

TEST_F(TransformFeedbackSkinningTest, EachBoneMethodSkinsTheQuadIntoItsVertexBufferAsWorkedOutByHand) {
    struct Case {
        const char* what;
        int32_t vertexUniformComponents;
        bool uniformBuffer;
        TFMethod::Kind method;
    };
    const int32_t components = GetGLESCaps().maxVertexUniformComponents;
    // The first case leaves uniform blocks enabled too, so it also shows that the array is
    // preferred when the bones fit. A limit of 0 gives (0 / 4 - 10) / 3, which is negative, so no
    // bones fit and the choice falls to the block, or to the texture once blocks are off.
    const Case cases[] = {{"uniform array", components, true, TFMethod::kUniform},
                          {"uniform block", 0, true, TFMethod::kUniformBuffer},
                          {"texture", 0, false, TFMethod::kTexture}};
    const std::vector<Matrix4x4f> bones = TwoBones();
    for (const Case& c : cases) {
        GetGLESCaps().maxVertexUniformComponents = c.vertexUniformComponents;
        GetGLESCaps().useUniformBufferSkinning = c.uniformBuffer;
        // A fresh skin each round, since a skin keeps a method that still holds its bones.
        std::unique_ptr<GPUSkinningInfo> skin = MakeSkin();
        ASSERT_NE(skin, nullptr);
        m_Device->UpdateSkinBonePoses(skin.get(), 2, bones.data());
        auto& info = static_cast<TransformFeedbackSkinningInfo&>(*skin);
        ASSERT_NE(info.GetMethod(), nullptr) << c.what;
        EXPECT_EQ(info.GetMethod()->GetKind(), c.method) << c.what;
        // Declared inside the loop so that its hook is removed before the next round installs
        // another.
        FeedbackTargetLog target;
        m_Device->SkinOnGPU(skin.get(), true);
        ASSERT_NE(target.Last(), 0u) << c.what;
        ExpectVerticesNear(ReadVertices(target.Last(), 5), c.what);
        EXPECT_TRUE(skin->CanSkinOnGPU()) << c.what;
        EXPECT_EQ(GL().getError(), static_cast<GLenum>(GL_NO_ERROR)) << c.what;
    }
}

TEST_F(TransformFeedbackSkinningTest, SkinsQueueUntilTheLastOfTheBatchAndMeshesAlikeShareAProgram) {
    const std::vector<Matrix4x4f> bones = TwoBones();
    std::unique_ptr<GPUSkinningInfo> first = MakeSkin();
    // A colour channel beside them does not shape the program.
    std::unique_ptr<GPUSkinningInfo> second = MakeSkin(kPositionNormal | (1u << 2));
    ASSERT_NE(first, nullptr);
    m_Device->UpdateSkinBonePoses(first.get(), 2, bones.data());
    // 2 and 7 bones both round up to 8, so the two skins ask for the same program. The vector of
    // poses lives only until this statement ends.
    m_Device->UpdateSkinBonePoses(second.get(), 7, std::vector<Matrix4x4f>(7, bones[0]).data());
    EXPECT_EQ(TransformFeedbackSkinning::Get().GetProgramCount(), 1);
    GLESCallCounter<&GLESEntryPoints::drawArrays> draws;
    EXPECT_EQ(first->SkinOnGPU(false), 1);
    // Queuing the same skin again leaves the count at 1, so it is drawn once in the batch.
    EXPECT_EQ(first->SkinOnGPU(false), 1);
    EXPECT_EQ(draws.Count(), 0);
    // Passing true marks the last skin: both queued jobs are drawn, one drawArrays each, and the
    // queue is left empty.
    EXPECT_EQ(second->SkinOnGPU(true), 2);
    EXPECT_EQ(draws.Count(), 2);
    EXPECT_EQ(TransformFeedbackSkinning::Get().GetQueuedJobCount(), 0);
}

TEST_F(TransformFeedbackSkinningTest, TheBoneCountRoundsToEightsAndChoosesTheMethodByTheLimits) {
    // Only the text is checked here, no program is linked. A bone takes three vec4 rows, the
    // vertex names a single int index and so needs no weights, and no normal is written out.
    const std::string text = TransformFeedbackSkinning::GenerateVertexShaderSource({1, 1, TFMethod::kUniform, 24});
    EXPECT_NE(text.find("const int max_bone_count = 24;"), std::string::npos);
    EXPECT_NE(text.find("uniform vec4 bones[max_bone_count*3];\n"), std::string::npos);
    EXPECT_NE(text.find("in int in_boneIndices;\n"), std::string::npos);
    EXPECT_EQ(text.find("in_boneWeights"), std::string::npos);
    EXPECT_EQ(text.find("out_normal"), std::string::npos);

    std::unique_ptr<GPUSkinningInfo> skin = MakeSkin(TransformFeedbackSkinning::kChannelPosition);
    ASSERT_NE(skin, nullptr);
    auto& info = static_cast<TransformFeedbackSkinningInfo&>(*skin);
    m_Device->UpdateSkinBonePoses(skin.get(), 17, std::vector<Matrix4x4f>(17, TwoBones()[0]).data());
    // 17 bones round up to the next multiple of 8, which is 24.
    EXPECT_EQ(info.GetMaxBoneCount(), 24);
    ASSERT_NE(info.GetProgram(), nullptr);
    GLint size = 0;
    GLenum type = 0;
    char name[32] = {};
    // Index 0 is expected to be the bone array. For an array GL reports the number of elements,
    // here 24 * 3 = 72.
    GL().getActiveUniform(info.GetProgram()->program, 0, sizeof(name), nullptr, &size, &type, name);
    EXPECT_EQ(size, 72) << name;
    GLint varyings = 0;
    GL().getProgramiv(info.GetProgram()->program, GL_TRANSFORM_FEEDBACK_VARYINGS, &varyings);
    EXPECT_EQ(varyings, 1);

    // Growing the bones remakes the vertex array and keeps a method that still holds them.
    const TFMethod* method = info.GetMethod();
    // Kept for comparison: GL may reuse a name once it is deleted, so a different name shows the
    // new array was generated while the old one still existed.
    const GLuint vertexArray = info.GetVertexArray();
    m_Device->UpdateSkinBonePoses(skin.get(), 40, std::vector<Matrix4x4f>(40, TwoBones()[0]).data());
    EXPECT_EQ(info.GetMethod(), method);
    EXPECT_NE(info.GetVertexArray(), 0u);
    EXPECT_NE(info.GetVertexArray(), vertexArray);

    // (1024 / 4 - 10) / 3 = 82 bones fit the uniform array.
    GetGLESCaps().maxVertexUniformComponents = 1024;
    // 80 and 88 are the multiples of 8 on either side of 82, so they are the nearest counts that
    // rounding can yield.
    EXPECT_TRUE(UniformTFMethod::FitsBoneCount(80));
    EXPECT_FALSE(UniformTFMethod::FitsBoneCount(88));
}

TEST_F(TransformFeedbackSkinningTest, AfterAContextLossProgramsAndSkinsAreMadeAgainWithoutDeletingTheLostOnes) {
    const std::vector<Matrix4x4f> bones = TwoBones();
    // With blocks off and no uniform room the texture method is chosen, so the skin has textures
    // to lose besides its program and vertex array.
    GetGLESCaps().useUniformBufferSkinning = false;
    GetGLESCaps().maxVertexUniformComponents = 0;
    std::unique_ptr<GPUSkinningInfo> skin = MakeSkin();
    auto& info = static_cast<TransformFeedbackSkinningInfo&>(*skin);
    m_Device->UpdateSkinBonePoses(skin.get(), 2, bones.data());
    m_Device->SkinOnGPU(skin.get(), true);
    ASSERT_NE(info.GetProgram(), nullptr);
    const GLuint lostProgram = info.GetProgram()->program;
    const SkinningProgram* entry = info.GetProgram();

    // Counting starts before the reload. After a loss the old names mean nothing, and a new
    // context may have given the same numbers to new objects, which a delete would destroy.
    GLESCallCounter<&GLESEntryPoints::deleteProgram> programs;
    GLESCallCounter<&GLESEntryPoints::deleteVertexArrays> vertexArrays;
    GLESCallCounter<&GLESEntryPoints::deleteTextures> textures;
    m_Device->ReloadResources();
    m_Device->UpdateSkinSourceData(skin.get(), kQuad, reinterpret_cast<const BoneInfluence*>(kInfluences), false);
    m_Device->UpdateSkinBonePoses(skin.get(), 2, bones.data());
    FeedbackTargetLog target;
    m_Device->SkinOnGPU(skin.get(), true);
    EXPECT_EQ(programs.Count() + vertexArrays.Count() + textures.Count(), 0);
    // The cached entry is filled again in place, so pointers to it stay valid. Its old name was
    // not deleted, so GL cannot hand it out again while the context lives, and the new name has to
    // differ.
    ASSERT_EQ(info.GetProgram(), entry);
    EXPECT_NE(info.GetProgram()->program, lostProgram);
    ASSERT_NE(target.Last(), 0u);
    ExpectVerticesNear(ReadVertices(target.Last(), 5), "after the loss");
}

TEST_F(TransformFeedbackSkinningTest, AProgramThatCannotBeBuiltLeavesItsMeshesToTheCPUReportedOnce) {
    // The real entry is put back by hand further down. The checks until then are EXPECT and not
    // ASSERT, as an early return would leave the stub in place for later tests.
    const auto original = GL().linkProgram;
    // Nothing links: the link status stays false.
    GL().linkProgram = [](GLuint) {};
    ConsoleCapture console;
    std::unique_ptr<GPUSkinningInfo> first = MakeSkin();
    std::unique_ptr<GPUSkinningInfo> second = MakeSkin();
    const std::vector<Matrix4x4f> bones = TwoBones();
    // Two skins over two frames make four attempts with the same program needs, yet the error may
    // be printed only once.
    for (int frame = 0; frame < 2; ++frame)
        for (GPUSkinningInfo* skin : {first.get(), second.get()}) {
            m_Device->UpdateSkinBonePoses(skin, 2, bones.data());
            EXPECT_EQ(skin->SkinOnGPU(true), 0);
            EXPECT_FALSE(skin->CanSkinOnGPU());
        }
    GL().linkProgram = original;
    const std::string text = console.GetText();
    const std::string error = "ERROR: Unable to link Transform Feedback shader!";
    // This has to be an ASSERT: without a match find returns npos, npos + 1 wraps to 0, and the
    // next check would pass with no error printed at all.
    ASSERT_NE(text.find(error), std::string::npos);
    EXPECT_EQ(text.find(error, text.find(error) + 1), std::string::npos);

    // A skin without bones is never queued.
    std::unique_ptr<GPUSkinningInfo> boneless = MakeSkin();
    m_Device->UpdateSkinBonePoses(boneless.get(), 0, bones.data());
    EXPECT_EQ(boneless->SkinOnGPU(false), 0);
}

} // namespace
} // namespace Orvex
