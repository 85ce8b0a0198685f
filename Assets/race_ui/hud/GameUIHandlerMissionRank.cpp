// Assets/race_ui/hud/GameUIHandlerMissionRank.cpp
// The mission rank panel the finish sequence opens after a mission race: the finishing order of
// every car with its driver, level, grade and picture, before the mission's race-finish request.
#include "Assets/race_ui/hud/GameUIHandler.h"

#include "Assets/data/RaceCarData.h"
#include "Assets/garage_data/CarDetailInfoScrollItemTrigger.h"
#include "Assets/kit/Delegate.h"
#include "Assets/kit/Waits.h"
#include "Assets/net/Logging/Log.h"
#include "Assets/race_ui/hud/HudHelpers.h"
#include "Assets/race_ui/results/ResultTextures.h"

#include <string>

namespace Game {
namespace {

// Fills the six numbered rows of the mission rank panel, shows it, and takes the player on from it
// through the next button or the back key. Each car of the race record goes into the row that its
// rank names, and rows without a car are blanked. Pictures load in coroutines of their own, so the
// panel does not wait for them. The back key is hooked when the next button appears and unhooked
// on the way out, where the race result is requested.
constexpr int32_t kRankRows = 6;

template <typename Widget>
Widget* RowWidget(const OrvexEngine::Transform& row, const char* path) {
    const OrvexEngine::Transform found = row.Find(path);
    return found ? found.gameObject().GetComponent<Widget>() : nullptr;
}

void ShowRowPart(const OrvexEngine::Transform& row, const char* path, bool shown) {
    if (const OrvexEngine::Transform found = row.Find(path))
        found.gameObject().SetActive(shown);
}

// The picture arrives after the panel shows, each in its own row; once it has, the row's trigger
// carries the car and the widget shows.
Orvex::ManagedCoroutine LoadCarPicture(OrvexEngine::ScriptBehaviour owner, OrvexEngine::Transform row,
                                       int32_t carNo, int32_t carLv) {
    // Owner and row are taken by value, because the coroutine runs on after FillCarRow has
    // returned and the loop has moved to the next row.
    UITexture* picture = RowWidget<UITexture>(row, "CarInfo/Texture_carIcon");
    if (Orvex::ManagedObject* loading = WaitForCoroutine(
            owner, LoadTextureOnto(owner, picture, "PartsCar", "parts_car_" + std::to_string(carNo), false)))
        co_yield loading;
    // Tested after the wait, since the widget may have gone while the picture loaded. Without a
    // material the coroutine ends here and does not switch the widget on.
    if (picture == nullptr || !OrvexEngine::Object(picture) || !picture->material)
        co_return;
    if (row)
        if (auto* trigger = row.gameObject().GetComponent<CarDetailInfoScrollItemTrigger>()) {
            trigger->carNo = static_cast<int16_t>(carNo);
            trigger->carLv = static_cast<int16_t>(carLv);
        }
    OrvexEngine::ScriptBehaviour(picture).gameObject().SetActive(true);
}

void FillCarRow(OrvexEngine::ScriptBehaviour owner, const OrvexEngine::Transform& row, const RaceCarData& car,
                bool player) {
    // A server nickname: shown as it stands, its tags not read.
    if (UILabel* name = RowWidget<UILabel>(row, "Label_name")) {
        name->markup = false;
        SetText(name, car.userName);
    }
    SetText(RowWidget<UILabel>(row, "CarInfo/Label_car_lv"), std::to_string(car.carLv));
    // Exactly one of the two name sprites shows, so a row that changes hands has to set both.
    ShowRowPart(row, "Sprite_name", !player);
    ShowRowPart(row, "Sprite_name_on", player);
    owner.StartCoroutine(LoadCarPicture(owner, row, car.carNo, car.carLv).ToManagedObject());
    // The thousands of the car number, less one, pick the grade sprite: car 3012 gives 3012 / 1000
    // - 1 = 2, so "cup_list_car_c2".
    if (UISprite* grade = RowWidget<UISprite>(row, "CarInfo/Sprite_grade"))
        grade->spriteName = Orvex::ManagedStringFromUTF8(("cup_list_car_c" + std::to_string(car.carNo / 1000 - 1)).c_str());
}

void BlankRow(const OrvexEngine::Transform& row) {
    for (const char* label : {"Label_rank", "Label_rank/Label_th", "Label_name", "CarInfo/Label_car_lv"})
        SetText(RowWidget<UILabel>(row, label), "");
    ShowRowPart(row, "Sprite_name", true);
    ShowRowPart(row, "Sprite_name_on", false);
    ShowRowPart(row, "CarInfo/Texture_carIcon", false);
    ShowRowPart(row, "CarInfo/Sprite_grade", false);
}

} // namespace

void GameUIHandler::ShowMissionRankInfo() {
    const std::shared_ptr<RaceData> race = RaceRecord();
    const OrvexEngine::Transform list = goMissionRankList ? goMissionRankList.transform() : OrvexEngine::Transform{};
    const int32_t cars = race != nullptr ? static_cast<int32_t>(race->raceCarData.size()) : 0;
    const OrvexEngine::ScriptBehaviour self(this);
    for (int32_t i = 0; list && i < kRankRows; ++i) {
        const bool raced = i < cars && race->raceCarData[i] != nullptr;
        const int32_t ranked = currentCarToRank != nullptr ? Orvex::ManagedArrayGetLength(currentCarToRank) : 0;
        // Ranks count from 0 and rows are named from 1: a car with rank 2 goes into row "3". An
        // index without a car, or beyond the rank array, stands for its own rank, so with four
        // ranked cars the indices 4 and 5 blank rows "5" and "6".
        const int32_t rank = raced && i < ranked ? currentCarToRank->begin()[i] : i;
        const OrvexEngine::Transform row = list.Find(std::to_string(rank + 1));
        if (!row) {
            // The panel still shows, so that its next button can report the race.
            Tovrel::Logging::Log::Error(("[GameUIHandler] no mission rank row " + std::to_string(rank + 1)).c_str());
            break;
        }
        // The car at index 0 is the player's, whatever its rank.
        if (raced)
            FillCarRow(self, row, *race->raceCarData[i], i == 0);
        else
            BlankRow(row);
        row.gameObject().SetActive(true);
    }
    EndRaceMessages();
    SetActive(goMissionRank, true);
}

void GameUIHandler::ShowMissionRankNextButton() {
    // A delegate already held means the key is hooked, so a second call does not add it twice. It
    // is kept because the same delegate has to be handed back for removal.
    if (BackKeyEventHandler* keys = BackKeyEventHandler::GetInstance(); keys != nullptr && m_onMissionRankBackKey == nullptr) {
        m_onMissionRankBackKey = MakeDelegate<OnBackKeyEvent>(this, &GameUIHandler::OnBackKey);
        keys->add_onBackKeyEvent(m_onMissionRankBackKey);
    }
    if (const OrvexEngine::Transform next = goMissionRank ? goMissionRank.transform().Find("NextButton")
                                                          : OrvexEngine::Transform{})
        next.gameObject().SetActive(true);
}

void GameUIHandler::OnMissionRankNextButtonClicked() {
    // Unhooked before the request goes out, so that another press of the back key does not send
    // the result again through this delegate.
    if (BackKeyEventHandler* keys = BackKeyEventHandler::GetInstance(); keys != nullptr && m_onMissionRankBackKey != nullptr)
        keys->remove_onBackKeyEvent(m_onMissionRankBackKey);
    m_onMissionRankBackKey = nullptr;
    RaceControl().StopFixedUpdate();
    RequestRaceResult();
    SetActive(goMissionRank, false);
}

void GameUIHandler::OnBackKey() {
    OnMissionRankNextButtonClicked();
}

} // namespace Game
