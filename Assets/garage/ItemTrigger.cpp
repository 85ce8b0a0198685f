// Assets/garage/ItemTrigger.cpp
#include "Assets/garage/ItemTrigger.h"

#include "Assets/garage/GarageUIManager.h"
#include "OrvexEngine/Api/GameObject.h"

namespace Game {
namespace {

// A garage gone with an earlier screen is looked for again.
GarageUIManager* Garage() {
    // Bound by reference, so the assignment below updates the static that all triggers share.
    GarageUIManager*& garage = ItemTrigger::garageUIManager;
    // The pointer can outlive its engine object, so a non-null value alone is not enough; the
    // handle tests the object itself.
    if (garage == nullptr || !OrvexEngine::ScriptBehaviour(garage)) {
        const OrvexEngine::GameObject screen = OrvexEngine::GameObject::Find("DualGarage(Clone)");
        // A failed search stores null, so the next tap searches again.
        garage = screen ? screen.GetComponent<GarageUIManager>() : nullptr;
    }
    return garage;
}

} // namespace

// Fills the shared reference ahead of the first tap; the result itself is not needed here.
void ItemTrigger::Start() {
    Garage();
}

void ItemTrigger::SelectItem() {
    if (GarageUIManager* garage = Garage())
        garage->SelectItem(selectedItemNo);
}

void ItemTrigger::RemoveItem() {
    if (GarageUIManager* garage = Garage())
        garage->RemoveItem(selectedItemNo);
}

void ItemTrigger::DisableItem() {
    if (GarageUIManager* garage = Garage())
        garage->DisableBuffItem();
}

} // namespace Game
