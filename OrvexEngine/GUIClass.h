// OrvexEngine/GUIClass.h
// OrvexEngine.GUI in the engine assembly: the skin that the GUI functions draw with, reset to the
// default skin at the start of every GUI pass, the colours, changed flag, depth and matrix of the GUI
// state, labels, buttons, boxes, textures, clipped groups and windows; and OrvexEngine.GUIClip.
#pragma once
#include "OrvexEngine/GUISkinClass.h"

namespace Orvex {

class ManagedClass;
class ManagedImage;
struct ManagedDelegate;

struct GUIMembers {
    // Outside OnGUI both raise the argument exception.
    static GUISkinLayout* GetSkin();
    // A missing skin (null or destroyed) selects the default skin; the skin becomes current.
    static void SetSkin(GUISkinLayout* value);

    // In the current skin's label and button styles.
    static void Label(RectLayout position, ManagedString* text);
    static void Label(RectLayout position, EngineObjectLayout* image, GUIStyleLayout* style);
    static void Label(RectLayout position, GUIContentLayout* content, GUIStyleLayout* style);
    static bool Button(RectLayout position, ManagedString* text);
    static bool Button(RectLayout position, GUIContentLayout* content, GUIStyleLayout* style);
    // Takes its control ID in every event, so later controls keep theirs; draws in a repaint.
    static void Box(RectLayout position, GUIContentLayout* content, GUIStyleLayout* style);
    // Until the matching EndGroup, coordinates start at the group's corner and drawing is clipped to it.
    static void BeginGroup(RectLayout position, GUIContentLayout* content, GUIStyleLayout* style);
    static void EndGroup();

    static ColorLayout GetColor();
    static void SetColor(ColorLayout value);
    static void SetBackgroundColor(ColorLayout value);
    static void SetContentColor(ColorLayout value);
    static void SetChanged(bool value);
    static void SetDepth(int32_t value);
    static void SetMatrix(Matrix4x4Layout value);
    static EngineObjectLayout* GetBlendMaterial();
    static EngineObjectLayout* GetBlitMaterial();

    enum ScaleMode : int32_t { kStretchToFill = 0, kScaleAndCrop = 1, kScaleToFit = 2 };
    // Only in a repaint, taking no control ID; a missing image is a warning.
    static void DrawTexture(RectLayout position, EngineObjectLayout* image);
    static void DrawTexture(RectLayout position, EngineObjectLayout* image, int32_t scaleMode,
                            bool alphaBlend, float imageAspect);

    // The window manager's rectangle for the window; its function runs later, through
    // CallWindowDelegate.
    static RectLayout Window(int32_t id, RectLayout clientRect, ManagedDelegate* func, ManagedString* text);
    static RectLayout DoWindow(int32_t id, RectLayout clientRect, ManagedDelegate* func,
                               GUIContentLayout* title, GUIStyleLayout* style, GUISkinLayout* skin,
                               bool forceRectOnLayout);
    // One window's function in its own layout cache and skin.
    static void CallWindowDelegate(ManagedDelegate* func, int32_t id, GUISkinLayout* skin, int32_t forceRect,
                                   float width, float height, GUIStyleLayout* style);
};

// After the skin classes; adds to the declared GUI class.
void DefineGUIClass(ManagedImage& image);
ManagedClass* GetGUIWindowFunctionClass();
// GUIUtility's exit from a pass by exception, its ExitGUIException and the copy buffer.
void DefineGUIUtilityExit(ManagedImage& image, ManagedClass& utility);

} // namespace Orvex
