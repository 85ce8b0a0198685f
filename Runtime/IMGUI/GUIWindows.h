// Runtime/IMGUI/GUIWindows.h
// The immediate-mode GUI's floating windows: declared by scripts in their layout pass, run by the
// GUI manager at a fixed place in its script order, brought to the front and focused by a click.
// A window keeps its script objects only for the event that declared it.
#pragma once
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Rectf.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/ObjectGUIState.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Orvex {

class GUIState;
struct GUIStyle;
struct InputEvent;
struct ScriptingObject;

struct GUIWindow {
    int32_t m_ID = 0;
    ObjectGUIState m_ObjectGUIState;
    Rectf m_Position;
    // -1 when new or clicked (front); 0, 1, 2 ... front to back once sorted.
    int32_t m_Order = -1;
    GUIContent m_Title;
    bool m_Used = false;
    bool m_Moved = false;
    bool m_ForceRect = false;
    // Strong handles of the window function, the skin and the style; 0 when released.
    uint32_t m_Delegate = 0;
    uint32_t m_Skin = 0;
    uint32_t m_Style = 0;
    // The style's native record, alive as long as its handle.
    const GUIStyle* m_NativeStyle = nullptr;
    ColorRGBAf m_Color;
    ColorRGBAf m_BackgroundColor;
    ColorRGBAf m_ContentColor;
    Matrix4x4f m_Matrix;
    bool m_Enabled = true;

    GUIWindow() = default;
    GUIWindow(const GUIWindow&) = delete;
    GUIWindow& operator=(const GUIWindow&) = delete;
    ~GUIWindow() { ReleaseScriptReferences(); }

    void ReleaseScriptReferences();
};

// The windows of one GUI manager, front (index 0) to back.
struct GUIWindowState {
    std::vector<std::unique_ptr<GUIWindow>> m_Windows;
    int32_t m_FocusedWindow = -1;
    bool m_LayoutNeedsReordering = false;

    GUIWindow* FindWindowWithID(int32_t id) const;
};

// The script objects one window declaration hands over.
struct GUIWindowDeclaration {
    ScriptingObject* function = nullptr;
    ScriptingObject* skin = nullptr;
    ScriptingObject* style = nullptr;
    const GUIStyle* nativeStyle = nullptr;
};

class GUIWindows {
public:
    // The window's rectangle; a window moved since its last declaration keeps its rectangle once.
    static Rectf DoWindow(GUIState& gui, int32_t id, const Rectf& clientRect, const GUIContent& title,
                          const GUIWindowDeclaration& objects, bool forceRect);
    static void MoveWindow(GUIState& gui, int32_t id, const Rectf& rect);
    // (0, 0, 0, 0) for an ID that names no window.
    static Rectf GetWindowRect(const GUIState& gui, int32_t id);
    // The manager's steps around its scripts: the event goes to the window it concerns (BeginWindows);
    // windows paint, or are destroyed and laid out (EndWindows).
    static void BeginWindows(GUIState& gui, bool clipBracket);
    static void EndWindows(GUIState& gui);
    static GUIWindow* GetFocusedWindow(const GUIState& gui);
    static void ReleaseScriptReferences(GUIWindowState* state);

    static void SortWindows(GUIWindowState& state);
    static GUIWindow* FindWindowUnderMouse(const GUIState& gui);

private:
    static void CallWindow(GUIState& gui, GUIWindow& window);
};

} // namespace Orvex
