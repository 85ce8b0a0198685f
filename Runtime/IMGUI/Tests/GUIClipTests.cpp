/*
 * These tests push, pop and transform clips around an event and check where its pointer lands.
 * Each test starts with Begin, which fills m_Event and opens the clip state. GUIClip then rewrites
 * the position and delta of that same event in place, so the expectations read the results from
 * the event and from m_State. The stack in m_State carries over from call to call, so pushes and
 * pops have to balance before EndOnGUI, as the misuse test shows through the recorded log.
 */
#include "Runtime/IMGUI/GUIClip.h"
#include "Runtime/IMGUI/InputEvent.h"
#include "Runtime/Shaders/Tests/ShaderTestEnvironment.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

class GUIClipTest : public testing::Test {
protected:
    // An event at (x, y) that moved by (dx, dy), begun in a fresh clip state.
    void Begin(float x, float y, int32_t type = InputEvent::kMouseDown, float dx = 0.0f, float dy = 0.0f) {
        m_Event.type = type;
        m_Event.mousePositionX = x;
        m_Event.mousePositionY = y;
        m_Event.deltaX = dx;
        m_Event.deltaY = dy;
        GUIClip::BeginOnGUI(m_State, m_Event);
    }
    void Push(const Rectf& rect, GUIClipPoint scroll = {}) {
        GUIClip::Push(m_State, m_Event, rect, scroll, GUIClipPoint{}, false);
    }
    GUIClipPoint Pointer() const { return {m_Event.mousePositionX, m_Event.mousePositionY}; }

    GUIClipState m_State;
    InputEvent m_Event;
    LogRecorder m_Log;
};

TEST_F(GUIClipTest, AScrolledClipIsTheLocalSpaceOfThePointerAndTheVisibleRectangle) {
    Begin(15.0f, 12.0f);
    EXPECT_EQ(Pointer(), (GUIClipPoint{15.0f, 12.0f}));
    Push(Rectf{10.0f, 10.0f, 100.0f, 50.0f}, {0.0f, -20.0f});
    EXPECT_EQ(m_State.stack.back().physicalRect, (Rectf{10.0f, 10.0f, 100.0f, 50.0f}));
    // Local is the screen point less the clip's corner and less the scroll: 15 - 10 - 0 = 5 and 12
    // - 10 + 20 = 22.
    EXPECT_EQ(Pointer(), (GUIClipPoint{5.0f, 22.0f}));
    // The visible rectangle is in that same local space, so a scroll of -20 makes it start at y =
    // 20 while its size stays the clip's.
    EXPECT_EQ(m_State.visibleRect, (Rectf{0.0f, 20.0f, 100.0f, 50.0f}));
    EXPECT_TRUE(m_State.mouseInside);
    GUIClip::Pop(m_State, m_Event);
    EXPECT_EQ(Pointer(), (GUIClipPoint{15.0f, 12.0f}));
    GUIClip::EndOnGUI(m_State, m_Event);
    EXPECT_TRUE(m_Log.GetEntries().empty());
}

TEST_F(GUIClipTest, AChildIsCutToItsParentWithoutMovingItsLocalSpace) {
    Begin(25.0f, 30.0f);
    Push(Rectf{20.0f, 20.0f, 100.0f, 100.0f});
    Push(Rectf{-10.0f, 0.0f, 50.0f, 50.0f});
    // The child spans x = 10 to 60 on the screen and the parent starts at 20, so a width of 40 is
    // left.
    EXPECT_EQ(m_State.stack.back().physicalRect, (Rectf{20.0f, 20.0f, 40.0f, 50.0f}));
    // The local origin stays at the child's uncut corner (10, 20), hence 25 - 10 = 15 and 30 - 20
    // = 10.
    EXPECT_EQ(Pointer(), (GUIClipPoint{15.0f, 10.0f}));
    // Entirely outside: nothing of it is left and the pointer is never inside.
    Push(Rectf{500.0f, 0.0f, 10.0f, 10.0f});
    EXPECT_EQ(m_State.stack.back().physicalRect.width, 0.0f);
    EXPECT_FALSE(m_State.mouseInside);
}

TEST_F(GUIClipTest, DeltasFollowTheClipExceptInAScrollWheel) {
    Begin(30.0f, 30.0f, InputEvent::kMouseDrag, 4.0f, 2.0f);
    GUIClip::SetMatrix(m_State, m_Event, Matrix4x4f().SetScale(Vector3f{2.0f, 2.0f, 1.0f}));
    // The pointer goes through the inverse of the matrix, 30 / 2 = 15, and the drag's delta is
    // halved with it.
    EXPECT_EQ(Pointer(), (GUIClipPoint{15.0f, 15.0f}));
    EXPECT_EQ(m_Event.deltaX, 2.0f);
    EXPECT_EQ(m_Event.deltaY, 1.0f);
    GUIClip::EndOnGUI(m_State, m_Event);
    EXPECT_EQ(Pointer(), (GUIClipPoint{30.0f, 30.0f}));
    EXPECT_EQ(m_Event.deltaX, 4.0f);

    Begin(30.0f, 30.0f, InputEvent::kScrollWheel, 0.0f, 3.0f);
    Push(Rectf{10.0f, 10.0f, 50.0f, 50.0f});
    EXPECT_EQ(m_Event.deltaY, 3.0f);
}

TEST_F(GUIClipTest, MisuseIsLoggedAndSkipped) {
    Begin(0.0f, 0.0f);
    GUIClip::Pop(m_State, m_Event);
    // The entry Begin made is the base of the stack, and a Pop must not take it away.
    EXPECT_EQ(m_State.stack.size(), 1u);
    // A scale of zero has no inverse, so no pointer could be mapped through it and the identity
    // stays in place.
    const Matrix4x4f flat = Matrix4x4f().SetScale(Vector3f{1.0f, 1.0f, 0.0f});
    GUIClip::SetMatrix(m_State, m_Event, flat);
    EXPECT_TRUE(m_State.matrix.IsIdentity(1e-6f));
    Push(Rectf{0.0f, 0.0f, 10.0f, 10.0f});
    Push(Rectf{0.0f, 0.0f, 10.0f, 10.0f});
    GUIClip::Pop(m_State, m_Event);
    // Two pushes and one pop leave a clip too many, which is reported here.
    GUIClip::EndOnGUI(m_State, m_Event);
    // Clear removes the base entry too, so the next push finds no parent and is refused.
    GUIClip::Clear(m_State);
    Push(Rectf{0.0f, 0.0f, 10.0f, 10.0f});
    EXPECT_EQ(m_Log.Count("Invalid GUIClip stack popping"), 1u);
    EXPECT_EQ(m_Log.Count("Ignoring invalid matrix assinged to GUI.matrix - the matrix needs to be invertible. "
                          "Did you scale by 0 on Z-axis?"),
              1u);
    EXPECT_EQ(m_Log.Count("GUI Error: You are pushing more GUIClips than you are popping. Make sure they are "
                          "balanced)"),
              1u);
    EXPECT_EQ(m_Log.Count("GUIClip pushing empty stack not allowed."), 1u);

    // A used event skips the balance check.
    m_Log.Clear();
    Begin(0.0f, 0.0f);
    Push(Rectf{0.0f, 0.0f, 10.0f, 10.0f});
    m_Event.type = InputEvent::kUsed;
    GUIClip::EndOnGUI(m_State, m_Event);
    EXPECT_TRUE(m_Log.GetEntries().empty());
}

} // namespace
} // namespace Orvex
