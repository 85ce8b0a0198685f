// Assets/kit/GUIDrawingDoor.h
#pragma once
// The typed API's GUI door filled by the immediate-mode GUI: the tint is the GUI state's colour, a
// texture is stretched into its rectangle with the blend material in a repaint, and a button is
// the GUI's own, in the plain button style until skins exist.
namespace Game {

// Installs the door for every later GUI call of compiled game code; main thread, once.
void InstallGUIDrawingDoor();

} // namespace Game
