/*
 * Keeps the list of GUI windows, records what scripts declare about them and runs their window
 * functions. DoWindow stores a declaration together with the GUI state of that moment.
 * BeginWindows then passes an input event to at most one window, while EndWindows paints the
 * windows back to front or, in a layout event, drops the undeclared ones and runs the others; both
 * go through CallWindow. The list must stay sorted front to back, as hit tests and painting rely
 * on it. Handles taken in a layout event outlive it, so that BeginWindows of the next event has a
 * function to call.
 */
#include "Runtime/IMGUI/GUIWindows.h"

#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/InputEvent.h"
#include "Runtime/ObjectModel/ScriptingObjectInterface.h"

#include <algorithm>

namespace Orvex {

namespace {

// 0 stands for no object throughout; any other handle keeps its object alive until FreeHandle.
uint32_t TakeHandle(ScriptingObject* object) {
    return object != nullptr ? ScriptingGCHandleNew(object, kScriptingGCHandleStrong) : 0;
}

void FreeHandle(uint32_t& handle) {
    if (handle != 0)
        ScriptingGCHandleFree(handle);
    // Zeroing makes a repeated release do nothing, so DoWindow, EndWindows and the destructor can
    // each release without asking who came first.
    handle = 0;
}

// The right and bottom edges lie outside: with x 0 and width 100, 99.5 is in and 100 is not.
// Windows side by side thus never share a point, and an empty rectangle contains none.
bool WindowContains(const Rectf& rect, float x, float y) {
    return x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
}

// Compares in the space the event's position is in at the time, so CallWindow sets the window's
// matrix first.
bool PointerInside(const GUIState& gui, const Rectf& rect) {
    const InputEvent& event = gui.GetCurrentEvent();
    return WindowContains(rect, event.mousePositionX, event.mousePositionY);
}

// What a window step changes in the GUI state and gives back afterwards.
struct SavedGUIState {
    explicit SavedGUIState(const GUIState& gui)
        : matrix(gui.m_Clip.matrix), color(gui.m_Color), backgroundColor(gui.m_BackgroundColor),
          contentColor(gui.m_ContentColor), enabled(gui.m_Enabled) {}

    void Restore(GUIState& gui) const {
        // The matrix goes back through SetMatrix, with the event, rather than by plain assignment
        // like the colours, because the pointer position depends on it.
        GUIClip::SetMatrix(gui.m_Clip, gui.GetCurrentEvent(), matrix);
        gui.m_Color = color;
        gui.m_BackgroundColor = backgroundColor;
        gui.m_ContentColor = contentColor;
        gui.m_Enabled = enabled;
    }

    Matrix4x4f matrix;
    ColorRGBAf color, backgroundColor, contentColor;
    bool enabled;
};

void SortIfNeeded(GUIWindowState& state) {
    if (state.m_LayoutNeedsReordering)
        GUIWindows::SortWindows(state);
}

// The window the event concerns: a click also brings the window under it to the front and focuses it.
GUIWindow* ReceivingWindow(GUIState& gui, GUIWindowState& state) {
    switch (gui.GetCurrentEvent().type) {
    case InputEvent::kMouseDown: {
        // Cleared before the search, so a click beside all windows leaves none focused.
        state.m_FocusedWindow = -1;
        GUIWindow* window = GUIWindows::FindWindowUnderMouse(gui);
        if (window != nullptr) {
            // -1 sorts ahead of every numbered window: clicking C in A 0, B 1, C 2 gives C 0, A 1,
            // B 2.
            window->m_Order = -1;
            state.m_FocusedWindow = window->m_ID;
            // Sorting moves the owning pointers, not the windows, so `window` stays valid.
            GUIWindows::SortWindows(state);
        }
        return window;
    }
    case InputEvent::kMouseUp:
    case InputEvent::kMouseMove:
    case InputEvent::kMouseDrag:
        // A drag stays with the window whose control holds the pointer.
        return GetGUIUtilityState().hotControl != 0 ? GUIWindows::GetFocusedWindow(gui)
                                                    : GUIWindows::FindWindowUnderMouse(gui);
    case InputEvent::kScrollWheel:
    case InputEvent::kDragUpdated:
    case InputEvent::kDragPerform:
    case InputEvent::kDragExited:
        return GUIWindows::FindWindowUnderMouse(gui);
    case InputEvent::kRepaint:
        // Controls outside the windows may show hover only where no window covers the pointer.
        // Painting the windows themselves is left to EndWindows, hence no receiver.
        GetGUIUtilityState().hoverAllowed = GUIWindows::FindWindowUnderMouse(gui) == nullptr;
        return nullptr;
    case InputEvent::kLayout:
        // Each declaration in this pass sets the mark again; DestroyUnusedWindows removes the
        // windows still without it.
        for (const std::unique_ptr<GUIWindow>& window : state.m_Windows)
            window->m_Used = false;
        return nullptr;
    // Key events, among others, go to the focused window wherever the pointer is.
    default:
        return GUIWindows::GetFocusedWindow(gui);
    }
}

// Windows the last layout pass did not declare go; so does a focus on one of them.
void DestroyUnusedWindows(GUIWindowState& state) {
    std::vector<std::unique_ptr<GUIWindow>>& windows = state.m_Windows;
    const auto unused =
        std::remove_if(windows.begin(), windows.end(),
                       [](const std::unique_ptr<GUIWindow>& window) { return !window->m_Used; });
    if (unused != windows.end()) {
        windows.erase(unused, windows.end());
        // Has the survivors renumbered, closing the gaps in their order.
        state.m_LayoutNeedsReordering = true;
    }
    if (state.FindWindowWithID(state.m_FocusedWindow) == nullptr)
        state.m_FocusedWindow = -1;
    // Also sorts in the windows DoWindow added during this pass, even when none was removed.
    SortIfNeeded(state);
}

} // namespace

void GUIWindow::ReleaseScriptReferences() {
    FreeHandle(m_Delegate);
    FreeHandle(m_Skin);
    FreeHandle(m_Style);
    // Cleared along with the style's handle, so that CallWindow skips the drawing instead of
    // following a pointer nothing keeps alive.
    m_NativeStyle = nullptr;
}

GUIWindow* GUIWindowState::FindWindowWithID(int32_t id) const {
    for (const std::unique_ptr<GUIWindow>& window : m_Windows)
        if (window->m_ID == id)
            return window.get();
    return nullptr;
}

Rectf GUIWindows::DoWindow(GUIState& gui, int32_t id, const Rectf& clientRect, const GUIContent& title,
                           const GUIWindowDeclaration& objects, bool forceRect) {
    // Created by the first declaration; the functions that take the GUI state read a null pointer
    // as no windows.
    if (gui.m_Windows == nullptr)
        gui.m_Windows = std::make_unique<GUIWindowState>();
    GUIWindowState& state = *gui.m_Windows;
    GUIWindow* window = state.FindWindowWithID(id);
    if (window == nullptr) {
        state.m_Windows.push_back(std::make_unique<GUIWindow>());
        window = state.m_Windows.back().get();
        window->m_ID = id;
        state.m_LayoutNeedsReordering = true;
    }
    // After a move the script may still pass the old rectangle. Moved to x 50 while the script
    // passes 10, the window stays at 50 and 50 is returned; if the script passes 10 again next
    // time, it goes back to 10.
    if (window->m_Moved)
        window->m_Moved = false;
    else
        window->m_Position = clientRect;
    window->m_Title = title;
    // The old handles must go before new ones overwrite their numbers, or they could no longer be
    // freed.
    window->ReleaseScriptReferences();
    window->m_Style = TakeHandle(objects.style);
    window->m_NativeStyle = window->m_Style != 0 ? objects.nativeStyle : nullptr;
    window->m_Delegate = TakeHandle(objects.function);
    window->m_Skin = TakeHandle(objects.skin);
    window->m_Used = true;
    // The window function runs later, when the script may have changed these, so CallWindow sets
    // them again from this copy.
    window->m_Enabled = gui.m_Enabled;
    window->m_Color = gui.m_Color;
    window->m_BackgroundColor = gui.m_BackgroundColor;
    window->m_ContentColor = gui.m_ContentColor;
    window->m_Matrix = gui.m_Clip.matrix;
    window->m_ForceRect = forceRect;
    return window->m_Position;
}

void GUIWindows::MoveWindow(GUIState& gui, int32_t id, const Rectf& rect) {
    GUIWindow* window = gui.m_Windows != nullptr ? gui.m_Windows->FindWindowWithID(id) : nullptr;
    // An unchanged rectangle is no move; marking it would make the next declaration's rectangle be
    // ignored for nothing.
    if (window == nullptr || window->m_Position == rect)
        return;
    window->m_Position = rect;
    window->m_Moved = true;
}

Rectf GUIWindows::GetWindowRect(const GUIState& gui, int32_t id) {
    const GUIWindow* window = gui.m_Windows != nullptr ? gui.m_Windows->FindWindowWithID(id) : nullptr;
    return window != nullptr ? window->m_Position : Rectf{0.0f, 0.0f, 0.0f, 0.0f};
}

GUIWindow* GUIWindows::GetFocusedWindow(const GUIState& gui) {
    return gui.m_Windows != nullptr ? gui.m_Windows->FindWindowWithID(gui.m_Windows->m_FocusedWindow)
                                    : nullptr;
}

void GUIWindows::ReleaseScriptReferences(GUIWindowState* state) {
    if (state == nullptr)
        return;
    // The windows stay in the list, but with no function they are not run until declared again.
    for (const std::unique_ptr<GUIWindow>& window : state->m_Windows)
        window->ReleaseScriptReferences();
}

// Stable, so several new windows, all at -1, keep their order of declaration: A 0, B 1 and new C,
// D become C 0, D 1, A 2, B 3.
void GUIWindows::SortWindows(GUIWindowState& state) {
    std::stable_sort(state.m_Windows.begin(), state.m_Windows.end(),
                     [](const std::unique_ptr<GUIWindow>& a, const std::unique_ptr<GUIWindow>& b) {
                         return a->m_Order < b->m_Order;
                     });
    for (size_t i = 0; i < state.m_Windows.size(); ++i)
        state.m_Windows[i]->m_Order = static_cast<int32_t>(i);
    state.m_LayoutNeedsReordering = false;
}

GUIWindow* GUIWindows::FindWindowUnderMouse(const GUIState& gui) {
    if (gui.m_Windows == nullptr)
        return nullptr;
    // Each window's pointer in its own GUI space, worked out on copies so the pass's state stays.
    for (const std::unique_ptr<GUIWindow>& window : gui.m_Windows->m_Windows) {
        GUIClipState clip;
        InputEvent local = gui.GetCurrentEvent();
        local.type = InputEvent::kLayout;
        clip.stack.assign(1, GUIClip::TopLevelEntry());
        // The event's present position counts as the absolute one; the window's matrix is then
        // applied to it from identity.
        clip.absoluteMousePosition = {local.mousePositionX, local.mousePositionY};
        clip.absoluteLastMousePosition = clip.absoluteMousePosition;
        clip.matrix.SetIdentity();
        clip.inverseMatrix.SetIdentity();
        GUIClip::SetMatrix(clip, local, window->m_Matrix);
        if (WindowContains(window->m_Position, local.mousePositionX, local.mousePositionY))
            return window.get();
    }
    return nullptr;
}

void GUIWindows::CallWindow(GUIState& gui, GUIWindow& window) {
    gui.m_Color = window.m_Color;
    gui.m_BackgroundColor = window.m_BackgroundColor;
    gui.m_ContentColor = window.m_ContentColor;
    gui.m_Enabled = window.m_Enabled;
    InputEvent& event = gui.GetCurrentEvent();
    // Must come before the hit test below, which needs the pointer in the window's space.
    GUIClip::SetMatrix(gui.m_Clip, event, window.m_Matrix);
    const bool repaint = event.type == InputEvent::kRepaint;
    const bool inside = PointerInside(gui, window.m_Position);
    if (repaint && inside)
        gui.m_MouseUsed = true;
    const bool focused = gui.m_Windows->m_FocusedWindow == window.m_ID;
    const bool savedFocusVisible = gui.m_KeyboardFocusVisible;
    gui.m_KeyboardFocusVisible = focused && savedFocusVisible;
    // The frame is drawn before the clip is pushed, since the rectangle is given in the space
    // around the window.
    if (repaint && window.m_NativeStyle != nullptr)
        window.m_NativeStyle->DrawStates(window.m_Position, window.m_Title, inside, false, focused, false);
    GUIClip::Push(gui.m_Clip, event, window.m_Position, {}, {}, false);
    // The window numbers its controls in its own list, so the list in use before is remembered and
    // put back afterwards.
    ObjectGUIState* outer = gui.GetObjectGUIState();
    gui.BeginOnGUI(window.m_ObjectGUIState);
    gui.m_KeyboardFocusVisible = focused;
    if (GUIScriptCalls* calls = FindModuleInterface<GUIScriptCalls>())
        calls->CallWindowDelegate(window);
    gui.EndOnGUI();
    gui.RestoreObjectGUIState(outer);
    GUIClip::Pop(gui.m_Clip, gui.GetCurrentEvent());
    gui.m_KeyboardFocusVisible = savedFocusVisible;
}

void GUIWindows::BeginWindows(GUIState& gui, bool clipBracket) {
    if (gui.m_Windows == nullptr)
        return;
    const SavedGUIState saved(gui);
    if (clipBracket)
        GUIClip::BeginOnGUI(gui.m_Clip, gui.GetCurrentEvent());
    // Sorted first, so that the search for the receiver meets the front window first.
    SortIfNeeded(*gui.m_Windows);
    GUIWindow* window = ReceivingWindow(gui, *gui.m_Windows);
    // The handle usually dates from the last layout pass, as the scripts have not yet declared
    // anything in this event.
    if (window != nullptr && window->m_Delegate != 0)
        CallWindow(gui, *window);
    saved.Restore(gui);
    if (clipBracket)
        GUIClip::EndOnGUI(gui.m_Clip, gui.GetCurrentEvent());
}

void GUIWindows::EndWindows(GUIState& gui) {
    if (gui.m_Windows == nullptr)
        return;
    GUIWindowState& state = *gui.m_Windows;
    const SavedGUIState saved(gui);
    // Read before any window function runs, since one may mark the event used; the test at the end
    // must still know which kind of pass this was.
    const int32_t type = gui.GetCurrentEvent().type;
    if (type == InputEvent::kRepaint) {
        GUIWindow* hovered = FindWindowUnderMouse(gui);
        // Counts from size - 1 down to 0, and not at all for an empty list; the front window is
        // painted last, over the others.
        for (size_t i = state.m_Windows.size(); i-- > 0;) {
            GUIWindow& window = *state.m_Windows[i];
            // Only the topmost window under the pointer may show hover, even where windows
            // overlap.
            GetGUIUtilityState().hoverAllowed = &window == hovered;
            if (window.m_Delegate != 0)
                CallWindow(gui, window);
        }
        GetGUIUtilityState().hoverAllowed = true;
    } else if (type == InputEvent::kLayout) {
        DestroyUnusedWindows(state);
        // Index and size are read afresh each round, so a window declared inside a window
        // function, which DoWindow appends, neither upsets the loop nor misses its call.
        for (size_t i = 0; i < state.m_Windows.size(); ++i)
            if (state.m_Windows[i]->m_Delegate != 0)
                CallWindow(gui, *state.m_Windows[i]);
    }
    saved.Restore(gui);
    if (type != InputEvent::kLayout)
        ReleaseScriptReferences(&state);
}

} // namespace Orvex
