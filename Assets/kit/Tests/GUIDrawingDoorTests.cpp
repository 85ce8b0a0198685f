// Compiled game code's GUI calls reach the immediate-mode GUI through the installed door.
#include "Assets/kit/GUIDrawingDoor.h"
#include "OrvexEngine/Api/GUI.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/IMGUI/GUIClip.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/ObjectGUIState.h"

#include <gtest/gtest.h>

#include <array>

namespace Game::KitTests {
namespace {

// The GUI state, the hot control and the installed door are shared by the whole process, so the
// fixture puts each back when a case ends; a control left hot or a tint left red would reach the
// next test.
class GUIDrawingDoorTest : public testing::Test {
protected:
    GUIDrawingDoorTest() { InstallGUIDrawingDoor(); }
    ~GUIDrawingDoorTest() override {
        Orvex::InstallModuleInterface<OrvexEngine::GUIDrawing>(nullptr);
        Orvex::GetGUIUtilityState().hotControl = 0;
        Orvex::GetGUIState().m_Color = Orvex::ColorRGBAf{1.0f, 1.0f, 1.0f, 1.0f};
        Orvex::GetGUIState().GetCurrentEvent() = Orvex::InputEvent();
    }

    // One OnGUI of a script whose one button is at (10, 10, 100, 20); whether it was clicked.
    bool Send(int32_t type, float x, float y) {
        Orvex::GUIState& gui = Orvex::GetGUIState();
        Orvex::InputEvent event;
        event.type = type;
        event.mousePositionX = x;
        event.mousePositionY = y;
        gui.SetEvent(event);
        // The clip opens before the state's OnGUI pass and closes after it, so the two nest around
        // the button. The clip calls take the state's current event, so SetEvent has to come
        // first.
        Orvex::GUIClip::BeginOnGUI(gui.m_Clip, gui.GetCurrentEvent());
        gui.BeginOnGUI(m_Script);
        const bool clicked = OrvexEngine::GUI::Button(OrvexEngine::Rect(10.0f, 10.0f, 100.0f, 20.0f), "Go");
        gui.EndOnGUI();
        Orvex::GUIClip::EndOnGUI(gui.m_Clip, gui.GetCurrentEvent());
        return clicked;
    }

    // Kept across the Send calls of one case, so that the press and the release are passes of the
    // same script.
    Orvex::ObjectGUIState m_Script;
};

// The button spans x 10 to 110 and y 10 to 30, so (20, 15) hits it and (5, 15) misses on the left.
// Only the release that follows a press inside counts as a click, and it frees the hot control
// again.
TEST_F(GUIDrawingDoorTest, TheButtonIsTheGUIsOwnAndTheTintIsTheStatesColour) {
    EXPECT_FALSE(Send(Orvex::InputEvent::kMouseUp, 20.0f, 15.0f)) << "a release without a press";
    EXPECT_FALSE(Send(Orvex::InputEvent::kMouseDown, 20.0f, 15.0f));
    EXPECT_NE(Orvex::GetGUIUtilityState().hotControl, 0);
    EXPECT_TRUE(Send(Orvex::InputEvent::kMouseUp, 20.0f, 15.0f));
    EXPECT_FALSE(Send(Orvex::InputEvent::kMouseDown, 5.0f, 15.0f)) << "outside";
    EXPECT_EQ(Orvex::GetGUIUtilityState().hotControl, 0);

    OrvexEngine::GUI::color(OrvexEngine::Color(1.0f, 0.0f, 0.0f, 0.5f));
    const Orvex::ColorRGBAf color = Orvex::GetGUIState().m_Color;
    EXPECT_EQ((std::array<float, 4>{color.r, color.g, color.b, color.a}),
              (std::array<float, 4>{1.0f, 0.0f, 0.0f, 0.5f}));
}

} // namespace
} // namespace Game::KitTests
