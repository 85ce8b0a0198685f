// The camera and microphone request's dialog in real GUI passes: while a request is open the GUI
// manager makes the dialog and sends it alone the events; its window is centred, its buttons answer
// the request, and its skin is made once and goes with it. The program's environment is the one
// SendMouseEventsTests.cpp installs.
#include "OrvexEngine/EventClass.h"
#include "OrvexEngine/GUILayoutUtilityClass.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIWindows.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptBehaviourGUICalls.h"
#include "Runtime/Managed/WorldPlaying.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/Platform/Device/UserAuthorizationState.h"
#include "Runtime/Platform/Screen/ScreenManager.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvex {
namespace AuthorizationDialogTests {
namespace {

class SizedScreen : public ScreenManager {
public:
    int32_t width = 640;
    int32_t height = 480;
    int32_t GetWidth() const override { return width; }
    int32_t GetHeight() const override { return height; }
};

class AuthorizationDialogTest : public testing::Test {
protected:
    AuthorizationDialogTest() : m_Scripting(kMemManager, kCreateObjectDefault) {
        ScriptAssemblyManager::AssemblyNameList names;
        names.emplace_back("OrvexEngine.dll");
        m_Scripting.SetAssemblyNames(names);
        SetManagerInContext(kScriptingManagerSlot, &m_Scripting);
        m_Scripting.OnLoaded(0);
        // As the built-in resources hold it, so that the dialog can make its skin.
        m_SkinScript = ScriptAsset::CreateForClass(
            reinterpret_cast<ScriptingClass*>(ManagedRuntime::GetDomain()
                                                  ->OpenAssembly("OrvexEngine.dll")
                                                  ->FindClass("OrvexEngine", "GUISkin")));
        EventMembers::MakeMasterEventCurrent();
        SetScreenManager(&m_Screen);
        InstallModuleInterface<GUIScriptCalls>(&GetScriptBehaviourGUICalls());
        InstallUserAuthorizationDialog();
        UserAuthorizationState& state = GetUserAuthorizationDialog();
        state.granted = 0;
        state.requested = 3;
        // The player's dialog: its script's messages run while the world plays.
        SetWorldPlaying(true);
    }
    ~AuthorizationDialogTest() override {
        GetUserAuthorizationDialog().requested = 0;
        Event(InputEvent::kRepaint, 0, 0);
        SetWorldPlaying(false);
        InstallModuleInterface<GUIScriptCalls>(nullptr);
        SetScreenManager(nullptr);
        DestroySingleObject(m_SkinScript);
        SetManagerInContext(kScriptingManagerSlot, nullptr);
    }

    static void Event(int32_t type, float x, float y) {
        InputEvent event;
        event.type = type;
        event.mousePositionX = x;
        event.mousePositionY = y;
        GetGUIManager().DoGUIEvent(event, type != InputEvent::kRepaint);
    }
    static void Click(float x, float y) {
        Event(InputEvent::kMouseDown, x, y);
        Event(InputEvent::kMouseUp, x, y);
    }
    static Rectf WindowRect() {
        const GUIWindowState* windows = GetGUIManager().GetKeyboardState().windows.get();
        const GUIWindow* window = windows != nullptr ? windows->FindWindowWithID(0) : nullptr;
        return window != nullptr ? window->m_Position : Rectf{};
    }
    // The centre of the laid-out button at the index of the window's button row, in GUI space.
    static std::pair<float, float> ButtonCentre(int32_t index) {
        auto* root =
            static_cast<GUILayoutGroupMembers*>(GUILayoutUtilityMembers::SelectIDList(0, true)->topLevel);
        auto* row = static_cast<GUILayoutGroupMembers*>(static_cast<GUILayoutEntryLayout*>(root->At(3)));
        const RectLayout button = row->At(index)->rect;
        const Rectf window = WindowRect();
        return {window.x + button.x + button.width / 2, window.y + button.y + button.height / 2};
    }
    static int32_t CountScriptObjects() {
        DynamicArray<int32_t> objects;
        Object::FindAllObjectIDsOfType(Object::kScriptBehaviourClassID, &objects, false);
        return int32_t(objects.size());
    }

    ScriptAssemblyManager m_Scripting;
    ScriptAsset* m_SkinScript = nullptr;
    SizedScreen m_Screen;
};

TEST_F(AuthorizationDialogTest, TheDialogIsCentredAndItsButtonsAnswerTheRequest) {
    struct Case {
        int32_t button;
        int32_t granted;
    };
    // Deny, Always Allow for this Site, Allow; the flexible space and the gap lie between them.
    const Case cases[] = {{0, 0}, {2, 3}, {4, 3}};
    for (const Case& c : cases) {
        UserAuthorizationState& state = GetUserAuthorizationDialog();
        state.granted = 0;
        state.requested = 3;
        Event(InputEvent::kRepaint, 0, 0);
        EXPECT_EQ(WindowRect(), (Rectf{128, 163, 385, 155}));
        const auto [x, y] = ButtonCentre(c.button);
        Click(x, y);
        EXPECT_EQ(state.requested, 0) << c.button;
        EXPECT_EQ(state.granted, c.granted) << c.button;
    }
}

// A skin made in every OnGUI would be one more object a pass.
TEST_F(AuthorizationDialogTest, ItsSkinIsMadeOnceAndGoesWithTheDialog) {
    const int32_t before = CountScriptObjects();
    Event(InputEvent::kRepaint, 0, 0);
    const int32_t shown = CountScriptObjects();
    for (int32_t i = 0; i < 4; ++i)
        Event(InputEvent::kRepaint, 0, 0);
    EXPECT_EQ(CountScriptObjects(), shown);
    GetUserAuthorizationDialog().requested = 0;
    Event(InputEvent::kRepaint, 0, 0);
    EXPECT_EQ(CountScriptObjects(), before);
}

TEST_F(AuthorizationDialogTest, AScreenTooSmallDeniesAtOnce) {
    m_Screen.width = 384;
    ConsoleCapture console;
    Event(InputEvent::kRepaint, 0, 0);
    EXPECT_NE(
        console.GetText().find("Screen is to small to display authorization dialog. Authorization denied."),
        std::string::npos);
    EXPECT_EQ(GetUserAuthorizationDialog().requested, 0);
    EXPECT_EQ(GetUserAuthorizationDialog().granted, 0);
}

} // namespace
} // namespace AuthorizationDialogTests
} // namespace Orvex
