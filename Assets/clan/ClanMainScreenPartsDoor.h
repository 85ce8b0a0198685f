// Assets/clan/ClanMainScreenPartsDoor.h
#pragma once
// The clan main screen's parts as this area makes them: its timeline, its management pop-up and
// the last battle's result pop-up.

namespace Game {

// Installs them through the module-interface registry, once; the clan chat's class definition
// calls it.
void InstallClanMainScreenParts();

} // namespace Game
