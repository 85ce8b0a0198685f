// Lens flares: the stored asset, the atlas cells, how fades follow the source's visibility per
// camera, and the quads drawn for a camera with a flare layer, on the recording device.
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Flare.h"
#include "Runtime/Camera/FlareLayer.h"
#include "Runtime/Camera/FlareManager.h"
#include "Runtime/Camera/LensFlare.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/Tests/CameraTestEnvironment.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/Tests/RecordingDynamicVBO.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Tests/StoredRecordBytes.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Shaders/BuiltinShaderServices.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ShaderLangModule.h"
#include "Runtime/Shaders/ShaderLangServices.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// Answers the one shader name the flare tests need with a shader that the test supplies, and null
// for other names.
class FlareShader : public BuiltinShaderServices {
public:
    Shader* LoadBuiltinShader(const char* name) override {
        return std::string(name) == "Hidden/Internal-Flare" ? m_Shader : nullptr;
    }
    // Borrowed: the test sets it before installing the service, and nothing here destroys it.
    Shader* m_Shader = nullptr;
};

// Fixture with a running shader language and one camera whose far plane is at 100, which leaves
// sources 10 and 50 units ahead within its range.
class FlareTest : public CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        m_Device->HandOutTextureCombiners();
        ShaderLang::InstallShaderLangServices();
        ShaderLang::InitializeShaderLang();
        m_Camera = &MakeCamera("eye");
        m_Camera->SetFar(100.0f);
    }
    void TearDown() override {
        // The flare material goes first, while the shader language and the base fixture's objects
        // still exist.
        FlareManager::CleanupMaterial();
        // A test may have installed a service that lived on its own stack, so the registry must
        // not keep that pointer for later tests.
        InstallModuleInterface<BuiltinShaderServices>(nullptr);
        // The base fixture is torn down before the shader language, so shaders and materials it
        // still holds are released while the language is running.
        CameraTest::TearDown();
        ShaderLang::CleanupShaderLang();
        ShaderLang::RemoveShaderLangServices();
    }
    Flare& MakeFlare() {
        auto* flare = static_cast<Flare*>(Object::Produce(Flare::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // Reset supplies the defaults the tests build on, among them a single element. Own then
        // hands the flare to the fixture.
        flare->Reset();
        Own(*flare);
        return *flare;
    }
    // An enabled lens flare of the flare at the position, on the layer.
    LensFlare& MakeLensFlare(Flare& flare, const Vector3f& position, uint32_t layer = 0) {
        GameObject& gameObject = MakeObject("source", position);
        gameObject.SetLayer(layer);
        std::string error;
        auto* lensFlare =
            static_cast<LensFlare*>(gameObject.ProduceAndAttachComponent(LensFlare::kClassID, error));
        EXPECT_NE(lensFlare, nullptr) << error;
        lensFlare->SetFlare(&flare);
        return *lensFlare;
    }
    FlareLayer& AddFlareLayer(GameObject& gameObject) {
        std::string error;
        auto* layer = static_cast<FlareLayer*>(gameObject.ProduceAndAttachComponent(FlareLayer::kClassID, error));
        EXPECT_NE(layer, nullptr) << error;
        return *layer;
    }
    // Reads the fade that the manager keeps for this flare under the fixture's camera, with the
    // flare's handle as index. A camera without fades gives −1, which no real fade can be mistaken
    // for; a handle out of range makes at() throw.
    float FadeOf(const LensFlare& lensFlare) const {
        const std::vector<float>* fades = GetFlareManager().GetFades(m_Camera->GetInstanceID());
        return fades != nullptr ? fades->at(static_cast<size_t>(lensFlare.GetFlareHandle())) : -1.0f;
    }

    Camera* m_Camera = nullptr;
};

TEST_F(FlareTest, AResetFlareWritesItsStoredForm) {
    Flare& flare = MakeFlare();
    // The record is written out by hand in stored order, so a field that is moved, added or
    // resized shows up as a difference in bytes.
    StoredRecordBytes stored;
    stored.Int32(0);                                    // m_Name
    stored.Int32(0).Int32(0);                           // m_FlareTexture
    stored.Int32(0);                                    // m_TextureLayout
    stored.Int32(1).UInt32(0).Float(0.0f).Float(0.5f);  // one element: image, position, size
    stored.Float(1.0f).Float(1.0f).Float(1.0f).Float(0.0f);
    stored.Byte(1).Byte(0).Byte(1).Byte(1);             // light colour, rotate, zoom, fade
    stored.Byte(1).Align();                             // m_UseFog
    DynamicArray<uint8_t> written;
    ASSERT_TRUE(WriteObjectRecord(flare, written));
    // Compared as hex text so that a failure prints both records readably.
    EXPECT_EQ(HexOf(written), HexOf(stored.Get()));

    // A count beyond the bytes left reads no elements.
    StoredRecordBytes overlong;
    // Name, two halves of the texture reference, layout 2, then a count of 1000000 with no element
    // bytes behind it.
    overlong.Int32(0).Int32(0).Int32(0).Int32(2).Int32(1000000);
    // This flare starts with the one element from Reset, so an empty list proves that reading
    // replaced it.
    Flare& read = MakeFlare();
    ReadObjectRecord(read, overlong.Get());
    EXPECT_TRUE(read.GetElements().empty());
}

TEST_F(FlareTest, AtlasCellsFollowTheLayout) {
    // The insets differ between x and y so that swapped axes would fail.
    const float hx = 0.01f;
    const float hy = 0.02f;
    struct Case { int32_t layout; uint32_t image; float rect[4]; };
    // Each rectangle is left, bottom, right, top. In layout 3 image 3 is the upper right quarter,
    // 0.5..1 on both axes, drawn in by the insets. Layout 1 image 2 is the case whose left and
    // bottom edges have no inset.
    const Case cases[] = {
        {0, 0, {hx, hy, 1.0f - hx, 0.5f - hy}},
        {0, 4, {0.5f + hx, 0.75f + hy, 1.0f - hx, 1.0f - hy}},
        {1, 2, {0.0f, 0.75f, 0.5f - hx, 1.0f - hy}},
        {1, 4, {0.75f + hx, 0.5f + hy, 1.0f - hx, 0.625f - hy}},
        {3, 3, {0.5f + hx, 0.5f + hy, 1.0f - hx, 1.0f - hy}},
        {2, 0, {hx, hy, 1.0f - hx, 1.0f - hy}},
        // A layout below 0 is drawn as 0.
        {-4, 0, {hx, hy, 1.0f - hx, 0.5f - hy}},
    };
    for (const Case& c : cases) {
        float rect[4];
        Flare::GetImageRect(c.layout, c.image, hx, hy, rect);
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(rect[i], c.rect[i]) << c.layout << " " << c.image << " " << i;
    }
}

TEST_F(FlareTest, FadesRiseThreeTenthsAFrameAndFallHalfAsFast) {
    AddFlareLayer(*m_Camera->GetGameObject());
    LensFlare& lensFlare = MakeLensFlare(MakeFlare(), Vector3f(0, 0, 10));
    // Each update with a step of 0.1 adds 0.3, and the fourth stops at 1 instead of reaching 1.2.
    const float rising[] = {0.3f, 0.6f, 0.9f, 1.0f};
    for (float expected : rising) {
        GetFlareManager().UpdateVisibility(*m_Camera, 0.1f);
        EXPECT_NEAR(FadeOf(lensFlare), expected, 1e-5f);
    }
    // Far to the side it is off screen.
    TransformOf(*m_Camera).SetPosition(Vector3f(100, 0, 0));
    int frames = 0;
    // The limit of 20 ends the loop if the fade never falls.
    while (FadeOf(lensFlare) > 0.0f && frames < 20) {
        GetFlareManager().UpdateVisibility(*m_Camera, 0.1f);
        ++frames;
    }
    // Falling takes 0.15 an update: six updates leave 1 − 0.9 = 0.1, and the seventh reaches 0.
    EXPECT_EQ(frames, 7);
}

TEST_F(FlareTest, AFlareOnAnIgnoredLayerOfItsOwnKeepsItsFadeAndOneBeyondTheFarPlaneFadesOut) {
    AddFlareLayer(*m_Camera->GetGameObject());
    LensFlare& ignored = MakeLensFlare(MakeFlare(), Vector3f(0, 0, 10), 3);
    LensFlare& far = MakeLensFlare(MakeFlare(), Vector3f(0, 0, 50));
    // The first update gives both flares the same 0.3, so the second shows holding and falling
    // from an equal start.
    GetFlareManager().UpdateVisibility(*m_Camera, 0.1f);
    EXPECT_NEAR(FadeOf(ignored), 0.3f, 1e-5f) << "layer 3 is not yet ignored";
    EXPECT_NEAR(FadeOf(far), 0.3f, 1e-5f);
    ignored.SetIgnoreLayers(1u << 3);
    // Called after the mask changes and before the next update, so that the manager works with the
    // new mask.
    ignored.UpdateEntry();
    // The far plane now lies in front of the source at 50, whose fade drops by half the rise: 0.3
    // − 0.15. The ignored source at 10 stays in range, so only its layer can explain an unchanged
    // fade.
    m_Camera->SetFar(40.0f);
    GetFlareManager().UpdateVisibility(*m_Camera, 0.1f);
    EXPECT_NEAR(FadeOf(ignored), 0.3f, 1e-5f);
    EXPECT_NEAR(FadeOf(far), 0.15f, 1e-5f);
}

TEST_F(FlareTest, FadesBelongToTheLayersCameraAndALayerWithoutOneAddsNothing) {
    GameObject& bare = MakeObject("no camera", Vector3f::zero);
    AddFlareLayer(bare);
    bare.Activate();
    EXPECT_EQ(GetFlareManager().GetFades(0), nullptr);
    FlareLayer& layer = AddFlareLayer(*m_Camera->GetGameObject());
    // The id is taken now because the camera cannot be asked once it is destroyed.
    const int32_t id = m_Camera->GetInstanceID();
    ASSERT_NE(GetFlareManager().GetFades(id), nullptr);
    // The layer leaves under the camera it joined with, even once that camera is gone.
    DestroyObjectHighLevel(m_Camera, true);
    // Disabling must find the fades by the id the layer joined with, since its object no longer
    // has a camera to ask.
    layer.SetEnabled(false);
    EXPECT_EQ(GetFlareManager().GetFades(id), nullptr);
}

TEST_F(FlareTest, ACameraWithAFlareLayerDrawsEachElementAlongTheLineThroughTheCentre) {
    // Any one-pass material will do: its shader is handed out under the flare shader's name.
    Material& material = MakePassMaterial(1);
    FlareShader shaders;
    shaders.m_Shader = material.GetShader();
    InstallModuleInterface<BuiltinShaderServices>(&shaders);
    AddFlareLayer(*m_Camera->GetGameObject());
    Flare& flare = MakeFlare();
    flare.SetTexture(PPtr<Texture>(MakeTexture(false, 64, 64).GetInstanceID()));
    flare.SetUseFog(false);
    // The expected centres follow source × (1 − position): position 1 gives the centre of the
    // view, and position 2 gives the source's mirror image.
    FlareElement atCentre;
    atCentre.m_Position = 1.0f;
    atCentre.m_Rotate = false;
    FlareElement mirrored = atCentre;
    mirrored.m_Position = 2.0f;
    flare.GetElements() = {atCentre, mirrored};
    MakeLensFlare(flare, Vector3f(2, 1, 10));
    // RenderFlares takes no camera and draws for the current one. It is cleared right after
    // drawing so that the manager keeps no pointer to this test's camera.
    GetRenderManager().SetCurrentCamera(m_Camera);
    auto& vbo = static_cast<RecordingDynamicVBO&>(*m_Device->GetDynamicVBO());
    GetFlareManager().RenderFlares();
    GetRenderManager().SetCurrentCamera(nullptr);
    ASSERT_EQ(vbo.m_Draws, 1);
    // Two elements of four corners each, sent in a single draw. The assertion also guards the copy
    // below, which reads exactly eight vertices.
    ASSERT_EQ(vbo.m_ReleasedVertices, 8u);
    EXPECT_EQ(vbo.m_Kind, kFlareChunkKind);
    // Must match the flare chunk layout byte for byte: 12 bytes of position, 4 of colour and 8 of
    // texture coordinates, 24 in all.
    struct Vertex { float x, y, z; uint8_t color[4]; float u, v; };
    std::vector<Vertex> vertices(8);
    std::memcpy(vertices.data(), vbo.m_Vertices.data(), sizeof(Vertex) * 8);
    // The centre of each quad is its first and third corners' mean.
    const auto centre = [&](int quad) {
        return std::make_pair((vertices[quad * 4].x + vertices[quad * 4 + 2].x) * 0.5f,
                              (vertices[quad * 4].y + vertices[quad * 4 + 2].y) * 0.5f);
    };
    EXPECT_NEAR(centre(0).first, 0.0f, 1e-5f);
    EXPECT_NEAR(centre(0).second, 0.0f, 1e-5f);
    // Mirrored through the centre: minus the source's camera-space x and y.
    const Vector3f source = m_Camera->GetWorldToCameraMatrix().MultiplyPoint3(Vector3f(2, 1, 10));
    EXPECT_NEAR(centre(1).first, -source.x, 1e-4f);
    EXPECT_NEAR(centre(1).second, -source.y, 1e-4f);
}

} // namespace
} // namespace Orvex
