/*
 * Exercises the event queue through its public calls only: an event still of the default ignore
 * type is not stored, a stored event is a copy, pops start at the oldest event, and removal closes
 * the gap it leaves. Each test builds its own queue, so no state passes from one to the next. The
 * button number serves as a tag that tells otherwise equal events apart.
 */
#include "Runtime/IMGUI/InputEventQueue.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

InputEvent MakeEvent(int32_t type, int32_t button) {
    InputEvent event;
    event.type = type;
    event.button = button;
    return event;
}

TEST(InputEventQueue, QueuesCopiesAndDropsEmptyEvents) {
    InputEventQueue queue;
    InputEvent empty;
    EXPECT_EQ(empty.type, InputEvent::kIgnore);
    EXPECT_EQ(empty.clickCount, 0);
    EXPECT_EQ(empty.pressure, 0.0f);
    EXPECT_TRUE(empty.commandName.empty());
    queue.QueueEvent(empty);
    EXPECT_EQ(queue.Count(), 0u);

    InputEvent press = MakeEvent(InputEvent::kMouseDown, 1);
    press.commandName = "Copy";
    queue.QueueEvent(press);
    press.button = 2;
    ASSERT_EQ(queue.Count(), 1u);
    EXPECT_EQ(queue.Get(0).button, 1);
    queue.Clear();
    EXPECT_EQ(queue.Count(), 0u);
}

TEST(InputEventQueue, PopsOldestFirstWithItsOwnCommandName) {
    InputEventQueue queue;
    // The 7 is there to show that a failed pop leaves the caller's event as it was.
    InputEvent popped = MakeEvent(InputEvent::kKeyDown, 7);
    EXPECT_FALSE(queue.Pop(popped));
    EXPECT_EQ(popped.button, 7);

    InputEvent command = MakeEvent(InputEvent::kKeyDown, 0);
    command.commandName = "Paste";
    queue.QueueEvent(command);
    queue.QueueEvent(MakeEvent(InputEvent::kKeyUp, 1));
    ASSERT_TRUE(queue.Pop(popped));
    // Clearing before the checks shows that the popped event's command name does not depend on the
    // queue's storage.
    queue.Clear();
    EXPECT_EQ(popped.type, InputEvent::kKeyDown);
    EXPECT_EQ(popped.commandName, "Paste");
}

TEST(InputEventQueue, RemovingKeepsTheOthersInOrder) {
    InputEventQueue queue;
    for (int32_t i = 0; i < 5; ++i)
        queue.QueueEvent(MakeEvent(InputEvent::kMouseDown, i));
    // Indexes shift down after each removal: 0 1 2 3 4 becomes 0 1 2 4, then 0 2 4, then 2 4.
    queue.Remove(3);
    queue.Remove(1);
    queue.Remove(0);
    ASSERT_EQ(queue.Count(), 2u);
    EXPECT_EQ(queue.Get(0).button, 2);
    EXPECT_EQ(queue.Get(1).button, 4);
}

} // namespace
} // namespace Orvex
