// OrvexEngine/GUIClass.h
// OrvexEngine.GUI in the engine assembly, as far as it is built: the skin that the GUI functions
// draw with, reset to the default skin at the start of every GUI pass.
#pragma once
#include "OrvexEngine/GUISkinClass.h"

namespace Orvex {

class ManagedImage;

struct GUIMembers {
    // Outside OnGUI both raise the argument exception.
    static GUISkinLayout* GetSkin();
    // A missing skin (null or destroyed) selects the default skin; the skin becomes current.
    static void SetSkin(GUISkinLayout* value);
};

// After the skin classes; adds to the declared GUI class.
void DefineGUIClass(ManagedImage& image);

} // namespace Orvex
