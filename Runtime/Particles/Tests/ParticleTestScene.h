// Runtime/Particles/Tests/ParticleTestScene.h
#pragma once
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/Particles/ParticleSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Orvex {

class GameObject;

// Game objects with particle systems under a time manager whose frames last what a test says.
class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // An active game object with a particle system; the configure step runs before activation,
    // which plays a system that plays on awake.
    template <class Configure>
    ParticleSystem& MakeSystem(Configure&& configure, const Vector3f& position = Vector3f(0, 0, 0)) {
        ParticleSystem& system = AttachSystem(MakeObject(position));
        configure(system);
        Activate(system);
        return system;
    }
    ParticleSystem& MakeSystem() {
        return MakeSystem([](ParticleSystem&) {});
    }
    GameObject& MakeObject(const Vector3f& position);
    // An inactive object's component; the object's activation loads it.
    template <class T>
    T& Attach(GameObject& gameObject) {
        return *static_cast<T*>(AttachComponent(gameObject, T::kClassID));
    }
    Component* AttachComponent(GameObject& gameObject, int32_t classID);
    ParticleSystem& AttachSystem(GameObject& gameObject);
    void Activate(ParticleSystem& system);

    // One player-loop frame of the particles: the time manager's advance, then begin and end.
    void Frame(float dt);
    void Frames(int count, float dt);
    void SetFrameDelta(float dt);
    // One frame of the legacy emitters.
    void LegacyFrame(float dt);

    std::unique_ptr<TimeManager> m_Time;
    std::vector<GameObject*> m_Objects;
};

} // namespace Orvex
