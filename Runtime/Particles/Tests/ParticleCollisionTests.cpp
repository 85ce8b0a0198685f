/*
 * Drives CollisionModule at two levels and checks where particles end up, what they lose and who
 * hears of it. The first group fills a ParticleBuffer by hand and calls the module's Update with a
 * list of planes or with a scripted ray service that counts its calls. The second builds game
 * objects and steps frames, so that plane transforms, quality levels and collision messages pass
 * through the running system. The ray service and the message handler are set through free
 * functions and outlast a test, so whoever installs one takes it out before the object behind it
 * is gone.
 */
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Particles/Modules/CollisionModule.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleSystemRuntimeState.h"
#include "Runtime/Particles/ParticleSystemSettings.h"
#include "Runtime/Particles/Tests/ParticleTestClasses.h"
#include "Runtime/Particles/Tests/ParticleTestScene.h"

#include <gtest/gtest.h>

#include "Runtime/Core/Utilities/IRaycast.h"
#include "Runtime/Core/Utilities/ModuleInterfaces.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>
#include <vector>

namespace Orvex {
namespace {

// Compares by component with an absolute tolerance of 1e-5, since reflected values pick up
// rounding. A failure does not stop the test, and what tells the failures apart.
void ExpectNear(const Vector3f& actual, const Vector3f& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

// Particles and planes handed to the module directly; kills remove the way the system does.
class ParticleCollisionTest : public ::testing::Test {
protected:
    void SetUp() override { m_Module.SetEnabled(true); }

    // A particle at position whose velocity and animated velocity add to velocity + animated.
    size_t Add(const Vector3f& position, const Vector3f& velocity, const Vector3f& animated = Vector3f(0, 0, 0)) {
        // The new particle goes to the end, so its index is the old count. The lifetimes matter as
        // well: energy loss is a share of the start lifetime of 2 s and is taken from the 1 s
        // left.
        const size_t i = m_Particles.GetCount();
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and would
        // not compile in a function that returns size_t.
        EXPECT_TRUE(m_Particles.SetCount(i + 1));
        m_Particles.position[i] = position;
        m_Particles.velocity[i] = velocity;
        m_Particles.animatedVelocity[i] = animated;
        m_Particles.startLifetime[i] = 2.0f;
        m_Particles.lifetime[i] = 1.0f;
        return i;
    }
    // Runs one 0.02 s step over the particles from index 0 on. The state borrows m_Planes for the
    // length of the call: the pointer is taken anew because a test may have reassigned the vector,
    // and cleared afterwards so that none is left dangling.
    void Update() {
        m_State.collisionPlanes = m_Planes.data();
        m_State.collisionPlaneCount = static_cast<int32_t>(m_Planes.size());
        // Captures nothing and reaches the buffer through owner, the last argument given to
        // Update.
        auto kill = [](void* owner, size_t index) {
            ParticleBuffer& p = *static_cast<ParticleBuffer*>(owner);
            // The last particle overwrites the dead one and the count drops by one, so order is
            // not kept and the slot may now hold a particle the pass has not seen. If index is
            // last, the copy is onto itself. The buffer must not be empty, or last would wrap
            // around.
            const size_t last = p.GetCount() - 1;
            p.CopyParticle(index, last);
            p.SetCount(last);
        };
        m_Module.Update(m_Settings, m_State, m_Particles, 0, 0.02f, kill, &m_Particles);
        m_State.collisionPlanes = nullptr;
        m_State.collisionPlaneCount = 0;
    }

    CollisionModule m_Module;
    ParticleSystemSettings m_Settings;
    ParticleSystemRuntimeState m_State;
    ParticleBuffer m_Particles;
    // An upward normal with distance 0 is the floor y = 0; tests replace the list before Update
    // when they need other planes.
    std::vector<CollisionPlane> m_Planes{{Vector3f(0, 1, 0), 0.0f}};
};

// A particle 0.1 under the floor y = 0 moving at (1, -2, 0): its contact with the floor lifted by
// the radius 0.01 is (-0.055, 0.01, 0); it leaves from there mirrored, damped and bounced.
TEST_F(ParticleCollisionTest, AParticleBelowThePlaneLeavesItMirroredDampedAndBounced) {
    struct Case {
        float dampen, bounce;
        Vector3f position, velocity;
    };
    // The contact lies 0.11 above the particle, which falls at 2, so it was passed 0.055 s ago and
    // the new velocity runs for that time. In the last case (1, -2) mirrors to (1, 2), bounce
    // halves the normal part to 1 and dampen halves both to (0.5, 0.5), so the particle ends at
    // (-0.055 + 0.0275, 0.01 + 0.0275).
    const Case cases[] = {
        {0.0f, 1.0f, {0, 0.12f, 0}, {1, 2, 0}},                   // a perfect mirror
        {0.0f, 0.0f, {0, 0.01f, 0}, {1, 0, 0}},                   // slides along the plane
        {1.0f, 1.0f, {-0.055f, 0.01f, 0}, {0, 0, 0}},             // stops at the contact
        {0.5f, 0.5f, {-0.0275f, 0.0375f, 0}, {0.5f, 0.5f, 0}},
    };
    for (const Case& c : cases) {
        m_Particles.SetCount(0);
        m_Module.m_Dampen = c.dampen;
        m_Module.m_Bounce = c.bounce;
        // The fall is split between velocity and animated velocity, so the collision has to act on
        // their sum (1, -2, 0).
        Add(Vector3f(0, -0.1f, 0), Vector3f(1, -1, 0), Vector3f(0, -1, 0));
        Update();
        ASSERT_EQ(m_Particles.GetCount(), 1u) << "a speed limit of 0 kills nothing";
        ExpectNear(m_Particles.position[0], c.position, "position");
        ExpectNear(m_Particles.velocity[0] + m_Particles.animatedVelocity[0], c.velocity, "total velocity");
        // The change goes wholly into velocity: in the mirror case it becomes (1, 3, 0), which
        // with the kept (0, -1, 0) adds up to (1, 2, 0).
        ExpectNear(m_Particles.animatedVelocity[0], Vector3f(0, -1, 0), "animated velocity kept");
        EXPECT_EQ(m_Particles.lifetime[0], 1.0f);
    }
}

TEST_F(ParticleCollisionTest, AParticleTouchingTwoPlanesMeetsOnlyTheFirst) {
    const CollisionPlane floor{Vector3f(0, 1, 0), 0.0f}, wall{Vector3f(1, 0, 0), 0.0f};
    struct Case {
        CollisionPlane first, second;
        Vector3f velocity;
    };
    // The particle is 0.1 behind both planes and moves into both, so the order of the list decides
    // and one component flips. If the second plane acted too, both cases would end at (1, 2, 0).
    for (const Case& c : {Case{floor, wall, {-1, 2, 0}}, Case{wall, floor, {1, -2, 0}}}) {
        m_Planes = {c.first, c.second};
        m_Particles.SetCount(0);
        Add(Vector3f(-0.1f, -0.1f, 0), Vector3f(-1, -2, 0));
        Update();
        ExpectNear(m_Particles.velocity[0], c.velocity, "velocity");
    }
}

TEST_F(ParticleCollisionTest, NothingCollidesWithoutPlanesInWorldModeClearOfThePlaneOrMovingAlongIt) {
    struct Case {
        const char* what;
        int32_t type;
        bool planes;
        Vector3f position, velocity;
    };
    // Each case takes away one condition of a collision. The radius is 0.01, so a centre at 0.011
    // is just clear. In the last case the velocity has no part along the normal, so going back
    // along it reaches no contact, although the particle is under the floor.
    const Case cases[] = {
        {"no plane", 0, false, {0, -0.1f, 0}, {0, -1, 0}},
        {"world mode", 1, true, {0, -0.1f, 0}, {0, -1, 0}},
        {"above the radius", 0, true, {0, 0.011f, 0}, {0, -1, 0}},
        {"moving along the plane", 0, true, {0, -0.1f, 0}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        m_Module.m_Type = c.type;
        // A count of 0 leaves the vector empty for the case without a plane; the later cases get
        // their floor back here.
        m_Planes.assign(c.planes ? 1 : 0, CollisionPlane{Vector3f(0, 1, 0), 0.0f});
        m_Particles.SetCount(0);
        Add(c.position, c.velocity);
        Update();
        ExpectNear(m_Particles.position[0], c.position, c.what);
        ExpectNear(m_Particles.velocity[0], c.velocity, c.what);
    }
}

TEST_F(ParticleCollisionTest, DyingParticlesGiveTheirSlotToTheLastWhichCollidesInTheSamePass) {
    // Speeds after the bounce are 1 and 2, on either side of the limit 1.5. The kill moves the
    // third particle into slot 0, so the pass has to look at that slot again; going straight on to
    // slot 1 would leave the particle falling at (0, -2, 0).
    m_Module.m_MinKillSpeed = 1.5f;
    Add(Vector3f(0, -0.1f, 0), Vector3f(0, -1, 0));    // too slow after its bounce: dies
    Add(Vector3f(5, 3, 0), Vector3f(0, -1, 0));        // clear of the floor
    Add(Vector3f(7, -0.1f, 0), Vector3f(0, -2, 0));    // fast enough: bounces into slot 0
    Update();
    ASSERT_EQ(m_Particles.GetCount(), 2u);
    ExpectNear(m_Particles.velocity[0], Vector3f(0, 2, 0), "the last particle, bounced");
    EXPECT_EQ(m_Particles.position[0].x, 7.0f);
    ExpectNear(m_Particles.position[1], Vector3f(5, 3, 0), "untouched");

    // Each collision takes its share of the start lifetime; losing what is left kills.
    m_Module.m_MinKillSpeed = 0.0f;
    // A quarter of the start lifetime of 2 s is 0.5 s, which leaves 0.5 of the 1 s the particle
    // had.
    m_Module.m_EnergyLossOnCollision = 0.25f;
    m_Particles.SetCount(0);
    Add(Vector3f(0, -0.1f, 0), Vector3f(0, -1, 0));
    Update();
    ASSERT_EQ(m_Particles.GetCount(), 1u);
    EXPECT_FLOAT_EQ(m_Particles.lifetime[0], 0.5f);
    // A collision now costs the full 2 s while 0.5 s are left. The last bounce moved the particle,
    // so it is put back under the floor, falling, to collide again.
    m_Module.m_EnergyLossOnCollision = 1.0f;
    m_Particles.position[0] = Vector3f(0, -0.1f, 0);
    m_Particles.velocity[0] = Vector3f(0, -1, 0);
    Update();
    EXPECT_EQ(m_Particles.GetCount(), 0u);
}

// Segments against planes n · x = distance met from their front; a forced hit answers every segment.
class SegmentRaycast final : public IRaycast {
public:
    // The distance is the dot product of the normal with a point on the plane: normal (0, 0, -1)
    // and distance -0.5 make the wall z = 0.5. CollisionPlane uses the opposite sign.
    struct Plane {
        Vector3f normal;
        float distance;
        int32_t colliderID, bodyID;
        // Only hits whose x lies in [minX, maxX) count.
        float minX = -1e30f, maxX = 1e30f;
    };
    // Hits are packed: an entry names its segment by the index j, and a segment that meets nothing
    // leaves no entry. The result is the number of entries, and hits needs room for one per
    // segment.
    size_t RaycastSegments(std::span<const Segment> segments, std::span<SegmentHit> hits, uint32_t,
                           bool staticOnly) override {
        calls.fetch_add(1);
        rays.fetch_add(static_cast<int>(segments.size()));
        lastStaticOnly = staticOnly;
        size_t n = 0;
        for (size_t j = 0; j < segments.size(); ++j) {
            const Vector3f d = segments[j].end - segments[j].start;
            if (forced) {
                hits[n++] = {static_cast<int32_t>(j), *forced};
                continue;
            }
            // Along a segment t runs from 0 at the start to 1 at the end, so 2 stands for nothing
            // met yet.
            float nearest = 2.0f;
            for (const Plane& plane : planes) {
                const float facing = Dot(d, plane.normal);
                // A segment running along the plane or out through its front has facing >= 0 and
                // gets t = -1, which the range check rejects; this also keeps a zero out of the
                // division. From y = 0.06 to y = -0.04 against the floor, t is -0.06 / -0.1 = 0.6.
                const float t = facing < 0.0f ? (plane.distance - Dot(segments[j].start, plane.normal)) / facing : -1.0f;
                const float x = segments[j].start.x + d.x * t;
                // The strict comparison with nearest keeps the first of two planes met at the same
                // t. The half-open x range gives a point exactly on the split of a wall to one
                // half alone.
                if (t >= 0.0f && t <= 1.0f && t < nearest && x >= plane.minX && x < plane.maxX) {
                    nearest = t;
                    // A nearer plane overwrites this entry, as n moves on after all planes have
                    // been tried.
                    hits[n] = {static_cast<int32_t>(j), {segments[j].start + d * t, plane.normal, plane.colliderID, plane.bodyID}};
                }
            }
            n += nearest <= 1.0f ? 1 : 0;
        }
        return n;
    }
    // Single rays report a miss and are not counted.
    bool Raycast(const Ray&, float, uint32_t, Hit&) override { return false; }

    // Unless a test replaces it, the world is the floor y = 0 with collider 11 and body 12.
    std::vector<Plane> planes{{Vector3f(0, 1, 0), 0.0f, 11, 12}};
    std::optional<Hit> forced;
    // Atomic, so the counts add up even if segments are cast from several threads.
    std::atomic<int> calls{0}, rays{0};
    bool lastStaticOnly = false;
};

// Runs the module in world mode, where m_Raycast answers in place of the list of planes.
class WorldCollisionTest : public ParticleCollisionTest {
protected:
    void SetUp() override {
        ParticleCollisionTest::SetUp();
        m_Module.m_Type = 1;
        m_Planes.clear();
        SetIRaycast(&m_Raycast);
    }
    // The service is a member of the fixture, so it is taken out before the fixture is destroyed.
    void TearDown() override { SetIRaycast(nullptr); }
    // n particles 0.04 under the floor, falling at 5 (0.1 a 0.02 s step), from x = from on.
    void AddFalling(size_t n, float spacing = 0.1f, float from = 0.1f) {
        const size_t base = m_Particles.GetCount();
        // A fatal failure returns from this helper but does not end the test that called it.
        ASSERT_TRUE(m_Particles.SetCount(base + n));
        for (size_t i = 0; i < n; ++i) {
            const size_t k = base + i;
            // One step earlier the particle was at y = 0.06, so its last path crosses the floor
            // after 0.6 of its length.
            m_Particles.position[k] = Vector3f(from + spacing * static_cast<float>(i), -0.04f, 0);
            m_Particles.velocity[k] = Vector3f(0, -5, 0);
            m_Particles.animatedVelocity[k] = Vector3f(0, 0, 0);
            m_Particles.startLifetime[k] = 2.0f;
            m_Particles.lifetime[k] = 1.0f;
        }
    }
    // The particles are added falling, so an upward velocity marks one that has bounced.
    size_t Bounced() const {
        size_t count = 0;
        for (size_t i = 0; i < m_Particles.GetCount(); ++i)
            count += m_Particles.velocity[i].y > 0.0f ? 1 : 0;
        return count;
    }

    SegmentRaycast m_Raycast;
};

// Every particle's path since the last step is cast in one call; one crossing the floor leaves it
// from where it crossed, lifted by 0.00001, in world and in local simulation alike.
TEST_F(WorldCollisionTest, AtQualityZeroEveryPathIsCastInOneCallAndCrossingsBounce) {
    // In local simulation the particles are stored 10 lower while the rays meet the floor in world
    // space. Both runs must agree once the offset is added back.
    for (bool local : {false, true}) {
        m_Settings.moveWithTransform = local;
        const Vector3f offset = local ? Vector3f(0, 10, 0) : Vector3f(0, 0, 0);
        m_State.localToWorld.SetIdentity();
        m_State.worldToLocal.SetIdentity();
        if (local) {
            m_State.localToWorld.SetTranslate(offset);
            m_State.worldToLocal.SetTranslate(-offset);
        }
        m_Particles.SetCount(0);
        m_Raycast.calls = 0;
        Add(Vector3f(0, -0.04f, 0) - offset, Vector3f(0, -5, 0));
        Add(Vector3f(3, 1, 0) - offset, Vector3f(0, -5, 0)); // still above the floor
        m_State.rayBudget = 2;
        Update();
        EXPECT_EQ(m_Raycast.calls.load(), 1);
        EXPECT_FALSE(m_Raycast.lastStaticOnly) << "without the cache moving colliders count";
        // The contact sits at 0.00001 and the particle is 0.04001 below it. Mirrored, it ends at
        // 0.00001 + 0.04001 = 0.04002.
        EXPECT_NEAR(m_Particles.position[0].y + offset.y, 0.04f + 0.00002f, 1e-5f) << local;
        ExpectNear(m_Particles.velocity[0], Vector3f(0, 5, 0), "mirrored");
        ExpectNear(m_Particles.position[1], Vector3f(3, 1, 0) - offset, "above the floor");
        EXPECT_EQ(m_State.rayBudget, 0);
    }
    SetIRaycast(nullptr);
    m_Particles.SetCount(0);
    AddFalling(1);
    Update();
    EXPECT_EQ(Bounced(), 0u) << "nothing collides without a ray service";
}

// With the cache, only the budget's window of particles casts; the others collide with the planes
// the rays left in their cells, and the next update casts the next window.
TEST_F(WorldCollisionTest, ABudgetCastsAWindowAndTheCacheAnswersTheRest) {
    m_Module.m_Quality = 1;
    AddFalling(4);
    // The window starts at particle 0 and holds two, so the next one starts at 2. The other two
    // bounce off the plane that the two rays left in the shared cell.
    m_State.rayBudget = 2;
    Update();
    EXPECT_EQ(m_Raycast.rays.load(), 2);
    // A cached plane is used again without a new ray and would not follow a collider that moves,
    // so these rays ask for static ones.
    EXPECT_TRUE(m_Raycast.lastStaticOnly);
    EXPECT_EQ(Bounced(), 4u);
    EXPECT_EQ(m_State.rayStartIndex, 2);
    EXPECT_EQ(m_State.rayBudget, 0);
    EXPECT_EQ(m_Module.GetCachedPlaneCount(), 1u) << "all four fall through one cell";

    m_Particles.SetCount(0);
    AddFalling(4, 2.0f, 10.1f); // each in a cell of its own, none cached yet
    // The stored start is 2, so particles 2 and 3 cast, while 0 and 1 find nothing in their cells
    // and go on falling. The start then rests at 4, the end of the buffer.
    m_State.rayBudget = 2;
    Update();
    EXPECT_EQ(m_State.rayStartIndex, 4);
    EXPECT_EQ(Bounced(), 2u) << "only the window from the stored start";
    EXPECT_LT(m_Particles.velocity[0].y, 0.0f);
    EXPECT_GT(m_Particles.velocity[2].y, 0.0f);
}

TEST_F(WorldCollisionTest, AVoxelSizeThatCannotKeyACellRunsWithoutTheCache) {
    m_Module.m_Quality = 1;
    // With no cache to answer for the rest, all four particles cast although the budget is two,
    // and moving colliders count again.
    for (float voxel : {0.0f, -1.0f, std::nanf("")}) {
        m_Module.m_VoxelSize = voxel;
        m_Particles.SetCount(0);
        m_Raycast.rays = 0;
        AddFalling(4, 2.0f);
        m_State.rayBudget = 2;
        Update();
        EXPECT_EQ(m_Raycast.rays.load(), 4) << voxel;
        EXPECT_FALSE(m_Raycast.lastStaticOnly);
        EXPECT_EQ(Bounced(), 4u) << voxel;
        // NaN differs even from itself, so it needs its own check. Running without the cache must
        // not write a replacement into the setting.
        EXPECT_TRUE(std::isnan(m_Module.m_VoxelSize) || m_Module.m_VoxelSize == voxel) << "the stored size is kept";
    }
}

TEST_F(WorldCollisionTest, AnExactHitAlongTheSurfaceIsNoCollision) {
    // The normal is square to the fall: (1, 0, 0) · (0, -5, 0) = 0, so there is no speed into the
    // surface to reflect.
    m_Raycast.forced = IRaycast::Hit{Vector3f(1, 0, 0), Vector3f(1, 0, 0), 11, 12};
    Add(Vector3f(0, -0.04f, 0), Vector3f(0, -5, 0));
    Update();
    ExpectNear(m_Particles.position[0], Vector3f(0, -0.04f, 0), "unmoved");
    ExpectNear(m_Particles.velocity[0], Vector3f(0, -5, 0), "unchanged");
}

TEST_F(WorldCollisionTest, ThePlaneCacheEmptiesPastItsLimit) {
    m_Module.m_Quality = 1;
    // There are 100 more particles than the cache may hold planes, and the budget covers them all,
    // so the limit is put to the test within one update.
    constexpr size_t kCells = CollisionModule::kMaxCachedPlanes + 100;
    AddFalling(kCells, 1.0f);
    m_State.rayBudget = static_cast<int32_t>(kCells);
    Update();
    EXPECT_EQ(m_Raycast.rays.load(), static_cast<int>(kCells));
    EXPECT_LE(m_Module.GetCachedPlaneCount(), CollisionModule::kMaxCachedPlanes);
}

TEST_F(ParticleCollisionTest, LoadedSettingsAreClampedToTheirRanges) {
    m_Module.m_Dampen = 1.5f;
    m_Module.m_Bounce = -1.0f;
    m_Module.m_EnergyLossOnCollision = -0.5f;
    m_Module.m_ParticleRadius = 0.0f;
    m_Module.m_MinKillSpeed = -3.0f;
    m_Module.m_VoxelSize = -1.0f;
    // Dampen is held to 0..1, bounce to 0..2, energy loss to at least 0 and the radius to at least
    // 0.01. Kill speed and voxel size pass through unchanged, so the code that uses them has to
    // cope with negative values.
    m_Module.CheckConsistency();
    EXPECT_EQ(m_Module.m_Dampen, 1.0f);
    EXPECT_EQ(m_Module.m_Bounce, 0.0f);
    EXPECT_EQ(m_Module.m_EnergyLossOnCollision, 0.0f);
    EXPECT_EQ(m_Module.m_ParticleRadius, 0.01f);
    EXPECT_EQ(m_Module.m_MinKillSpeed, -3.0f);
    EXPECT_EQ(m_Module.m_VoxelSize, -1.0f);
    m_Module.m_Bounce = 3.0f;
    m_Module.CheckConsistency();
    EXPECT_EQ(m_Module.m_Bounce, 2.0f);
}

using ParticleCollisionSceneTest = ParticleTest;

// The plane through a transform's position along its up axis, in the system's simulation space;
// references that do not resolve are skipped.
TEST_F(ParticleCollisionSceneTest, PlanesComeFromTheirTransformsInTheSimulationSpace) {
    GameObject& planeObject = MakeObject(Vector3f(0, 1, 0));
    GameObject& systemObject = MakeObject(Vector3f(0, 5, 0));
    Transform& systemTransform = *systemObject.GetTransformComponent();
    systemTransform.SetRotation(Quaternionf(1, 0, 0, 0)); // upside down
    CollisionModule module;
    // Slot 3 names an id that no object is expected to have. The one plane that resolves sits in
    // slot 1 and must still come first in the state's list.
    module.m_Planes[1] = PPtr<Transform>(planeObject.GetTransformComponent()->GetInstanceID());
    module.m_Planes[3] = PPtr<Transform>(987654);

    struct Case {
        bool local;
        Vector3f normal;
        float distance;
    };
    // A CollisionPlane satisfies n · x + distance = 0, so in the world the point (0, 1, 0) with
    // normal (0, 1, 0) gives -1. Seen from the system at (0, 5, 0), turned 180 degrees about x,
    // the point is (0, 4, 0) and the normal (0, -1, 0), which gives 4.
    for (const Case& c : {Case{true, {0, -1, 0}, 4.0f}, Case{false, {0, 1, 0}, -1.0f}}) {
        ParticleSystemSettings settings;
        settings.moveWithTransform = c.local;
        ParticleSystemRuntimeState state;
        state.worldToLocal = systemTransform.GetWorldToLocalMatrixNoScale();
        module.PreparePlanes(settings, state);
        ASSERT_EQ(state.collisionPlaneCount, 1);
        ExpectNear(state.collisionPlanes[0].normal, c.normal, "normal");
        EXPECT_NEAR(state.collisionPlanes[0].distance, c.distance, 1e-5f);
        // PreparePlanes and FreePlanes go in pairs: the state's plane pointer is meant for use
        // between them and is null afterwards.
        CollisionModule::FreePlanes(state);
        EXPECT_EQ(state.collisionPlanes, nullptr);
    }
}

// Particles sent along +z at a plane facing back at them bounce off it and never pass it.
TEST_F(ParticleCollisionSceneTest, ASystemsParticlesBounceOffAPlaneInTheScene) {
    GameObject& wall = MakeObject(Vector3f(0, 0, 1));
    wall.GetTransformComponent()->SetRotation(Quaternionf(-0.70710678f, 0, 0, 0.70710678f)); // up is -z
    const int32_t wallID = wall.GetTransformComponent()->GetInstanceID();
    ParticleSystem& system = MakeSystem([wallID](ParticleSystem& s) {
        // Lives of 5 s outlast the 0.4 s simulated, so no particle dies of age. At speed 10 the
        // oldest would get about 4 units away, far past z = 1, if the wall did not turn them back.
        s.GetInitialModule().m_StartLifetime.SetScalar(5.0f);
        s.GetInitialModule().m_StartSpeed.SetScalar(10.0f);
        s.GetEmissionModule().m_Rate.SetScalar(50.0f);
        s.GetShapeModule().SetEnabled(false);
        CollisionModule& collision = s.GetCollisionModule();
        collision.SetEnabled(true);
        collision.m_Planes[0] = PPtr<Transform>(wallID);
    });
    Frames(20, 0.02f);
    const ParticleBuffer& p = system.GetParticles();
    ASSERT_GT(p.GetCount(), 5u);
    size_t returning = 0;
    for (size_t i = 0; i < p.GetCount(); ++i) {
        // The contact is lifted off the wall by the radius, so centres turn back at z = 0.99; 1e-4
        // allows for rounding.
        EXPECT_LE(p.position[i].z, 1.0f - 0.01f + 1e-4f) << i;
        returning += p.velocity[i].z < 0.0f ? 1 : 0;
    }
    EXPECT_GT(returning, 0u);
    EXPECT_EQ(system.GetState().collisionPlanes, nullptr) << "the planes live only through the update";
}

// A quality-2 system casts in one frame of five; a quality-0 one casts every frame that starts
// with particles (the first starts empty).
TEST_F(ParticleCollisionSceneTest, QualityTwoCastsInOneFrameOfFive) {
    struct Case {
        int32_t quality;
        int calls;
    };
    // Over ten frames that makes 10 / 5 = 2 calls and 10 - 1 = 9.
    for (const Case& c : {Case{2, 2}, Case{0, 9}}) {
        SegmentRaycast raycast;
        SetIRaycast(&raycast);
        ParticleSystem& system = MakeSystem([&c](ParticleSystem& s) {
            s.GetEmissionModule().m_Rate.SetScalar(500.0f);
            CollisionModule& collision = s.GetCollisionModule();
            collision.SetEnabled(true);
            collision.m_Type = 1;
            collision.m_Quality = c.quality;
        });
        Frames(10, 0.02f);
        EXPECT_EQ(raycast.calls.load(), c.calls) << c.quality;
        // Nothing here destroys the system, so its module is switched off to keep its casts out of
        // the next case's count. The service goes as well, because raycast dies with this
        // iteration.
        system.GetCollisionModule().SetEnabled(false);
        SetIRaycast(nullptr);
    }
}

// Systems spraying particles at a wall z = 0.5 facing them, which the ray service splits at x = 0
// into a left and a right collider with targets of the test's choice.
class CollisionMessageTest : public ParticleTest {
protected:
    void SetUp() override {
        ParticleTest::SetUp();
        SetIRaycast(&m_Raycast);
        // The log and the handler are shared between tests and may still hold what an earlier one
        // left.
        GetParticleCollisionLog().clear();
        SetParticleCollisionHandler(nullptr);
    }
    void TearDown() override {
        // Handler and service go first, so that the base class's TearDown cannot reach this
        // fixture's ray service or the locals of a finished test through them.
        SetParticleCollisionHandler(nullptr);
        SetIRaycast(nullptr);
        ParticleTest::TearDown();
    }
    // Hits name a target by the id of its transform, while messages carry the ids of game objects,
    // so expected pairs are built from the objects' own ids.
    int32_t TargetOf(GameObject& gameObject) { return gameObject.GetTransformComponent()->GetInstanceID(); }
    void SetWall(int32_t leftCollider, int32_t leftTarget, int32_t rightCollider, int32_t rightTarget) {
        // Both halves face -z in the plane z = 0.5. The target travels in the hit's last field,
        // bodyID.
        m_Raycast.planes = {{Vector3f(0, 0, -1), -0.5f, leftCollider, leftTarget, -1e30f, 0.0f},
                            {Vector3f(0, 0, -1), -0.5f, rightCollider, rightTarget, 0.0f, 1e30f}};
    }
    ParticleSystem& MakeSpray(bool messages = true) {
        return MakeSystem([messages](ParticleSystem& s) {
            s.GetInitialModule().m_StartLifetime.SetScalar(10.0f);
            // Speed 50 is 1 unit per 0.02 s step, enough to cross z = 0.5 within one step, and the
            // rate gives about 200 new particles a frame.
            s.GetInitialModule().m_StartSpeed.SetScalar(50.0f);
            s.GetEmissionModule().m_Rate.SetScalar(10000.0f);
            CollisionModule& collision = s.GetCollisionModule();
            collision.SetEnabled(true);
            collision.m_Type = 1;
            collision.m_CollisionMessages = messages;
        });
    }
    // The spray heads for +z, so a negative z velocity marks a particle that the wall has sent
    // back.
    static size_t Returning(ParticleSystem& system) {
        size_t count = 0;
        const ParticleBuffer& p = system.GetParticles();
        for (size_t i = 0; i < p.GetCount(); ++i)
            count += p.velocity[i].z < 0.0f ? 1 : 0;
        return count;
    }
    using Log = std::vector<std::pair<int32_t, int32_t>>;
    // Reduces the log to pairs of receiver and other in logged order, so a comparison checks the
    // order as well as the content.
    static Log Heard() {
        Log log;
        for (const ParticleCollisionMessage& m : GetParticleCollisionLog())
            log.emplace_back(m.receiver, m.other);
        return log;
    }

    SegmentRaycast m_Raycast;
};

TEST_F(CollisionMessageTest, ManyHitsOnOneTargetGiveOnePairFromTheSystemFirst) {
    GameObject& wall = MakeObject(Vector3f(0, 0, 0.5f));
    SetWall(TargetOf(wall), TargetOf(wall), TargetOf(wall), TargetOf(wall));
    ParticleSystem& system = MakeSpray();
    const int32_t sprayer = system.GetGameObject()->GetInstanceID();
    Frame(0.02f);
    EXPECT_TRUE(GetParticleCollisionLog().empty()) << "nothing hit in the first frame";
    Frame(0.02f);
    // At least 50 particles have bounced, yet the log holds two entries: hits on one target are
    // merged into one pair.
    ASSERT_GE(Returning(system), 50u);
    EXPECT_EQ(Heard(), (Log{{sprayer, wall.GetInstanceID()}, {wall.GetInstanceID(), sprayer}}));

    // Without messages the hits still bounce but nobody hears of them.
    system.GetCollisionModule().m_CollisionMessages = false;
    // The log keeps its entries from frame to frame, so the earlier pair has to be cleared by
    // hand.
    GetParticleCollisionLog().clear();
    Frames(2, 0.02f);
    EXPECT_TRUE(GetParticleCollisionLog().empty());
}

TEST_F(CollisionMessageTest, TargetsArePairedOnceEachInTheirOrderAndVanishedOnesAreSkipped) {
    GameObject& body = MakeObject(Vector3f(0, 0, 0));
    GameObject& left = MakeObject(Vector3f(-1, 0, 0.5f));
    GameObject& right = MakeObject(Vector3f(1, 0, 0.5f));
    ParticleSystem& spray = MakeSpray();
    const int32_t sprayer = spray.GetGameObject()->GetInstanceID();
    // Which object has the lower id is not assumed but worked out, and both ids are then resolved
    // back to the game objects that the messages name.
    const int32_t low = std::min(TargetOf(left), TargetOf(right)), high = std::max(TargetOf(left), TargetOf(right));
    const int32_t lowObject = PPtr<Component>::Resolve(low)->GetGameObject()->GetInstanceID();
    const int32_t highObject = PPtr<Component>::Resolve(high)->GetGameObject()->GetInstanceID();
    struct Case {
        const char* what;
        int32_t leftTarget, rightTarget;
        Log heard;
    };
    // The second case puts the higher id on the left half, listed first in the ray service, so the
    // expected order has to come from the ids and not from the planes.
    const Case cases[] = {
        {"two colliders of one body", TargetOf(body), TargetOf(body),
         {{sprayer, body.GetInstanceID()}, {body.GetInstanceID(), sprayer}}},
        {"two targets, lower id first", high, low,
         {{sprayer, lowObject}, {lowObject, sprayer}, {sprayer, highObject}, {highObject, sprayer}}},
        {"a vanished target", 987654, TargetOf(body), {{sprayer, body.GetInstanceID()}, {body.GetInstanceID(), sprayer}}},
    };
    for (const Case& c : cases) {
        SetWall(TargetOf(left), c.leftTarget, TargetOf(right), c.rightTarget);
        // After Clear, one frame emits and the next collides. Emptying the log between them leaves
        // just the messages of the second frame.
        spray.Clear(false);
        Frame(0.02f);
        GetParticleCollisionLog().clear();
        Frame(0.02f);
        EXPECT_EQ(Heard(), c.heard) << c.what;
    }
}

TEST_F(CollisionMessageTest, AHandlerThatDestroysTheSystemsLeavesTheFrameSound) {
    GameObject& wall = MakeObject(Vector3f(0, 0, 0.5f));
    SetWall(TargetOf(wall), TargetOf(wall), TargetOf(wall), TargetOf(wall));
    ParticleSystem* first = &MakeSpray();
    ParticleSystem* second = &MakeSpray();
    Frame(0.02f);
    // The first message destroys both systems while three more are to come, so delivery must not
    // depend on the systems still being there. The later calls find first null and return.
    SetParticleCollisionHandler([&](const ParticleCollisionMessage&) {
        if (first == nullptr)
            return;
        DestroyObjectHighLevel(first, true);
        DestroyObjectHighLevel(second, true);
        first = second = nullptr;
    });
    Frame(0.02f);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(GetParticleCollisionLog().size(), 4u) << "both pairs: their game objects live on";
    // With both systems gone, another frame adds nothing to the four messages.
    Frame(0.02f);
    EXPECT_EQ(GetParticleCollisionLog().size(), 4u);
}

} // namespace
} // namespace Orvex
