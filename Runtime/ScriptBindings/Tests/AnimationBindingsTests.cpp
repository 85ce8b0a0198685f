// Scripts play, stop and sample legacy animations by clip name through OrvexEngine.Animation, and
// clips' events call script methods.
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationEvent.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Managed/ScriptAnimationEventInvoker.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/ScriptBindings/Tests/GameObjectTestScene.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace Orvex {
namespace AnimationBindingsTests {
namespace {

// Drives a legacy Animation component, its states and its events through calls by method name on
// their script wrappers, and checks the answers against the native objects. MakeAnimation builds a
// component with one clip, "walk", and FireThroughScripts plays that clip's events into a receiver
// script whose calls the scene records in Received(). Wrappers and natives have separate
// lifetimes, so several tests destroy the native side, or let it go out of scope, and then call
// the wrapper that remains.
class AnimationBindingsTest : public GameObjectTestScene {
protected:
    ~AnimationBindingsTest() override {
        // A test that makes no animation leaves the clip null. The fixture owns the clip, as the
        // component holds it only through a PPtr.
        if (m_Clip != nullptr)
            DestroySingleObject(m_Clip);
    }
    // A component on a new game object whose one clip moves it from x = 0 to x = 2.
    Animation& MakeAnimation() {
        GameObject* gameObject = Make("Animated", {"Transform", "Animation"});
        auto* animation = static_cast<Animation*>(gameObject->QueryComponentDerivedFrom(Animation::kClassID));
        m_Clip = static_cast<AnimationClip*>(
            Object::Produce(AnimationClip::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Clip->SetName("walk");
        // One second long with keys at its two ends, so the clip's length is 1 and sampling at
        // time 1 gives x = 2 exactly.
        Vector3Curve curve;
        curve.curve.AddKey(AnimationCurveVector3::Keyframe(0.0f, Vector3f(0.0f, 0.0f, 0.0f)));
        curve.curve.AddKey(AnimationCurveVector3::Keyframe(1.0f, Vector3f(2.0f, 0.0f, 0.0f)));
        m_Clip->m_PositionCurves.push_back(curve);
        m_Clip->OnLoaded(0);
        // The clip goes straight into the list, with no state made for it. The state test relies
        // on this to see states built on demand.
        animation->m_Animations.push_back(PPtr<AnimationClip>(m_Clip->GetInstanceID()));
        return *animation;
    }

    // Fires the clip's events of (0.25, 1] on a receiver script added to the component's object.
    void FireThroughScripts(Animation& animation, std::vector<AnimationEvent> events) {
        // A failed ASSERT leaves only this helper. The calling test goes on, and then fails on its
        // own check of what was received.
        ASSERT_EQ(Call(WrapperOf(animation.GetGameObject()), "AddComponent", {TypeOf("Receiver")}).exception, nullptr);
        m_Clip->m_Events = std::move(events);
        // Cleared after the script is added, so that calls the receiver gets while being added are
        // not counted as events.
        Received().clear();
        // The script component class installs it at start-up, which this scene does not run.
        ScriptAnimationEventInvoker invoker;
        // The global setter takes the address of a local, so it must be reset before this function
        // returns, or later events would go through a dangling pointer.
        SetAnimationEventInvoker(&invoker);
        m_Clip->FireAnimationEvents(0.25f, 1.0f, animation);
        SetAnimationEventInvoker(nullptr);
    }
    // Fills in only the time and the function name; the event's other fields keep their defaults.
    static AnimationEvent Event(float time, const char* functionName) {
        AnimationEvent event;
        event.time = time;
        event.functionName = functionName;
        return event;
    }

    // Null until MakeAnimation runs. FireThroughScripts needs it set, which its callers ensure by
    // passing MakeAnimation() as its argument.
    AnimationClip* m_Clip = nullptr;
};

TEST_F(AnimationBindingsTest, ScriptsPlaySampleAndStopClipsByName) {
    Animation& animation = MakeAnimation();
    ManagedObject* wrapper = WrapperOf(&animation);
    const ScriptResult played = Call(wrapper, "Play", {Text("walk")});
    ASSERT_EQ(played.exception, nullptr);
    EXPECT_TRUE(played.As<bool>());
    EXPECT_TRUE(Call(wrapper, "get_isPlaying", {}).As<bool>());
    EXPECT_TRUE(Call(wrapper, "IsPlaying", {Text("walk")}).As<bool>());
    EXPECT_FALSE(Call(wrapper, "IsPlaying", {Text("run")}).As<bool>());

    // The time is set on the native state and the pose applied from script. Time 1 is the clip's
    // last key, so the object must stand at x = 2.
    animation.GetState("walk")->SetTime(1.0);
    ASSERT_EQ(Call(wrapper, "Sample", {}).exception, nullptr);
    EXPECT_FLOAT_EQ(animation.GetGameObject()->GetTransformComponent()->GetLocalPosition().x, 2.0f);

    ASSERT_EQ(Call(wrapper, "Stop", {}).exception, nullptr);
    EXPECT_FALSE(animation.IsPlaying());
    // An unknown name is reported and still answers true.
    EXPECT_TRUE(Call(wrapper, "Play", {Text("run")}).As<bool>());
}

TEST_F(AnimationBindingsTest, ADestroyedComponentRaisesAnEmptyNullReference) {
    Animation& animation = MakeAnimation();
    ManagedObject* wrapper = WrapperOf(&animation);
    // From here on the native reference is dangling and only the wrapper may be used.
    DestroyObjectHighLevel(&animation, true);
    const ScriptResult stopped = Call(wrapper, "Stop", {});
    EXPECT_EQ(stopped.ExceptionClass(), "NullReferenceException");
    // The message is empty here, while the wrapper of a lost animation state raises the same
    // exception class with the text "GetRef".
    EXPECT_EQ(stopped.ExceptionMessage(), "");
}

TEST_F(AnimationBindingsTest, EventsCallTheirScriptMethodAndReportSignaturesNoArgumentFits) {
    // Both times lie within the fired range (0.25, 1], so both events are tried. Only OnDisable
    // can be called, which leaves one received entry.
    FireThroughScripts(MakeAnimation(), {Event(0.5f, "OnDisable"), Event(0.75f, "OnPing")});
    ASSERT_EQ(Received().size(), 1u);
    EXPECT_EQ(Received()[0].method, "OnDisable");
    bool reported = false;
    // The log may hold other entries too, so all are searched. A find result of 0 means the
    // message starts with this text.
    for (const LoggedEntry& entry : Logged())
        reported = reported || entry.message.find("Failed to call AnimationEvent OnPing of class Receiver.\nThe "
                                                  "function must have either 0 or 1 parameters") == 0;
    EXPECT_TRUE(reported);
}

TEST_F(AnimationBindingsTest, ScriptsReachEachStateThroughOneWrapperThatOutlivesNoState) {
    Animation& animation = MakeAnimation();
    ManagedObject* wrapper = WrapperOf(&animation);
    // The states were never built: counting builds them.
    EXPECT_EQ(Call(wrapper, "GetStateCount", {}).As<int32_t>(), 1);
    ManagedObject* walk = Call(wrapper, "get_Item", {Text("walk")}).value;
    ASSERT_NE(walk, nullptr);
    // Asking again must give the same managed object, not merely an equal one; the index and the
    // enumerator below are held to the same pointer.
    EXPECT_EQ(Call(wrapper, "get_Item", {Text("walk")}).value, walk);
    EXPECT_EQ(Call(wrapper, "get_Item", {Text("run")}).value, nullptr);
    int32_t index = 0;
    EXPECT_EQ(Call(wrapper, "GetStateAtIndex", {&index}).value, walk);
    // With one state the only valid index is 0, so -1 and 1 are the nearest misses on either side.
    for (int32_t outside : {-1, 1}) {
        const ScriptResult refused = Call(wrapper, "GetStateAtIndex", {&outside});
        EXPECT_EQ(refused.ExceptionMessage(), "Animation State out of bounds!") << outside;
    }
    // Enumerating walks the same wrappers; Current off the states raises as an index does.
    ManagedObject* states = Call(wrapper, "GetEnumerator", {}).value;
    ASSERT_NE(states, nullptr);
    // A new enumerator stands before the first state, so Current is refused until MoveNext has
    // been called.
    EXPECT_EQ(Call(states, "get_Current", {}).ExceptionMessage(), "Animation State out of bounds!");
    EXPECT_TRUE(Call(states, "MoveNext", {}).As<bool>());
    EXPECT_EQ(Call(states, "get_Current", {}).value, walk);
    // One state means one successful step. Reset then puts the enumerator back before it, and the
    // next MoveNext succeeds again.
    EXPECT_FALSE(Call(states, "MoveNext", {}).As<bool>());
    ASSERT_EQ(Call(states, "Reset", {}).exception, nullptr);
    EXPECT_TRUE(Call(states, "MoveNext", {}).As<bool>());

    // 0.5 and -1 are exact in both float and double, so the plain equality checks hold although
    // the native time is compared as a double.
    float time = 0.5f;
    float speed = -1.0f;
    ASSERT_EQ(Call(walk, "set_time", {&time}).exception, nullptr);
    ASSERT_EQ(Call(walk, "set_speed", {&speed}).exception, nullptr);
    EXPECT_EQ(animation.GetState("walk")->GetTime(), 0.5);
    EXPECT_EQ(Call(walk, "get_time", {}).As<float>(), 0.5f);
    EXPECT_EQ(Call(walk, "get_speed", {}).As<float>(), -1.0f);
    // The length comes from the position curve, whose last key is at 1.
    EXPECT_EQ(Call(walk, "get_length", {}).As<float>(), 1.0f);
    EXPECT_EQ(Call(walk, "get_name", {}).Text(), "walk");

    // The component and its states go; the script still holds the state's wrapper.
    DestroyObjectHighLevel(&animation, true);
    const ScriptResult gone = Call(walk, "get_time", {});
    EXPECT_EQ(gone.ExceptionClass(), "NullReferenceException");
    EXPECT_EQ(gone.ExceptionMessage(), "GetRef");
}

TEST_F(AnimationBindingsTest, AnEventAHandlerKeepsGoesOutOfScopeWhenTheHandlerReturns) {
    FireThroughScripts(MakeAnimation(), {Event(0.5f, "OnEvent")});
    ASSERT_EQ(Received().size(), 1u);
    // The receiver stored the event object it was handed, and that managed object outlives the
    // call. What it described does not, so reading it afterwards must raise.
    ManagedObject* kept = Received()[0].value;
    ASSERT_NE(kept, nullptr);
    const ScriptResult read = Call(kept, "get_time", {});
    EXPECT_EQ(read.ExceptionClass(), "NullReferenceException");
    EXPECT_EQ(read.ExceptionMessage(), "Animation Event is out of scope");
}

TEST_F(AnimationBindingsTest, AnEventAScriptMakesOwnsItsRecord) {
    ManagedClass* eventClass =
        ManagedRuntime::GetDomain()->OpenAssembly("OrvexEngine.dll")->FindClass("OrvexEngine", "AnimationEvent");
    // Allocation and construction are separate steps here: the object is made first and its
    // constructor then called by name like any other method.
    ManagedObject* event = ManagedHeap::NewObject(eventClass);
    ASSERT_EQ(Call(event, ".ctor", {}).exception, nullptr);
    EXPECT_EQ(Call(event, "get_functionName", {}).Text(), "");
    ASSERT_EQ(Call(event, "set_stringParameter", {Text("open")}).exception, nullptr);
    // data and stringParameter are two names for one value: what is set through the second is read
    // through the first.
    EXPECT_EQ(Call(event, "get_data", {}).Text(), "open");
    float time = 2.5f;
    int32_t number = 7;
    ASSERT_EQ(Call(event, "set_time", {&time}).exception, nullptr);
    ASSERT_EQ(Call(event, "set_intParameter", {&number}).exception, nullptr);
    EXPECT_EQ(Call(event, "get_time", {}).As<float>(), 2.5f);
    EXPECT_EQ(Call(event, "get_intParameter", {}).As<int32_t>(), 7);
    EXPECT_EQ(Call(event, "get_animationState", {}).value, nullptr);

    // A destroyed object is stored as no reference; a live one resolves back to its wrapper.
    GameObject* target = Make("Target", {"Transform"});
    ManagedObject* wrapper = WrapperOf(target);
    ASSERT_EQ(Call(event, "set_objectReferenceParameter", {wrapper}).exception, nullptr);
    EXPECT_EQ(Call(event, "get_objectReferenceParameter", {}).value, wrapper);
    DestroyObjectHighLevel(target, true);
    // The same wrapper is passed again, but its native object is gone. The setter raises nothing
    // and replaces the earlier reference with none.
    ASSERT_EQ(Call(event, "set_objectReferenceParameter", {wrapper}).exception, nullptr);
    EXPECT_EQ(Call(event, "get_objectReferenceParameter", {}).value, nullptr);
    // The finaliser frees the record once; a second run finds none.
    ASSERT_EQ(Call(event, "Finalize", {}).exception, nullptr);
    ASSERT_EQ(Call(event, "Finalize", {}).exception, nullptr);
}

} // namespace
} // namespace AnimationBindingsTests
} // namespace Orvex
