#include "Runtime/Particles/Modules/SubModule.h"
#include "Runtime/Particles/Tests/ParticleTestScene.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvex {
namespace {

using ParticleSubEmitterTest = ParticleTest;

PPtr<ParticleSystem> Ref(const ParticleSystem& system) {
    return PPtr<ParticleSystem>(system.GetInstanceID());
}


TEST_F(ParticleSubEmitterTest, ReferencesThatResolveCountAndPackInTheirOrder) {
    ParticleSystem& parent = MakeSystem();
    ParticleSystem& b = MakeSystem();
    ParticleSystem& c = MakeSystem();
    SubModule& sub = parent.GetSubModule();
    sub.m_SubEmitterBirth[1] = Ref(b);
    sub.m_SubEmitterCollision[0] = PPtr<ParticleSystem>(987654);
    sub.m_SubEmitterCollision[1] = Ref(c);
    sub.m_SubEmitterDeath[0] = Ref(b);

    ParticleSystem* kind[2] = {};
    ASSERT_EQ(sub.GetSubEmittersBirth(kind), 1);
    EXPECT_EQ(kind[0], &b) << "the second reference alone comes first";
    ASSERT_EQ(sub.GetSubEmittersCollision(kind), 1);
    EXPECT_EQ(kind[0], &c);
    EXPECT_EQ(sub.GetSubEmittersDeath(kind), 1);
    EXPECT_EQ(sub.GetSubEmitterCount(SubModule::kBirth), 1);
    EXPECT_EQ(sub.GetSubEmitterCount(SubModule::kCollision), 1);
    EXPECT_EQ(sub.GetSubEmitterCount(3), 0);

    ParticleSystem* all[SubModule::kMaxSubEmitters];
    for (ParticleSystem*& slot : all)
        slot = &parent;
    ASSERT_EQ(sub.GetAllSubEmitters(all), 3);
    const std::vector<ParticleSystem*> packed(all, all + SubModule::kMaxSubEmitters);
    EXPECT_EQ(packed, (std::vector<ParticleSystem*>{&b, &c, &b, nullptr, nullptr, nullptr}));
}

// Each link of a chain adds its largest start lifetime; a system met again on the way down closes
// a cycle and adds nothing, so A -> B -> A ends.
TEST_F(ParticleSubEmitterTest, TheLongestLifetimeFollowsChainsAndStopsAtCycles) {
    auto living = [this](float lifetime) -> ParticleSystem& {
        return MakeSystem([lifetime](ParticleSystem& s) { s.GetInitialModule().m_StartLifetime.SetScalar(lifetime); });
    };
    ParticleSystem& a = living(2.0f);
    ParticleSystem& b = living(3.0f);
    ParticleSystem& c = living(4.0f);
    EXPECT_EQ(a.GetLongestSubEmitterLifetime(2.0f), 0.0f) << "no sub-emitters";

    a.GetSubModule().m_SubEmitterDeath[0] = Ref(a);
    EXPECT_EQ(a.GetLongestSubEmitterLifetime(2.0f), 0.0f) << "itself";

    a.GetSubModule().m_SubEmitterBirth[0] = Ref(b);
    b.GetSubModule().m_SubEmitterCollision[1] = Ref(c);
    EXPECT_FLOAT_EQ(a.GetLongestSubEmitterLifetime(2.0f), 2.0f + 3.0f + 4.0f);

    c.GetSubModule().m_SubEmitterDeath[1] = Ref(a);
    b.GetSubModule().m_SubEmitterBirth[0] = Ref(a);
    EXPECT_FLOAT_EQ(a.GetLongestSubEmitterLifetime(2.0f), 9.0f);
    EXPECT_FLOAT_EQ(b.GetLongestSubEmitterLifetime(3.0f), 3.0f + 2.0f + 4.0f) << "B -> C -> A";
}

} // namespace
} // namespace Orvex
