// Tools/ContentBuilder/GameContent/FriendPrefabs.h
#pragma once
#include "Tools/ContentBuilder/EngineDemo/UIArt.h"

#include <iterator>

namespace Orvex {

class DemoContent;
class GameObject;

// The friend screen's atlas "FriendAtlas", one flat cell a sprite: the grounds the layout draws
// with, the reward icons and grade marks, the tick, and the channels' icons the invited rows, the
// contact page and the message pop-up show.
inline constexpr const char* kFriendAtlasSprites[] = {
    "white", "button", "dialog", "popup_c0", "popup_c1", "popup_c2", "popup_c3", "popup_c4",
    "comm_class_coin", "comm_class_cup", "comm_class_c0", "comm_class_c1", "comm_class_c2", "comm_class_c3",
    "comm_class_c4", "check", "unique", "sms", "katalk", "line", "iMessage", "email", "facebook", "img01",
    "whatsapp", "popup_c5"};
inline constexpr UIArtColor kFriendAtlasCells[] = {
    {255, 255, 255, 255}, {240, 150, 40, 255},  {226, 230, 238, 255}, {150, 150, 160, 255}, {80, 180, 80, 255},
    {60, 120, 220, 255},  {150, 70, 200, 255},  {240, 150, 40, 255},  {250, 205, 40, 255},  {230, 170, 60, 255},
    {200, 90, 60, 255},   {180, 80, 180, 255},  {80, 140, 220, 255},  {90, 190, 110, 255},  {170, 170, 170, 255},
    {60, 190, 80, 255},   {250, 60, 140, 255},  {90, 200, 90, 255},   {250, 225, 0, 255},   {0, 195, 0, 255},
    {70, 170, 250, 255},  {210, 80, 60, 255},   {60, 90, 160, 255},   {40, 180, 60, 255},   {40, 200, 120, 255}, {220, 50, 50, 255}};
static_assert(std::size(kFriendAtlasSprites) == std::size(kFriendAtlasCells), "one cell a sprite");

// The friend screen "UIFriend"/"Friend" as a prefab, laid out from its description in the atlas
// above, with its invited row and its three reward rows. Null, with a line, when a script is
// missing or the layout strays from the description.
GameObject* AddFriendScreenPrefab(DemoContent& prefab);

} // namespace Orvex
