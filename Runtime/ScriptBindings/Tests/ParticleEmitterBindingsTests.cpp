// Scripts switch a legacy emitter's emission, read its emission range and emit bursts through
// OrvexEngine.ParticleEmitter.
#include "OrvexEngine/ParticleEmitterClass.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/Particles/Legacy/EllipsoidParticleEmitter.h"
#include "Runtime/ScriptBindings/Tests/GameObjectTestScene.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace ParticleEmitterBindingsTests {
namespace {

// The helper finds the component by the base class id although it adds an ellipsoid emitter, so
// the tests work through ParticleEmitter alone.
class ParticleEmitterBindingsTest : public GameObjectTestScene {
protected:
    ParticleEmitter* MakeEmitter() {
        GameObject* gameObject = Make("Sparks", {"Transform", "EllipsoidParticleEmitter"});
        auto* emitter =
            static_cast<ParticleEmitter*>(gameObject->QueryComponentDerivedFrom(ParticleEmitter::kClassID));
        EXPECT_NE(emitter, nullptr);
        return emitter;
    }
};

TEST_F(ParticleEmitterBindingsTest, ScriptsSwitchEmissionReadTheRangeAndEmit) {
    ParticleEmitter* emitter = MakeEmitter();
    // The two ends differ, so a getter that returned the wrong one would fail below.
    emitter->SetEmission(7.0f, 9.0f);
    ManagedObject* wrapper = WrapperOf(emitter);
    bool off = false;
    ASSERT_EQ(Call(wrapper, "set_emit", {&off}).exception, nullptr);
    EXPECT_FALSE(emitter->GetEmit());
    EXPECT_EQ(Call(wrapper, "get_minEmission", {}).As<float>(), 7.0f);
    EXPECT_EQ(Call(wrapper, "get_maxEmission", {}).As<float>(), 9.0f);

    int32_t count = 5;
    // Emission is switched off by now, yet an explicit burst still adds its 5 particles.
    ASSERT_EQ(Call(wrapper, "Emit", {&count}).exception, nullptr);
    EXPECT_EQ(emitter->GetParticles().size(), 5u);
    ASSERT_EQ(Call(wrapper, "Emit", {}).exception, nullptr);
    // Without a count, Emit draws one from the emission range. Taking off the 5 of the first burst
    // leaves the drawn number, which can be 7, 8 or 9.
    const size_t drawn = emitter->GetParticles().size() - 5;
    EXPECT_GE(drawn, 7u);
    EXPECT_LE(drawn, 9u);
    // A negative count adds nothing, removes nothing and raises nothing.
    count = -3;
    ASSERT_EQ(Call(wrapper, "Emit", {&count}).exception, nullptr);
    EXPECT_EQ(emitter->GetParticles().size(), 5u + drawn);
}

TEST_F(ParticleEmitterBindingsTest, ADestroyedEmitterRaisesANullReference) {
    ParticleEmitter* emitter = MakeEmitter();
    // The wrapper has to be fetched while the emitter lives; it stays usable as a call target
    // after the native object is gone.
    ManagedObject* wrapper = WrapperOf(emitter);
    DestroyObjectHighLevel(emitter, true);
    EXPECT_EQ(Call(wrapper, "Emit", {}).ExceptionClass(), "NullReferenceException");
    int32_t count = 1;
    EXPECT_EQ(Call(wrapper, "Emit", {&count}).ExceptionClass(), "NullReferenceException");
}

} // namespace
} // namespace ParticleEmitterBindingsTests
} // namespace Orvex
