// Tools/ContentBuilder/GameContent/LobbyLayoutParts.h
#pragma once
// Parts several lobby screens' layouts share: a scroll view whose grid stacks copies of a row
// prefab one a line, the hour and minute labels of a remaining-time clock, and a built prefab's
// showing.
#include <string>
#include <vector>

namespace Orvex {

class DemoContent;
class GameObject;
class LobbyLayout;
class MenuScreenContent;
class ScriptBehaviour;

// The described view and grid at the paths: the view clips and scrolls vertically, the grid's list
// component gets the row prefab as its Item. False when a path or script is missing.
bool PlaceScrollList(LobbyLayout& layout, DemoContent& prefab, MenuScreenContent& content, const std::string& view,
                     GameObject& row, float rowHeight, std::vector<ScriptBehaviour*>& components);

// The described labels "Label_hour", "Label_colon" and "Label_minute" below the clock's placed
// object, handed to its RemainTimeClockManager. False when the clock or a label is missing.
bool PlaceClockLabels(LobbyLayout& layout, GameObject* clockObject, const std::string& clock, int32_t depth);
// The built root shown with every component on; null when its build failed.
GameObject* ShowBuilt(GameObject& root, bool built, const std::vector<ScriptBehaviour*>& components);

} // namespace Orvex
