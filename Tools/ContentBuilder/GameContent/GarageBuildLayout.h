// Tools/ContentBuilder/GameContent/GarageBuildLayout.h
#pragma once

namespace Orvex {

class LobbyLayout;

// The garage prefab's build, race car menu and gasoline widgets: the make-car button's icon with
// its press and release, the effect view's two white flash sprites whose fades call the flash's
// next steps and the shine's skip, the race menu's car card with its three limit-break markers,
// the gasoline panel's five tank digits and the buttons that open, start and close each. False,
// with a line, when a widget cannot be placed.
bool PlaceGarageBuild(LobbyLayout& layout);

} // namespace Orvex
