// OrvexEngine/GUIClass.h
// OrvexEngine.GUI in the engine assembly, as far as it is built: the skin that the GUI functions
// draw with, reset to the default skin at the start of every GUI pass, labels, buttons, boxes and
// clipped groups; and OrvexEngine.GUIClip's push and pop.
#pragma once
#include "OrvexEngine/GUISkinClass.h"

namespace Orvex {

class ManagedImage;

struct GUIMembers {
    // Outside OnGUI both raise the argument exception.
    static GUISkinLayout* GetSkin();
    // A missing skin (null or destroyed) selects the default skin; the skin becomes current.
    static void SetSkin(GUISkinLayout* value);

    // In the current skin's label and button styles.
    static void Label(RectLayout position, ManagedString* text);
    static void Label(RectLayout position, GUIContentLayout* content, GUIStyleLayout* style);
    static bool Button(RectLayout position, ManagedString* text);
    static bool Button(RectLayout position, GUIContentLayout* content, GUIStyleLayout* style);
    // Takes its control ID in every event, so later controls keep theirs; draws in a repaint.
    static void Box(RectLayout position, GUIContentLayout* content, GUIStyleLayout* style);
    // Until the matching EndGroup, coordinates start at the group's corner and drawing is clipped to it.
    static void BeginGroup(RectLayout position, GUIContentLayout* content, GUIStyleLayout* style);
    static void EndGroup();
};

// After the skin classes; adds to the declared GUI class.
void DefineGUIClass(ManagedImage& image);

} // namespace Orvex
