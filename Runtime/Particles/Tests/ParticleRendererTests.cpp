/*
 * Draws particle systems and legacy emitters into a recording graphics device and checks what
 * arrives there: chunk counts, vertex positions, texture coordinates and indices. The fixture puts
 * a device, a window rectangle and a camera in place as global state, and its helpers write
 * particle attributes straight into the buffers, so in most tests no simulation runs. A test then
 * calls Render, which fills the log held by the device, and reads the raw vertices back through a
 * struct with the same byte layout. Chunks pile up in that log, so a test that renders again
 * clears it first. The second half reuses the fixture for the legacy renderer, with its own vertex
 * layout.
 */
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Particles/Legacy/EllipsoidParticleEmitter.h"
#include "Runtime/Particles/Legacy/ParticleRenderer.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/Particles/Tests/DamagedMesh.h"
#include "Runtime/Particles/Tests/ParticleChunkLog.h"
#include "Runtime/Particles/UnindexedQuads.h"
#include "Runtime/Particles/Tests/ParticleTestScene.h"
#include "Runtime/Renderers/BatchRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Orvex {

namespace {

// Field order and sizes must match what the renderer writes, since recorded vertex bytes are read
// through this struct. Corners follow each other round the quad from the top left, so corner 2
// lies diagonally opposite corner 0 and quad n starts at vertex 4n.
struct QuadVertexView {
    Vector3f position;
    Vector3f normal;
    ColorRGBA32 color;
    float u, v;
    float nextU, nextV, blend, unused;
};
// 12 + 12 + 4 + 8 + 16 bytes. With padding or an added field, each vertex after the first would be
// read from the wrong offset.
static_assert(sizeof(QuadVertexView) == 52);

// A camera at the origin looking down the world's +z; the device's view matrix is its
// world-to-camera matrix, which turns +z into camera-space −z.
class ParticleRendererTest : public ParticleTest {
protected:
    // The device is installed before the camera is made and used, and the flipped view is set last
    // so that it is the matrix in place when a test starts. The 200 × 100 window gives the aspect
    // of 2 that the viewport limits further down are worked out with.
    void SetUp() override {
        ParticleTest::SetUp();
        m_Device = std::make_unique<ParticleTestDevice>();
        SetGfxDevice(m_Device.get());
        InstallModuleInterface<RenderLoopServices>(&GetRenderManager());
        GetRenderManager().SetWindowRect(Rectf{0.0f, 0.0f, 200.0f, 100.0f});
        GameObject& cameraObject = MakeObject(Vector3f(0, 0, 0));
        std::string error;
        m_Camera = static_cast<Camera*>(cameraObject.ProduceAndAttachComponent(Camera::kClassID, error));
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use m_Camera
        // without a null check. TearDown still runs.
        ASSERT_NE(m_Camera, nullptr) << error;
        cameraObject.Activate();
        GetRenderManager().SetCurrentCamera(m_Camera);
        SetFlippedView();
        // These are the channels handed to Render, three bits in all. They are not the mask of the
        // chunk that comes out: the first test passes this and expects 47, which has five bits
        // set.
        m_Channels.sourceMask =
            (1u << kShaderChannelVertex) | (1u << kShaderChannelColor) | (1u << kShaderChannelTexCoord0);
    }
    // Global pointers are cleared before the things they point to go away: the current camera
    // before the base class tears down, and the graphics device before m_Device is freed.
    void TearDown() override {
        GetRenderManager().SetCurrentCamera(nullptr);
        ParticleTest::TearDown();
        // Destroys what is still listed, so a test that destroys a mesh itself has to take it off
        // the list first or it would be destroyed twice.
        for (Mesh* mesh : m_Meshes)
            DestroyObjectHighLevel(mesh, true);
        GetRenderManager().SetWindowRect(Rectf{});
        InstallModuleInterface<RenderLoopServices>(nullptr);
        SetGfxDevice(nullptr);
        m_Device.reset();
    }

    // Written straight to the device, independent of the camera's transform. World (1, 2, 10)
    // becomes (1, 2, −10) in camera space.
    void SetFlippedView() {
        Matrix4x4f view;
        view.SetScale(Vector3f(1, 1, -1));
        m_Device->SetViewMatrix(view);
    }
    // The camera rendered, moved by offset, and rendered again within a 0.02 s frame: it moves at
    // offset / 0.02. The view is the test's again after, with nothing drawn.
    void MoveCameraBetweenRenders(const Vector3f& offset) {
        Frame(0.02f);
        Transform& transform = *m_Camera->GetGameObject()->GetTransformComponent();
        // Both positions are worked out before the loop body runs, so the second is the original
        // plus offset and not an offset added to a moved camera. The first pass renders at the
        // unchanged place, which gives the second one a position to measure the motion from.
        for (const Vector3f& position : {transform.GetPosition(), transform.GetPosition() + offset}) {
            transform.SetPosition(position);
            CullResults results;
            m_Camera->Cull(results);
            m_Camera->Render(results, Camera::kRenderSetTarget);
        }
        // The test's camera and view are put back after the two renders, and the log is emptied so
        // that chunk 0 is the first one the test itself draws.
        GetRenderManager().SetCurrentCamera(m_Camera);
        SetFlippedView();
        Log().chunks.clear();
    }

    // A system that does not play, with its renderer, at a position.
    std::pair<ParticleSystem*, ParticleSystemRenderer*>
    MakeDrawnSystem(const Vector3f& position, bool withRenderer = true, Transform* parent = nullptr) {
        GameObject& object = MakeObject(position);
        ParticleSystem& system = AttachSystem(object);
        // Has to be set before Activate below, otherwise activation could start the system and
        // change the particles a test fills in.
        system.GetSettings().playOnAwake = false;
        // A new particle system brings its renderer.
        auto* renderer = static_cast<ParticleSystemRenderer*>(
            object.QueryComponentDerivedFrom(ParticleSystemRenderer::kClassID));
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this
        // function returns a pair.
        EXPECT_NE(renderer, nullptr);
        // Leaves a system without a renderer of its own, the case in which a parent's renderer
        // draws it. The pair's second member is then null.
        if (!withRenderer) {
            DestroyObjectHighLevel(renderer, true);
            renderer = nullptr;
        }
        if (parent != nullptr)
            object.GetTransformComponent()->SetParent(parent, true);
        Activate(system);
        return {&system, renderer};
    }

    // Replaces the whole content of the buffer: a later call with another count sets a new size
    // and overwrites the attributes. Positions are in the system's own simulation space. Remaining
    // and start lifetime are equal, so the particles have age 0, and they stand still until a test
    // writes a velocity.
    static void Fill(ParticleSystem& system, size_t count, const Vector3f& position, float size = 1.0f) {
        ParticleBuffer& particles = system.GetParticles();
        // On failure this returns from Fill only; the calling test goes on.
        ASSERT_TRUE(particles.SetCount(count));
        for (size_t i = 0; i < count; ++i) {
            particles.position[i] = position;
            particles.velocity[i] = particles.animatedVelocity[i] = Vector3f(0, 0, 0);
            particles.rotation[i] = 0.0f;
            particles.size[i] = size;
            particles.color[i] = ColorRGBA32(0xFF8040C0u);
            // Gives each particle a different seed: 0, 7919, 15838 and so on.
            particles.randomSeed[i] = static_cast<uint32_t>(i * 7919u);
            particles.lifetime[i] = particles.startLifetime[i] = 5.0f;
        }
    }

    // Builds a mesh with one submesh of separate triangles, (0, 1, 2), (3, 4, 5) and so on. The
    // positions only need to exist, as the tests look at counts and indices. Indices are 16 bits
    // wide, so vertices may be at most 65,536 when all of them are used.
    Mesh& MakeMesh(size_t vertices, size_t maxTriangles = 1u << 20) {
        auto* mesh =
            static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        std::vector<Vector3f> positions(vertices, Vector3f(0, 0, 0));
        for (size_t i = 0; i < vertices; ++i)
            positions[i] = Vector3f(static_cast<float>(i % 3), static_cast<float>(i / 3 % 2), 0);
        mesh->SetVertices(positions);
        std::vector<uint16_t> indices;
        mesh->SetSubMeshCount(1);
        // Leftover vertices that do not fill a triangle get no index, and maxTriangles stops the
        // list early: 40000 vertices with a limit of 1 give three indices. The vertex and index
        // counts can thus be chosen apart from each other.
        for (size_t i = 0; i + 2 < vertices && indices.size() < 3 * maxTriangles; i += 3)
            indices.insert(indices.end(), {uint16_t(i), uint16_t(i + 1), uint16_t(i + 2)});
        mesh->SetIndices(0, indices, kPrimitiveTriangles);
        m_Meshes.push_back(mesh);
        return *mesh;
    }

    ChunkLog& Log() { return m_Device->log; }

    std::unique_ptr<ParticleTestDevice> m_Device;
    Camera* m_Camera = nullptr;
    VertexChannelBindings m_Channels;
    // Meshes that TearDown has to destroy. A test that makes a mesh without MakeMesh adds it here
    // itself.
    std::vector<Mesh*> m_Meshes;
};

TEST_F(ParticleRendererTest, ManyParticlesAreDrawnInChunksOfAtMost5333InCameraSpace) {
    auto [system, renderer] = MakeDrawnSystem(Vector3f(0, 0, 0));
    Fill(*system, 6000, Vector3f(1, 2, 10));
    // A copy, taken before the draw. Vertices are already in camera space, so Render draws with an
    // identity view and has to put this matrix back afterwards.
    const Matrix4x4f view = GetGfxDevice().GetViewMatrix();
    renderer->Render(0, m_Channels);

    ASSERT_EQ(Log().chunks.size(), 2u);
    // 6000 particles split into a full chunk of 5333 and a rest of 667, with four vertices each:
    // 21332 and 2668.
    EXPECT_EQ(Log().chunks[0].vertices, 4u * 5333u);
    EXPECT_EQ(Log().chunks[1].vertices, 4u * 667u);
    for (const ChunkLog::Chunk& chunk : Log().chunks) {
        EXPECT_EQ(chunk.mask, 47u);
        // Quads without indices: the devices' render mode 2.
        EXPECT_EQ(static_cast<int32_t>(chunk.kind), 2);
        EXPECT_TRUE(chunk.drawnWithIdentityView);
    }
    EXPECT_TRUE(Matrix4x4f::CompareApproximately(GetGfxDevice().GetViewMatrix(), view, 1e-7f));
    // Camera-facing corners around the camera-space centre (1, 2, −10), half size 0.5.
    const QuadVertexView& first = Log().Vertex<QuadVertexView>(0, 0);
    EXPECT_NEAR(first.position.x, 0.5f, 1e-5f);
    EXPECT_NEAR(first.position.y, 2.5f, 1e-5f);
    EXPECT_NEAR(first.position.z, -10.0f, 1e-5f);
    EXPECT_EQ(first.u, 0.0f);
    EXPECT_EQ(first.v, 1.0f);
    EXPECT_EQ(first.color.r, ColorRGBA32(0xFF8040C0u).r);
    // Facing normals: the camera's backward axis in world space, −z here.
    EXPECT_EQ(first.normal.x, 0.0f);
    EXPECT_EQ(first.normal.y, 0.0f);
    EXPECT_EQ(first.normal.z, -1.0f);
    // The corner opposite the first: half a unit right of and below the centre (1, 2), so the two
    // together fix the quad's size and place.
    const QuadVertexView& third = Log().Vertex<QuadVertexView>(0, 2);
    EXPECT_NEAR(third.position.x, 1.5f, 1e-5f);
    EXPECT_NEAR(third.position.y, 1.5f, 1e-5f);

    // Without a chunk nothing more is drawn, and nothing breaks.
    Log().chunks.clear();
    // The device now hands out no chunk. The setting needs no reset, as SetUp makes a new device
    // for each test.
    Log().refuse = true;
    renderer->Render(0, m_Channels);
    EXPECT_TRUE(Log().chunks.empty());
}

TEST_F(ParticleRendererTest, QuadsCloseToAPerspectiveCameraAreClampedToTheMaximumScreenFraction) {
    auto [system, renderer] = MakeDrawnSystem(Vector3f(0, 0, 0));
    // A size of 10 at a depth of only 0.5 would cover far more than the screen, so the limit has
    // to take effect.
    Fill(*system, 1, Vector3f(0, 0, 0.5f), 10.0f);
    renderer->Render(0, m_Channels);
    ASSERT_EQ(Log().chunks.size(), 1u);
    // Half the viewport's width at the particle's depth.
    const float widthAtDepth = m_Camera->GetFarPlaneWorldWidth() * 0.5f / m_Camera->GetFar();
    const QuadVertexView& corner = Log().Vertex<QuadVertexView>(0, 1);
    // Two different halves are at work. In widthAtDepth, 0.5 is the particle's depth: the view
    // widens in proportion to distance, so the far plane's width × 0.5 / far is the width there.
    // The 0.5 here is the largest share of that width a particle may take, which the test leaves
    // at the renderer's default. Corner 1 is half a quad from the centre, hence the factor 2.
    EXPECT_NEAR(2.0f * corner.position.x, widthAtDepth * 0.5f, 1e-4f);

    // A particle far away keeps its size.
    Log().chunks.clear();
    // At depth 100 the size of 10 is below the limit, so the half width is the plain 5.
    Fill(*system, 1, Vector3f(0, 0, 100.0f), 10.0f);
    renderer->Render(0, m_Channels);
    EXPECT_NEAR(Log().Vertex<QuadVertexView>(0, 1).position.x, 5.0f, 1e-4f);
}

TEST_F(ParticleRendererTest, TextureSheetFramesGiveTheTileAndTheNextOneWithTheBlend) {
    auto [system, renderer] = MakeDrawnSystem(Vector3f(0, 0, 0));
    UVModule& sheet = system->GetUVModule();
    sheet.SetEnabled(true);
    sheet.m_TilesX = 4;
    sheet.m_TilesY = 2;
    sheet.m_Cycles = 1.0f;
    // A constant value, so the frame does not depend on age; Fill leaves the particles at age 0,
    // where a rising curve would still be at its start.
    sheet.m_FrameOverTime.SetScalar(0.3f);
    Fill(*system, 1, Vector3f(0, 0, 10));
    renderer->Render(0, m_Channels);
    ASSERT_EQ(Log().chunks.size(), 1u);
    // 8 frames × 0.3 = frame 2 (third column, top row), blended 0.4 towards frame 3.
    const QuadVertexView& topLeft = Log().Vertex<QuadVertexView>(0, 0);
    const QuadVertexView& bottomRight = Log().Vertex<QuadVertexView>(0, 2);
    // With 4 × 2 tiles each one is 0.25 wide and 0.5 high. Column 2 covers u from 0.5 to 0.75, and
    // the top row covers v from 1 down to 0.5. The next frame lies one column further, from 0.75
    // to 1.
    EXPECT_NEAR(topLeft.u, 0.5f, 1e-6f);
    EXPECT_NEAR(bottomRight.u, 0.75f, 1e-6f);
    EXPECT_NEAR(topLeft.v, 1.0f, 1e-6f);
    EXPECT_NEAR(bottomRight.v, 0.5f, 1e-6f);
    EXPECT_NEAR(topLeft.nextU, 0.75f, 1e-6f);
    EXPECT_NEAR(bottomRight.nextU, 1.0f, 1e-6f);
    EXPECT_NEAR(topLeft.blend, 0.4f, 1e-5f);
}

TEST_F(ParticleRendererTest, AStretchedParticleThatDoesNotMoveHasNoLength) {
    auto [system, renderer] = MakeDrawnSystem(Vector3f(0, 0, 0));
    renderer->m_RenderMode = kRenderModeStretched;
    Fill(*system, 2, Vector3f(0, 0, 10));
    // Only the second particle moves. The first keeps speed 0, where a length divided by speed
    // would have nothing to divide by.
    system->GetParticles().velocity[1] = Vector3f(0, 3, 0);
    renderer->Render(0, m_Channels);
    ASSERT_EQ(Log().chunks.size(), 1u);
    // An exact comparison also catches NaN, which is unequal to itself, so a division by the zero
    // speed that reached the vertices would fail here.
    EXPECT_EQ(Log().Vertex<QuadVertexView>(0, 0).position.y, Log().Vertex<QuadVertexView>(0, 1).position.y);
    // Moving up at 3: the tail lies 3 × (0 + 2 × 1 / 3) = 2 below the head.
    EXPECT_NEAR(Log().Vertex<QuadVertexView>(0, 4).position.y - Log().Vertex<QuadVertexView>(0, 5).position.y, 2.0f, 1e-5f);
}

// Moving at (3, 0, 0) seen from a camera moving at (1, 0, 0): the quad stretches along the motion
// left after the camera's share is taken off.
TEST_F(ParticleRendererTest, StretchingTakesOffTheCamerasShareOfItsVelocity) {
    MoveCameraBetweenRenders(Vector3f(0.02f, 0, 0));
    // The expected lengths below rest on this speed: 0.02 units in 0.02 s.
    ASSERT_NEAR(m_Camera->GetVelocity().x, 1.0f, 1e-4f);
    // The length is what is left of 3 after share × 1 is taken off: 3 − 0 = 3, 3 − 1 = 2 and 3 − 3
    // = 0. The last pair also covers a moving particle whose remaining motion is zero.
    for (const auto& [share, length] : {std::pair{0.0f, 3.0f}, std::pair{1.0f, 2.0f}, std::pair{3.0f, 0.0f}}) {
        auto [system, renderer] = MakeDrawnSystem(Vector3f(0, 0, 0));
        renderer->m_RenderMode = kRenderModeStretched;
        // With a velocity scale of 1 and a length scale of 0 the quad's length equals the
        // remaining speed, so it can be compared directly.
        renderer->m_VelocityScale = 1.0f;
        renderer->m_LengthScale = 0.0f;
        renderer->m_CameraVelocityScale = share;
        Fill(*system, 1, Vector3f(0, 0, 10));
        system->GetParticles().velocity[0] = Vector3f(3, 0, 0);
        // Systems from earlier passes still exist but are not rendered again; clearing makes chunk
        // 0 the one of this pass.
        Log().chunks.clear();
        renderer->Render(0, m_Channels);
        ASSERT_EQ(Log().chunks.size(), 1u);
        EXPECT_NEAR(Log().Vertex<QuadVertexView>(0, 0).position.x - Log().Vertex<QuadVertexView>(0, 1).position.x,
                    length, 1e-4f)
            << share;
    }
}

// SortParticles is static and is called on a bare buffer, without a system or renderer. It
// reorders the buffer in place, so each sort starts from the order the one before left.
TEST_F(ParticleRendererTest, SortingOrdersByAgeOrDepthAndPermutesTheAttributes) {
    ParticleBuffer particles;
    ASSERT_TRUE(particles.SetCount(4));
    const float ages[4] = {2.0f, 1e30f, 0.5f, 1.0f};
    for (size_t i = 0; i < 4; ++i) {
        particles.position[i] = Vector3f(0, 0, static_cast<float>(i));
        particles.velocity[i] = particles.animatedVelocity[i] = Vector3f(0, 0, 0);
        particles.rotation[i] = particles.size[i] = 0.0f;
        // The seed, the colour's red and the size all carry the particle's first index, so after a
        // sort each array shows which particle ended up where and whether the arrays moved
        // together.
        particles.randomSeed[i] = static_cast<uint32_t>(i);
        particles.startLifetime[i] = 1e30f;
        particles.lifetime[i] = 1e30f - ages[i];
    }
    // Age is start lifetime minus remaining lifetime, so this particle is 1e30 old.
    particles.lifetime[1] = 0.0f;
    ColorRGBA32 colors[4];
    float sizes[4];
    for (int i = 0; i < 4; ++i) {
        colors[i].r = static_cast<uint8_t>(i);
        sizes[i] = static_cast<float>(i);
    }
    ParticleRenderAttributes attributes{colors, sizes, nullptr};
    Matrix4x4f identity;
    identity.SetIdentity();

    // Youngest first; the age past the key range sorts last instead of wrapping to the front.
    // (Start lifetimes of 1e30 leave the small ages at 0, which keeps their order undefined, so the
    // three small ones are given their own start lifetime.)
    for (size_t i : {0, 2, 3}) {
        particles.startLifetime[i] = 10.0f;
        particles.lifetime[i] = 10.0f - ages[i];
    }
    ParticleSystemRenderer::SortParticles(identity, particles, kSortByAgeAscending, &attributes);
    // The ages by seed are 2, 1e30, 0.5 and 1, which in rising order gives seeds 2, 3, 0, 1.
    const uint32_t youngestFirst[4] = {2, 3, 0, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(particles.randomSeed[i], youngestFirst[i]) << i;
        EXPECT_EQ(colors[i].r, youngestFirst[i]) << i;
        EXPECT_EQ(sizes[i], static_cast<float>(youngestFirst[i])) << i;
    }
    ParticleSystemRenderer::SortParticles(identity, particles, kSortByAgeDescending, &attributes);
    const uint32_t oldestFirst[4] = {1, 0, 3, 2};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(particles.randomSeed[i], oldestFirst[i]) << i;

    // By depth through the matrix's third row: ascending camera-space z, the farthest first.
    Matrix4x4f view;
    view.SetScale(Vector3f(1, 1, -1));
    // The previous sort put seed 1 first, so that is the particle that gets NaN. The others have z
    // 0, 2 and 3 for seeds 0, 2 and 3, which the view turns into 0, −2 and −3: seed 3 has to come
    // first and seed 0 last, whatever the NaN does in between. No attributes are passed, which the
    // sort must accept.
    particles.position[0].z = std::numeric_limits<float>::quiet_NaN();
    ParticleSystemRenderer::SortParticles(view, particles, kSortByViewDepth, nullptr);
    EXPECT_EQ(particles.randomSeed[0], 3u);
    EXPECT_EQ(particles.randomSeed[3], 0u);
}

TEST_F(ParticleRendererTest, ConsistencyBringsSizeAndNormalBendIntoRange) {
    auto [system, renderer] = MakeDrawnSystem(Vector3f(0, 0, 0));
    // NaN has rows of its own because it compares false with both limits, so a clamp made of plain
    // comparisons could let it through. Both fields are expected to turn it into 0, while the
    // valid 0.25 stays as it is.
    const struct {
        float maxSize, normal, expectedMaxSize, expectedNormal;
    } cases[] = {
        {-1.0f, 1.5f, 0.0f, 1.0f},
        {std::numeric_limits<float>::quiet_NaN(), -0.5f, 0.0f, 0.0f},
        {0.25f, std::numeric_limits<float>::quiet_NaN(), 0.25f, 0.0f},
    };
    for (const auto& c : cases) {
        renderer->m_MaxParticleSize = c.maxSize;
        renderer->m_NormalDirection = c.normal;
        renderer->CheckConsistency();
        EXPECT_EQ(renderer->m_MaxParticleSize, c.expectedMaxSize);
        EXPECT_EQ(renderer->m_NormalDirection, c.expectedNormal);
    }
}

TEST_F(ParticleRendererTest, ChildSystemsWithoutARendererAreDrawnByTheParentInWorldSpace) {
    auto [parent, renderer] = MakeDrawnSystem(Vector3f(0, 0, 0));
    Transform* parentTransform = parent->GetGameObject()->GetTransformComponent();
    auto [child, none] = MakeDrawnSystem(Vector3f(0, 5, 0), false, parentTransform);
    // This child has a renderer, so its 7 particles must not show up in the parent's count or
    // chunk: 2 + 3 = 5.
    auto [own, ownRenderer] = MakeDrawnSystem(Vector3f(0, 0, 0), true, parentTransform);
    (void)none;
    (void)ownRenderer;
    // Makes positions local to each system's transform, so the same (0, 0, 10) in parent and child
    // has to come out 5 apart in y.
    parent->GetSettings().moveWithTransform = true;
    child->GetSettings().moveWithTransform = true;
    Fill(*parent, 2, Vector3f(0, 0, 10));
    Fill(*child, 3, Vector3f(0, 0, 10));
    Fill(*own, 7, Vector3f(0, 0, 10));
    EXPECT_EQ(ParticleSystemRenderer::CountDrawnParticles(*parent), 5u);

    renderer->Render(0, m_Channels);
    ASSERT_EQ(Log().chunks.size(), 1u);
    EXPECT_EQ(Log().chunks[0].vertices, 20u);
    // The child's local positions are moved by its transform on the way.
    EXPECT_NEAR(Log().Vertex<QuadVertexView>(0, 2 * 4).position.y, 5.5f, 1e-5f);
    // The parent's two quads come first in the chunk, so the child's first corner is vertex 2 × 4
    // = 8.
    EXPECT_NEAR(Log().Vertex<QuadVertexView>(0, 0).position.y, 0.5f, 1e-5f);

    // The bounds cover both drawn systems in the renderer's space.
    parent->GetSettings().moveWithTransform = false;
    child->GetSettings().moveWithTransform = false;
    // Bounds are now in world space while the renderer sits at x = 1. The union of both boxes runs
    // from 0 to 4 in x, which is −1 to 3 seen from the renderer; y is not shifted and keeps its 4.
    parentTransform->SetPosition(Vector3f(1, 0, 0));
    // The bounds are written directly into the state, which is handed out as const, because no
    // update runs in this test to compute them.
    const_cast<ParticleSystemRuntimeState&>(parent->GetState()).minBounds = Vector3f(0, 0, 0);
    const_cast<ParticleSystemRuntimeState&>(parent->GetState()).maxBounds = Vector3f(1, 1, 1);
    const_cast<ParticleSystemRuntimeState&>(child->GetState()).minBounds = Vector3f(3, 3, 3);
    const_cast<ParticleSystemRuntimeState&>(child->GetState()).maxBounds = Vector3f(4, 4, 4);
    const AABB box = ParticleSystemRenderer::ComputeRendererLocalAABB(*parent);
    EXPECT_NEAR(box.GetMin().x, -1.0f, 1e-5f);
    EXPECT_NEAR(box.GetMax().x, 3.0f, 1e-5f);
    EXPECT_NEAR(box.GetMax().y, 4.0f, 1e-5f);
}

TEST_F(ParticleRendererTest, ConsecutiveRenderersShareAChunkUntilTheyReach5334Particles) {
    auto [first, firstRenderer] = MakeDrawnSystem(Vector3f(0, 0, 0));
    auto [second, secondRenderer] = MakeDrawnSystem(Vector3f(0, 0, 0));
    Matrix4x4f identity;
    identity.SetIdentity();
    const BatchInstance instances[2] = {{identity, firstRenderer, 0, 0}, {identity, secondRenderer, 0, 0}};

    Fill(*first, 2000, Vector3f(0, 0, 10));
    Fill(*second, 1000, Vector3f(0, 0, 20));
    ParticleSystemRenderer::RenderMultiple(instances, 2, m_Channels);
    ASSERT_EQ(Log().chunks.size(), 1u);
    EXPECT_EQ(Log().chunks[0].vertices, 4u * 3000u);
    EXPECT_TRUE(Log().chunks[0].drawnWithIdentityView);
    // The second system's quads follow the first one's 2000, so its first vertex is 8000; depth 20
    // instead of 10 tells the two apart.
    EXPECT_NEAR(Log().Vertex<QuadVertexView>(0, 4 * 2000).position.z, -20.0f, 1e-5f);

    Log().chunks.clear();
    // 2000 + 3334 = 5334 is one more than a chunk takes. The second system then goes into a new
    // chunk as a whole and is not split to fill up the first.
    Fill(*second, 3334, Vector3f(0, 0, 20));
    ParticleSystemRenderer::RenderMultiple(instances, 2, m_Channels);
    ASSERT_EQ(Log().chunks.size(), 2u);
    EXPECT_EQ(Log().chunks[0].vertices, 4u * 2000u);
    EXPECT_EQ(Log().chunks[1].vertices, 4u * 3334u);
}

TEST_F(ParticleRendererTest, MeshModeDrawsTheMeshesThatRemainAfterOneIsDeleted) {
    auto [system, renderer] = MakeDrawnSystem(Vector3f(0, 0, 0));
    Mesh& a = MakeMesh(3);
    Mesh& b = MakeMesh(6);
    renderer->m_RenderMode = kRenderModeMesh;
    renderer->m_Meshes[0] = PPtr<Mesh>(a.GetInstanceID());
    renderer->m_Meshes[1] = PPtr<Mesh>(b.GetInstanceID());
    // Needed after assigning the mesh slots: Render works from the cached list, which this call
    // builds.
    renderer->UpdateCachedMeshes();
    ASSERT_EQ(renderer->GetCachedMeshCount(), 2);
    Fill(*system, 40, Vector3f(0, 0, 10), 2.0f);
    renderer->Render(0, m_Channels);
    ASSERT_EQ(Log().chunks.size(), 1u);
    const uint32_t bothMeshes = Log().chunks[0].vertices;
    // If all 40 particles took the same mesh, the count would be exactly 120 or 240. Anything
    // strictly between shows that both meshes are used.
    EXPECT_GT(bothMeshes, 40u * 3u);
    EXPECT_LT(bothMeshes, 40u * 6u);
    EXPECT_EQ(Log().chunks[0].kind, DynamicVBO::kTriangles);

    // Deleting the first mesh leaves the second one to every particle.
    m_Meshes.erase(m_Meshes.begin());
    DestroyObjectHighLevel(&a, true);
    // No UpdateCachedMeshes call comes in between: the renderer has to drop a destroyed mesh from
    // its cache by itself, or Render would use a dangling pointer.
    EXPECT_EQ(renderer->GetCachedMeshCount(), 1);
    Log().chunks.clear();
    renderer->Render(0, m_Channels);
    ASSERT_EQ(Log().chunks.size(), 1u);
    EXPECT_EQ(Log().chunks[0].vertices, 40u * 6u);
    EXPECT_EQ(Log().chunks[0].indices, 40u * 6u);
    // Each copy's indices point into its own vertices, scaled by the particle size.
    EXPECT_EQ(Log().chunks[0].indexData[6], 6u);
}

// A damaged file's triangle naming a vertex its mesh lacks is left out of every copy.
TEST_F(ParticleRendererTest, MeshModeDrawsOnlyTheTrianglesWhoseVerticesTheMeshHas) {
    auto [system, renderer] = MakeDrawnSystem(Vector3f(0, 0, 0));
    Mesh& written = MakeMesh(6);
    auto* read = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // Listed before the read is checked, so that TearDown destroys the mesh even when the
    // assertion below ends the test.
    m_Meshes.push_back(read);
    ASSERT_TRUE(ReadMeshWithIndex(written, {0, 1, 2, 3, 4, 5}, 5, 9, *read));
    renderer->m_RenderMode = kRenderModeMesh;
    renderer->m_Meshes[0] = PPtr<Mesh>(read->GetInstanceID());
    renderer->UpdateCachedMeshes();
    Fill(*system, 40, Vector3f(0, 0, 10));
    renderer->Render(0, m_Channels);
    ASSERT_EQ(Log().chunks.size(), 1u);
    // The mesh has vertices 0 to 5, so index 9 names none. Of the two triangles one is left,
    // giving 3 indices per copy.
    EXPECT_EQ(Log().chunks[0].indices, 40u * 3u);
}

TEST_F(ParticleRendererTest, MeshChunksCloseBeforeTheirIndicesWouldWrap) {
    auto [system, renderer] = MakeDrawnSystem(Vector3f(0, 0, 0));
    // A single triangle keeps the index count tiny, so that only the number of vertices can force
    // a chunk to close: two copies would have 80000.
    Mesh& big = MakeMesh(40000, 1);
    renderer->m_RenderMode = kRenderModeMesh;
    renderer->m_Meshes[0] = PPtr<Mesh>(big.GetInstanceID());
    renderer->UpdateCachedMeshes();
    Fill(*system, 3, Vector3f(0, 0, 10));
    renderer->Render(0, m_Channels);
    // Two copies would pass 65,536 vertices: each starts a chunk of its own.
    ASSERT_EQ(Log().chunks.size(), 3u);
    for (const ChunkLog::Chunk& chunk : Log().chunks) {
        EXPECT_EQ(chunk.vertices, 40000u);
        EXPECT_EQ(chunk.indices, 3u);
    }
}

TEST_F(ParticleRendererTest, EachUpdateHandsTheSystemsBoundsToItsRenderer) {
    ParticleSystem& system = MakeSystem(
        [](ParticleSystem& s) {
            s.GetEmissionModule().m_Rate.SetScalar(50.0f);
            s.GetInitialModule().m_StartSpeed.SetScalar(2.0f);
        },
        Vector3f(3, 0, 0));
    auto* renderer = static_cast<ParticleSystemRenderer*>(
        system.GetGameObject()->QueryComponentDerivedFrom(ParticleSystemRenderer::kClassID));
    ASSERT_NE(renderer, nullptr);
    // Seen by no camera, the system would be culled.
    renderer->BecameVisible();
    EXPECT_FALSE(system.GetState().culled);
    // One second at 50 particles per second. This must come after BecameVisible, since a culled
    // system might not be updated.
    Frames(10, 0.1f);
    ASSERT_GT(system.GetParticles().GetCount(), 0u);
    const ParticleSystemRuntimeState& state = system.GetState();
    const AABB& box = renderer->GetLocalAABB();
    for (int a = 0; a < 3; ++a) {
        EXPECT_NEAR(box.GetMin()[a], state.minBounds[a], 1e-4f) << a;
        EXPECT_NEAR(box.GetMax()[a], state.maxBounds[a], 1e-4f) << a;
    }
    // Two empty boxes would also agree in the loop above; a real extent in z rules that out.
    EXPECT_GT(box.GetMax().z, box.GetMin().z);
}


// The legacy renderer's vertex: position, normal, colour and one texture coordinate.
struct LegacyVertexView {
    Vector3f position;
    Vector3f normal;
    ColorRGBA32 color;
    float u, v;
};
// Compared with the renderer's own constant, so a change to its vertex format stops the build here
// and does not lead to misread corners.
static_assert(sizeof(LegacyVertexView) == ParticleRenderer::kVertexSize);

// Inherits the camera, the recording device and the flipped view, so the expected positions below
// are again in camera space with z negated.
class LegacyRendererTest : public ParticleRendererTest {
protected:
    // A world-space emitter that emits nothing by itself, with its renderer.
    std::pair<ParticleEmitter*, ParticleRenderer*> MakeLegacy(int32_t mode = ParticleRenderer::kBillboard) {
        GameObject& object = MakeObject(Vector3f(0, 0, 0));
        auto& emitter = Attach<EllipsoidParticleEmitter>(object);
        // Emission is off and both components are attached before the object is activated, so the
        // emitter holds just the particles that Add puts in.
        emitter.SetEmit(false);
        auto& renderer = Attach<ParticleRenderer>(object);
        renderer.SetStretchParticles(mode);
        object.Activate();
        emitter.GetInfo().useWorldSpace = true;
        return {&emitter, &renderer};
    }
    // Puts a particle at the end of the emitter's array. Members not set here are zero, velocity
    // among them, and callers set that through the returned reference right away, before another
    // Add can grow the array and move its elements.
    static Particle& Add(ParticleEmitter& emitter, const Vector3f& position, float size, float rotation = 0.0f) {
        Particle p{};
        p.position = position;
        p.size = size;
        p.rotation = rotation;
        p.energy = p.startEnergy = 1.0f;
        p.color = ColorRGBA32(0xFF8040C0u);
        emitter.GetParticles().push_back(p);
        return emitter.GetParticles()[emitter.GetParticles().size() - 1];
    }
    // Reads chunk 0 only and counts through all its quads, so index 4 is the first corner of the
    // second particle.
    const LegacyVertexView& Corner(size_t index) { return Log().Vertex<LegacyVertexView>(0, index); }
    void ExpectCorner(size_t index, float x, float y, float z) {
        EXPECT_NEAR(Corner(index).position.x, x, 1e-4f) << index;
        EXPECT_NEAR(Corner(index).position.y, y, 1e-4f) << index;
        EXPECT_NEAR(Corner(index).position.z, z, 1e-4f) << index;
    }
};

TEST_F(LegacyRendererTest, TextureSheetTablesRunThroughTheTopRowFirst) {
    auto [emitter, renderer] = MakeLegacy();
    renderer->GetUVAnimation().xTile = 4;
    renderer->GetUVAnimation().yTile = 2;
    renderer->RebuildUVFrames();
    ASSERT_EQ(renderer->GetUVFrameCount(), 8);
    // v grows upwards, so the top row starts at y = 0.5. Frame 5 is the second tile of the second
    // row: 5 = 1 × 4 + 1, hence x = 0.25 and y = 0.
    const UVFrame first = renderer->GetUVFrames()[0], sixth = renderer->GetUVFrames()[5];
    EXPECT_FLOAT_EQ(first.x, 0.0f);
    EXPECT_FLOAT_EQ(first.y, 0.5f);
    EXPECT_FLOAT_EQ(first.width, 0.25f);
    EXPECT_FLOAT_EQ(first.height, 0.5f);
    EXPECT_FLOAT_EQ(sixth.x, 0.25f);
    EXPECT_FLOAT_EQ(sixth.y, 0.0f);

    struct Case {
        int32_t x, y, frames, storedX, storedY;
    };
    // 70000 × 70000 overflowed 32 bits and sized a table from the file alone.
    const Case cases[] = {{1, 1, 0, 1, 1}, {0, -3, 0, 1, 1}, {70000, 70000, 0, 70000, 70000}, {256, 256, 65536, 256, 256}};
    // A single tile needs no table, and the first case also shows the earlier 8 frames being
    // dropped. Tile counts below 1 are raised to 1. 70000 × 70000 = 4.9 billion frames yields no
    // table but leaves the tile counts as set, while 256 × 256 = 65536 still gets its full table.
    for (const Case& c : cases) {
        renderer->GetUVAnimation().xTile = c.x;
        renderer->GetUVAnimation().yTile = c.y;
        renderer->RebuildUVFrames();
        EXPECT_EQ(renderer->GetUVFrameCount(), c.frames) << c.x << "x" << c.y;
        EXPECT_EQ(renderer->GetUVAnimation().xTile, c.storedX);
        EXPECT_EQ(renderer->GetUVAnimation().yTile, c.storedY);
    }
}

TEST_F(LegacyRendererTest, BillboardsAreViewSpaceSquaresInOneUnindexedChunk) {
    auto [emitter, renderer] = MakeLegacy();
    // The view flips z: world (10, 20, 30) is (10, 20, -30) in view space.
    Add(*emitter, Vector3f(10, 20, 30), 2.0f);
    renderer->Render(0, m_Channels);
    ASSERT_EQ(Log().chunks.size(), 1u);
    const ChunkLog::Chunk& chunk = Log().chunks[0];
    EXPECT_EQ(chunk.mask, ParticleRenderer::kChannelMask);
    EXPECT_EQ(chunk.kind, kUnindexedQuads);
    EXPECT_EQ(chunk.vertices, 4u);
    EXPECT_EQ(chunk.indices, 0u);
    EXPECT_TRUE(chunk.drawnWithIdentityView);
    // The identity view is for the draw only; afterwards the flipped view has to be back on the
    // device.
    EXPECT_FALSE(m_Device->GetViewMatrix().IsIdentity(1e-7f));
    ExpectCorner(0, 9, 21, -30);
    ExpectCorner(1, 11, 21, -30);
    ExpectCorner(2, 11, 19, -30);
    ExpectCorner(3, 9, 19, -30);
    const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (size_t k = 0; k < 4; ++k) {
        // This normal is in view space and points at the camera, unlike the world-space −1 that
        // the first test expects from the particle system's quads.
        EXPECT_EQ(Corner(k).normal.z, 1.0f);
        EXPECT_EQ(Corner(k).color.GetUInt32(), 0xFF8040C0u);
        EXPECT_EQ(Corner(k).u, uv[k][0]);
        EXPECT_EQ(Corner(k).v, uv[k][1]);
    }
}

TEST_F(LegacyRendererTest, SizesAreLimitedToAShareOfTheViewportAtTheirDepth) {
    // A 40-unit viewport at depth 30: tan(fov / 2) × 2 × 30 × aspect 2 = 40.
    m_Camera->SetFieldOfView(2.0f * std::atan(1.0f / 3.0f) * 57.29578f);
    // A quarter of 40 units is 10, so the size of 2 passes unchanged; a hundredth is 0.4 and cuts
    // it down.
    for (const auto& [maxSize, drawn] : {std::pair{0.25f, 2.0f}, std::pair{0.01f, 0.4f}}) {
        auto [emitter, renderer] = MakeLegacy();
        renderer->SetMaxParticleSize(maxSize);
        Add(*emitter, Vector3f(10, 20, 30), 2.0f);
        Log().chunks.clear();
        renderer->Render(0, m_Channels);
        ASSERT_EQ(Log().chunks.size(), 1u);
        EXPECT_NEAR(Corner(1).position.x - Corner(0).position.x, drawn, 1e-3f) << maxSize;
    }
}

TEST_F(LegacyRendererTest, SortedBillboardsLeaveTheArrayFarthestFirstKeepingEqualDepthsInOrder) {
    auto [emitter, renderer] = MakeLegacy(ParticleRenderer::kSortedBillboard);
    // Each particle's x holds its place in the list, so after sorting, x tells where it came from.
    // Depth 9 belongs to 1 and 4, depth 5 to 0 and 2, and depth 1 to 3; each pair must stay in
    // that order. Render reorders the emitter's own array and not a copy.
    const float depths[] = {5, 9, 5, 1, 9};
    for (size_t i = 0; i < 5; ++i)
        Add(*emitter, Vector3f(static_cast<float>(i), 0, depths[i]), 1.0f);
    renderer->Render(0, m_Channels);
    const float xs[] = {1, 4, 0, 2, 3};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(emitter->GetParticles()[i].position.x, xs[i]) << i;
}

TEST_F(LegacyRendererTest, AnUnrotatedFlatParticleAfterARotatedOneIsDrawnAsADiamond) {
    auto [emitter, renderer] = MakeLegacy(ParticleRenderer::kHorizontalBillboard);
    // The rotated particle goes in first because the case is about what follows it. The second
    // quad's corners lie on the axes through its centre and not at (±1, ±1): the one at world z 51
    // appears as −51, the one at 49 as −49.
    Add(*emitter, Vector3f(0, 0, 50), 2.0f, 0.5f);
    Add(*emitter, Vector3f(0, 0, 50), 2.0f, 0.0f);
    renderer->Render(0, m_Channels);
    // The second quad's corners lie at distance h = 1 along R = x and U = z (view z flipped).
    ExpectCorner(4, 1, 0, -50);
    ExpectCorner(5, 0, 0, -51);
    ExpectCorner(6, -1, 0, -50);
    ExpectCorner(7, 0, 0, -49);
}

TEST_F(LegacyRendererTest, StretchedQuadsRunAlongTheMotionOrBehindIt) {
    for (const int32_t mode : {ParticleRenderer::kStretched, ParticleRenderer::kStretchedTrail}) {
        auto [emitter, renderer] = MakeLegacy(mode);
        renderer->SetLengthScale(1.0f);
        Add(*emitter, Vector3f(0, 0, 50), 2.0f).velocity = Vector3f(3, 0, 0);
        Log().chunks.clear();
        renderer->Render(0, m_Channels);
        // A length scale of 1 times the size of 2 gives a length of 2, whatever the speed. Both
        // modes start at the particle; the trail runs against the motion, hence the minus sign.
        const float end = mode == ParticleRenderer::kStretched ? 2.0f : -2.0f;
        EXPECT_NEAR(Corner(0).position.x, 0.0f, 1e-4f);
        EXPECT_NEAR(Corner(1).position.x, end, 1e-4f);
        // The width across the motion stays the particle's size. Only the distance is checked, so
        // it does not matter which side corner 0 is on.
        EXPECT_NEAR(std::fabs(Corner(0).position.y - Corner(3).position.y), 2.0f, 1e-4f);
    }
}

// The camera's velocity is turned into a local-space emitter's axes: an emitter turned half round
// y sees the camera's (1, 0, 0) as (-1, 0, 0).
TEST_F(LegacyRendererTest, StretchingTakesOffTheCamerasShareOfItsVelocityInTheParticlesSpace) {
    MoveCameraBetweenRenders(Vector3f(0.02f, 0, 0));
    for (const bool world : {true, false}) {
        auto [emitter, renderer] = MakeLegacy(ParticleRenderer::kStretched);
        renderer->SetVelocityScale(1.0f);
        renderer->SetLengthScale(0.0f);
        renderer->SetCameraVelocityScale(1.0f);
        emitter->GetInfo().useWorldSpace = world;
        // Turned in both passes: for a world-space emitter the rotation must make no difference.
        emitter->GetGameObject()->GetTransformComponent()->SetRotation(Quaternionf(0, 1, 0, 0));
        Add(*emitter, Vector3f(0, 0, 50), 2.0f).velocity = Vector3f(3, 0, 0);
        Log().chunks.clear();
        renderer->Render(0, m_Channels);
        // World: (3 - 1) along view x. Local: (3 + 1) along the emitter's x, view -x.
        const float end = world ? 2.0f : -4.0f;
        EXPECT_NEAR(Corner(1).position.x - Corner(0).position.x, end, 1e-4f) << world;
    }
}

TEST_F(LegacyRendererTest, BoundsWidenTheParticleBoxByHalfTheLargestDiagonal) {
    auto [emitter, renderer] = MakeLegacy();
    ParticleEmitterInfo& info = emitter->GetInfo();
    info.boundsMin = Vector3f(-1, 0, 0);
    info.boundsMax = Vector3f(1, 0, 0);
    // A square of size 2 has a diagonal of 2 × √2, so however it is rotated it reaches at most √2
    // ≈ 1.414 from its centre. The box's half widths of 1 and 0 grow to 2.414 in x and 1.414 in y.
    info.maxAnimatedSize = 2.0f;
    renderer->UpdateLocalAABB();
    const AABB& box = renderer->GetParticleWorldAABB();
    EXPECT_FLOAT_EQ(box.m_Center.x, 0.0f);
    EXPECT_FLOAT_EQ(box.m_Extent.x, 2.4142135f);
    EXPECT_FLOAT_EQ(box.m_Extent.y, 1.4142135f);
}

TEST_F(LegacyRendererTest, TheRendererShowsOnlyWhileItsEmitterHasParticles) {
    auto [emitter, renderer] = MakeLegacy();
    EXPECT_FALSE(renderer->GetVisible());
    Add(*emitter, Vector3f(0, 0, 5), 1.0f);
    // Adding or clearing particles is followed by this call before visibility is checked, as it is
    // what brings the renderer's state in line with the emitter.
    renderer->UpdateSceneMembership();
    EXPECT_TRUE(renderer->GetVisible());
    emitter->ClearParticles();
    renderer->UpdateSceneMembership();
    EXPECT_FALSE(renderer->GetVisible());
}

} // namespace

} // namespace Orvex
