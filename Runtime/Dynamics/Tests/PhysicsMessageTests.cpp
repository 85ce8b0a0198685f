/*
 * Lets boxes fall onto or through a floor and checks which collision and trigger messages the
 * recorders hear, in what order and from which side. Recorders on the objects append to one shared
 * list, which the tests read after stepping. The floor's top is at 0.5 and the box is one unit
 * high, so the box touches the floor when its centre reaches 1.
 */
#include "Runtime/Dynamics/BoxCollider.h"

#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Platform/PhysicsKit/KitShape.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/PhysicsModuleState.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Dynamics/Tests/DynamicsTestClasses.h"
#include "Runtime/Dynamics/Tests/PhysicsSceneTest.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Orvex {
namespace {

class PhysicsMessageTest : public PhysicsSceneTest {
protected:
    void SetUp() override {
        PhysicsSceneTest::SetUp();
        // The list is shared by all tests, so what an earlier one heard has to be removed.
        HeardMessages().clear();
    }
    // The falling box records what it hears.
    Rigidbody& FallingBox(float height, bool trigger = false) {
        return PhysicsSceneTest::FallingBox(height, trigger, true);
    }
};

TEST_F(PhysicsMessageTest, ABodyLandingOnAStaticColliderHearsEnterThenStay) {
    Floor();
    Rigidbody& body = FallingBox(1.5f);
    EXPECT_EQ(body.GetActor()->getGroup(), 2);
    std::vector<HeardMessage> heard;
    // The fall from 1.5 to 1 takes about 0.32 s, or 16 steps; the limit of 60 keeps a missing
    // message from looping forever.
    for (int i = 0; i < 60 && heard.size() < 2; ++i) {
        Step(1);
        heard = HeardMessages();
    }
    ASSERT_GE(heard.size(), 2u);
    // The floor has no recorder; the body hears each message once, as whichever side it is.
    EXPECT_EQ(heard[0].receiver, "box");
    EXPECT_EQ(heard[0].message, "OnCollisionEnter");
    EXPECT_EQ(heard[1].message, "OnCollisionStay");
}

TEST_F(PhysicsMessageTest, BothSidesHearACollisionWithTheRecordSpeakingForEach) {
    Floor(false, true);
    FallingBox(1.5f);
    for (int i = 0; i < 60 && HeardMessages().size() < 2; ++i)
        Step(1);
    const std::vector<HeardMessage>& heard = HeardMessages();
    ASSERT_GE(heard.size(), 2u);
    EXPECT_EQ(heard[0].message, "OnCollisionEnter");
    EXPECT_EQ(heard[1].message, "OnCollisionEnter");
    // The two records must name different sides. Which object hears first is left open, so the
    // receivers are just required to differ.
    EXPECT_EQ(heard[0].other, "side 0");
    EXPECT_EQ(heard[1].other, "side 1");
    EXPECT_NE(heard[0].receiver, heard[1].receiver);
}

TEST_F(PhysicsMessageTest, ATriggerAndTheBodyInItHearEachOther) {
    Floor(true, true);
    FallingBox(2);
    std::vector<HeardMessage> enters;
    // In 2 s the box falls right through the trigger and out below it, so an exit must follow the
    // enter.
    for (int i = 0; i < 100; ++i)
        Step(1);
    for (const HeardMessage& message : HeardMessages())
        if (message.message == "OnTriggerEnter")
            enters.push_back(message);
    // Comparing the whole filtered list also shows that neither side hears a second enter.
    const std::vector<HeardMessage> expected = {{"floor", "OnTriggerEnter", "box"},
                                                {"box", "OnTriggerEnter", "floor"}};
    EXPECT_EQ(enters, expected);
    EXPECT_EQ(HeardMessages().back().message, "OnTriggerExit");
}

TEST_F(PhysicsMessageTest, TriggerMessagesArriveWhileTimeStandsStill) {
    Floor(true, true);
    // The box starts inside the trigger, so the overlap is there without any movement.
    FallingBox(0);
    m_Manager->SimulateZeroTime();
    ASSERT_EQ(HeardMessages().size(), 2u);
    EXPECT_EQ(HeardMessages()[0], (HeardMessage{"floor", "OnTriggerEnter", "box"}));
}

} // namespace
} // namespace Orvex
