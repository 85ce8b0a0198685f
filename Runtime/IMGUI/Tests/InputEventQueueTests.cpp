#include "Runtime/IMGUI/InputEventQueue.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

TEST(InputEventQueue, QueuesCopiesAndDropsEmptyEvents) {
    InputEventQueue queue;
    InputEvent empty;
    EXPECT_EQ(empty.type, 11);
    EXPECT_EQ(empty.clickCount, 0);
    EXPECT_EQ(empty.pressure, 0.0f);
    EXPECT_TRUE(empty.commandName.empty());
    queue.QueueEvent(empty);
    EXPECT_TRUE(queue.GetEvents().empty());

    InputEvent press;
    press.type = InputEvent::kMouseDown;
    press.button = 1;
    press.commandName = "Copy";
    queue.QueueEvent(press);
    press.button = 2;
    ASSERT_EQ(queue.GetEvents().size(), 1u);
    EXPECT_EQ(queue.GetEvents()[0].button, 1);
    EXPECT_EQ(queue.GetEvents()[0].commandName, "Copy");
    queue.Clear();
    EXPECT_TRUE(queue.GetEvents().empty());
}

} // namespace
} // namespace Orvex
