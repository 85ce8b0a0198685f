/*
 * Sends single events to a button, lays out an image with its text, and picks the style state to
 * draw. Each button event goes through Send, which runs one whole OnGUI call. What has to last
 * between events, such as the hot control and the keyboard focus, lives in global GUI states, so
 * the fixtures put those back when they go. The layout test works from a table of numbers, while
 * the style tests need real textures and so register the object classes first.
 */
#include "Runtime/Camera/RenderLoopServices.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/IMGUI/GUIClip.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIContentRects.h"
#include "Runtime/IMGUI/GUIControls.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/ObjectGUIState.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"
#include "Runtime/ObjectModel/Object.h"

#include <gtest/gtest.h>

#include <mutex>

namespace Orvex {
namespace {

// One button at (10, 10, 100, 20) of one script, taking one event at a time.
class ButtonTest : public testing::Test {
protected:
    // The GUI states outlive the fixture, so a hot control, a focus or an event left in them would
    // reach the next test.
    ~ButtonTest() override {
        GetGUIUtilityState().hotControl = 0;
        GetGUIState().m_KeyboardControl = 0;
        GetGUIState().GetCurrentEvent() = InputEvent();
    }

    // Whether the button was clicked, and the type the event was left with.
    bool Send(int32_t type, float x, float y, uint16_t character = 0) {
        GUIState& gui = GetGUIState();
        InputEvent event;
        event.type = type;
        event.mousePositionX = x;
        event.mousePositionY = y;
        event.character = character;
        gui.SetEvent(event);
        // From here on the event is the one held by the GUI state, since that is what the clip and
        // the button change. The clip opens before the script's call and closes after it.
        GUIClip::BeginOnGUI(gui.m_Clip, gui.GetCurrentEvent());
        gui.BeginOnGUI(m_Script);
        const bool clicked = DoButton(gui, Rectf{10.0f, 10.0f, 100.0f, 20.0f}, m_Content, m_Style);
        // The button is the script's only control, so once DoButton has run its ID is the first in
        // the list.
        m_ButtonID = m_Script.GetIDList().front().controlID;
        gui.EndOnGUI();
        GUIClip::EndOnGUI(gui.m_Clip, gui.GetCurrentEvent());
        m_LeftType = gui.GetCurrentEvent().type;
        return clicked;
    }

    // Kept from one Send to the next, so that the button can be known by the same ID in a press
    // and in its release.
    ObjectGUIState m_Script;
    GUIContent m_Content;
    GUIStyle m_Style;
    int32_t m_ButtonID = 0;
    // Holds kUsed when the button took the event, otherwise the type that was sent.
    int32_t m_LeftType = 0;
};

TEST_F(ButtonTest, AClickIsAPressAndAReleaseInside) {
    EXPECT_FALSE(Send(InputEvent::kMouseDown, 20.0f, 15.0f));
    EXPECT_EQ(m_LeftType, InputEvent::kUsed);
    EXPECT_EQ(GetGUIUtilityState().hotControl, m_ButtonID);
    EXPECT_FALSE(Send(InputEvent::kMouseDrag, 300.0f, 15.0f));
    EXPECT_EQ(m_LeftType, InputEvent::kUsed) << "the hot button keeps its drags";
    // The button covers x from 10 up to 110 and y from 10 up to 30, so (109, 29) is still inside.
    EXPECT_TRUE(Send(InputEvent::kMouseUp, 109.0f, 29.0f));
    EXPECT_TRUE(GetGUIState().m_Changed);
    EXPECT_EQ(GetGUIUtilityState().hotControl, 0);
}

TEST_F(ButtonTest, PressInsideReleaseOutsideIsNoClick) {
    Send(InputEvent::kMouseDown, 20.0f, 15.0f);
    // The right edge, x = 110, is already outside. The hot button still uses the release and lets
    // go of the mouse, but reports no click.
    EXPECT_FALSE(Send(InputEvent::kMouseUp, 110.0f, 15.0f));
    EXPECT_EQ(m_LeftType, InputEvent::kUsed);
    EXPECT_EQ(GetGUIUtilityState().hotControl, 0);
    EXPECT_FALSE(GetGUIState().m_Changed);

    // A press left of the button does not make it hot, so the release inside that follows is
    // neither a click nor used.
    EXPECT_FALSE(Send(InputEvent::kMouseDown, 5.0f, 15.0f));
    EXPECT_EQ(m_LeftType, InputEvent::kMouseDown);
    EXPECT_FALSE(Send(InputEvent::kMouseUp, 20.0f, 15.0f));
    EXPECT_EQ(m_LeftType, InputEvent::kMouseUp);
}

TEST_F(ButtonTest, SpaceClicksOnlyWithKeyboardFocus) {
    // Without focus the space does nothing, but this call also gives the test the ID it needs to
    // set the focus.
    EXPECT_FALSE(Send(InputEvent::kKeyDown, 0.0f, 0.0f, ' '));
    GetGUIState().m_KeyboardControl = m_ButtonID;
    EXPECT_FALSE(Send(InputEvent::kKeyDown, 0.0f, 0.0f, 'a'));
    EXPECT_TRUE(Send(InputEvent::kKeyDown, 0.0f, 0.0f, ' '));
    EXPECT_EQ(m_LeftType, InputEvent::kUsed);
    // Never keyboard-focusable of its own.
    EXPECT_FALSE(m_Script.GetIDList().front().keyboardFocusable);
}

// A global, because the log hook is a plain function and cannot reach the fixture.
int g_ConsoleLines = 0;

int CountConsoleLine(ConsoleOutputKind, const char*, va_list) {
    ++g_ConsoleLines;
    return 0;
}

// Without a default font, a button that shows no text repaints without asking for one.
TEST_F(ButtonTest, ARepaintWithoutTextAsksForNoFont) {
    RenderLoopServices renderLoop;
    // The services live on this test's stack, so they are uninstalled before it ends, or the
    // registry would keep a dangling pointer.
    InstallModuleInterface<RenderLoopServices>(&renderLoop);
    renderLoop.SetWindowRect(Rectf{0.0f, 0.0f, 200.0f, 100.0f});
    g_ConsoleLines = 0;
    SetLogConsoleHook(&CountConsoleLine);
    EXPECT_FALSE(Send(InputEvent::kRepaint, 20.0f, 15.0f));
    SetLogConsoleHook(nullptr);
    InstallModuleInterface<RenderLoopServices>(nullptr);
    EXPECT_EQ(g_ConsoleLines, 0);
}

TEST(GUIContentRects, TheImageShrinksToFitBesideOrAboveTheText) {
    const Rectf content{0.0f, 0.0f, 100.0f, 32.0f};
    // The first row scales 64 to the height of 32 and starts the text one pixel after the image.
    // With the image above, the text leaves 32 - 16 = 16 for it, and it is centred over the text
    // at (40 - 16) / 2 = 12. Anchor 4 centres a lone image at (100 - 32) / 2 = 34, and anchor 8
    // puts the text at the far corner, 100 - 40 = 60 and 32 - 16 = 16.
    const struct {
        float iw, ih;
        int32_t position, anchor;
        Rectf image, text;
    } cases[] = {
        {64.0f, 64.0f, kImageLeft, 0, {0.0f, 0.0f, 32.0f, 32.0f}, {33.0f, 8.0f, 40.0f, 16.0f}},
        {64.0f, 64.0f, kImageAbove, 0, {12.0f, 0.0f, 16.0f, 16.0f}, {0.0f, 16.0f, 40.0f, 16.0f}},
        {64.0f, 64.0f, kImageOnly, 4, {34.0f, 0.0f, 32.0f, 32.0f}, {}},
        {64.0f, 64.0f, kTextOnly, 8, {}, {60.0f, 16.0f, 40.0f, 16.0f}},
        {0.0f, 0.0f, kImageLeft, 0, {}, {0.0f, 0.0f, 40.0f, 16.0f}},
        // An image without height is no image, not one of infinite scale.
        {64.0f, 0.0f, kImageLeft, 0, {}, {0.0f, 0.0f, 40.0f, 16.0f}},
        {64.0f, 0.0f, kImageOnly, 0, {}, {}},
    };
    for (const auto& c : cases) {
        const GUIContentRects rects = CalcContentRects(content, c.iw, c.ih, 40.0f, 16.0f, c.position, c.anchor,
                                                       0.0f, 0.0f);
        EXPECT_EQ(rects.image, c.image) << c.iw << "x" << c.ih << " position " << c.position;
        EXPECT_EQ(rects.text, c.text) << c.iw << "x" << c.ih << " position " << c.position;
    }
}

// States with backgrounds of real textures; the rest have only a text colour.
class StyleStateTest : public testing::Test {
protected:
    StyleStateTest() {
        static std::once_flag once;
        // Class registration lasts for the whole process, while this constructor runs for each
        // test.
        std::call_once(once, [] {
            RegisterTextureClassCallbacks();
            RegisterTexture2DClassCallbacks();
            RegisterAllClasses();
            Object::InitializeAllClasses();
        });
    }
    ~StyleStateTest() override {
        for (Texture2D* texture : m_Made)
            DestroySingleObject(texture);
        // A test may have disabled the global GUI, which would change the states picked in later
        // tests.
        GetGUIState().m_Enabled = true;
    }
    void GiveBackground(GUIStyleState& state) {
        m_Made.push_back(NewTexture2DObject(Texture2D::kAwakeFromCode, kMemBaseObject));
        // The state refers to its texture by ID only, so m_Made keeps the pointer for the
        // destructor.
        state.m_Background = m_Made.back()->GetInstanceID();
    }

    std::vector<Texture2D*> m_Made;
};

TEST_F(StyleStateTest, OnlyStatesWithABackgroundAreDrawn) {
    GUIStyle style;
    GiveBackground(style.m_Normal);
    GiveBackground(style.m_Active);
    style.m_Hover.m_TextColor = ColorRGBAf{1.0f, 0.0f, 0.0f, 1.0f};
    // The arguments are hover, active, on and focus. Hover has a text colour but no background
    // yet, so it is passed over for normal.
    EXPECT_EQ(&style.GetStyleState(true, false, false, false), &style.m_Normal);
    EXPECT_EQ(&style.GetStyleState(true, true, false, false), &style.m_Active);
    EXPECT_EQ(&style.GetStyleState(false, true, false, false), &style.m_Normal) << "active needs hover";

    // Focus without a focused background takes the hover one, wherever the pointer is.
    GiveBackground(style.m_Hover);
    EXPECT_EQ(&style.GetStyleState(false, false, false, true), &style.m_Hover);
    GiveBackground(style.m_Focused);
    EXPECT_EQ(&style.GetStyleState(true, false, false, true), &style.m_Focused);

    // On: the on states, else on-normal, else normal; a disabled GUI draws the normal ones.
    EXPECT_EQ(&style.GetStyleState(true, false, true, false), &style.m_Normal);
    GiveBackground(style.m_OnNormal);
    GiveBackground(style.m_OnHover);
    EXPECT_EQ(&style.GetStyleState(true, false, true, false), &style.m_OnHover);
    GetGUIState().m_Enabled = false;
    // With all four flags set, on is the only one that still matters while the GUI is disabled.
    EXPECT_EQ(&style.GetStyleState(true, true, true, true), &style.m_OnNormal);
    EXPECT_EQ(&style.GetStyleState(true, true, false, true), &style.m_Normal);
}

} // namespace
} // namespace Orvex
