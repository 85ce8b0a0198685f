// Tools/ContentBuilder/GameContent/LobbyTimeLinePrefab.h
#pragma once

namespace Orvex {

class DemoContent;
class GameObject;

// The lobby's chat panel "MainTimeLine" as its description lays it out, dressed in the title's art:
// the tab bar, three clipped lists with their bars and time-ordered tables, the inputs, the slide
// handle with its arrow and the two entry templates. Null, with a line, when a script is missing or
// the layout strays from the description.
GameObject* AddLobbyTimeLinePrefab(DemoContent& prefab);

} // namespace Orvex
