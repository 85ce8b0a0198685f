// Tools/ContentBuilder/GameContent/GarageCarItemPrefab.h
#pragma once
// The garage car list's group prefab: eight slots "CarItem0" to "CarItem7" in two rows of four,
// each laid out from the slot's description with its trigger, in the screen's art.
#include <vector>

namespace Orvex {

class DemoContent;
class GameObject;
class ScriptBehaviour;
namespace DemoData {
struct TitleArt;
}

// Kept off, below no parent: the list switches each copy on under its grid. Null, with a line,
// when a slot cannot be laid out.
GameObject* AddGarageCarGroupPrefab(DemoContent& prefab, const DemoData::TitleArt& art,
                                    std::vector<ScriptBehaviour*>& components);

} // namespace Orvex
