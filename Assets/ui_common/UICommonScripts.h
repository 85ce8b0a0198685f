// Assets/ui_common/UICommonScripts.h
#pragma once
// The assembly of the parts every screen shares, "Assembly-UICommon.dll": the common pop-up with its
// four button events, the two countdown clocks and the clock's end event.

namespace Game {

constexpr const char* kUICommonAssemblyName = "Assembly-UICommon.dll";

// Registers the kit's, the widget kit's and the start-up's assemblies when they are not yet, then this one, once;
// its classes are defined as it registers.
void RegisterUICommonScripts();

} // namespace Game
