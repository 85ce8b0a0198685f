// OrvexEngine/GUILayoutUtilityClass.h
// OrvexEngine.GUILayoutUtility and GUILayout in the engine assembly: each script's and window's
// layout cache, recorded in the layout event and read back, call by call, in the events after it;
// the rectangles computed at the end of the layout event; the scripts' layout calls.
#pragma once
#include "OrvexEngine/GUILayoutEntryClasses.h"

#include <initializer_list>

namespace Orvex {

struct LayoutCacheLayout : ManagedObject {
    GUILayoutGroupLayout* topLevel;
    // The open groups, innermost last.
    ManagedList* layoutGroups;
    GUILayoutGroupLayout* windows;
};

struct GUILayoutUtilityMembers {
    static constexpr RectLayout kDummyRect{0.0f, 0.0f, 1.0f, 1.0f};

    static LayoutCacheLayout* SelectIDList(int32_t instanceID, bool isWindow);
    static void Begin(int32_t instanceID);
    static void BeginWindow(int32_t windowID, GUIStyleLayout* style, ManagedArray* options);
    static void EndGroup(ManagedString* groupName) { (void)groupName; }
    static void Layout();
    static void LayoutFromEditorWindow();
    static void LayoutFreeGroup(GUILayoutGroupLayout* toplevel);
    static void LayoutSingleGroup(GUILayoutGroupLayout* group);
    // The window manager's rectangle of a window, all zero for none; and the laid-out one back.
    static RectLayout GetWindowRect(int32_t windowID);
    static void MoveWindow(int32_t windowID, RectLayout r);
    // A class that is not a group class raises the argument exception.
    static GUILayoutGroupLayout* CreateGUILayoutGroupInstanceOfType(ManagedClass* layoutType);
    static GUILayoutGroupLayout* BeginLayoutGroup(GUIStyleLayout* style, ManagedArray* options,
                                                  ManagedClass* layoutType);
    static void EndLayoutGroup();
    static GUILayoutGroupLayout* BeginLayoutArea(GUIStyleLayout* style, ManagedClass* layoutType);
    static RectLayout GetRect(GUIContentLayout* content, GUIStyleLayout* style, ManagedArray* options);
    static RectLayout GetRect(float width, float height, GUIStyleLayout* style, ManagedArray* options);
    static RectLayout DoGetRect(GUIContentLayout* content, GUIStyleLayout* style, ManagedArray* options);
    static RectLayout DoGetRect(float minWidth, float maxWidth, float minHeight, float maxHeight,
                                GUIStyleLayout* style, ManagedArray* options);
    // Every read turns its horizontal stretch off.
    static GUIStyleLayout* GetSpaceStyle();
    // The space style as it stands, null before the first read: what marks an entry as a space.
    static GUIStyleLayout* PeekSpaceStyle();
    static LayoutCacheLayout* Current();
    static GUILayoutGroupMembers* TopLevel();
};

struct GUILayoutMembers {
    // In the current skin's label and button styles, at the rectangles the layout gives them.
    static void Label(ManagedString* text, ManagedArray* options);
    static void DoLabel(GUIContentLayout* content, GUIStyleLayout* style, ManagedArray* options);
    static bool Button(ManagedString* text, ManagedArray* options);
    static bool DoButton(GUIContentLayout* content, GUIStyleLayout* style, ManagedArray* options);
    static void Space(float pixels);
    static void FlexibleSpace();
    static void BeginHorizontal(ManagedArray* options);
    static void BeginHorizontal(GUIStyleLayout* style, ManagedArray* options);
    static void BeginHorizontal(GUIContentLayout* content, GUIStyleLayout* style, ManagedArray* options);
    static void EndHorizontal() { GUILayoutUtilityMembers::EndLayoutGroup(); }
    static void BeginVertical(ManagedArray* options);
    static void BeginVertical(GUIContentLayout* content, GUIStyleLayout* style, ManagedArray* options);
    static void EndVertical() { GUILayoutUtilityMembers::EndLayoutGroup(); }
    static void BeginArea(RectLayout screenRect, ManagedString* text, GUIStyleLayout* style);
    static void BeginArea(RectLayout screenRect, GUIContentLayout* content, GUIStyleLayout* style);
    // In a used event the area stays open.
    static void EndArea();
    static GUILayoutOptionLayout* Width(float width);
    static GUILayoutOptionLayout* Height(float height);
    static GUILayoutOptionLayout* ExpandWidth(bool expand);
    static GUILayoutOptionLayout* ExpandHeight(bool expand);

    // An option array for native callers.
    static ManagedArray* Options(std::initializer_list<GUILayoutOptionLayout*> options);

private:
    static GUIStyleLayout* GUISkinStyle(int32_t slot);
};

// After the layout entry classes.
void DefineGUILayoutUtilityClasses(ManagedImage& image);

} // namespace Orvex
