// Tools/ContentBuilder/GameContent/GarageBuildLayout.h
#pragma once
#include "Assets/ui/UIButtonMessage.h"

namespace Orvex {

class GameObject;
class LobbyLayout;

// A message the button sends the garage on the trigger, a press or a release each its own.
bool AddGarageButtonMessage(LobbyLayout& layout, GameObject& button, Game::UIButtonTrigger trigger,
                            const char* method);

// The garage prefab's build, race car menu and gasoline widgets: the make-car button's icon with
// its press and release, the effect view's two white flash sprites whose fades call the flash's
// next steps, the shine's clip, whose end tells its handler, its camera and its skip, the race
// menu's car card with its three limit-break markers, the gasoline panel's five tank digits and
// the buttons that open, start and close each. False, with a line, when a widget cannot be placed.
bool PlaceGarageBuild(LobbyLayout& layout);

} // namespace Orvex
