// Particle systems colliding with the physics scene's colliders through its ray service, their jobs
// on workers: the engine's classes registered as start-up does, so physics and particles share them.
#include "Runtime/Core/Jobs/JobScheduler.h"
#include "Runtime/Core/Utilities/IRaycast.h"
#include "Runtime/Core/Utilities/ModuleInterfaces.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Loading/EngineClassList.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Particles/Modules/CollisionModule.h"
#include "Runtime/Particles/Modules/SubModule.h"
#include "Runtime/Particles/Tests/ParticleTestClasses.h"
#include "Runtime/Particles/Tests/ParticleTestScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

namespace Orvex {
namespace {

constexpr float kNearFace = 2.5f;
constexpr int kSystems = 4;

// The physics scene's ray service, noting the threads that cast segments through it.
class ThreadNotingRaycast final : public IRaycast {
public:
    explicit ThreadNotingRaycast(IRaycast& physics) : m_Physics(physics) {}
    size_t RaycastSegments(std::span<const Segment> segments, std::span<SegmentHit> hits, uint32_t layerMask,
                           bool staticOnly) override {
        {
            const std::lock_guard<std::mutex> lock(m_Mutex);
            m_Threads.insert(std::this_thread::get_id());
        }
        return m_Physics.RaycastSegments(segments, hits, layerMask, staticOnly);
    }
    bool Raycast(const Ray& ray, float distance, uint32_t layerMask, Hit& hit) override {
        return m_Physics.Raycast(ray, distance, layerMask, hit);
    }
    IRaycast* GetPhysics() const { return &m_Physics; }
    bool CastOffTheMainThread() {
        const std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Threads.size() > (m_Threads.count(std::this_thread::get_id()) != 0 ? 1u : 0u);
    }

private:
    IRaycast& m_Physics;
    std::mutex m_Mutex;
    std::set<std::thread::id> m_Threads;
};

// A static 10 x 10 x 1 box whose near face is z = 2.5, and systems spraying at it from z = 0; every
// frame's jobs run on three workers.
class ParticleWorldCollisionTest : public ParticleTest {
protected:
    void SetUp() override {
        RegisterParticleTestClasses(&RegisterEngineClasses);
        ParticleTest::SetUp();
        m_Physics = std::make_unique<PhysicsManager>(kMemManager, kCreateObjectDefault);
        SetManagerInContext(kPhysicsManagerSlot, m_Physics.get());
        ParticleSystem::SetUpdateScheduler(&m_Workers);
        GetParticleCollisionLog().clear();
        m_Box = &MakeObject(Vector3f(0, 0, kNearFace + 0.5f));
        auto& box = Attach<BoxCollider>(*m_Box);
        box.SetSize(Vector3f(10, 10, 1));
        m_Box->Activate();
        box.OnLoaded(0);
        m_Physics->Simulate();
    }
    void TearDown() override {
        ParticleTest::TearDown();
        ParticleSystem::SetUpdateScheduler(nullptr);
        SetManagerInContext(kPhysicsManagerSlot, nullptr);
        m_Physics.reset();
    }
    int32_t BoxTarget() const { return m_Box->GetInstanceID(); }

    // Particles of radius 0.01 leaving (x, 0, 0) at 10 a second along +z, world collision on.
    template <class Configure>
    ParticleSystem& MakeSpray(float x, int32_t quality, Configure&& configure) {
        return MakeSystem(
            [&](ParticleSystem& s) {
                s.GetInitialModule().m_StartLifetime.SetScalar(5.0f);
                s.GetInitialModule().m_StartSpeed.SetScalar(10.0f);
                s.GetEmissionModule().m_Rate.SetScalar(2500.0f);
                s.GetShapeModule().SetEnabled(false);
                CollisionModule& collision = s.GetCollisionModule();
                collision.SetEnabled(true);
                collision.m_Type = 1;
                collision.m_Quality = quality;
                s.GetSettings().moveWithTransform = false;
                configure(s);
            },
            Vector3f(x, 0, 0));
    }
    ParticleSystem& MakeSpray(float x, int32_t quality) {
        return MakeSpray(x, quality, [](ParticleSystem&) {});
    }

    JobScheduler m_Workers{3, JobScheduler::kGroupCount, -1};
    std::unique_ptr<PhysicsManager> m_Physics;
    GameObject* m_Box = nullptr;
};

// Rays cast from the workers find the box: without the cache every path is cast and no particle
// passes the face, paths starting just before it too; with it (quality 1, four rays a frame) the
// rest bounce off the planes those rays left in their cells, and a cell no ray has met yet lets its
// particles through, so only the bounces count there.
TEST_F(ParticleWorldCollisionTest, SpraysBounceOffABoxColliderWithAndWithoutThePlaneCache) {
    ThreadNotingRaycast noting(*GetIRaycast());
    SetIRaycast(&noting);
    std::vector<std::pair<ParticleSystem*, int32_t>> systems;
    for (const int32_t quality : {0, 1})
        for (int i = 0; i < kSystems; ++i)
            systems.emplace_back(&MakeSpray(-3.5f + 2.0f * float(i) + float(quality), quality), quality);
    Frames(40, 0.02f);
    SetIRaycast(noting.GetPhysics());
    EXPECT_TRUE(noting.CastOffTheMainThread());
    for (const auto& [system, quality] : systems) {
        const ParticleBuffer& p = system->GetParticles();
        ASSERT_GT(p.GetCount(), 100u) << quality;
        size_t returning = 0;
        for (size_t i = 0; i < p.GetCount(); ++i) {
            if (quality == 0) {
                ASSERT_LE(p.position[i].z, kNearFace + 1e-4f) << "particle " << i;
            }
            returning += p.velocity[i].z < 0.0f ? 1 : 0;
        }
        EXPECT_GT(returning, 50u) << quality;
    }
}

// Fifty hits a frame on the box give one pair of messages a system and frame: the system's game
// object told of the box's, then the box's told of the system's.
TEST_F(ParticleWorldCollisionTest, ManyHitsOnTheBoxGiveOnePairOfMessagesASystemAndFrame) {
    std::vector<int32_t> systems;
    for (int i = 0; i < kSystems; ++i)
        systems.push_back(MakeSpray(-3.0f + 2.0f * float(i), 0, [](ParticleSystem& s) {
                              s.GetCollisionModule().m_CollisionMessages = true;
                          }).GetGameObject()->GetInstanceID());
    int framesWithHits = 0;
    for (int frame = 0; frame < 30; ++frame) {
        GetParticleCollisionLog().clear();
        Frame(0.02f);
        const std::vector<ParticleCollisionMessage>& log = GetParticleCollisionLog();
        if (log.empty())
            continue;
        ++framesWithHits;
        ASSERT_EQ(log.size(), 2u * kSystems) << "frame " << frame;
        std::vector<int32_t> told;
        for (size_t m = 0; m < log.size(); m += 2) {
            EXPECT_EQ(log[m].other, BoxTarget());
            EXPECT_EQ(log[m + 1].receiver, BoxTarget());
            EXPECT_EQ(log[m + 1].other, log[m].receiver);
            told.push_back(log[m].receiver);
        }
        EXPECT_TRUE(std::is_permutation(told.begin(), told.end(), systems.begin())) << "frame " << frame;
    }
    EXPECT_GT(framesWithHits, 10);
}

// Parent particles dying on the box inside the jobs queue their death spawns; each child gets four
// for each death once the jobs are done, where the parent particle died.
TEST_F(ParticleWorldCollisionTest, DeathsOnTheBoxSpawnInTheirChildrenAfterTheJobs) {
    std::vector<std::pair<ParticleSystem*, ParticleSystem*>> families;
    for (int i = 0; i < kSystems; ++i) {
        ParticleSystem& child = MakeSystem([](ParticleSystem& s) {
            s.GetInitialModule().m_StartLifetime.SetScalar(100.0f);
            s.GetInitialModule().m_StartSpeed.SetScalar(0.0f);
            s.GetInitialModule().m_MaxNumParticles = 5000;
            s.GetShapeModule().SetEnabled(false);
            s.GetEmissionModule().m_Rate.SetScalar(0.0f);
            s.GetEmissionModule().m_BurstCount = 1;
            s.GetEmissionModule().m_BurstCounts[0] = 4;
            s.GetSettings().playOnAwake = false;
        });
        ParticleSystem& parent = MakeSpray(-3.0f + 2.0f * float(i), 1, [&child](ParticleSystem& s) {
            s.GetEmissionModule().m_Rate.SetScalar(100.0f);
            s.GetCollisionModule().m_EnergyLossOnCollision = 1.0f; // the first hit kills
            s.GetSubModule().SetEnabled(true);
            s.GetSubModule().m_SubEmitterDeath[0] = PPtr<ParticleSystem>(child.GetInstanceID());
        });
        families.emplace_back(&parent, &child);
    }
    Frames(40, 0.02f);
    for (const auto& [parent, child] : families) {
        const ParticleBuffer& p = child->GetParticles();
        ASSERT_GT(p.GetCount(), 40u);
        EXPECT_EQ(p.GetCount() % 4, 0u);
        const float x = parent->GetGameObject()->GetTransformComponent()->GetPosition().x;
        for (size_t i = 0; i < p.GetCount(); ++i) {
            EXPECT_NEAR(p.position[i].x, x, 1e-3f) << i;
            // Where it died, before the box: at most one 0.2 step short of its face.
            EXPECT_LE(p.position[i].z, kNearFace) << i;
            EXPECT_GE(p.position[i].z, kNearFace - 0.21f) << i;
        }
        EXPECT_LT(parent->GetParticleCount(), 60u) << "none outlives its fall";
    }
}

} // namespace
} // namespace Orvex
