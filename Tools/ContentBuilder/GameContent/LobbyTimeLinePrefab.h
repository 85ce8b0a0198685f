// Tools/ContentBuilder/GameContent/LobbyTimeLinePrefab.h
#pragma once
#include "Tools/ContentBuilder/EngineDemo/UIArt.h"

#include <iterator>

namespace Orvex {

class DemoContent;
class GameObject;

// The panel's atlas "TimeLine Atlas", one cell a sprite: the title's grounds and notices, then the
// handle's arrow, the lists' waiting mark and the entries' writer icon.
inline constexpr const char* kTimeLineAtlasName = "TimeLine Atlas";
inline constexpr const char* kTimeLineSprites[] = {"white",          "button",    "dialog",
                                                   "comm_popup_notice", "comm_popup_non", "chat_handle_arrow",
                                                   "chat_waiting",   "chat_writer"};
inline constexpr UIArtColor kTimeLineCells[] = {{255, 255, 255, 255}, {240, 150, 40, 255}, {226, 230, 238, 255},
                                                {240, 200, 40, 255},  {150, 150, 160, 255}, {255, 255, 255, 255},
                                                {150, 150, 160, 255}, {60, 120, 220, 255}};
static_assert(std::size(kTimeLineSprites) == std::size(kTimeLineCells), "one cell a sprite");

// The lobby's chat panel "MainTimeLine" as its description lays it out, dressed in the title's art:
// the tab bar, three clipped lists with their bars and time-ordered tables, the inputs, the slide
// handle with its arrow and the two entry templates. Null, with a line, when a script is missing or
// the layout strays from the description.
GameObject* AddLobbyTimeLinePrefab(DemoContent& prefab);

} // namespace Orvex
