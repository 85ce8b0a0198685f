// Runtime/UI/Core/Tests/CanvasUpdateRegistryTests.cpp
// Queued canvas elements rebuild once per stage when the canvases are about to render, outer
// rectangles first, layout stages before graphic stages; what elements register, unregister or
// raise meanwhile takes effect as the registry's phases allow. The indexed set and the object pool
// the library keeps its lists in.
#include "Assets/kit/Tests/KitScene.h"
#include "OrvexEngine/Api/Canvas.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/UI/Core/CanvasUpdateRegistry.h"
#include "Runtime/UI/Core/IndexedSet.h"
#include "Runtime/UI/EventSystems/ObjectPool.h"
#include "Runtime/UI/Core/Tests/UICoreTestClasses.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace OrvexEngine::UI {
namespace {

using Game::KitScene;

// Probes append their name and the stage number to one shared list each time the registry rebuilds
// them, and the tests compare that whole list, order included. A second shared hook runs while a
// probe is rebuilding, which lets a test register, unregister or raise in the middle of an update.
// Both belong to RebuildProbe and outlive a test, as does the registry, so the fixture empties all
// three afterwards.
std::vector<std::string>& g_Heard = RebuildProbe::Heard();
std::function<void(const std::string& name, CanvasUpdate stage)>& g_During = RebuildProbe::During();

class CanvasUpdateRegistryTest : public testing::Test {
protected:
    // The hooks the tests install capture their locals by reference, so the hook must not outlive
    // the test. This body runs before the members are destroyed, so the registry lets go of its
    // elements while the scene still exists.
    ~CanvasUpdateRegistryTest() override {
        CanvasUpdateRegistry::Reset();
        g_Heard.clear();
        g_During = nullptr;
    }

    // A probe on a new object, under the parent's object when one is given.
    RebuildProbe* Probe(const char* name, RebuildProbe* parent = nullptr) {
        auto* probe = static_cast<RebuildProbe*>(m_Scene.AddObject(name, {"RebuildProbe"}));
        if (parent != nullptr)
            probe->transform().SetParent(parent->transform());
        // Kept so that a hook can find a probe by name. The pointers are not owned, and an entry
        // stays after its object is destroyed.
        m_Probes.push_back(probe);
        return probe;
    }
    static CanvasElement Element(RebuildProbe* probe) { return CanvasElement::OfComponent(probe); }
    // Null when no probe has the name; the tests pass only names they have created.
    RebuildProbe* Named(const std::string& name) {
        for (RebuildProbe* probe : m_Probes)
            if (probe->Name() == name)
                return probe;
        return nullptr;
    }
    // As the engine announces it before drawing.
    static void Render() { Canvas::ForceUpdateCanvases(); }

    KitScene m_Scene;
    std::vector<RebuildProbe*> m_Probes;
};

using Heard = std::vector<std::string>;

// Stages 0 to 2 belong to the layout queue, 3 and 4 to the graphic queue.
TEST_F(CanvasUpdateRegistryTest, LayoutStagesRunOuterElementsFirstThenGraphicStagesEachOnce) {
    RebuildProbe* top = Probe("top");
    RebuildProbe* middle = Probe("middle", top);
    RebuildProbe* deep = Probe("deep", middle);
    RebuildProbe* deepest = Probe("deepest", deep);
    // Queued out of order and with one repeat: the expected order can then come only from depth in
    // the hierarchy, and the repeat must not add a second rebuild. The parent "top" is never
    // queued, so it must not be heard.
    for (RebuildProbe* probe : {deepest, middle, deep, deepest})
        CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(Element(probe));
    CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(Element(deep));
    CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(Element(deep));
    Render();
    // Three elements over three layout stages, then one element over two graphic stages: eleven
    // entries.
    EXPECT_EQ(g_Heard, (Heard{"middle:0", "deep:0", "deepest:0", "middle:1", "deep:1", "deepest:1",
                              "middle:2", "deep:2", "deepest:2", "deep:3", "deep:4"}));
    g_Heard.clear();
    Render();
    EXPECT_EQ(g_Heard, Heard{}) << "both queues are empty after an update";
}

// The driver queues others from inside its own rebuild, and the stage at which it does so decides
// what they still receive.
TEST_F(CanvasUpdateRegistryTest, ElementsRegisteredDuringAnUpdateGetOnlyTheStagesTheirPhaseAllows) {
    RebuildProbe* driver = Probe("driver");
    // These three exist before the update but are not queued; only the hook queues them.
    Probe("late");
    Probe("graphic");
    Probe("refused");
    g_During = [&](const std::string& name, CanvasUpdate stage) {
        if (name != "driver")
            return;
        if (stage == CanvasUpdate::Layout) {
            // The layout queue accepts additions while it runs. "late" has missed stage 0, is
            // built in the rest of stage 1 and gets stage 2.
            CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(Element(Named("late")));
            // The graphic queue has not started yet, so "graphic" receives both of its stages, 3
            // and 4.
            CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(Element(Named("graphic")));
        }
        // By now the graphic queue is running; the registration is refused with a logged error and
        // "refused" is never built.
        if (stage == CanvasUpdate::PreRender)
            CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(Element(Named("refused")));
    };
    CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(Element(driver));
    CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(Element(driver));
    Orvex::ConsoleCapture console;
    Render();
    EXPECT_EQ(g_Heard, (Heard{"driver:0", "driver:1", "late:1", "driver:2", "late:2", "driver:3", "graphic:3",
                              "driver:4", "graphic:4"}));
    EXPECT_NE(console.GetText().find(
                  "Trying to add refused (KitTests.RebuildProbe) for graphic rebuild while we are "
                  "already inside a graphic rebuild loop. This is not supported."),
              std::string::npos)
        << console.GetText();
    // A second update shows that the refused element was not put off until later and that the late
    // ones did not stay queued.
    g_Heard.clear();
    g_During = nullptr;
    Render();
    EXPECT_EQ(g_Heard, Heard{});
}

TEST_F(CanvasUpdateRegistryTest, ARaisingOrUnregisteringElementLeavesTheRestOfTheUpdate) {
    RebuildProbe* raises = Probe("raises");
    RebuildProbe* after = Probe("after");
    g_During = [&](const std::string& name, CanvasUpdate stage) {
        // Raises at each stage it is built for. The probe records itself before the hook runs, so
        // its entries still appear in the list.
        if (name == "raises")
            Orvex::RaiseManagedException(
                Orvex::ManagedException::NewCore(Orvex::kCoreInvalidCastException, "bad"));
        if (name == "after" && stage == CanvasUpdate::Prelayout)
            CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(Element(Named("after")));
    };
    // Both are in both queues, so the two can be compared stage by stage.
    for (RebuildProbe* probe : {raises, after}) {
        CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(Element(probe));
        CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(Element(probe));
    }
    Orvex::ConsoleCapture console;
    Render();
    // The unregistration is refused by the running layout queue and done by the graphic queue.
    EXPECT_EQ(g_Heard, (Heard{"raises:0", "after:0", "raises:1", "after:1", "raises:2", "after:2", "raises:3",
                              "raises:4"}));
    const std::string text = console.GetText();
    size_t raised = 0;
    // Counts the reports by the exception's name, starting each search one character past the last
    // match.
    for (size_t at = text.find("InvalidCastException"); at != std::string::npos;
         at = text.find("InvalidCastException", at + 1))
        ++raised;
    // One for each of the five stages: an exception ends neither the stage nor the element's later
    // stages.
    EXPECT_EQ(raised, 5u) << text;
    EXPECT_NE(
        text.find(
            "Trying to remove after (KitTests.RebuildProbe) from rebuild list while we are already inside a "
            "rebuild loop. This is not supported."),
        std::string::npos);
}

// Queued in both queues, then destroyed before the canvases render.
TEST_F(CanvasUpdateRegistryTest, AnElementDestroyedBeforeTheUpdateIsDroppedUnbuilt) {
    RebuildProbe* gone = Probe("gone");
    CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(Element(gone));
    CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(Element(gone));
    Object::DestroyImmediate(ScriptBehaviour(gone).gameObject());
    Render();
    // The second update shows that the dead element leaves nothing behind in either queue.
    Render();
    EXPECT_EQ(g_Heard, Heard{});
}

TEST(IndexedSet, RemovalMovesTheLastElementIntoTheGap) {
    IndexedSet<char> set;
    // The second 'b' is ignored, so five additions give four elements.
    for (char item : {'a', 'b', 'c', 'd', 'b'})
        set.Add(item);
    ASSERT_EQ(set.Count(), 4);
    EXPECT_TRUE(set.Remove('b'));
    EXPECT_FALSE(set.Remove('b'));
    // 'b' sat at index 1, and the last element 'd' takes its place: "abcd" becomes "adc". Order is
    // therefore not kept across a removal, and the index of 'd' changes from 3 to 1.
    EXPECT_EQ(std::string({set[0], set[1], set[2]}), "adc");
    EXPECT_EQ(set.IndexOf('d'), 1);
    EXPECT_EQ(set.IndexOf('x'), -1);
    // 'c' is now the last element, so nothing has to move.
    set.Remove('c');
    EXPECT_EQ(std::string({set[0], set[1]}), "ad");
    // Both remaining elements match. If 'a' goes first, 'd' moves to index 0, so that index has to
    // be tested again or 'd' would be missed.
    set.RemoveAll([](char item) { return item == 'a' || item == 'd'; });
    EXPECT_EQ(set.Count(), 0);
    set.Add('e');
    set.Clear();
    EXPECT_FALSE(set.Contains('e'));
}

TEST_F(CanvasUpdateRegistryTest, APoolHandsBackReleasedElementsAndRefusesADoubleRelease) {
    int32_t gets = 0;
    // The first callback runs on each Get, the second on each Release; clearing there is what
    // makes a reused list come back empty.
    ObjectPool<std::vector<int32_t>> pool([&](std::vector<int32_t>&) { ++gets; },
                                          [](std::vector<int32_t>& list) { list.clear(); });
    std::vector<int32_t>* first = pool.Get();
    EXPECT_EQ(pool.countAll(), 1);
    EXPECT_EQ(pool.countActive(), 1);
    EXPECT_EQ(pool.countInactive(), 0);
    first->push_back(3);
    pool.Release(first);
    // The released list is handed out again instead of a new one, so countAll stays at 1.
    EXPECT_EQ(pool.Get(), first);
    EXPECT_TRUE(first->empty());
    EXPECT_EQ(pool.countAll(), 1);
    Orvex::ConsoleCapture console;
    pool.Release(first);
    // The list is already in the pool, so this release is reported and not pushed.
    pool.Release(first);
    EXPECT_NE(
        console.GetText().find("Internal error. Trying to destroy object that is already released to pool."),
        std::string::npos);
    // Had the second release been pushed, two users would now share one list.
    EXPECT_NE(pool.Get(), pool.Get());
    // Two single calls above and the two in the comparison; the callback runs for reused and new
    // lists alike.
    EXPECT_EQ(gets, 4);
}

} // namespace
} // namespace OrvexEngine::UI
