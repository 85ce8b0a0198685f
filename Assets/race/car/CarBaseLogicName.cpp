// Assets/race/car/CarBaseLogicName.cpp
// The car's name tag: the player's name over the car, green for the local player and grey for a
// ghost, and the driver crew member's card beside it in the races against other players.
#include "Assets/race/car/CarBaseLogic.h"

#include "Assets/data/ColorManager.h"
#include "Assets/data/DataDoors.h"
#include "Assets/data/RaceData.h"
#include "Assets/data/RaceCarData.h"
#include "Assets/race/car/PlayerNameHandler.h"
#include "Assets/startup/AssetBundleManager.h"
#include "OrvexEngine/Api/GUIText.h"
#include "OrvexEngine/Api/GameObject.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <string>

namespace Game {
namespace {

constexpr Orvex::ColorLayout kLocalNameColor{0.0f, 1.0f, 0.0f, 1.0f};

} // namespace

void CarBaseLogic::SetPlayerName() {
    // A ghost's car data is the race's by its number too, though its logic never set itself up.
    const std::shared_ptr<RaceData> race = Orvex::GetModuleInterface<IRaceManager>().raceData();
    const RaceCarData* car = race != nullptr && carId >= 0 && static_cast<size_t>(carId) < race->raceCarData.size()
                                 ? race->raceCarData[static_cast<size_t>(carId)].get()
                                 : nullptr;
    const OrvexEngine::GameObject tag = OrvexEngine::GameObject::Find("MPNameText" + std::to_string(carId));
    if (car == nullptr || !tag)
        return;
    trName = tag.transform();
    if (const OrvexEngine::GUIText text = tag.GetComponent<OrvexEngine::GUIText>()) {
        // A nickname is the player's own text: its tags are shown, never taken as markup.
        text.richText(false);
        text.text(OrvexEngine::String(car->userName));
        text.font(fMpNameFont);
        if (isLocalPlayer)
            text.color(kLocalNameColor);
        else if (isGhostPlayer)
            text.color(ColorManager::gray);
    }
    const OrvexEngine::ScriptBehaviour self(this);
    PlayerNameHandler* names = self.gameObject().GetComponent<PlayerNameHandler>();
    if (names != nullptr)
        names->SetTransformMPPlayerName(trName);
    AssetBundleManager* bundles = AssetBundleManager::GetInstance();
    if (!PlayerNameHandler::HasCard(isGhostPlayer, car->driverNo) || names == nullptr || bundles == nullptr)
        return;
    const int32_t id = carId;
    OnTextureLoaded* shown =
        MakeDelegate<OnTextureLoaded>([names, id](OrvexEngine::Texture2D card) { names->SetCard(id, card); });
    const std::string card = PlayerNameHandler::CardResource(car->driverNo);
    self.StartCoroutine(
        bundles->LoadTexture(OrvexEngine::String("Driver"), OrvexEngine::String(card), shown).ToManagedObject());
}

} // namespace Game
