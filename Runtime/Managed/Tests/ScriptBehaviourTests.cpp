/*
 * Drives script components through activation, frames, cloning, rebinding, stored data, GUI
 * events, audio and messages, and compares what they did with exact expected lists. A test builds
 * its objects through m_Fixture, whose script classes append "<component name>:<method>" to the
 * list behind ScriptCalls(); the names given to game objects therefore decide the expected
 * strings. Steps that are not under test are run by RunFrame(), while log output is read back
 * through the fixture. ScriptCalls(), the GUI state, the audio interface and the world's playing
 * flag lie outside the components, so tests clear or put them back between stages and must do so
 * in the right order. The derived fixtures add a used GUI event or a ready receiver, and
 * ScriptAudio adds a running mixer.
 */
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedMetadataFlags.h"
#include "Runtime/Audio/IAudio.h"
#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Camera/RenderLoopServices.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIServices.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/Managed/ScriptAssetCache.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptBehaviourGUICalls.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/Managed/Tests/ScriptBehaviourTestImage.h"
#include "Runtime/Managed/WorldPlaying.h"
#include "Runtime/ObjectModel/BaseBehaviourManager.h"
#include "Runtime/ObjectModel/CloneObject.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageRecord.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Serialize/FieldRenameRegistry.h"
#include "Runtime/ObjectModel/Serialize/InMemorySerialization.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Tests/TypeTreeExpectations.h"
#include "Runtime/ObjectModel/Transform.h"

#include "Platform/SoundKit/KitDSP.h"
#include "Platform/SoundKit/KitSystem.h"
#include "Platform/SoundKit/Tests/KitTestSounds.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioEchoFilter.h"
#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"

#include <gtest/gtest.h>

#include <cmath>

#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace Orvex {
namespace {

using Calls = std::vector<std::string>;

// Base of the fixtures here. GoogleTest makes a new object of it for each test, so the managers
// inside m_Fixture are made before the test body and removed after it.
class ScriptBehaviourTest : public testing::Test {
protected:
    const ScriptBehaviourTestClasses& Classes() const { return GetScriptBehaviourTestClasses(); }

    // A component of the class on an active game object of that name.
    ScriptBehaviour* NewActiveScript(ScriptingClass* klass, const char* name) {
        GameObject* gameObject = m_Fixture.NewGameObject(name);
        // The script is attached while the object is still inactive, so Awake and OnEnable run
        // inside SetActive(true). The caller gets a component that has been woken but has not yet
        // had its Start, which waits for a frame or for the first call that needs it.
        ScriptBehaviour* component = m_Fixture.NewScript(klass, gameObject);
        gameObject->SetActive(true);
        return component;
    }

    // An inactive game object with a transform, under the parent's when one is given.
    GameObject* NewInHierarchy(const char* name, GameObject* parent) {
        GameObject* gameObject = m_Fixture.NewGameObject(name);
        Transform* transform = static_cast<Transform*>(
            Object::Produce(Transform::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // The transform is attached before SetParent, and before the caller adds anything else. It
        // is thus component 0, and the first script added later is component 1, which the cloning
        // test relies on.
        gameObject->AttachComponent(*transform);
        if (parent != nullptr)
            transform->SetParent(parent->GetTransformComponent());
        // The object is returned inactive, so a whole hierarchy can be built without waking a
        // script.
        return gameObject;
    }

    ScriptBehaviourFixture m_Fixture;
};

// The order 0 script is made and activated first, so load order alone would give "late" before
// "early". The order of -100 has to win, and the second frame shows that the sorting is not a
// one-time effect.
TEST_F(ScriptBehaviourTest, LowerExecutionOrderUpdatesFirstEveryFrameWhateverTheLoadOrder) {
    ScriptAsset* early = m_Fixture.NewScriptAsset(Classes().earlyMover, -100);
    GameObject* late = m_Fixture.NewGameObject("late");
    // This overload uses the class's own asset, which has execution order 0.
    m_Fixture.NewScript(Classes().mover, late);
    late->SetActive(true);
    GameObject* first = m_Fixture.NewGameObject("early");
    m_Fixture.NewScript(*early, first);
    first->SetActive(true);
    m_Fixture.RunFrame();
    m_Fixture.RunFrame();
    EXPECT_EQ(ScriptCalls(), (Calls{"early:Update", "late:Update", "early:Update", "late:Update"}));
}

// The script made first has the larger instance ID, which would put it first among equal orders.
TEST_F(ScriptBehaviourTest, ActivationAndCloningWakeLowerExecutionOrderFirst) {
    // Both assets use the same class, so nothing but the execution order of the asset can tell the
    // two scripts apart.
    ScriptAsset* late = m_Fixture.NewScriptAsset(Classes().lifecycle, 100);
    ScriptAsset* early = m_Fixture.NewScriptAsset(Classes().lifecycle, -100);
    GameObject* root = NewInHierarchy("root", nullptr);
    for (const auto& [name, script] : {std::pair{"late", late}, std::pair{"early", early}}) {
        GameObject* child = NewInHierarchy(name, root);
        m_Fixture.NewScript(*script, child);
        // The child is switched on under an inactive root, so it is not yet active in the
        // hierarchy and its script stays silent until the root is activated.
        child->SetActive(true);
    }
    // The calls come in pairs: one script gets both Awake and OnEnable before the next one gets
    // its Awake.
    const Calls woken = {"early:Awake", "early:OnEnable", "late:Awake", "late:OnEnable"};
    root->SetActive(true);
    EXPECT_EQ(ScriptCalls(), woken) << "activation";
    ScriptCalls().clear();
    // The root is active by now, so the copies wake within CloneObject. The children keep their
    // names, which is why the same expected list serves again.
    Object* copy = CloneObject(*root);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(ScriptCalls(), woken) << "clone";
    // The copy did not come from m_Fixture.NewGameObject, so the test destroys it itself.
    DestroyObjectHighLevel(copy, false);
}

TEST_F(ScriptBehaviourTest, AwakeAndOnEnableAtActivationThenMainAndStartBeforeTheFirstUpdates) {
    GameObject* gameObject = m_Fixture.NewGameObject("a");
    m_Fixture.NewScript(Classes().lifecycle, gameObject);
    EXPECT_TRUE(ScriptCalls().empty()) << "an inactive game object's component gets nothing";
    gameObject->SetActive(true);
    EXPECT_EQ(ScriptCalls(), (Calls{"a:Awake", "a:OnEnable"}));
    // Main and Start come from the delayed calls at the start of the frame, ahead of the fixed
    // step, and so precede even the first FixedUpdate. The second frame adds the three update
    // calls alone.
    m_Fixture.RunFrame();
    m_Fixture.RunFrame();
    EXPECT_EQ(ScriptCalls(), (Calls{"a:Awake", "a:OnEnable", "a:Main", "a:Start", "a:FixedUpdate", "a:Update",
                                    "a:LateUpdate", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
    ScriptCalls().clear();
    // Destroying an enabled, awake component disables it first, so OnDisable comes before
    // OnDestroy.
    DestroyObjectHighLevel(gameObject, false);
    EXPECT_EQ(ScriptCalls(), (Calls{"a:OnDisable", "a:OnDestroy"}));
}

TEST_F(ScriptBehaviourTest, StartRunsJustBeforeTheFirstUpdateWhenItsDelayedCallHasNotComeDue) {
    NewActiveScript(Classes().lifecycle, "a");
    // Calls the update manager directly, without the delayed calls that RunFrame() would run
    // first. Update has to run the pending Main and Start itself; the following frame must not
    // repeat them when the delayed call comes due, and the expected list holds each of them once.
    GetBehaviourManager()->Update();
    m_Fixture.RunFrame();
    EXPECT_EQ(ScriptCalls(), (Calls{"a:Awake", "a:OnEnable", "a:Main", "a:Start", "a:Update", "a:FixedUpdate",
                                    "a:Update", "a:LateUpdate"}));
}

// A component that switches itself off in Awake never gets the OnEnable of its activation, yet it
// does get OnDisable. Enabling it later sends OnEnable at once and Start in the next frame, with
// no second Awake.
TEST_F(ScriptBehaviourTest, ScriptDisabledInAwakeGetsOnDisableAndNoStartUntilEnabledAgain) {
    ScriptBehaviour* component = NewActiveScript(Classes().disablesInAwake, "d");
    m_Fixture.RunFrame();
    EXPECT_EQ(ScriptCalls(), (Calls{"d:Awake", "d:OnDisable"}));
    EXPECT_FALSE(component->GetEnabled());
    EXPECT_FALSE(component->IsStartCalled());
    component->SetEnabled(true);
    m_Fixture.RunFrame();
    EXPECT_EQ(ScriptCalls(), (Calls{"d:Awake", "d:OnDisable", "d:OnEnable", "d:Start"}));
}

TEST_F(ScriptBehaviourTest, ThrowingAwakeIsLoggedAndDisablesTheComponent) {
    ScriptBehaviour* component = NewActiveScript(Classes().throwsInAwake, "t");
    m_Fixture.RunFrame();
    EXPECT_EQ(ScriptCalls(), (Calls{"t:Awake", "t:OnDisable"}));
    EXPECT_FALSE(component->GetEnabled());
    // The Awake that threw still counts as called, so enabling the component again would not be a
    // way to repeat it.
    EXPECT_TRUE(component->IsAwakeCalled());
    // The exception, written once; without the engine's stack-trace helpers it has no text.
    EXPECT_EQ(m_Fixture.ConsoleLines().size(), 1u);
}

TEST_F(ScriptBehaviourTest, ComponentWhoseAwakeNeverRanGetsNoMessageWhenDestroyed) {
    // On an inactive game object, and without any game object.
    GameObject* inactive = m_Fixture.NewGameObject("i");
    m_Fixture.NewScript(Classes().lifecycle, inactive);
    DestroyObjectHighLevel(inactive, false);
    ScriptBehaviour* alone = m_Fixture.NewScript(Classes().lifecycle, nullptr);
    // The managed instance exists although Awake never ran, so the silence checked below is not
    // for want of an object to call.
    ASSERT_NE(alone->GetInstance(), nullptr);
    DestroyObjectHighLevel(alone, false);
    EXPECT_TRUE(ScriptCalls().empty());
    EXPECT_TRUE(m_Fixture.Messages().empty());
}

// Main and Start share one step, so the component disappears between the two. The second frame
// would reveal a Start that was merely held back.
TEST_F(ScriptBehaviourTest, ComponentDestroyedInMainGetsNoStart) {
    NewActiveScript(Classes().destroysInMain, "m");
    m_Fixture.RunFrame();
    m_Fixture.RunFrame();
    EXPECT_EQ(ScriptCalls(), (Calls{"m:Main", "m:OnDestroy"}));
}

// The kind of the class is reported in both states, but the warning is logged only while playing.
// A null warning in the table stands for a case in which no warning may appear.
TEST_F(ScriptBehaviourTest, UnusableClassGetsNeitherMethodsNorInstanceWhetherPlayingOrNot) {
    struct Case {
        ScriptingClass* klass;
        bool playing;
        int32_t kind;
        const char* warning;
    };
    const Case cases[] = {
        {Classes().abstractScript, true, kScriptTypeAbstract,
         "The class named 'Game.AbstractScript' is abstract. The script class can't be abstract!"},
        {Classes().abstractScript, false, kScriptTypeAbstract, nullptr},
        {Classes().plain, true, kScriptTypeNotDerived,
         "The class named 'Game.Plain' is not derived from ScriptBehaviour or ScriptableObject!"},
        {Classes().plain, false, kScriptTypeNotDerived, nullptr},
    };
    for (const Case& c : cases) {
        // Set before SetClass, so that both binding and activation run under the state of this
        // row.
        SetWorldPlaying(c.playing);
        m_Fixture.ClearMessages();
        GameObject* gameObject = m_Fixture.NewGameObject("u");
        ScriptBehaviour* component = static_cast<ScriptBehaviour*>(
            Object::Produce(ScriptBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        component->SetClass(c.klass, nullptr);
        EXPECT_EQ(component->GetScriptKind(), c.kind);
        EXPECT_EQ(component->GetInstance(), nullptr);
        EXPECT_FALSE(component->HasMethodTable());
        // Without a method table the lookup gives null, even for the standard slots; activating
        // the object below must cope with that and call nothing.
        EXPECT_EQ(component->GetMethod(kAwakeSlot), nullptr);
        gameObject->AttachComponent(*component);
        gameObject->SetActive(true);
        // Read after activation, so a warning repeated by the later steps would make the list
        // longer than the single entry expected.
        const std::vector<std::string> warnings = m_Fixture.MessagesOfMode(kLogWarning);
        if (c.warning != nullptr)
            EXPECT_EQ(warnings, (std::vector<std::string>{c.warning}));
        else
            EXPECT_TRUE(warnings.empty());
        DestroyObjectHighLevel(gameObject, false);
    }
    EXPECT_TRUE(ScriptCalls().empty());
}

// This script has no game object, so no activation can wake it. FinishCreateInstance sends its
// first calls instead, and destroying it sends OnDisable and OnDestroy in both states.
TEST_F(ScriptBehaviourTest, ObjectScriptMadeFromCodeIsResetAwakenedAndEnabledOnlyResetWhileNotPlaying) {
    for (const bool playing : {false, true}) {
        SetWorldPlaying(playing);
        ScriptCalls().clear();
        ScriptBehaviour* settings = static_cast<ScriptBehaviour*>(
            Object::Produce(ScriptBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // The name comes first because the records start with it: without it the calls sent by
        // FinishCreateInstance would not read "s:...".
        settings->SetName("s");
        settings->SetClass(Classes().settings, nullptr);
        settings->FinishCreateInstance();
        DestroyObjectHighLevel(settings, false);
        const Calls created =
            playing ? Calls{"s:Awake", "s:OnEnable"} : Calls{"s:Reset", "s:Awake", "s:OnEnable"};
        Calls expected = created;
        expected.insert(expected.end(), {"s:OnDisable", "s:OnDestroy"});
        EXPECT_EQ(ScriptCalls(), expected) << playing;
    }
}

// The coroutine records one step a frame, so the number of "c:Step" entries tells whether it is
// still running. Two frames give two, the frame with the component disabled gives a third, and the
// frame with the game object inactive gives no fourth.
TEST_F(ScriptBehaviourTest, DisablingKeepsTheCoroutinesAndDeactivatingTheGameObjectStopsThem) {
    ScriptBehaviour* component = NewActiveScript(Classes().stepper, "c");
    m_Fixture.RunFrame();
    m_Fixture.RunFrame();
    EXPECT_EQ(ScriptCalls(), (Calls{"c:Step", "c:Step"}));
    component->SetEnabled(false);
    m_Fixture.RunFrame();
    EXPECT_EQ(ScriptCalls(), (Calls{"c:Step", "c:Step", "c:Step"}));
    // Enabled again first, so that the stop seen next is due to the game object and not to a
    // disabled component.
    component->SetEnabled(true);
    component->GetGameObject()->SetActive(false);
    m_Fixture.RunFrame();
    EXPECT_EQ(ScriptCalls(), (Calls{"c:Step", "c:Step", "c:Step"}));
    EXPECT_TRUE(component->GetActiveCoroutines().empty());
}

TEST_F(ScriptBehaviourTest, RebindingToAnotherScriptKeepsItsListsAndSendsNoSecondAwakeOrStart) {
    m_Fixture.NewScriptAsset(Classes().mover, 0);
    ScriptBehaviour* component = NewActiveScript(Classes().lifecycle, "a");
    m_Fixture.RunFrame();
    ScriptCalls().clear();
    // The old class gets OnDisable but no OnDestroy, since the component itself lives on. The test
    // never enables it again, so the "a:Update" of the next frame shows that it is still in the
    // update list and now calls the new class's method.
    component->SetClass(Classes().mover, nullptr);
    EXPECT_EQ(component->GetClass(), Classes().mover);
    EXPECT_TRUE(component->IsActiveAndEnabled());
    m_Fixture.RunFrame();
    EXPECT_EQ(ScriptCalls(), (Calls{"a:OnDisable", "a:Update"}));
}

TEST_F(ScriptBehaviourTest, CloneBindsToTheOriginalsScriptWithAnInstanceOfItsOwn) {
    ScriptBehaviour* original = m_Fixture.NewScript(Classes().mover, nullptr);
    // The later counts are compared with this starting value and not with a fixed number, so the
    // test does not depend on who else holds the cache.
    const int32_t held = GetRefCount(original->GetScriptCache());
    ScriptBehaviour* clone = static_cast<ScriptBehaviour*>(
        Object::Produce(ScriptBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    clone->CopyScriptFrom(*original);
    EXPECT_EQ(clone->GetScript().GetInstanceID(), original->GetScript().GetInstanceID());
    EXPECT_EQ(clone->GetClass(), Classes().mover);
    ASSERT_NE(clone->GetInstance(), nullptr);
    // The method cache is shared but the managed instance is not; a shared instance would mix the
    // state of the two components.
    EXPECT_NE(clone->GetInstance(), original->GetInstance());
    EXPECT_EQ(clone->GetScriptCache(), original->GetScriptCache()) << "one shared method cache";
    EXPECT_EQ(GetRefCount(clone->GetScriptCache()), held + 1);
    // Destroyed before the original, so the count can be read once more while the original still
    // holds the cache.
    DestroySingleObject(clone);
    EXPECT_EQ(GetRefCount(original->GetScriptCache()), held) << "the copy gives its reference back";
    DestroySingleObject(original);
}

// Its data names no script asset, so only the hand-over at copy time binds the copy's class.
TEST_F(ScriptBehaviourTest, CloningAScriptBoundByClassAloneBindsTheCopyToThatClass) {
    GameObject* gameObject = NewInHierarchy("c", nullptr);
    ScriptBehaviour* original = static_cast<ScriptBehaviour*>(
        Object::Produce(ScriptBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    original->SetClass(Classes().receiver, nullptr);
    gameObject->AttachComponent(*original);
    // Checks the premise: an ID of 0 means no script asset is referenced. With an asset, the copy
    // could find its class through the stored reference and the test would prove nothing about the
    // hand-over.
    ASSERT_EQ(original->GetScript().GetInstanceID(), 0);
    GameObject* copy = dynamic_cast<GameObject*>(CloneObject(*gameObject));
    ASSERT_NE(copy, nullptr);
    // Index 1, because NewInHierarchy attached the transform first.
    const ScriptBehaviour* copied = dynamic_cast<ScriptBehaviour*>(copy->GetComponentAt(1));
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetClass(), Classes().receiver);
    EXPECT_NE(copied->GetInstance(), nullptr);
    EXPECT_NE(copied->GetInstance(), original->GetInstance());
    DestroyObjectHighLevel(copy, false);
}

// Both objects lack a game object and both accept the unload, yet just the object script is told.
// The component was never awake, so it gets no OnDisable.
TEST_F(ScriptBehaviourTest, UnloadingAnObjectScriptDisablesItFirst) {
    ScriptBehaviour* settings = m_Fixture.NewScript(Classes().settings, nullptr);
    settings->SetName("s");
    ScriptBehaviour* component = m_Fixture.NewScript(Classes().lifecycle, nullptr);
    EXPECT_TRUE(settings->NotifyUnload());
    EXPECT_TRUE(component->NotifyUnload());
    EXPECT_EQ(ScriptCalls(), (Calls{"s:OnDisable"}));
    DestroySingleObject(settings);
    DestroySingleObject(component);
}

// The first call is silent and the second logs the one expected error. The script itself hears of
// neither, since its Awake never ran.
TEST_F(ScriptBehaviourTest, SecondPreparationForDestructionIsRefusedWithAnError) {
    ScriptBehaviour* component = m_Fixture.NewScript(Classes().lifecycle, nullptr);
    component->PrepareForDestruction();
    component->PrepareForDestruction();
    EXPECT_EQ(m_Fixture.MessagesOfMode(kLogError),
              (std::vector<std::string>{"DestroyImmediate should not be called on the same game object when "
                                        "destroying a ScriptBehaviour"}));
    DestroySingleObject(component);
    EXPECT_TRUE(ScriptCalls().empty());
}

TEST_F(ScriptBehaviourTest, DestroyingAComponentWhoseDestructionBegunIsRefused) {
    GameObject* gameObject = m_Fixture.NewGameObject("g");
    ScriptBehaviour* component = m_Fixture.NewScript(Classes().lifecycle, gameObject);
    // The ID is taken before the attempt, so the last check can look the object up by ID without
    // touching memory that a wrong deletion would have freed.
    const int32_t instanceID = component->GetInstanceID();
    component->PrepareForDestruction();
    DestroyObjectHighLevel(component, false);
    EXPECT_EQ(
        m_Fixture.MessagesOfMode(kLogError),
        (std::vector<std::string>{"Destroying object multiple times. Don't use DestroyImmediate on the same "
                                  "object in OnDisable or OnDestroy."}));
    EXPECT_EQ(InstanceIDToObjectThreadSafe(instanceID), component);
}

// Walks a circular list whose head is a marker and not an entry, so the head's owner is never
// read. In an empty list head.next points back to the head and the result is empty. The list must
// not change during the walk.
std::vector<Behaviour*> ListedOwners(const BehaviourListNode& head) {
    std::vector<Behaviour*> owners;
    for (const BehaviourListNode* node = head.next; node != &head; node = node->next)
        owners.push_back(node->owner);
    return owners;
}

TEST_F(ScriptBehaviourTest, RenderAndGUIListsHoldTheEnabledComponentsWithThoseMethods) {
    ScriptBehaviour* drawer = NewActiveScript(Classes().drawer, "g");
    NewActiveScript(Classes().mover, "m");
    EXPECT_EQ(ListedOwners(GetRenderObjectScripts()), (std::vector<Behaviour*>{drawer}));
    EXPECT_EQ(ListedOwners(GetGUIScripts()), (std::vector<Behaviour*>{drawer}));
    // No frame has run yet, so this call has to send the pending Start itself. DispatchOnGUI then
    // finds the script started, and "g:Start" is recorded once, ahead of both methods.
    drawer->CallOnRenderObject();
    // The answer is false because no control used the current event.
    EXPECT_FALSE(drawer->DispatchOnGUI(0, 0));
    EXPECT_EQ(ScriptCalls(), (Calls{"g:Start", "g:OnRenderObject", "BeginGUI 0 0", "g:OnGUI", "EndGUI 0"}));
    // Disabling takes the component out of both lists at once, with no frame in between.
    drawer->SetEnabled(false);
    EXPECT_TRUE(ListedOwners(GetRenderObjectScripts()).empty());
    EXPECT_TRUE(ListedOwners(GetGUIScripts()).empty());
}

// The GUI's managed entry points see the component's layout cache current and one state saved; once
// OnGUI is over, neither is left. A control that used the event makes DispatchOnGUI answer true.
class ScriptOnGUITest : public ScriptBehaviourTest {
protected:
    ScriptOnGUITest() {
        // The records outlive a single test, so they are emptied before this one counts them.
        // Marking the current event as used stands in for a control that took it, which is what
        // makes DispatchOnGUI answer true.
        GUIStatesSeen().clear();
        GetGUIState().GetCurrentEvent().type = InputEvent::kUsed;
    }
    // The GUI state is shared with the other tests. One that expects DispatchOnGUI to answer
    // false, such as the render and GUI list test, would fail if the event stayed marked as used.
    ~ScriptOnGUITest() override { GetGUIState().GetCurrentEvent().type = InputEvent::kIgnore; }

    // The argument is the number of managed entry points called, two for each DispatchOnGUI: one
    // that begins the GUI and one that ends it.
    static void ExpectOneCacheSeenInsideAndNoneLeft(size_t calls) {
        const std::vector<SeenGUIState>& seen = GUIStatesSeen();
        // A failed ASSERT leaves just this helper; the calling test goes on with its next line.
        ASSERT_EQ(seen.size(), calls);
        for (const SeenGUIState& state : seen) {
            EXPECT_NE(state.layoutCache, nullptr);
            EXPECT_EQ(state.layoutCache, seen.front().layoutCache) << "one cache a component, made once";
            EXPECT_EQ(state.savedCount, 1u);
        }
        // Checked after the dispatch: a cache or saved state left behind would leak into the GUI
        // code that runs next.
        EXPECT_EQ(GetGUIState().GetLayoutCache(), nullptr);
        EXPECT_EQ(GetGUIState().GetSavedCount(), 0u);
    }
};

TEST_F(ScriptOnGUITest, RunsBetweenTheGUIsBeginAndEndWithTheStateSavedAndRestored) {
    ScriptBehaviour* drawer = NewActiveScript(Classes().drawer, "g");
    // BeginGUI records the two arguments in reverse order and EndGUI records the first one, so (1,
    // 2) reads "BeginGUI 2 1" and "EndGUI 1". Start goes ahead of the first BeginGUI and does not
    // come back for the second dispatch.
    EXPECT_TRUE(drawer->DispatchOnGUI(1, 2));
    EXPECT_TRUE(drawer->DispatchOnGUI(0, 2));
    EXPECT_EQ(ScriptCalls(), (Calls{"g:Start", "BeginGUI 2 1", "g:OnGUI", "EndGUI 1", "BeginGUI 2 0", "g:OnGUI",
                                    "EndGUI 0"}));
    // Two dispatches with a begin and an end each make four records. All of them must show the
    // same cache, so the second dispatch reuses the one made for the first.
    ExpectOneCacheSeenInsideAndNoneLeft(4);
    DestroyObjectHighLevel(drawer->GetGameObject(), false);
}

// An exception the GUI takes as its own makes DispatchOnGUI answer true and writes nothing. One it
// refuses makes it answer false, although the event is marked as used, and writes one console
// line. In both cases EndGUIFromException takes the place of EndGUI.
TEST_F(ScriptOnGUITest, ExceptionIsLoggedOnlyWhenTheGUIDoesNotTakeIt) {
    ScriptBehaviour* thrower = NewActiveScript(Classes().guiThrower, "t");
    for (const bool accepted : {true, false}) {
        SetGUIExceptionsAccepted(accepted);
        ScriptCalls().clear();
        GUIStatesSeen().clear();
        m_Fixture.ClearMessages();
        EXPECT_EQ(thrower->DispatchOnGUI(1, 0), accepted) << accepted;
        EXPECT_EQ(ScriptCalls(), (Calls{"BeginGUI 0 1", "t:OnGUI", "EndGUIFromException"}));
        // Two records: BeginGUI and EndGUIFromException. The layout cache and the saved state must
        // be restored on this path too.
        ExpectOneCacheSeenInsideAndNoneLeft(2);
        EXPECT_EQ(m_Fixture.ConsoleLines().size(), accepted ? 0u : 1u) << accepted;
        // The clip stack is cleared and the OnGUI ended, as after a normal end.
        EXPECT_TRUE(GetGUIState().m_Clip.stack.empty());
        EXPECT_EQ(GetGUIState().GetOnGUIDepth(), 0);
        EXPECT_EQ(GetGUIState().GetObjectGUIState(), nullptr);
    }
    SetGUIExceptionsAccepted(false);
}

// The GUI manager's passes over script components: input front to back by the depth each layout
// call leaves, repaint back to front.
TEST_F(ScriptOnGUITest, TheGUIManagerOrdersComponentsByTheirGUIDepth) {
    // Takes back the used mark set by the constructor, as the events of this test are meant to
    // reach all three components.
    GetGUIState().GetCurrentEvent().type = InputEvent::kIgnore;
    // The GUI manager reaches script components through this interface. It is registered for the
    // whole process, so the end of the test withdraws it again.
    InstallModuleInterface<GUIScriptCalls>(&GetScriptBehaviourGUICalls());
    GUIDepths() = {{"A", -1}, {"B", 2}, {"C", 5}};
    // Made in the order C, A, B, which is neither of the expected orders nor the reverse of one.
    // Creation order alone can therefore not produce the right result.
    for (const char* name : {"C", "A", "B"})
        NewActiveScript(Classes().layered, name);
    ScriptCalls().clear();
    InputEvent up;
    up.type = InputEvent::kMouseUp;
    GetGUIManager().DoGUIEvent(up, true);
    InputEvent repaint;
    repaint.type = InputEvent::kRepaint;
    GetGUIManager().DoGUIEvent(repaint, false);
    Calls passes;
    // Keeps the OnGUI records and drops those with event type 8, along with the BeginGUI and
    // EndGUI lines. What remains is one record per component for the mouse event (1) and one for
    // the repaint (7).
    for (const std::string& call : ScriptCalls())
        if (call.find(":OnGUI 8") == std::string::npos && call.find(":OnGUI") != std::string::npos)
            passes.push_back(call);
    // With depths A -1, B 2 and C 5, the lowest depth is in front. Input goes A, B, C, so the
    // front one can take it first; repaint goes C, B, A, so the front one is drawn last, over the
    // others.
    EXPECT_EQ(passes, (Calls{"A:OnGUI 1", "B:OnGUI 1", "C:OnGUI 1", "C:OnGUI 7", "B:OnGUI 7", "A:OnGUI 7"}));
    InstallModuleInterface<GUIScriptCalls>(nullptr);
}

// An audio module whose filters are their own DSPs; it records every bypass change.
class RecordingAudio : public IAudio {
public:
    void SetPause(bool) override {}
    void FixedUpdate() override {}
    void Update() override {}
    void StopVideoTextures() override {}
    void UpdateVideoTextures() override {}
    void PauseVideoTextures() override {}
    AudioClip* CreateClipFromWebStream(WWW*, bool, bool, bool, int) override { return nullptr; }
    AudioClip* CreateOggClipFromWeb(WWW*) override { return nullptr; }
    bool IsFormatSupported(const std::string&) override { return false; }
    SoundKit::DSP* GetOrCreateCustomFilterDSP(AudioCustomFilter* filter) override { return AsDSP(filter); }
    // The new filter belongs to the caller; this class keeps no pointer to it and merely counts
    // how many were asked for.
    AudioCustomFilter* CreateCustomFilter(ScriptBehaviour*) override {
        ++m_Created;
        return new AudioCustomFilter(nullptr);
    }
    SoundKit::DSP* GetCustomFilterDSP(AudioCustomFilter* filter) override { return AsDSP(filter); }
    // Does not note which unit was changed, which is enough as long as one script in the test has
    // a filter.
    void SetDSPBypass(SoundKit::DSP*, bool bypass) override { m_Bypass.push_back(bypass); }
    void AfterLoadManager(int) override {}

    // The filter's own address stands for its unit: the test only tells units from none.
    static SoundKit::DSP* AsDSP(AudioCustomFilter* filter) { return reinterpret_cast<SoundKit::DSP*>(filter); }

    int m_Created = 0;
    std::vector<bool> m_Bypass;
};

TEST_F(ScriptBehaviourTest, AudioFilterIsMadeOnceAndBypassedWhileTheComponentIsDisabled) {
    RecordingAudio audio;
    // Installed before the scripts are made, because activating a component with the filter method
    // already asks for its filter.
    SetIAudio(&audio);
    ScriptBehaviour* drawer = NewActiveScript(Classes().drawer, "f");
    ScriptBehaviour* mover = NewActiveScript(Classes().mover, "m");
    drawer->SetEnabled(false);
    drawer->SetEnabled(true);
    EXPECT_EQ(audio.m_Created, 1);
    // Three changes: activation turns the bypass off, disabling turns it on and enabling turns it
    // off again. The filter count of 1 shows that the same filter was used throughout.
    EXPECT_EQ(audio.m_Bypass, (std::vector<bool>{false, true, false}));
    EXPECT_NE(drawer->GetAudioFilterDSP(), nullptr);
    EXPECT_EQ(mover->GetOrCreateAudioFilterDSP(), nullptr) << "a script without the filter method";
    // The component goes while the audio interface is still installed. The interface is cleared
    // afterwards, before the local object it points to ends.
    DestroyObjectHighLevel(drawer->GetGameObject(), false);
    SetIAudio(nullptr);
}

// The audio module over a started manager on the kit's offline loopback output, for script filters.
class ScriptAudio {
public:
    ScriptAudio() {
        // Whatever held the slot is remembered, so the destructor can put it back.
        m_Saved = GetManagerFromContext(kAudioManagerSlot);
        SetManagerInContext(kAudioManagerSlot, &m_Manager);
        // Chosen before OnLoaded brings up the sound system, so no real output device is opened.
        // GetSystem() is used only after that call.
        m_Manager.SetOfflineMixing(true);
        m_Manager.OnLoaded(0);
        // The observer keeps a pointer to this object, which must stay in place while the system
        // runs. Each block replaces the previous one, so m_Block holds just the latest, with
        // frames * channels interleaved samples.
        m_Manager.GetSystem()->SetOutputObserver([this](const float* samples, int32_t frames, int32_t channels) {
            m_Block.assign(samples, samples + frames * channels);
        });
        SetIAudio(&m_Module);
    }
    ~ScriptAudio() {
        // The clip goes while the system is still running, and the system stops before the members
        // the observer writes to are destroyed. Tests have to destroy the game objects that carry
        // sources before this object ends.
        if (m_Clip)
            DestroySingleObject(m_Clip);
        m_Manager.StopSoundSystem();
        SetIAudio(nullptr);
        SetManagerInContext(kAudioManagerSlot, m_Saved);
    }
    // The left channel's level over eight blocks, after one that carries any change.
    double Level() {
        std::vector<float> frames;
        for (int i = 0; i < 9; ++i) {
            // Each update mixes one block offline and hands it to the observer before it returns,
            // so m_Block can be read straight away.
            m_Manager.Update();
            if (i > 0)
                frames.insert(frames.end(), m_Block.begin(), m_Block.end());
        }
        // The samples are interleaved in stereo, so half their number is the number of frames; the
        // last two arguments select channel 0 of 2.
        return SoundKit::Testing::Rms(frames.data(), int(frames.size() / 2), 2, 0);
    }
    AudioSource& SourceOn(GameObject& object) {
        std::string error;
        auto* source = static_cast<AudioSource*>(object.ProduceAndAttachComponent(AudioSource::kClassID, error));
        EXPECT_NE(source, nullptr) << error;
        return *source;
    }
    // A second of a 440 Hz stereo tone at full scale, in 2D.
    AudioClip* Tone() {
        // Kept in m_Clip so that the destructor can destroy it. There is room for one clip, so
        // call this once for each ScriptAudio.
        m_Clip = static_cast<AudioClip*>(Object::Produce(AudioClip::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        const auto file =
            SoundKit::Testing::MakeWav(1, 2, 44100, 16, SoundKit::Testing::SinePcm16(2, 44100, 440.0, 44100, 1.0));
        EXPECT_TRUE(m_Clip->InitFromMemory(file.data(), file.size(), false, 0, 0));
        return m_Clip;
    }

private:
    AudioManager m_Manager{kMemManager, kCreateObjectDefault};
    AudioModule m_Module;
    Object* m_Saved = nullptr;
    AudioClip* m_Clip = nullptr;
    std::vector<float> m_Block;
};

TEST_F(ScriptBehaviourTest, ScriptFilterDoublingItsSamplesDoublesTheLevelWhileEnabled) {
    ScriptAudio audio;
    const auto level = [&] { return audio.Level(); };
    ScriptBehaviour* doubler = NewActiveScript(Classes().drawer, "f");
    AudioSource* source = &audio.SourceOn(*doubler->GetGameObject());
    source->SetAudioClip(audio.Tone());
    source->SetLoop(true);
    // Leaves headroom: the tone peaks at 0.25 and the doubled tone at 0.5, so clipping cannot
    // distort the measured ratio.
    source->SetVolume(0.25f);
    source->Play();
    // The RMS level of a sine is its peak divided by the square root of 2: 0.25 / 1.414 is about
    // 0.177. Doubled by the script, about 0.354 is expected.
    const double plain = 0.25 / std::sqrt(2.0);
    EXPECT_NEAR(level(), 2.0 * plain, plain * 0.02);
    // Blocks whose sides differ in channels: the shared channels come back, further ones are silent.
    SoundKit::DSPState state{doubler->GetAudioFilterDSP()};
    float stereo[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    float mono[2] = {9.0f, 9.0f};
    // Two frames from two channels to one: the left samples 0.1 and 0.3 come back doubled as 0.2
    // and 0.6, and the right ones are dropped. Doubling a float is exact, so the values can be
    // compared without a tolerance.
    AudioCustomFilter::ReadCallback(&state, stereo, mono, 2, 2, 1);
    EXPECT_EQ((std::vector<float>(mono, mono + 2)), (std::vector<float>{0.2f, 0.6f}));
    float wide[4] = {9.0f, 9.0f, 9.0f, 9.0f};
    // The mono result is the input here: 0.2 and 0.6 become 0.4 and 1.2 on the left, and the right
    // is silent. The 9.0 put in beforehand would show any sample left unwritten, and 1.2 shows
    // that the callback does not clamp.
    AudioCustomFilter::ReadCallback(&state, mono, wide, 2, 1, 2);
    EXPECT_EQ((std::vector<float>(wide, wide + 4)), (std::vector<float>{0.4f, 0.0f, 1.2f, 0.0f}));

    doubler->SetEnabled(false);
    EXPECT_NEAR(level(), plain, plain * 0.01) << "a disabled script's unit passes the sound";
    // The source on this object uses the clip and the manager in audio, so it has to go before
    // audio leaves scope.
    DestroyObjectHighLevel(doubler->GetGameObject(), false);
}

TEST_F(ScriptBehaviourTest, SourceWithoutAClipPlaysItsFirstScriptFilterUntilTheScriptGoes) {
    ScriptAudio audio;
    ScriptBehaviour* generator = NewActiveScript(Classes().generator, "g");
    GameObject* sounding = generator->GetGameObject();
    AudioSource& source = audio.SourceOn(*sounding);
    source.SetVolume(0.5f);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    // The generated voice is placed in 3D at the listener, so its level is the library's panning
    // of the script's 0.25; the source's volume scales it. Playing on awake made a voice before:
    // the play stopped it.
    const double generated = audio.Level();
    EXPECT_GT(generated, 0.1);
    source.SetVolume(0.25f);
    // Halving the volume from 0.5 to 0.25 must halve the level. The comparison is with the
    // measured level, so the library's panning need not be known here.
    EXPECT_NEAR(audio.Level(), generated / 2, generated * 0.01);
    // Destroys the script component alone. The game object and its source stay, so the source can
    // still be asked whether it is playing.
    DestroyObjectHighLevel(generator, false);
    EXPECT_FALSE(source.IsPlaying()) << "destroying the script stops the source it sounds in";
    EXPECT_LT(audio.Level(), 1e-6);

    GameObject* plain = m_Fixture.NewGameObject("Plain");
    std::string error;
    // An echo filter is a filter but not a script's, so it does not give the source anything to
    // play.
    plain->ProduceAndAttachComponent(AudioEchoFilter::kClassID, error);
    plain->SetActive(true);
    AudioSource& unplayable = audio.SourceOn(*plain);
    // The hook below captures nothing, so it can reach the list only because the list is static. A
    // static also survives into a repeated run, hence the clear().
    static std::vector<std::string> warnings;
    warnings.clear();
    SetLogEntryHook([](const char* message, const char*, LogType type) {
        if (type == LogType::Warning)
            warnings.emplace_back(message);
    });
    // The hook is in place for this one call, so warnings from the set-up above and the clean-up
    // below are not collected.
    unplayable.Play();
    SetLogEntryHook(nullptr);
    EXPECT_FALSE(unplayable.IsPlaying());
    EXPECT_EQ(warnings, std::vector<std::string>{"Only custom filters can be played. Please add a custom filter or an "
                                                 "audioclip to the audiosource (Plain)."});
    DestroyObjectHighLevel(plain, false);
    DestroyObjectHighLevel(sounding, false);
}

// The stored component: no game object, enabled, the script reference and the name; the test
// scripts have no serialized fields of their own.
std::vector<uint8_t> StoredComponent(int32_t scriptID, const char* name) {
    std::vector<uint8_t> bytes;
    // Appends a 32-bit value with the lowest byte first. The cast to unsigned keeps the shift well
    // defined for negative instance IDs.
    const auto word = [&bytes](int32_t value) {
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> shift));
    };
    // Two zero words form the empty game object reference. The script reference below has the same
    // size, with the ID in its first word.
    word(0);
    word(0);
    // One byte for the enabled flag and three to bring the next field to a multiple of four.
    bytes.insert(bytes.end(), {1, 0, 0, 0});
    word(scriptID);
    word(0);
    word(static_cast<int32_t>(std::strlen(name)));
    bytes.insert(bytes.end(), name, name + std::strlen(name));
    // Pads the name to a multiple of four: the fields before it take 24 bytes, so "named" ends at
    // 29 and is filled up to 32. An empty name ends at 24 and gets no padding.
    bytes.resize((bytes.size() + 3) & ~size_t{3});
    return bytes;
}

// Copies the bytes into the engine's own array type, which the reader takes. The result is handed
// back so that the test can stop when reading fails.
bool Read(ScriptBehaviour& component, const std::vector<uint8_t>& bytes) {
    DynamicArray<uint8_t> stored;
    for (uint8_t byte : bytes)
        stored.push_back(byte);
    return ReadObjectFromVector(component, stored, 0);
}

std::vector<uint8_t> Write(ScriptBehaviour& component) {
    DynamicArray<uint8_t> stored;
    EXPECT_TRUE(WriteObjectToVector(component, stored, 0));
    return std::vector<uint8_t>(stored.begin(), stored.end());
}

TEST_F(ScriptBehaviourTest, MissingScriptIsReportedAndItsReferenceAndNameAreWrittenBackUnchanged) {
    ScriptBehaviour* component = static_cast<ScriptBehaviour*>(
        Object::Produce(ScriptBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // No script asset of the test has this ID, so the reference cannot be resolved. Reading must
    // succeed all the same.
    const std::vector<uint8_t> stored = StoredComponent(424242, "named");
    ASSERT_TRUE(Read(*component, stored));
    EXPECT_EQ(m_Fixture.MessagesOfMode(kLogWarning),
              (std::vector<std::string>{"The referenced script on this Behaviour is missing!"}));
    EXPECT_EQ(component->GetInstance(), nullptr);
    EXPECT_STREQ(component->GetName(), "named");
    // Compares byte for byte: the unresolved ID has to survive, or saving an object while its
    // script is missing would lose the link for good.
    EXPECT_EQ(Write(*component), stored);
    DestroySingleObject(component);
}

TEST_F(ScriptBehaviourTest, ReadingRebindsTheInstanceOnlyWhenTheScriptChanged) {
    // The assets are made before anything is read, so that the IDs in the stored bytes can be
    // resolved.
    const int32_t mover = m_Fixture.NewScriptAsset(Classes().mover, 0)->GetInstanceID();
    const int32_t lifecycle = m_Fixture.NewScriptAsset(Classes().lifecycle, 0)->GetInstanceID();
    ScriptBehaviour* component = static_cast<ScriptBehaviour*>(
        Object::Produce(ScriptBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    ASSERT_TRUE(Read(*component, StoredComponent(mover, "")));
    ScriptingObject* first = component->GetInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(component->GetClass(), Classes().mover);
    // The same script ID again: the data is read into the existing instance, and a pointer to it
    // held elsewhere remains right.
    ASSERT_TRUE(Read(*component, StoredComponent(mover, "")));
    EXPECT_EQ(component->GetInstance(), first);
    ASSERT_TRUE(Read(*component, StoredComponent(lifecycle, "")));
    EXPECT_EQ(component->GetClass(), Classes().lifecycle);
    EXPECT_NE(component->GetInstance(), first);
    // The old managed object can still be looked at, but it no longer leads to the component,
    // which now belongs to the new instance.
    EXPECT_EQ(ScriptingObjectGetCachedPtr(first), nullptr) << "the replaced instance is unbound";
    EXPECT_TRUE(m_Fixture.Messages().empty());
    DestroySingleObject(component);
}

TEST_F(ScriptBehaviourTest, DescribesItsOwnFieldsAfterTheBehaviourFields) {
    ScriptBehaviour* component = m_Fixture.NewScript(Classes().mover, nullptr);
    TypeTree tree;
    GenerateTypeTree(*component, tree, 0);
    EXPECT_EQ(tree.m_Type, "ScriptBehaviour");
    // These are the four fields, in the same order, whose bytes StoredComponent writes by hand. A
    // field added or moved here needs the same change there.
    ExpectTopLevelFields(tree, {
                                   {"m_GameObject", "PPtr<GameObject>", 0x10041},
                                   {"m_Enabled", "UInt8", 0x101},
                                   {"m_Script", "PPtr<ScriptAsset>", 0},
                                   {"m_Name", "string", 1},
                               });
    DestroySingleObject(component);
}

// Uses no fixture: the renames have to come from start-up and not from the managers that m_Fixture
// makes.
TEST(ScriptBehaviourClass, StartUpRegistersTheRenamedStoredFields) {
    EXPECT_TRUE(IsRenamedField("ScriptBehaviour", "m_EditorClassIdentifier", "m_ScriptingClassIdentifier"));
    EXPECT_TRUE(IsRenamedField("GUISkin", "customStyles", "m_CustomStyles"));
}

class ScriptBehaviourCallTest : public ScriptBehaviourTest {
protected:
    // Waking the receiver records no calls, so a test may compare ScriptCalls() without clearing
    // it first.
    void SetUp() override { m_Receiver = NewActiveScript(Classes().receiver, "r"); }

    // The call's record, or the error it logged.
    std::string Call(const char* method, ScriptingObject* argument) {
        // Both the records and the messages are emptied, so the result belongs to this call alone.
        ScriptCalls().clear();
        m_Fixture.ClearMessages();
        ScriptingMethod* found = m_Receiver->FindMethod(method);
        EXPECT_NE(found, nullptr) << method;
        EXPECT_EQ(m_Receiver->CallMethod(found, argument), nullptr);
        // An error takes precedence over a record, and just the first of either is returned. The
        // result is empty when the call left no trace at all.
        const std::vector<std::string> errors = m_Fixture.MessagesOfMode(kLogError);
        if (!errors.empty())
            return errors.front();
        return ScriptCalls().empty() ? "" : ScriptCalls().front();
    }

    template <typename T>
    static ScriptingObject* Box(ManagedElementType code, T value) {
        // BoxPrimitive sees only an address, so T must have the size that the code stands for. The
        // tables therefore write int32_t{7} or 2.5f and leave nothing to a default type.
        return reinterpret_cast<ScriptingObject*>(ManagedHeap::BoxPrimitive(code, &value));
    }

    ScriptBehaviour* m_Receiver = nullptr;
};

TEST_F(ScriptBehaviourCallTest, IntegerParameterTakesNumbersTruncatedAndSaturated) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    struct Case {
        ScriptingObject* argument;
        const char* expected;
    };
    // The fraction is cut off toward zero, so -3.7 gives -3 and 2147483647.9 gives 2147483647.
    // Infinities and values such as 1e20 stop at the nearer end of the int range, and NaN gives 0.
    // In C++ a plain cast of such values is undefined, so the conversion has to test for them.
    const Case cases[] = {
        {Box(kManagedElementI4, int32_t{7}), "r:TakeInt 7"},
        {Box(kManagedElementR8, std::nan("")), "r:TakeInt 0"},
        {Box(kManagedElementR8, kInfinity), "r:TakeInt 2147483647"},
        {Box(kManagedElementR8, -kInfinity), "r:TakeInt -2147483648"},
        {Box(kManagedElementR8, 1e20), "r:TakeInt 2147483647"},
        {Box(kManagedElementR8, -1e20), "r:TakeInt -2147483648"},
        {Box(kManagedElementR8, -3.7), "r:TakeInt -3"},
        {Box(kManagedElementR8, 2147483647.9), "r:TakeInt 2147483647"},
        {Box(kManagedElementR4, std::nanf("")), "r:TakeInt 0"},
        {Box(kManagedElementR4, -std::numeric_limits<float>::infinity()), "r:TakeInt -2147483648"},
        {Box(kManagedElementR4, 1e20f), "r:TakeInt 2147483647"},
        {Box(kManagedElementR4, -3.7f), "r:TakeInt -3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Call("TakeInt", c.argument), c.expected);
}

TEST_F(ScriptBehaviourCallTest, ArgumentsOfOtherKindsConvertPassOrGoThroughReflection) {
    struct Case {
        const char* method;
        ScriptingObject* argument;
        const char* expected;
    };
    // Numbers convert to other number types, and an object parameter takes the box as it is. A
    // string for a float, or a number for a string, goes through InvokeMember; "3" is not parsed.
    // A method without parameters ignores the argument. A null argument counts as none, so TakeInt
    // logs an error, as does TakeTwo with one argument for two parameters.
    const Case cases[] = {
        {"TakeFloat", Box(kManagedElementI4, int32_t{3}), "r:TakeFloat 3"},
        {"TakeFloat", Box(kManagedElementR8, 0.5), "r:TakeFloat 0.5"},
        {"TakeDouble", Box(kManagedElementR4, 2.5f), "r:TakeDouble 2.5"},
        {"TakeDouble", Box(kManagedElementI4, int32_t{-4}), "r:TakeDouble -4"},
        {"TakeString", ScriptingStringNew("text"), "r:TakeString"},
        {"TakeString", Box(kManagedElementI4, int32_t{3}), "r:InvokeMember TakeString"},
        {"TakeFloat", ScriptingStringNew("3"), "r:InvokeMember TakeFloat"},
        {"TakeObject", Box(kManagedElementI4, int32_t{3}), "r:TakeObject set"},
        {"NoArguments", Box(kManagedElementI4, int32_t{3}), "r:NoArguments"},
        {"NoArguments", nullptr, "r:NoArguments"},
        {"TakeInt", nullptr,
         "Failed to call function TakeInt of class Receiver\n"
         "Calling function TakeInt with no parameters but the function requires 1."},
        {"TakeTwo", Box(kManagedElementI4, int32_t{3}),
         "Failed to call function TakeTwo of class Receiver\n"
         "Calling function TakeTwo with 1 parameter but the function requires 2."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Call(c.method, c.argument), c.expected) << c.method;
}

TEST_F(ScriptBehaviourCallTest, EngineMessagesReachDisabledScriptsUnlessTheyAreRenderMessages) {
    GameObject* gameObject = m_Receiver->GetGameObject();
    // The interest holds the collision-stay flag alone, although the receiver also handles
    // OnPreRender and OnLevelWasLoaded. Whether a message can be handled must therefore be asked
    // with CanHandleMessage.
    EXPECT_EQ(m_Receiver->GetMessageInterest(), static_cast<uint32_t>(kInterestCollisionStay));
    EXPECT_TRUE(m_Receiver->CanHandleMessage(kOnPreRender.GetMessageID()));
    EXPECT_FALSE(m_Receiver->CanHandleMessage(kOnCollisionEnter.GetMessageID()));
    gameObject->SendMessage(kOnLevelWasLoaded, MessagePayload::Int(3));
    gameObject->SendMessage(kOnPreRender, MessagePayload{});
    // The same two messages are sent again while the component is disabled. OnLevelWasLoaded still
    // arrives, with its new argument 4, but the second OnPreRender does not.
    m_Receiver->SetEnabled(false);
    gameObject->SendMessage(kOnLevelWasLoaded, MessagePayload::Int(4));
    gameObject->SendMessage(kOnPreRender, MessagePayload{});
    EXPECT_EQ(ScriptCalls(), (Calls{"r:OnLevelWasLoaded 3", "r:OnPreRender", "r:OnLevelWasLoaded 4"}));
}

} // namespace
} // namespace Orvex
