// Runtime/UI/EventSystems/Tests/EventSystemTests.cpp
// The current event system ticks its modules, switches to the first that wants to run and lets it
// process from the next frame; it owns the selection, refusing a change from inside a change; and
// it casts through the enabled raycasters, ordering hits by camera depth, ranks and distance.
#include "Assets/kit/ScriptClass.h"
#include "Assets/kit/Tests/KitScene.h"
#include "OrvexEngine/Api/Camera.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/String.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/UI/EventSystems/BaseInputModule.h"
#include "Runtime/UI/EventSystems/BaseRaycaster.h"
#include "Runtime/UI/EventSystems/EventSystem.h"
#include "Runtime/UI/EventSystems/EventSystemsClasses.h"
#include "Runtime/UI/EventSystems/ExecuteEvents.h"
#include "Runtime/UI/EventSystems/PointerEventData.h"
#include "Runtime/UI/EventSystems/RaycasterManager.h"
#include "Runtime/UI/EventSystems/Tests/EventSystemTestClasses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace OrvexEngine::EventSystems {
namespace {

// Drives real event systems frame by frame in a KitScene and compares the calls they make, in
// order, with an expected log. Test modules and selection probes write to the shared g_Log, while
// test raycasters answer from g_Hits by their id. These globals outlive a single test, so the
// fixture empties the log before each one and resets the rest afterwards.
// DefineEventSystemTestClasses has to run before a test, because the fixture creates these
// components by class.
std::vector<std::string> g_Log;
// Runs once, inside the next select or deselect event that a probe hears, then is empty again.
std::function<void()> g_DuringSelect;
// Each test raycaster's hits, by its id; the raycaster fills in itself as their module.
std::map<int32_t, std::vector<RaycastResult>> g_Hits;

// Logs "M<id>:<call>" for each call the event system makes.
struct TestModule : BaseInputModule {
    int32_t id;
    bool supported;
    bool wants;

    void Log(const char* call) { g_Log.push_back("M" + std::to_string(id) + ":" + call); }
    void Process() { Log("process"); }
    // True for its own id only, so the answer shows which module the event system asked.
    bool IsPointerOverGameObject(int32_t pointerId) { return pointerId == id; }
    bool ShouldActivateModule() { return wants; }
    void DeactivateModule() { Log("deactivate"); }
    void ActivateModule() { Log("activate"); }
    void UpdateModule() { Log("update"); }
    bool IsModuleSupported() { return supported; }
};

struct TestRaycaster : BaseRaycaster {
    int32_t id;
    bool inactive;
    Camera camera;

    void Raycast(PointerEventData*, RaycastResultList* resultAppendList) {
        // Each hit is copied, so the stored ones keep no module or index. An id without stored
        // hits gets an empty entry and reports nothing.
        for (RaycastResult hit : g_Hits[id]) {
            hit.module = this;
            // The count before the add is the hit's position in the whole list, across all
            // raycasters: the first hit after four others gets 4.
            hit.index = static_cast<float>(resultAppendList->GetCount());
            RaycastResults::Add(resultAppendList, hit);
        }
    }
    Camera eventCamera() { return camera; }
    // The flag makes a raycaster inactive while its component stays enabled, and so still
    // registered with the manager.
    bool IsActive() { return !inactive && UIBehaviour::IsActive(); }
};

struct SelectProbe : Orvex::ScriptBehaviourLayout {
    void OnSelect(BaseEventData*) { Heard("select"); }
    void OnDeselect(BaseEventData*) { Heard("deselect"); }
    void Heard(const char* event) {
        g_Log.push_back(ToUTF8(ScriptBehaviour(this).gameObject().name()) + ":" + event);
        // The action is taken out before it runs, so select events it causes itself cannot run it
        // again.
        if (g_DuringSelect)
            std::exchange(g_DuringSelect, nullptr)();
    }
};

} // namespace

void DefineEventSystemTestClasses(Orvex::ManagedImage& image) {
    using Game::DefineClass;
    using Game::kKitTestNamespace;
    DefineClass<TestModule, BaseInputModule>(image, kKitTestNamespace, "TestModule")
        .Field<&TestModule::id>("id")
        .Field<&TestModule::supported>("supported")
        .Field<&TestModule::wants>("wants")
        .Override<&TestModule::Process>("Process")
        .Override<&TestModule::IsPointerOverGameObject>("IsPointerOverGameObject")
        .Override<&TestModule::ShouldActivateModule>("ShouldActivateModule")
        .Override<&TestModule::DeactivateModule>("DeactivateModule")
        .Override<&TestModule::ActivateModule>("ActivateModule")
        .Override<&TestModule::UpdateModule>("UpdateModule")
        .Override<&TestModule::IsModuleSupported>("IsModuleSupported");
    // An override is matched by its managed name, which for the camera property is that of its
    // getter, get_eventCamera.
    DefineClass<TestRaycaster, BaseRaycaster>(image, kKitTestNamespace, "TestRaycaster")
        .Field<&TestRaycaster::id>("id")
        .Field<&TestRaycaster::inactive>("inactive")
        .Field<&TestRaycaster::camera>("camera")
        .Override<&TestRaycaster::Raycast>("Raycast")
        .Override<&TestRaycaster::eventCamera>("get_eventCamera")
        .Override<&TestRaycaster::IsActive>("IsActive");
    // The two interfaces mark the probe as a handler of select and deselect events; the methods
    // alone would not.
    DefineClass<SelectProbe, Orvex::ScriptBehaviourLayout>(image, kKitTestNamespace, "SelectProbe")
        .Implements<ISelectHandler>()
        .Implements<IDeselectHandler>()
        .Method<&SelectProbe::OnSelect>("OnSelect")
        .Method<&SelectProbe::OnDeselect>("OnDeselect");
}

namespace {

using Orvex::ConsoleCapture;

class EventSystemTest : public testing::Test {
protected:
    // The scene goes after the destructor's body, and its modules' deactivations log then: each
    // test starts from an empty log.
    EventSystemTest() { g_Log.clear(); }
    // Runs while m_Scene still exists, as members are destroyed after this body. Dropping
    // g_DuringSelect matters because its action may hold references to locals of the finished
    // test.
    ~EventSystemTest() override {
        g_Log.clear();
        g_Hits.clear();
        g_DuringSelect = nullptr;
        EventSystem::Reset();
        RaycasterManager::Reset();
    }

    EventSystem* System(const char* name) {
        return static_cast<EventSystem*>(m_Scene.AddObject(name, {"EventSystem"}, kEventSystemsNamespace));
    }
    TestModule* Module(EventSystem* system, int32_t id, bool supported, bool wants) {
        // Modules share the event system's object, and the order of these calls is the order in
        // which the system goes through them.
        TestModule* module = ScriptBehaviour(system).gameObject().AddComponent<TestModule>();
        module->id = id;
        module->supported = supported;
        module->wants = wants;
        return module;
    }
    // A raycaster seeing through a camera of that depth, or through none for a negative depth.
    TestRaycaster* Raycaster(int32_t id, float cameraDepth, std::vector<RaycastResult> hits) {
        auto* raycaster = static_cast<TestRaycaster*>(m_Scene.AddObject("Raycaster", {"TestRaycaster"}));
        raycaster->id = id;
        // Without a camera the field stays none, which lets a test mix raycasters with and without
        // one.
        if (cameraDepth >= 0.0F) {
            raycaster->camera = ScriptBehaviour(raycaster).gameObject().AddComponent<Camera>();
            raycaster->camera.depth(cameraDepth);
        }
        // The raycaster's own object stands as the object hit, since a hit without an object is
        // not valid.
        for (RaycastResult& hit : hits)
            hit.m_GameObject = ScriptBehaviour(raycaster).gameObject();
        g_Hits[id] = std::move(hits);
        return raycaster;
    }
    GameObject Probe(const char* name) {
        return ScriptBehaviour(m_Scene.AddObject(name, {"SelectProbe"})).gameObject();
    }
    std::vector<std::string> Frame() {
        // Emptied first, so the result holds only this frame's calls and not those made while the
        // test was setting up.
        g_Log.clear();
        m_Scene.RunFrame();
        return g_Log;
    }

    Game::KitScene m_Scene;
};

RaycastResult Hit(float distance, int32_t depth = 0) {
    // The braces zero every field, so a test names only the keys it is about.
    RaycastResult hit{};
    hit.distance = distance;
    hit.depth = depth;
    return hit;
}

using Log = std::vector<std::string>;

TEST_F(EventSystemTest, OnlyTheFirstEnabledSystemWorksAndNoneTakesOverWhenItIsDisabled) {
    EventSystem* a = System("A");
    Module(a, 1, true, true);
    EventSystem* b = System("B");
    Module(b, 2, true, true);
    EXPECT_EQ(EventSystem::current(), a);
    // The frame that activates a module does not process it, so no "process" entry appears here.
    EXPECT_EQ(Frame(), (Log{"M1:update", "M1:activate"}));
    ScriptBehaviour(a).enabled(false);
    // Disabling the system deactivates its module at once, without waiting for a frame.
    EXPECT_EQ(g_Log.back(), "M1:deactivate");
    EXPECT_EQ(EventSystem::current(), nullptr);
    // B is still enabled, yet it did not become current when A left, so nothing is ticked.
    EXPECT_TRUE(Frame().empty());
    // Enabling is the moment a system can become current; B's first chance passed while A held the
    // place.
    ScriptBehaviour(b).enabled(false);
    ScriptBehaviour(b).enabled(true);
    EXPECT_EQ(EventSystem::current(), b);
    EXPECT_EQ(Frame(), (Log{"M2:update", "M2:activate"}));
}

TEST_F(EventSystemTest, TheFirstModuleThatWantsToRunReplacesTheCurrentOneAndProcessesFromTheNextFrame) {
    EventSystem* system = System("Events");
    TestModule* first = Module(system, 1, true, false);
    TestModule* second = Module(system, 2, true, true);
    // No frame has run, so there is no current module to ask, even for an id that module 2 would
    // accept.
    EXPECT_FALSE(system->IsPointerOverGameObject(2));
    // Every module is updated before one is chosen; the first does not want to run, so the second
    // is activated.
    EXPECT_EQ(Frame(), (Log{"M1:update", "M2:update", "M2:activate"}));
    EXPECT_EQ(Frame(), (Log{"M1:update", "M2:update", "M2:process"}));
    EXPECT_TRUE(system->IsPointerOverGameObject(2));
    EXPECT_FALSE(system->IsPointerOverGameObject());
    first->wants = true;
    // Module 2 still wants to run, but module 1 comes earlier in the list and wins. The old module
    // is deactivated before the new one is activated.
    EXPECT_EQ(Frame(), (Log{"M1:update", "M2:update", "M2:deactivate", "M1:activate"}));
    EXPECT_EQ(Frame(), (Log{"M1:update", "M2:update", "M1:process"}));
    // A disabled module leaves the list but, while current, keeps processing until another is chosen.
    second->wants = false;
    ScriptBehaviour(first).enabled(false);
    // The disabled module 1 is no longer updated but still processes, as module 2 does not want to
    // take over yet.
    EXPECT_EQ(Frame(), (Log{"M2:update", "M1:process"}));
    second->wants = true;
    EXPECT_EQ(Frame(), (Log{"M2:update", "M1:deactivate", "M2:activate"}));
}

TEST_F(EventSystemTest, WithoutAModuleThatWantsToRunTheFirstSupportedOneBecomesCurrentWithoutProcessing) {
    EventSystem* system = System("Events");
    // Wanting to run is not enough: this module is updated like the other but never activated,
    // because it is not supported.
    Module(system, 1, false, true);
    Module(system, 2, true, false);
    EXPECT_EQ(Frame(), (Log{"M1:update", "M2:update", "M2:activate"}));
    EXPECT_EQ(Frame(), (Log{"M1:update", "M2:update", "M2:process"}));
    // The heading's sixteen characters and three line ends make nineteen: with no selection, empty
    // text follows the heading.
    EXPECT_EQ(ToUTF8(system->ToString()).substr(0, 19), "<b>Selected:</b>\n\n\n");
}

TEST_F(EventSystemTest, SelectingSendsDeselectThenSelectOnceAndRefusesAChangeFromInsideAChange) {
    EventSystem* system = System("Events");
    GameObject first = Probe("First");
    GameObject second = Probe("Second");
    system->SetSelectedGameObject(first);
    // Selecting the current object again must add nothing to the log.
    system->SetSelectedGameObject(first);
    EXPECT_EQ(g_Log, (Log{"First:select"}));
    bool selectingInside = false;
    // Set after First is selected, so it runs inside First's deselect event, in the middle of the
    // change to Second.
    g_DuringSelect = [&] {
        selectingInside = system->alreadySelecting();
        system->SetSelectedGameObject(first);
    };
    ConsoleCapture console;
    system->SetSelectedGameObject(second);
    EXPECT_TRUE(selectingInside);
    EXPECT_NE(console.GetText().find("Attempting to select " + ToUTF8(first.ToString()) +
                                     "while already selecting an object."),
              std::string::npos)
        << console.GetText();
    // The refused inner call leaves the outer change intact: Second ends up selected and the guard
    // is released.
    EXPECT_EQ(system->currentSelectedGameObject(), second);
    EXPECT_FALSE(system->alreadySelecting());
    system->SetSelectedGameObject(GameObject());
    // The log was never emptied on the way, so it covers the whole test and shows no event from
    // the refused selection.
    EXPECT_EQ(g_Log, (Log{"First:select", "First:deselect", "Second:select", "Second:deselect"}));
    EXPECT_FALSE(system->currentSelectedGameObject());
    EXPECT_FALSE(system->lastSelectedGameObject());
    EXPECT_EQ(system->m_DummyData->m_EventSystem, system);
}

TEST_F(EventSystemTest, HitsOrderByCameraDepthFirstThenRanksThenNearerThenEarlier) {
    EventSystem* system = System("Events");
    // These get indices 0 to 3 as they are added, and the front raycaster's only hit gets 4.
    TestRaycaster* back = Raycaster(1, 0.0F, {Hit(2.0F), Hit(1.0F), Hit(1.0F, 3), Hit(1.0F)});
    TestRaycaster* front = Raycaster(2, 1.0F, {Hit(50.0F)});
    // Its camera depth of 5 would put its hit first if it took part; being inactive, it is
    // registered but not cast through.
    Raycaster(3, 5.0F, {Hit(0.0F)})->inactive = true;
    EXPECT_EQ(RaycasterManager::Count(), 3);
    RaycastResultList* results = RaycastResults::New();
    // A leftover hit that must be gone after the cast: had it stayed, the first new index would be
    // 1 and not 0.
    RaycastResults::Add(results, Hit(-1.0F));
    system->RaycastAll(PointerEventData::New(system), results);
    std::vector<std::pair<TestRaycaster*, float>> order;
    // The front hit leads despite its distance of 50, as its camera is deeper. Then comes index 2
    // for its depth of 3, then 1 and 3 at equal distance in order of adding, and last index 0 at
    // distance 2.
    for (const RaycastResult& hit : RaycastResults::Items(results))
        order.emplace_back(static_cast<TestRaycaster*>(hit.module), hit.index);
    // Indices count from the list's start when each hit was added: the back raycaster's come first.
    EXPECT_EQ(order, (std::vector<std::pair<TestRaycaster*, float>>{
                         {front, 4.0F}, {back, 2.0F}, {back, 1.0F}, {back, 3.0F}, {back, 0.0F}}));
    EXPECT_TRUE(RaycastResults::Items(results)[0].isValid());
}

// The comparison is no strict weak order when only one raycaster has a camera or distances are NaN:
// the sort still keeps every hit once.
TEST_F(EventSystemTest, AnInconsistentOrderStillKeepsEveryHitOnce) {
    EventSystem* system = System("Events");
    std::vector<RaycastResult> hits;
    // Every third distance is NaN, the rest fall from 39 to 1, and the depth alternates between 0
    // and 1.
    for (int32_t index = 0; index < 40; ++index)
        hits.push_back(Hit(index % 3 == 0 ? NAN : static_cast<float>(40 - index), index % 2));
    // The negative depth means no camera, so this raycaster's hits meet hits that do have a camera
    // depth to compare.
    Raycaster(1, -1.0F, hits);
    Raycaster(2, 1.0F, hits);
    Raycaster(3, 0.0F, hits);
    RaycastResultList* results = RaycastResults::New();
    system->RaycastAll(PointerEventData::New(system), results);
    // Three raycasters with 40 hits each give indices 0 to 119. A lost hit would leave a 0 here
    // and a doubled one a 2.
    std::vector<int32_t> seen(120, 0);
    for (const RaycastResult& hit : RaycastResults::Items(results))
        ++seen.at(static_cast<size_t>(hit.index));
    EXPECT_EQ(seen, std::vector<int32_t>(120, 1));
}

TEST_F(EventSystemTest, RaycastersAreRegisteredOnceWhileEnabled) {
    TestRaycaster* raycaster = Raycaster(1, -1.0F, {});
    // Enabling the component has already registered it, so this second call must change nothing.
    RaycasterManager::AddRaycaster(raycaster);
    EXPECT_EQ(RaycasterManager::Count(), 1);
    ScriptBehaviour(raycaster).enabled(false);
    EXPECT_EQ(RaycasterManager::Count(), 0);
    ScriptBehaviour(raycaster).enabled(true);
    EXPECT_EQ(RaycasterManager::At(0), raycaster);
    // Destroying must take the entry out of the list, not just leave one that reads as null.
    Object::DestroyImmediate(ScriptBehaviour(raycaster));
    EXPECT_EQ(RaycasterManager::Count(), 0);
}

TEST(RaycastResult, ClearsToAnUpNormalAndDescribesItselfWithOrWithoutAModule) {
    RaycastResult result{};
    result.distance = 2.5F;
    result.Clear();
    EXPECT_EQ(result.distance, 0.0F);
    EXPECT_EQ(result.worldNormal.y, 1.0F);
    EXPECT_FALSE(result.isValid());
    // Without a module the camera and both priorities stay empty, while numbers are still printed:
    // a plain float as 0, vector parts with one decimal.
    EXPECT_EQ(ToUTF8(result.ToString()),
              "Name: \nmodule: \ndistance: 0\nindex: 0\ndepth: 0\nworldNormal: (0.0, 1.0, 0.0)\n"
              "worldPosition: (0.0, 0.0, 0.0)\nmodule.sortOrderPriority: \nmodule.renderOrderPriority: \n"
              "sortingLayer: 0\nsortingOrder: 0");
}

TEST_F(EventSystemTest, AResultOfARaycasterNamesItsCameraAndPriorities) {
    // Depth 0 still adds a camera, which the module line needs; the result itself is filled in by
    // hand, without a cast.
    TestRaycaster* raycaster = Raycaster(1, 0.0F, {});
    RaycastResult result = Hit(1.5F);
    result.module = raycaster;
    result.m_GameObject = ScriptBehaviour(raycaster).gameObject();
    const std::string text = ToUTF8(result.ToString());
    EXPECT_EQ(text.rfind("Name: Raycaster\nmodule: Raycaster (OrvexEngine.Camera)\ndistance: 1.5\n", 0), 0u)
        << text;
    // The test raycaster overrides neither priority, so the base class's values show: the lowest
    // 32-bit integer for both.
    EXPECT_NE(text.find("module.sortOrderPriority: -2147483648\nmodule.renderOrderPriority: -2147483648"),
              std::string::npos);
}

} // namespace
} // namespace OrvexEngine::EventSystems
