// Assets/clan/ClanMainScreenPartsDoor.h
#pragma once
// The clan main screen's parts as this area makes them: its timeline and its management pop-up.

namespace Game {

// Installs them through the module-interface registry, once; the clan chat's class definition
// calls it.
void InstallClanMainScreenParts();

} // namespace Game
