// Assets/garage/GarageFilters.cpp
// The sorting panel's two pages: grade and track-type toggles for the car list and for the card
// grid. Opening a page shows the filter lists; confirming reads the toggles back and rebuilds.
#include "Assets/garage/GarageUIManager.h"

#include "Assets/garage/GarageScrollList.h"
#include "Assets/garage/GarageWidgets.h"
#include "Assets/net/Common/Def.h"
#include "Assets/startup/UISoundEffectPlayer.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIToggle.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

#include <algorithm>
#include <string>

namespace Game {
namespace {

using OrvexEngine::GameObject;
using GarageWidgets::ObjectOf;
using GarageWidgets::Show;

constexpr int32_t kTrackTypeToggleCount = 4;

bool Holds(const std::vector<int32_t>& list, int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The toggles of one page: the car page's paths run from the sorting panel, the card page's from
// the card page itself.
struct SortingPage {
    GameObject root;
    const char* prefix;

    UIToggle* Toggle(const char* kind, int32_t number) const {
        const std::string path = std::string(prefix) + kind + std::to_string(number);
        return root ? UITools::FindChildComponent<UIToggle>(root, path.c_str()) : nullptr;
    }
    static bool GradeShown(int32_t grade) { return grade - 1 < Common::Def::MAX_CAR_GRADE; }

    void Show(const std::vector<int32_t>& grades, const std::vector<int32_t>& types) const {
        for (int32_t grade = 1; grade <= Common::Def::TOGGLE_GRADE_COUNT; ++grade) {
            UIToggle* toggle = Toggle("Toggle-Grade", grade);
            if (toggle == nullptr)
                continue;
            if (!GradeShown(grade)) {
                OrvexEngine::ScriptBehaviour(toggle).gameObject().SetActive(false);
                continue;
            }
            toggle->set_value(false);
            toggle->set_value(Holds(grades, grade));
        }
        for (int32_t type = 1; type <= kTrackTypeToggleCount; ++type) {
            if (UIToggle* toggle = Toggle("Toggle-Type", type)) {
                toggle->set_value(false);
                toggle->set_value(Holds(types, type));
            }
        }
    }

    void Read(std::vector<int32_t>& grades, std::vector<int32_t>& types) const {
        grades.clear();
        types.clear();
        for (int32_t grade = 1; grade <= Common::Def::TOGGLE_GRADE_COUNT; ++grade) {
            UIToggle* toggle = Toggle("Toggle-Grade", grade);
            if (toggle == nullptr)
                continue;
            if (!GradeShown(grade))
                OrvexEngine::ScriptBehaviour(toggle).gameObject().SetActive(false);
            else if (toggle->get_value())
                grades.push_back(grade);
        }
        for (int32_t type = 1; type <= kTrackTypeToggleCount; ++type)
            if (UIToggle* toggle = Toggle("Toggle-Type", type); toggle != nullptr && toggle->get_value())
                types.push_back(type);
    }
};

} // namespace

void GarageUIManager::OpenSortingMenu() {
    if (mGarageState == STATE_GARAGE_TUNING_DETAIL || mGarageState == STATE_GARAGE_CARD_LIST) {
        OpenCardSortingMenu();
        return;
    }
    Show(ObjectOf(panelSort), true);
    Show(carSorting, true);
    Show(cardSorting, false);
    SortingPage{ObjectOf(panelSort), "CarSorting/"}.Show(filterList.Get(), specList.Get());
}

void GarageUIManager::OpenCardSortingMenu() {
    Show(ObjectOf(panelSort), true);
    Show(carSorting, false);
    Show(cardSorting, true);
    SortingPage{cardSorting, ""}.Show(cardFilterList.Get(), cardSpecList.Get());
}

// The selection is cleared, so the rebuilt list selects its first car (or its first suiting one).
void GarageUIManager::CloseCarSorting() {
    SortingPage{ObjectOf(panelSort), "CarSorting/"}.Read(filterList.Get(), specList.Get());
    CloseSortingMenu();
    // The keys wait for the car list rebuilt, which only the main and race views rebuild: over
    // another view (the tuning's bar offers the filter too) nothing would give them back.
    if (mGarageState == STATE_GARAGE_MAIN || mGarageState == STATE_GARAGE_RACE)
        mIsEnableKey = false;
    VuxSoundEffect::UISoundEffectPlayer::PlayClip(VuxSoundEffect::EffectName::ARRAY);
    if (mIsRentMode)
        mSelectRentUserNo = 0;
    else
        mSelectCarNo = 0;
    ResetList();
}

void GarageUIManager::CloseCardSorting() {
    SortingPage{cardSorting, ""}.Read(cardFilterList.Get(), cardSpecList.Get());
    CloseSortingMenu();
    const std::vector<int16_t> cards = garageDataManager != nullptr
                                           ? garageDataManager->GetPlayerCardList(cardFilterList.Get(), cardSpecList.Get())
                                           : std::vector<int16_t>();
    VuxSoundEffect::UISoundEffectPlayer::PlayClip(VuxSoundEffect::EffectName::ARRAY);
    if (playerCardScrollList == nullptr)
        return;
    if (m_onCardScrollListComplete == nullptr)
        m_onCardScrollListComplete =
            MakeDelegate<GarageScrollList::ScrollListComplete>(this, &GarageUIManager::CardScrollListComplete);
    // Once: a grid rebuilt before its last build completed would answer twice.
    playerCardScrollList->remove_scrollListComplete(m_onCardScrollListComplete);
    playerCardScrollList->add_scrollListComplete(m_onCardScrollListComplete);
    playerCardScrollList->ShowCardScrollList(cards, mSelectCardCountDic.Get());
}

void GarageUIManager::CloseSortingMenu() {
    Show(ObjectOf(panelSort), false);
}

} // namespace Game
