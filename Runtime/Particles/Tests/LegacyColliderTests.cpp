/*
 * Runs the world particle collider against a hand-made raycast service of planes, so that expected
 * speeds, heights and cast counts can be worked out on paper. The fixture lays one floor at y = 0
 * on layer 3 and adds particles straight into an emitter that does not emit by itself. Tests then
 * call the collision step directly, except the last, which goes through the emitters' whole
 * update. Collision messages queue up during the step and reach the log only once they are sent.
 * Raycast service, message handler and log outlive a test, so the fixture resets them around each
 * one.
 */
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Utilities/IRaycast.h"
#include "Runtime/Core/Utilities/ModuleInterfaces.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Particles/Legacy/EllipsoidParticleEmitter.h"
#include "Runtime/Particles/Legacy/WorldParticleCollider.h"
#include "Runtime/Particles/Tests/ParticleTestClasses.h"
#include "Runtime/Particles/Tests/ParticleTestScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Orvex {

namespace {

// One-sided planes facing along their normal, each on a layer and standing for a collider.
class PlaneRaycast final : public IRaycast {
public:
    struct Plane {
        Vector3f normal;
        float distance; // normal · x = distance on the plane
        // Used as a shift count for a 32-bit mask, so it must stay below 32.
        uint32_t layer;
        int32_t colliderInstanceID;
    };

    size_t RaycastSegments(std::span<const Segment>, std::span<SegmentHit>, uint32_t, bool) override { return 0; }
    bool Raycast(const Ray& ray, float length, uint32_t layerMask, Hit& hit) override {
        // Counted before any filtering, so a cast that hits nothing still shows up in the tests.
        ++casts;
        bool found = false;
        // Starting at the ray length makes one comparison drop both hits beyond the ray and hits
        // behind a nearer plane.
        float nearest = length;
        for (const Plane& plane : planes) {
            const float facing = Dot(ray.m_Direction, plane.normal);
            // The negated test also skips a ray parallel to the plane, where facing is 0 and the
            // division below would fail, and a NaN direction.
            if ((layerMask & (1u << plane.layer)) == 0 || !(facing < 0.0f))
                continue;
            // With the origin at y = 0.2, direction (0, -1, 0) and the floor at 0, facing is -1
            // and t = (0 - 0.2) / -1 = 0.2.
            const float t = (plane.distance - Dot(ray.m_Origin, plane.normal)) / facing;
            if (t < 0.0f || t > nearest)
                continue;
            nearest = t;
            hit = Hit{ray.GetPoint(t), plane.normal, plane.colliderInstanceID, plane.colliderInstanceID};
            found = true;
        }
        return found;
    }

    std::vector<Plane> planes;
    int casts = 0;
};

class LegacyColliderTest : public ParticleTest {
protected:
    void SetUp() override {
        ParticleTest::SetUp();
        SetIRaycast(&m_Raycast);
        // The log is shared between tests, and the message tests count its entries from zero.
        GetParticleCollisionLog().clear();
        GameObject& floor = MakeObject(Vector3f());
        m_Floor = floor.GetInstanceID();
        // The plane carries the ID of the floor's transform, while m_Floor is the ID of its game
        // object. The message tests expect the latter, so the collider has to get from the hit
        // component to its object.
        m_Raycast.planes.push_back({Vector3f(0, 1, 0), 0.0f, 3, floor.GetTransformComponent()->GetInstanceID()});
        GameObject& effect = MakeObject(Vector3f());
        m_Emitter = &Attach<EllipsoidParticleEmitter>(effect);
        m_Emitter->SetEmit(false);
        m_Collider = &Attach<WorldParticleCollider>(effect);
        effect.Activate();
        m_Emitter->GetInfo().useWorldSpace = true;
    }
    void TearDown() override {
        // The handler may capture the fixture and the service points at a member of it, so both
        // are unhooked before the fixture goes away.
        SetParticleCollisionHandler(nullptr);
        SetIRaycast(nullptr);
        ParticleTest::TearDown();
    }

    Particle& Add(const Vector3f& position, const Vector3f& velocity, float energy = 5.0f) {
        Particle p{};
        p.position = position;
        p.velocity = velocity;
        p.size = 1.0f;
        p.energy = p.startEnergy = energy;
        m_Emitter->GetParticles().push_back(p);
        // The reference points into the particle array and may dangle after the next Add, which
        // can move the array.
        return m_Emitter->GetParticles()[m_Emitter->GetParticles().size() - 1];
    }
    void Collide(float dt = 0.1f) {
        m_Collider->UpdateParticleCollisions(m_Emitter->GetParticles(), m_Emitter->GetInfo(), dt);
    }

    PlaneRaycast m_Raycast;
    int32_t m_Floor = 0;
    EllipsoidParticleEmitter* m_Emitter = nullptr;
    WorldParticleCollider* m_Collider = nullptr;
};

TEST_F(LegacyColliderTest, AFallingParticleBouncesDampedAndSitsOnTheFloor) {
    Add(Vector3f(0, 0.2f, 0), Vector3f(0, -10, 0));
    Collide();
    const Particle& p = m_Emitter->GetParticles()[0];
    // The untouched collider keeps half the speed: 10 down becomes 5 up.
    EXPECT_FLOAT_EQ(p.velocity.y, 5.0f);
    EXPECT_FLOAT_EQ(p.position.y, 0.51f);
    // The collision step also has to bring the emitter's bounds up to the corrected position.
    EXPECT_FLOAT_EQ(m_Emitter->GetInfo().boundsMax.y, 0.51f);
}

TEST_F(LegacyColliderTest, BouncesRemoveSpentAndSlowParticles) {
    struct Case {
        float bounce, energyLoss, minKill;
        size_t left;
    };
    // In order: a full bounce survives; a bounce to speed 0 is under the limit 0.1; an energy of 5
    // less 5 is spent; and a limit of -6 removes a particle leaving at 5, so the limit's sign does
    // not count (25 is below 36 when squared).
    const Case cases[] = {{1.0f, 0.0f, 0.0f, 1}, {0.0f, 0.0f, 0.1f, 0}, {0.5f, 5.0f, 0.0f, 0}, {0.5f, 1.0f, -6.0f, 0}};
    for (const Case& c : cases) {
        m_Emitter->ClearParticles();
        m_Collider->SetBounceFactor(c.bounce);
        m_Collider->SetCollisionEnergyLoss(c.energyLoss);
        m_Collider->SetMinKillVelocity(c.minKill);
        Add(Vector3f(0, 0.2f, 0), Vector3f(0, -10, 0));
        Collide();
        EXPECT_EQ(m_Emitter->GetParticles().size(), c.left) << c.bounce << " " << c.energyLoss << " " << c.minKill;
    }
}

TEST_F(LegacyColliderTest, MasksStillParticlesAndAMissingServiceCastNothing) {
    m_Collider->SetCollidesWith(~(1u << 3));
    Add(Vector3f(0, 0.2f, 0), Vector3f(0, -10, 0));
    Add(Vector3f(0, 0.2f, 0), Vector3f(0, 0, 0));
    Collide();
    // The one cast is the falling particle's, which finds nothing because layer 3 is masked out.
    // The still particle has no path to cast along.
    EXPECT_EQ(m_Raycast.casts, 1);
    EXPECT_EQ(m_Emitter->GetParticles()[0].velocity.y, -10.0f);
    SetIRaycast(nullptr);
    // The floor is let back in, so only the missing service can explain that no further cast
    // happens.
    m_Collider->SetCollidesWith(~0u);
    Collide();
    EXPECT_EQ(m_Raycast.casts, 1);
}

TEST_F(LegacyColliderTest, ARotatedLocalSpaceEmitterBouncesAsInTheWorldAndKeepsItsOwnSpace) {
    Transform& transform = *m_Emitter->GetGameObject()->GetTransformComponent();
    transform.SetPosition(Vector3f(0, 3, 0));
    // A quarter turn about z: local +x points down in the world.
    transform.SetRotation(Quaternionf(0, 0, 0.70710677f, -0.70710677f));
    m_Emitter->GetInfo().useWorldSpace = false;
    const Vector3f worldDown = transform.TransformDirection(Vector3f(1, 0, 0));
    ASSERT_NEAR(worldDown.y, -1.0f, 1e-5f);
    // Local x = 2.8 is world y = 3 - 2.8 = 0.2, and the velocity is 10 down: the same fall as in
    // the first test, so the same 0.51 and 5 are expected in the world.
    Add(Vector3f(2.8f, 0, 0), Vector3f(10, 0, 0));
    Collide();
    const Particle& p = m_Emitter->GetParticles()[0];
    const Vector3f worldPosition = transform.GetLocalToWorldMatrixNoScale().MultiplyPoint3(p.position);
    const Vector3f worldVelocity = transform.TransformDirection(p.velocity);
    EXPECT_NEAR(worldPosition.y, 0.51f, 1e-4f);
    EXPECT_NEAR(worldVelocity.y, 5.0f, 1e-4f);
    EXPECT_NEAR(p.velocity.x, -5.0f, 1e-4f);
}

TEST_F(LegacyColliderTest, CollisionMessagesWaitForTheWalkAndGoBothWays) {
    m_Collider->SetSendCollisionMessage(true);
    // Spent at the bounce: the particle goes, its messages still do.
    m_Collider->SetCollisionEnergyLoss(10.0f);
    for (int i = 0; i < 3; ++i)
        Add(Vector3f(static_cast<float>(i), 0.2f, 0), Vector3f(0, -10, 0));
    Collide();
    EXPECT_TRUE(GetParticleCollisionLog().empty());
    EXPECT_TRUE(m_Emitter->GetParticles().empty());
    WorldParticleCollider::SendPendingMessages();
    const int32_t effect = m_Emitter->GetGameObject()->GetInstanceID();
    // Three particles with two messages each, as a pair: first to the effect about the floor, then
    // to the floor about the effect.
    ASSERT_EQ(GetParticleCollisionLog().size(), 6u);
    EXPECT_EQ(GetParticleCollisionLog()[0].receiver, effect);
    EXPECT_EQ(GetParticleCollisionLog()[0].other, m_Floor);
    EXPECT_EQ(GetParticleCollisionLog()[1].receiver, m_Floor);
    EXPECT_EQ(GetParticleCollisionLog()[1].other, effect);
}

// Sent during the walk, the first message would free the array the collider still walks.
TEST_F(LegacyColliderTest, AHandlerThatDestroysTheEmitterLeavesTheUpdateSound) {
    m_Collider->SetSendCollisionMessage(true);
    for (int i = 0; i < 3; ++i)
        Add(Vector3f(static_cast<float>(i), 0.2f, 0), Vector3f(0, -10, 0));
    SetParticleCollisionHandler([&](const ParticleCollisionMessage&) {
        // Only the first message destroys the components; the other five still arrive and must
        // find nothing left to do.
        if (m_Emitter == nullptr)
            return;
        DestroyObjectHighLevel(m_Emitter, true);
        DestroyObjectHighLevel(m_Collider, true);
        m_Emitter = nullptr;
    });
    // UpdateAll takes no time step, so the frame delta has to be set and published by the time
    // manager first.
    SetFrameDelta(0.1f);
    m_Time->Update();
    ParticleEmitter::UpdateAll();
    EXPECT_EQ(GetParticleCollisionLog().size(), 6u);
    EXPECT_EQ(ParticleEmitter::GetListedCount(), 0u);
}

} // namespace

} // namespace Orvex
