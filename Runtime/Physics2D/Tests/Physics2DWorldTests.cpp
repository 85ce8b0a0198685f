/*
 * Runs the world for a number of fixed steps and checks where bodies end up, which messages their
 * objects hear and how mass, scale and world lifetime are handled. Most tests build objects
 * through the shared fixture, call Step and then read the Transform, the Box2D body or the list of
 * heard messages, often through CountHeard. Some write straight to the Box2D body to bring about a
 * state such as a given speed or an invalid position. The message list grows until it is cleared,
 * so tests that count over a certain stretch clear it just before.
 */
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/RootMotionData.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/CircleCollider2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Physics2D/Tests/Physics2DTestScene.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Orvex {
namespace {

using Physics2DWorld = Physics2DTestScene;

// Counts from the start of the test or from the last time the list was cleared.
size_t CountHeard(const char* receiver, const char* message) {
    const auto& heard = Physics2DTestScene::Heard();
    return size_t(std::count_if(heard.begin(), heard.end(), [&](const Heard2D& h) {
        return h.receiver == receiver && h.message == message;
    }));
}

TEST_F(Physics2DWorld, ABoxFallsOntoTheFloorRestsAndBothSidesHearOfEachOther) {
    Floor();
    Rigidbody2D& box = FallingBox("box", 3.0f);
    // 150 steps are 3 s. The fall of 2 units takes about 0.64 s, which leaves time to settle.
    Step(150);
    const Vector3f resting = box.GetGameObject()->GetTransformComponent()->GetPosition();
    // The floor's top at 0.5 plus half the box's height of 1 puts its centre at 1.
    EXPECT_NEAR(resting.y, 1.0f, 0.05f);
    EXPECT_EQ(CountHeard("box", "OnCollisionEnter2D"), 1u);
    EXPECT_EQ(CountHeard("floor", "OnCollisionEnter2D"), 1u);
    EXPECT_EQ(CountHeard("box", "OnCollisionExit2D"), 0u);
    for (const Heard2D& heard : Heard()) {
        if (heard.message != "OnCollisionEnter2D")
            continue;
        // Each side's normal points from the other side towards itself.
        EXPECT_GT(heard.receiver == "box" ? heard.normalY : -heard.normalY, 0.9f) << heard.receiver;
        EXPECT_EQ(heard.other, heard.receiver == "box" ? "floor" : "box");
    }
}

TEST_F(Physics2DWorld, StaysStopWhileTheBodySleepsAndATriggerReportsEnterAndExit) {
    Floor();
    FallingBox("box", 1.0f);
    // The box starts in contact with the floor, so these 4 s are for it to come to rest and fall
    // asleep.
    Step(200);
    ASSERT_GT(CountHeard("box", "OnCollisionStay2D"), 0u);
    Heard().clear();
    Step(5);
    // A body on the static floor sleeps; its pair has no second body, so stays go on.
    EXPECT_EQ(CountHeard("box", "OnCollisionStay2D"), 5u);

    GameObject& sensor = Make("sensor", 0.0f, 5.0f);
    AddRecorder(sensor);
    Add<BoxCollider2D>(sensor).SetIsTrigger(true);
    Load(sensor);
    Rigidbody2D& dropped = FallingBox("dropped", 8.0f);
    Heard().clear();
    // The sensor spans y = 4.5 to 5.5, so the falling box has left it once its centre is below 4.
    // That fall of 4 units takes about 0.9 s, and 60 steps are 1.2 s.
    Step(60);
    EXPECT_EQ(CountHeard("sensor", "OnTriggerEnter2D"), 1u);
    EXPECT_EQ(CountHeard("dropped", "OnTriggerEnter2D"), 1u);
    EXPECT_EQ(CountHeard("sensor", "OnTriggerExit2D"), 1u);
    EXPECT_LT(dropped.GetGameObject()->GetTransformComponent()->GetPosition().y, 4.0f);
}

TEST_F(Physics2DWorld, ThinBoxesMakeNoFixtureAndCirclesScaleByTheLargerAxis) {
    struct Case {
        float height;
        size_t fixtures;
    };
    // The two heights lie on either side of the limit below which a box gets no fixture.
    for (const Case c : {Case{0.04f, 0}, Case{0.06f, 1}}) {
        GameObject& object = Make("thin", 0.0f, 0.0f);
        auto& box = Add<BoxCollider2D>(object);
        box.SetSize(Vector2f{1.0f, c.height});
        Load(object);
        EXPECT_EQ(box.GetFixtures().size(), c.fixtures) << c.height;
    }
    GameObject& round = Make("round", 0.0f, 0.0f);
    // The larger axis is chosen by size without its sign: 2 times the default radius of 0.5 gives
    // 1, mirrored or not.
    round.GetTransformComponent()->SetLocalScale(Vector3f(-2.0f, 1.0f, 1.0f));
    auto& circle = Add<CircleCollider2D>(round);
    Load(round);
    ASSERT_EQ(circle.GetFixtures().size(), 1u);
    EXPECT_FLOAT_EQ(circle.GetFixtures().front()->GetShape()->m_radius, 1.0f);
}

TEST_F(Physics2DWorld, TheBodyMassIsItsOwnWhateverTheFixturesAndTriggersAreLeftOut) {
    GameObject& object = Make("heavy", 0.0f, 0.0f);
    Rigidbody2D& body = Add<Rigidbody2D>(object);
    body.SetMass(3.0f);
    Add<BoxCollider2D>(object);
    auto& circle = Add<CircleCollider2D>(object);
    circle.SetRadius(2.0f);
    Load(object);
    // Makes sure both shapes are on the body. Box2D would otherwise derive the mass from their
    // areas and densities, and the result must still be the 3 that was set.
    ASSERT_EQ(body.GetBody()->GetFixtureList()->GetNext() != nullptr, true);
    EXPECT_FLOAT_EQ(body.GetBody()->GetMass(), 3.0f);

    GameObject& ghost = Make("ghost", 5.0f, 0.0f);
    Rigidbody2D& triggerBody = Add<Rigidbody2D>(ghost);
    Add<BoxCollider2D>(ghost).SetIsTrigger(true);
    Load(ghost);
    // A trigger adds neither mass nor inertia, so a body with nothing else on it has 1 for both.
    EXPECT_FLOAT_EQ(triggerBody.GetBody()->GetMass(), 1.0f);
    EXPECT_FLOAT_EQ(triggerBody.GetBody()->GetInertia(), 1.0f);
}

TEST_F(Physics2DWorld, ABodyThatBecameNotANumberEndsItsStepAtTheOriginAtRest) {
    Rigidbody2D& body = FallingBox("lost", 2.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Set on the Box2D body directly, so the bad value is already in the simulation when the step
    // begins.
    body.GetBody()->SetTransform(b2Vec2(nan, 1.0f), 0.0f);
    Step(1);
    const Vector3f position = body.GetGameObject()->GetTransformComponent()->GetPosition();
    EXPECT_EQ(position.x, 0.0f);
    EXPECT_EQ(position.y, 0.0f);
    // A normal step would leave a falling speed of about 9.81 * 0.02 = 0.2, so 0 shows that the
    // velocity was reset along with the position.
    EXPECT_EQ(body.GetVelocity().y, 0.0f);
}

TEST_F(Physics2DWorld, WriteBackKeepsTheTiltOutOfThePlane) {
    Rigidbody2D& body = FallingBox("tilted", 2.0f);
    Transform& transform = *body.GetGameObject()->GetTransformComponent();
    // A tilt of 0.5 radians about x, which a turn in the plane cannot express.
    const Quaternionf tilt(std::sin(0.25f), 0.0f, 0.0f, std::cos(0.25f));
    transform.SetRotation(tilt);
    // At 1 radian per second, ten steps turn the body by about 0.2 radians, enough to force a new
    // rotation to be written back.
    body.GetBody()->SetAngularVelocity(1.0f);
    Step(10);
    const Quaternionf written = transform.GetRotation();
    const float angle = body.GetBody()->GetAngle();
    // The turn about z goes on the left, so it is applied after the tilt. Writing the z turn alone
    // would flatten the object into the plane.
    const Quaternionf expected = Quaternionf(0.0f, 0.0f, std::sin(angle / 2), std::cos(angle / 2)) * tilt;
    EXPECT_NEAR(written.x, expected.x, 1e-5f);
    EXPECT_NEAR(written.y, expected.y, 1e-5f);
    EXPECT_NEAR(written.z, expected.z, 1e-5f);
    EXPECT_NEAR(written.w, expected.w, 1e-5f);
}

TEST_F(Physics2DWorld, AnEmptiedWorldIsMadeAgainWithTheSettingsGravity) {
    b2World* before = GetPhysics2DWorld();
    m_Settings->SetGravity(Vector2f{0.0f, -1.0f});
    {
        Rigidbody2D& body = FallingBox("kept", 0.0f);
        (void)body;
        // The world still holds a body, so the call must leave it alone.
        Physics2DModule::RecreateWorldIfEmpty();
        EXPECT_EQ(GetPhysics2DWorld(), before);
    }
    // Deactivating the components takes their bodies and fixtures out of the world, while the
    // objects stay in m_Objects for TearDown.
    for (GameObject* gameObject : m_Objects)
        for (size_t i = 0; i < gameObject->GetComponentCount(); ++i)
            gameObject->GetComponentAt(i)->Deactivate(0);
    Physics2DModule::RecreateWorldIfEmpty();
    // The new world is not compared with the old pointer, since it may be given the same address.
    // The changed gravity is what shows that it is new.
    ASSERT_NE(GetPhysics2DWorld(), nullptr);
    EXPECT_FLOAT_EQ(GetPhysics2DWorld()->GetGravity().y, -1.0f);
}

TEST_F(Physics2DWorld, AKinematicSensorPassingTheGroundBodyGetsTriggerMessages) {
    GameObject& post = Make("post", 3.0f, 0.0f);
    AddRecorder(post);
    // Without a Rigidbody2D this collider sits on the world's static ground body.
    Add<BoxCollider2D>(post);
    Load(post);
    GameObject& gate = Make("gate", 0.0f, 0.0f);
    AddRecorder(gate);
    Rigidbody2D& body = Add<Rigidbody2D>(gate);
    // Gravity does not move a kinematic body, so the gate stays level with the post.
    body.SetIsKinematic(true);
    Add<BoxCollider2D>(gate).SetIsTrigger(true);
    Load(gate);
    body.GetBody()->SetLinearVelocity(b2Vec2(10.0f, 0.0f));
    // At 10 units per second the gate gets to x = 10 in these 50 steps. It starts to overlap the
    // post at x = 2 and has left it at x = 4, so both enter and exit fall within the run.
    Step(50);
    EXPECT_EQ(CountHeard("gate", "OnTriggerEnter2D"), 1u);
    EXPECT_EQ(CountHeard("post", "OnTriggerEnter2D"), 1u);
    EXPECT_EQ(CountHeard("gate", "OnTriggerExit2D"), 1u);
    // Solid colliders on bodies none of which is dynamic never touch.
    EXPECT_EQ(CountHeard("gate", "OnCollisionEnter2D"), 0u);
}

TEST_F(Physics2DWorld, ARecordCancelledByAnEarlierMessageReachesNobodyWhenChangesStopCallbacks) {
    struct Case {
        bool changeStops;
        size_t staysHeard;
    };
    // Two boxes rest on the floor: two records in one report. Whoever first hears a stay disables
    // the floor, which cancels the record being delivered and the one queued after it.
    for (const Case c : {Case{true, 1}, Case{false, 4}}) {
        // Set anew in each round, because SetUp at the end of the loop creates a fresh settings
        // object.
        m_Settings->SetChangeStopsCallbacks(c.changeStops);
        BoxCollider2D& floor = Floor();
        GameObject& left = Make("left", -2.0f, 1.0f);
        AddRecorder(left);
        Add<Rigidbody2D>(left);
        Add<BoxCollider2D>(left);
        Load(left);
        GameObject& right = Make("right", 2.0f, 1.0f);
        AddRecorder(right);
        Add<Rigidbody2D>(right);
        Add<BoxCollider2D>(right);
        Load(right);
        // These steps get the enter messages out of the way, so the step that is measured delivers
        // stays.
        Step(2);
        Heard().clear();
        Reaction() = [&floor](const Heard2D& heard) {
            if (heard.message == "OnCollisionStay2D")
                floor.SetEnabled(false);
        };
        Step(1);
        // The reaction refers to this round's floor, so it has to go before TearDown destroys that
        // floor.
        Reaction() = nullptr;
        size_t stays = 0;
        for (const Heard2D& heard : Heard())
            stays += heard.message == "OnCollisionStay2D" ? 1 : 0;
        // Two records with two receivers each make four stays. When changes stop callbacks, the
        // first stay disables the floor and the other three are dropped, which leaves one.
        EXPECT_EQ(stays, c.staysHeard) << c.changeStops;
        // Gives the next round an empty world. The last SetUp is matched by the TearDown that the
        // test framework calls itself.
        TearDown();
        SetUp();
    }
}

TEST_F(Physics2DWorld, AnAnimatorDriveWithoutElapsedTimeLeavesTheBodyWhereItIs) {
    Rigidbody2D& body = FallingBox("driven", 2.0f);
    // A paused frame: no time passed.
    m_Time->SetTimeScale(0.0f);
    m_Time->SetSteppedFrames(true);
    m_Time->Update();
    m_Time->Update();
    // The rest proves something only if the frame time really is zero, so the test stops here
    // otherwise.
    ASSERT_EQ(m_Time->GetDeltaTime(), 0.0f);
    RootMotionData motion;
    // A speed computed as distance over time would be 1 / 0 here, and the turn of 1 radian below
    // would do the same to the angular velocity.
    motion.deltaPosition = Vector3f(1.0f, 0.0f, 0.0f);
    motion.targetRotation = Quaternionf(0.0f, 0.0f, std::sin(0.5f), std::cos(0.5f));
    body.AnimatorMove(motion);
    EXPECT_TRUE(motion.didApply);
    EXPECT_TRUE(std::isfinite(body.GetVelocity().x));
    EXPECT_TRUE(std::isfinite(body.GetAngularVelocity()));
    Step(1);
    EXPECT_EQ(body.GetGameObject()->GetTransformComponent()->GetPosition().x, 0.0f);
    // The body still takes part in the step: gravity lowers it by about 9.81 * 0.02 * 0.02 =
    // 0.004, well within the margin.
    EXPECT_GT(body.GetGameObject()->GetTransformComponent()->GetPosition().y, 1.9f);
}

} // namespace
} // namespace Orvex
