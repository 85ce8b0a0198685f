// Scripts play, stop and clear particle systems, by default with the systems below them, and set
// their start colour through OrvexEngine.ParticleSystem.
#include "OrvexEngine/ParticleSystemClass.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/ScriptBindings/Tests/GameObjectTestScene.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvex {
namespace ParticleSystemBindingsTests {
namespace {

class ParticleSystemBindingsTest : public GameObjectTestScene {
protected:
    // A stopped, empty system on a new game object.
    ParticleSystem* MakeSystem(const char* name, GameObject* parent = nullptr) {
        GameObject* gameObject = Make(name, {"Transform", "ParticleSystem"}, parent);
        auto* system =
            static_cast<ParticleSystem*>(gameObject->QueryComponentDerivedFrom(ParticleSystem::kClassID));
        EXPECT_NE(system, nullptr);
        // Stopping and clearing here means that a system found playing later was started by the
        // scripted call under test.
        system->Stop();
        system->Clear(true);
        return system;
    }
    static ManagedObject* Wrapper(ParticleSystem* system) { return WrapperOf(system); }
};

TEST_F(ParticleSystemBindingsTest, PlayWithChildrenFollowsOnlyUnbrokenChainsOfSystems) {
    // A has the children B, C and F in that order; E sits below B and D below C. C has only a
    // transform, so it breaks the chain between A and D.
    ParticleSystem* a = MakeSystem("A");
    ParticleSystem* b = MakeSystem("B", a->GetGameObject());
    GameObject* c = Make("C", {"Transform"}, a->GetGameObject());
    ParticleSystem* d = MakeSystem("D", c);
    ParticleSystem* e = MakeSystem("E", b->GetGameObject());
    ParticleSystem* f = MakeSystem("F", a->GetGameObject());

    // Depth first in child order: each qualifying child's systems before the next child.
    const ScriptResult order = RunScript([&]() -> ManagedObject* {
        const std::vector<ParticleSystemLayout*> systems =
            ParticleSystemLayout::GetParticleSystems(static_cast<ParticleSystemLayout*>(Wrapper(a)));
        std::vector<Object*> natives;
        for (ParticleSystemLayout* system : systems)
            natives.push_back(NativeOf(system));
        // E comes before F because B's branch is finished first, and D is absent because the walk
        // does not go past C. EXPECT is used since ASSERT cannot return from a lambda that has a
        // result.
        EXPECT_EQ(natives, (std::vector<Object*>{a, b, e, f}));
        return nullptr;
    });
    EXPECT_EQ(order.exception, nullptr);

    // Play without an argument takes the systems below along, by the same walk, so D stays
    // stopped.
    ASSERT_EQ(Call(Wrapper(a), "Play", {}).exception, nullptr);
    EXPECT_TRUE(a->IsPlaying());
    EXPECT_TRUE(b->IsPlaying());
    EXPECT_TRUE(e->IsPlaying());
    EXPECT_FALSE(d->IsPlaying());

    // This also resets the tree: B and F must be stopped before the next call can show that it
    // leaves them alone.
    ASSERT_EQ(Call(Wrapper(a), "Stop", {}).exception, nullptr);
    EXPECT_TRUE(a->IsStopped());
    EXPECT_TRUE(e->IsStopped());

    // With false the walk is skipped and A alone starts.
    bool withChildren = false;
    ASSERT_EQ(Call(Wrapper(a), "Play", {&withChildren}).exception, nullptr);
    EXPECT_TRUE(a->IsPlaying());
    EXPECT_TRUE(b->IsStopped());
    EXPECT_TRUE(f->IsStopped());
}

TEST_F(ParticleSystemBindingsTest, StartColourChannelsAreClampedByTheEngine) {
    ParticleSystem* system = MakeSystem("A");
    // One channel lies above the range, one below and one between bytes: 2 becomes 255, -1 becomes
    // 0, and 0.5 * 255 = 127.5 is stored as 128.
    ColorLayout color{2.0f, -1.0f, 0.5f, 1.0f};
    ASSERT_EQ(Call(Wrapper(system), "set_startColor", {&color}).exception, nullptr);
    const ColorRGBA32 stored = system->GetInitialModule().m_StartColor.GetMaxColor();
    EXPECT_EQ(stored.r, 255);
    EXPECT_EQ(stored.g, 0);
    EXPECT_EQ(stored.b, 128);
    EXPECT_EQ(stored.a, 255);
}

TEST_F(ParticleSystemBindingsTest, ADestroyedSystemRaisesANullReference) {
    ParticleSystem* system = MakeSystem("A");
    // Fetched before the destruction, as the wrapper is what the script would still hold.
    ManagedObject* wrapper = Wrapper(system);
    DestroyObjectHighLevel(system, true);

    // The walk's null check, then the self check's empty message.
    const ScriptResult all = Call(wrapper, "Clear", {});
    EXPECT_EQ(all.ExceptionClass(), "NullReferenceException");
    EXPECT_NE(all.ExceptionMessage(), "");
    bool withChildren = false;
    // Both overloads raise the same class, so the message is what tells the two checks apart.
    const ScriptResult one = Call(wrapper, "Clear", {&withChildren});
    EXPECT_EQ(one.ExceptionClass(), "NullReferenceException");
    EXPECT_EQ(one.ExceptionMessage(), "");
}

} // namespace
} // namespace ParticleSystemBindingsTests
} // namespace Orvex
