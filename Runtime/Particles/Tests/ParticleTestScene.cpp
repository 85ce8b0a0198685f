/*
 * Gives each particle test fresh random state and its own clock, builds its objects and drives its
 * frames. A test makes an object, attaches components, activates it and then runs frames, each of
 * which sets the delta, updates the time and only then the particles. The fixture keeps every
 * object it makes and destroys them all in TearDown.
 */
#include "Runtime/Particles/Tests/ParticleTestScene.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Particles/Legacy/EllipsoidParticleEmitter.h"
#include "Runtime/Particles/Legacy/MeshParticleEmitter.h"
#include "Runtime/Particles/Legacy/ParticleAnimator.h"
#include "Runtime/Particles/ParticleRandom.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/Particles/Tests/ParticleTestClasses.h"

#include <string>

namespace Orvex {

namespace {

constexpr float kFixedStep = 0.02f;

} // namespace

void ParticleTest::SetUp() {
    RegisterParticleTestClasses();
    // These resets keep a test's random values from depending on the tests that ran before it.
    ResetParticleSeedCounter();
    ParticleEmitter::ResetRandom();
    EllipsoidParticleEmitter::ResetRandom();
    MeshParticleEmitter::ResetRandom();
    ParticleAnimator::ResetRandom();
    m_Time = std::make_unique<TimeManager>(kMemManager, kCreateObjectDefault);
    m_Time->SetFixedDeltaTime(kFixedStep);
    m_Time->SetSteppedFrames(true);
    // The context gets a plain pointer while m_Time keeps ownership, so TearDown must empty the
    // slot before it frees the manager.
    SetManagerInContext(kTimeManagerSlot, m_Time.get());
    // The first advance after a reset is empty.
    m_Time->Update();
}

void ParticleTest::TearDown() {
    // Jobs may still be working on the systems if a test ended between the two halves of an
    // update, so they finish before anything is destroyed.
    ParticleSystem::SyncJobs();
    // Newest first, so an object goes before those made earlier that it may refer to.
    for (auto object = m_Objects.rbegin(); object != m_Objects.rend(); ++object)
        DestroyObjectHighLevel(*object, true);
    m_Objects.clear();
    SetManagerInContext(kTimeManagerSlot, nullptr);
    m_Time.reset();
}

GameObject& ParticleTest::MakeObject(const Vector3f& position) {
    auto* gameObject =
        static_cast<GameObject*>(Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    std::string error;
    auto* transform = static_cast<Transform*>(gameObject->ProduceAndAttachComponent(Transform::kClassID, error));
    transform->SetPosition(position);
    m_Objects.push_back(gameObject);
    return *gameObject;
}

Component* ParticleTest::AttachComponent(GameObject& gameObject, int32_t classID) {
    std::string error;
    Component* component = gameObject.ProduceAndAttachComponent(classID, error);
    EXPECT_NE(component, nullptr) << error;
    return component;
}

ParticleSystem& ParticleTest::AttachSystem(GameObject& gameObject) {
    std::string error;
    auto* system = static_cast<ParticleSystem*>(gameObject.ProduceAndAttachComponent(ParticleSystem::kClassID, error));
    EXPECT_NE(system, nullptr) << error;
    return *system;
}

void ParticleTest::Activate(ParticleSystem& system) {
    // Brings the settings into range first, because activation can already start the system with
    // them.
    system.CheckConsistency();
    system.GetGameObject()->Activate();
}

void ParticleTest::SetFrameDelta(float dt) {
    // The clock advances by the fixed step times the scale, so 0.1 s needs a scale of 5. The new
    // delta takes effect with the next Update.
    m_Time->SetTimeScale(dt / kFixedStep);
}

void ParticleTest::Frame(float dt) {
    SetFrameDelta(dt);
    m_Time->Update();
    ParticleSystem::BeginUpdateAll();
    ParticleSystem::EndUpdateAll();
}

void ParticleTest::LegacyFrame(float dt) {
    SetFrameDelta(dt);
    m_Time->Update();
    ParticleEmitter::UpdateAll();
}

void ParticleTest::Frames(int count, float dt) {
    for (int i = 0; i < count; ++i)
        Frame(dt);
}

} // namespace Orvex
