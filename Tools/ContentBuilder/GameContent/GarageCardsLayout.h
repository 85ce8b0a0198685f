// Tools/ContentBuilder/GameContent/GarageCardsLayout.h
#pragma once
#include "Assets/kit/ManagedTypeOf.h"
#include "OrvexEngine/Api/GameObject.h"

#include <vector>

// The garage screen's car data panel, tuning strips, compound places and card grid row, as the
// garage's prefab builder places them: the described paths dressed, the controller's widget arrays
// filled in their entries' order, and the slots and rows built below their holders.

namespace Orvex {
namespace DemoData {
struct TitleArt;
}

class DemoContent;
class GameObject;
class LobbyLayout;

// The card grid's row of eight card items "CardItem0" to "CardItem7" in the garage's art, kept off;
// null, with a line, when a script is missing.
GameObject* AddGarageCardRowPrefab(DemoContent& prefab, const DemoData::TitleArt& art);
// Into the garage's controller among the layout's components; false, with a line, when a path or
// script is missing.
bool PlaceGarageCards(LobbyLayout& layout);
// The objects as a controller's array of them, in their order.
Game::ArrayOf<OrvexEngine::GameObject>* GarageObjectArray(const std::vector<GameObject*>& objects);

} // namespace Orvex
