// Runtime/UI/EventSystems/Tests/EventTriggerTests.cpp
// An event trigger hands each event it takes to the callbacks of its entries for that event type,
// in list order.
#include "Assets/kit/Delegate.h"
#include "Assets/kit/Tests/KitScene.h"
#include "OrvexEngine/Api/OrvexEvent.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/OrvexEventClasses.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Runtime/UI/EventSystems/EventSystemsClasses.h"
#include "Runtime/UI/EventSystems/EventTrigger.h"
#include "Runtime/UI/EventSystems/ExecuteEvents.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace OrvexEngine::EventSystems {
namespace {

// A type of its own that adds nothing to the delegate: the managed class is held per C++ type, so
// binding Heard leaves other delegates of the same signature alone.
struct Heard : Game::Delegate<void(BaseEventData*)> {};

class EventTriggerTest : public testing::Test {
protected:
    // m_Scene must stay declared before m_Trigger, because the trigger's initializer already adds
    // an object to it. The class of Heard is bound here, ahead of the first Add, which makes
    // delegates of that type.
    EventTriggerTest()
        : m_Trigger(static_cast<EventTrigger*>(
              m_Scene.AddObject("Trigger", {"EventTrigger"}, kEventSystemsNamespace))) {
        // The listeners are actions of one BaseEventData.
        Orvex::ManagedTypeArgument<Heard>::s_Class = Orvex::GetGenericOrvexActionClass()->MakeGenericInstance(
            Orvex::ManagedTypeArgument<BaseEventData>::s_Class);
    }

    // An entry of that type whose callback records the label, then does what the test set.
    void Add(EventTriggerType type, const char* label) {
        // A fresh trigger has no list, and the first test checks that it is null, so the first Add
        // makes the list and not the fixture.
        if (m_Trigger->delegates == nullptr) {
            m_Trigger->delegates = static_cast<Game::ListOf<EventTrigger::Entry*>*>(
                Orvex::ManagedHeap::NewObject(Game::ManagedClassFor<Game::ListOf<EventTrigger::Entry*>*>()));
            m_Trigger->delegates->Construct();
        }
        auto* entry = static_cast<EventTrigger::Entry*>(
            Orvex::ManagedHeap::NewObject(Orvex::ManagedTypeArgument<EventTrigger::Entry>::s_Class));
        entry->Construct();
        entry->eventID = static_cast<int32_t>(type);
        // The lambda keeps the label pointer, not a copy of the text, so a label must outlive the
        // listener; the tests pass string literals.
        Events::OrvexEventOf<BaseEventData*>(entry->callback)
            .AddListener(Game::MakeDelegate<Heard>([this, label](BaseEventData*) {
                // Recorded before m_During runs, so a callback that changes the list is itself
                // still heard.
                m_Heard.push_back(label);
                if (m_During)
                    m_During();
            }));
        m_Trigger->delegates->AddReference(entry);
    }
    GameObject Target() { return ScriptBehaviour(m_Trigger).gameObject(); }

    Game::KitScene m_Scene;
    EventTrigger* m_Trigger;
    PointerEventData* m_Pointer = PointerEventData::New(nullptr);
    std::vector<std::string> m_Heard;
    std::function<void()> m_During;
};

TEST_F(EventTriggerTest, EachEventRunsTheCallbacksOfItsTypeInListOrder) {
    ASSERT_NE(m_Trigger, nullptr);
    EXPECT_EQ(m_Trigger->delegates, nullptr);
    // Without entries every event is taken and nothing runs.
    EXPECT_TRUE(ExecuteEvents::Execute(Target(), m_Pointer, ExecuteEvents::pointerClickHandler()));
    Add(EventTriggerType::PointerClick, "first click");
    // Placed between the clicks, so the run has to pass over an entry of another type and go on.
    Add(EventTriggerType::Select, "select");
    Add(EventTriggerType::PointerClick, "second click");
    EXPECT_TRUE(ExecuteEvents::Execute(Target(), m_Pointer, ExecuteEvents::pointerClickHandler()));
    // No entry is for Drag, yet the event counts as taken; the list below still holds just the two
    // clicks.
    EXPECT_TRUE(ExecuteEvents::Execute(Target(), m_Pointer, ExecuteEvents::dragHandler()));
    EXPECT_EQ(m_Heard, (std::vector<std::string>{"first click", "second click"}));
    m_Heard.clear();
    EXPECT_TRUE(ExecuteEvents::Execute(Target(), m_Pointer, ExecuteEvents::selectHandler()));
    EXPECT_EQ(m_Heard, (std::vector<std::string>{"select"}));
}

TEST_F(EventTriggerTest, ACallbackThatEmptiesTheListEndsTheRun) {
    Add(EventTriggerType::PointerClick, "first click");
    Add(EventTriggerType::PointerClick, "second click");
    // The first callback sets the size to 0, so the entry at index 1 lies past the end when the
    // run goes on. A loop that kept the count of 2 from its start would also record "second
    // click".
    m_During = [this] { m_Trigger->delegates->m_Size = 0; };
    ExecuteEvents::Execute(Target(), m_Pointer, ExecuteEvents::pointerClickHandler());
    EXPECT_EQ(m_Heard, (std::vector<std::string>{"first click"}));
}

} // namespace
} // namespace OrvexEngine::EventSystems
