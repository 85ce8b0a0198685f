// Tools/ContentBuilder/GameContent/MessagePrefabs.h
#pragma once
// The mailbox's prefab "Message" with its list row, and the clan info pop-up an invitation opens,
// as their descriptions lay them out, in the title's art.
#include "Tools/ContentBuilder/EngineDemo/UIArt.h"

#include <iterator>

namespace Orvex {

class DemoContent;
class GameObject;

// The mailbox's atlas "MessageAtlas", one flat cell a sprite: the title's grounds and marks, then
// the rows' icons, a present box, a letter and the three exchange tickets, and the tabs' badge.
inline constexpr const char* kMessageAtlasSprites[] = {
    "white", "button", "dialog", "comm_popup_notice", "comm_popup_non", "box_list_item", "box_list_text",
    "box_exchange_parts", "box_exchange_tarvik", "box_exchange_pipkar", "comm_badge_new"};
inline constexpr UIArtColor kMessageAtlasCells[] = {
    {255, 255, 255, 255}, {240, 150, 40, 255}, {226, 230, 238, 255}, {240, 200, 40, 255}, {150, 150, 160, 255},
    {220, 60, 70, 255},   {70, 130, 220, 255}, {90, 180, 90, 255},   {40, 160, 250, 255}, {250, 160, 30, 255},
    {220, 50, 50, 255}};
static_assert(std::size(kMessageAtlasSprites) == std::size(kMessageAtlasCells), "one cell a sprite");

// Each root active with its scripts on; null, with a line for each fault, when a script is missing
// or the layout strays from a description.
GameObject* AddMessageScreenPrefab(DemoContent& prefab);
GameObject* AddClanInfoPopupPrefab(DemoContent& prefab);

} // namespace Orvex
