/*
 * Checks how the sky is drawn around a camera, which matrices it uses and which material wins. A
 * six-pass material goes through the dynamic vertex buffer, one face per pass, while the other
 * materials tested go through immediate calls that draw the whole cube in each pass. SkyDevice
 * replaces the usual device during a test and records both paths, so a test draws first and then
 * reads the chunks, calls and matrices.
 */
#include "Runtime/Camera/Skybox.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/Tests/CameraTestEnvironment.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ShaderLangModule.h"
#include "Runtime/Shaders/ShaderLangServices.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// Keeps every chunk's corner positions and the matrices the sky sets.
class SkyChunks : public RecordingDynamicVBO {
public:
    void ReleaseChunk(uint32_t vertexCount, uint32_t indexCount) override {
        RecordingDynamicVBO::ReleaseChunk(vertexCount, indexCount);
        std::vector<float> corners;
        const float* vertex = reinterpret_cast<const float*>(m_Vertices.data());
        // A vertex is five floats, three of position and two of u, v, so the pointer moves by 5
        // while 3 are kept. A face of four corners leaves 12 numbers.
        for (uint32_t i = 0; i < vertexCount; ++i, vertex += 5)
            corners.insert(corners.end(), vertex, vertex + 3);
        faces.push_back(corners);
    }
    std::vector<std::vector<float>> faces;
};

class SkyDevice : public RecordingGfxDevice {
public:
    DynamicVBO* GetDynamicVBO() override { return &chunks; }
    // The base call keeps the current matrix readable through the getters; the list adds the
    // history, since the sky's matrices are replaced again before DrawSkybox returns.
    void SetWorldMatrix(const Matrix4x4f& matrix) override {
        RecordingGfxDevice::SetWorldMatrix(matrix);
        worlds.push_back(matrix);
    }
    void SetProjectionMatrix(const Matrix4x4f& matrix) override {
        RecordingGfxDevice::SetProjectionMatrix(matrix);
        projections.push_back(matrix);
    }
    SkyChunks chunks;
    std::vector<Matrix4x4f> worlds;
    std::vector<Matrix4x4f> projections;
};

class SkyboxTest : public CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        ShaderLang::InstallShaderLangServices();
        ShaderLang::InitializeShaderLang();
        // Swapped in only after the base fixture has set up its own device, and swapped out again
        // before that fixture is torn down.
        SetGfxDevice(&m_Sky);
        m_Camera = &MakeCamera("eye", Vector3f(1, 2, 3));
        m_Camera->SetNear(0.3f);
        m_Camera->SetFar(1000.0f);
    }
    void TearDown() override {
        SetGfxDevice(m_Device.get());
        CameraTest::TearDown();
        ShaderLang::CleanupShaderLang();
        ShaderLang::RemoveShaderLangServices();
    }
    Material& MakeSky(int passes) { return MakePassMaterial(passes); }
    std::vector<std::string> Immediate() const {
        std::vector<std::string> calls;
        // rfind with position 0 can match only at the start, so this is a prefix test.
        for (const std::string& call : m_Sky.GetCalls())
            if (call.rfind("Immediate", 0) == 0)
                calls.push_back(call);
        return calls;
    }

    SkyDevice m_Sky;
    Camera* m_Camera = nullptr;
};

TEST_F(SkyboxTest, SixPassesDrawSixFacesInOrder) {
    DrawSkybox(&MakeSky(6), *m_Camera);
    // The first corner of +Z, -Z, +X, -X, +Y, -Y.
    const float firstCorners[6][3] = {{-1, 1, 1}, {1, 1, -1}, {1, 1, 1}, {-1, 1, -1}, {-1, 1, -1}, {-1, -1, 1}};
    ASSERT_EQ(m_Sky.chunks.faces.size(), 6u);
    EXPECT_EQ(m_Sky.chunks.m_Draws, 6);
    EXPECT_EQ(m_Sky.chunks.m_Kind, DynamicVBO::kQuads);
    for (size_t face = 0; face < 6; ++face) {
        ASSERT_EQ(m_Sky.chunks.faces[face].size(), 12u);
        EXPECT_EQ((std::vector<float>(m_Sky.chunks.faces[face].begin(), m_Sky.chunks.faces[face].begin() + 3)),
                  (std::vector<float>(firstCorners[face], firstCorners[face] + 3)))
            << face;
    }
    // Skips the three position floats of the first vertex to reach its u, v.
    const float* uv = reinterpret_cast<const float*>(m_Sky.chunks.m_Vertices.data()) + 3;
    EXPECT_EQ(uv[0], 0.0f) << "the first corner's u, v";
    EXPECT_EQ(uv[1], 1.0f);
    EXPECT_TRUE(Immediate().empty());
}

TEST_F(SkyboxTest, OtherShadersDrawTheWholeCubeOncePerPassWithDirectionsAsCoordinates) {
    DrawSkybox(&MakeSky(1), *m_Camera);
    std::vector<std::string> calls = Immediate();
    // One begin, 24 corners with two calls each, and one end: 1 + 48 + 1.
    ASSERT_EQ(calls.size(), 50u);
    EXPECT_EQ(calls[0], "ImmediateBegin(" + std::to_string(kPrimitiveQuads) + ")");
    EXPECT_EQ(calls[1], "ImmediateTexCoordAll(-1 1 1)");
    EXPECT_EQ(calls[2], "ImmediateVertex(-1.000000 1.000000 1.000000)");
    // The coordinate call of corner n is at 1 + 2n, so the last corner, 23, has it at 47, its
    // vertex at 48, and the end follows at 49.
    EXPECT_EQ(calls[47], "ImmediateTexCoordAll(-1 -1 -1)") << "the last corner of -Y";
    EXPECT_EQ(calls[49], "ImmediateEnd");
    EXPECT_TRUE(m_Sky.chunks.faces.empty());

    // Without clearing, the 50 calls of the first draw would be counted again.
    m_Sky.ClearCalls();
    DrawSkybox(&MakeSky(2), *m_Camera);
    EXPECT_EQ(Immediate().size(), 100u) << "twice";
}

TEST_F(SkyboxTest, TheCubeSurroundsTheCameraWithAnInfiniteFarProjection) {
    const Matrix4x4f before = m_Sky.GetProjectionMatrix();
    DrawSkybox(&MakeSky(1), *m_Camera);
    ASSERT_GE(m_Sky.worlds.size(), 1u);
    const Matrix4x4f& world = m_Sky.worlds[0];
    EXPECT_EQ(world.Get(0, 0), 10000.0f);
    EXPECT_EQ(world.Get(2, 2), 10000.0f);
    // The last column is the camera's position from SetUp, so the cube moves with the camera.
    EXPECT_EQ(world.Get(0, 3), 1.0f);
    EXPECT_EQ(world.Get(1, 3), 2.0f);
    EXPECT_EQ(world.Get(2, 3), 3.0f);
    const Matrix4x4f& sky = m_Sky.projections[0];
    // Compared as bits because the value is only just short of -1, the limit for an infinitely
    // distant far plane. With -1 in the row below, depth divided by w approaches 0.999999 for
    // distant points and stays under 1, so the sky isn't clipped by the far plane.
    EXPECT_EQ(std::bit_cast<uint32_t>(sky.Get(2, 2)), 0xbf7fffefu);
    EXPECT_EQ(sky.Get(3, 2), -1.0f);
    EXPECT_FLOAT_EQ(sky.Get(2, 3), 0.003f * -1.999999f);
    // Compared byte for byte: the saved matrix has to be set again, not recomputed.
    EXPECT_EQ(std::memcmp(m_Sky.GetProjectionMatrix().m_Data, before.m_Data, sizeof before.m_Data), 0)
        << "the matrices come back";

    m_Camera->SetOrthographic(true);
    // Emptied so that index 0 is the matrix of the next draw.
    m_Sky.projections.clear();
    DrawSkybox(&MakeSky(1), *m_Camera);
    Matrix4x4f expected;
    // For an orthographic camera the expected matrix starts from the identity, so x and y keep a
    // scale of 1 and only the three depth entries match the perspective case.
    expected.SetIdentity();
    expected.Get(2, 2) = std::bit_cast<float>(0xbf7fffefu);
    expected.Get(3, 2) = -1.0f;
    expected.Get(2, 3) = 0.003f * std::bit_cast<float>(0xbffffff8u);
    ASSERT_EQ(m_Sky.projections.size(), 2u) << "the sky's, then the saved one";
    EXPECT_EQ(std::memcmp(m_Sky.projections[0].m_Data, expected.m_Data, sizeof expected.m_Data), 0);
}

TEST_F(SkyboxTest, TheCamerasOwnSkyWinsWhileEnabled) {
    // The pass counts tell the two skies apart: the scene's one pass draws through immediate
    // calls, and the camera's own six passes leave faces in the chunks.
    Material& scene = MakeSky(1);
    Material& own = MakeSky(6);
    GetRenderSettings().SetSkyboxMaterial(PPtr<Material>(scene.GetInstanceID()));
    EXPECT_EQ(m_Camera->GetSkyboxMaterial(), &scene);
    std::string error;
    auto* sky = static_cast<Skybox*>(m_Camera->GetGameObject()->ProduceAndAttachComponent(Skybox::kClassID, error));
    ASSERT_NE(sky, nullptr) << error;
    // An enabled component without a material falls back to the scene's sky, as a disabled one
    // does below.
    EXPECT_EQ(m_Camera->GetSkyboxMaterial(), &scene) << "no material of its own";
    sky->SetCustomSkybox(PPtr<Material>(own.GetInstanceID()));
    EXPECT_EQ(m_Camera->GetSkyboxMaterial(), &own);
    sky->SetEnabled(false);
    EXPECT_EQ(m_Camera->GetSkyboxMaterial(), &scene);
    sky->SetEnabled(true);
    // The camera's own sky is enabled at this point, so an empty face list shows that the clear
    // flags alone held it back.
    m_Camera->SetClearFlags(Camera::kClearSolidColor);
    m_Camera->RenderSkybox();
    EXPECT_TRUE(m_Sky.chunks.faces.empty()) << "only a camera clearing to the sky draws it";
    m_Camera->SetClearFlags(Camera::kClearSkybox);
    m_Camera->RenderSkybox();
    // Six faces also prove that the camera's own material was drawn, since the scene's would have
    // left none.
    EXPECT_EQ(m_Sky.chunks.faces.size(), 6u);
}

} // namespace
} // namespace Orvex
