// Assets/garage/GarageEvolveBoosters.cpp
// The evolve screen's booster: one of four kinds may be chosen in its pop-up, each slot telling
// how many the player would have left; a kind the car cannot take has its slot switched off.
#include "Assets/garage/GarageUIManager.h"

#include "Assets/garage/GarageCardNumbers.h"
#include "Assets/garage/GarageTexts.h"
#include "Assets/garage/GarageWidgets.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UIButton.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITools.h"

#include <string>

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace garage_evolve_boosters {

using GarageWidgets::At;
using GarageWidgets::ObjectOf;
using GarageWidgets::SetLabel;
using GarageWidgets::SetSprite;
using OrvexEngine::GameObject;

// The same value EvolveCar writes when the screen opens; it lies outside the range IsBooster
// accepts.
constexpr int32_t kNoBooster = -1;
// A kind is at once the index into both tables, the slot's place in objBusterSlot and the number
// the owned count is asked by, so these orders must change together.
constexpr int32_t kKinds = 4;
// By kind: tarvik, pipkar, unique, special.
constexpr const char* kIcons[kKinds] = {"booster_tarvik", "booster_pipkaR", "booster_unique", "booster_type"};
constexpr const char* kTitles[kKinds] = {"TITLE_TARVIK", "TITLE_PIPKAR", "LABEL_UNIQUE", "LABEL_SPECIAL"};

// Guards the table lookups, as the selection may be -1.
bool IsBooster(int32_t kind) {
    return kind >= 0 && kind < kKinds;
}

std::string BoosterText(int32_t kind) {
    return IsBooster(kind) ? GarageTexts::LocalizeFormatted("LABEL_PERCENT_UP_EVOLVE_ITEM", Localization::Localize(kTitles[kind]))
                           : std::string();
}

void EnableSlot(const GameObject& slot, bool enabled) {
    if (UIButton* button = slot ? slot.GetComponent<UIButton>() : nullptr)
        button->set_isEnabled(enabled);
}

std::string Count(int32_t count) {
    return "X" + std::to_string(count);
}

// Choosing the selected kind again takes it back: with 2 selected, 2 gives -1 and 0 gives 0. The
// pop-up and the main view are redrawn either way.
void Toggle(GarageUIManager& garage, int32_t kind) {
    garage.mSelectEvolveBusterItem = garage.mSelectEvolveBusterItem == kind ? kNoBooster : kind;
    garage.SelectBusterItem();
}

} // namespace garage_evolve_boosters

// Draws the choice on the main evolve view; without one, both icon and description are blanked.
void GarageUIManager::SetBusterItem() {
    using namespace garage_evolve_boosters;
    const GameObject item = UITools::FindChild(ObjectOf(panelEvolve), "UI-EvolveMain/BusterItem");
    const int32_t kind = mSelectEvolveBusterItem;
    SetSprite(UITools::FindChildComponent<UISprite>(item, "Icon"), IsBooster(kind) ? kIcons[kind] : "");
    SetLabel(UITools::FindChildComponent<UILabel>(item, "Label-Desc"), BoosterText(kind));
}

void GarageUIManager::OpenEvolveBusterPopup() {
    // The grade must be stored before SelectBusterItem, which reads it to switch the first two
    // slots.
    tagetCarGrade = GarageCardNumbers::Grade(mSelectCarNo);
    SelectBusterItem();
    GarageWidgets::Show(panelEvolveBusterPopup, true);
}

// Redraws the whole pop-up from mSelectEvolveBusterItem, then the main view through SetBusterItem.
// It runs on opening and after each toggle. The slot of kind 2 is not switched here.
void GarageUIManager::SelectBusterItem() {
    using namespace garage_evolve_boosters;
    // Tarvik and pipkar boosters serve grade 3 and up; the special one no car of the 200s or 300s.
    EnableSlot(At(objBusterSlot, 0), tagetCarGrade > 2);
    EnableSlot(At(objBusterSlot, 1), tagetCarGrade > 2);
    // Takes the hundreds digit: 1234 gives 12, then 2, so the slot is off; 1150 gives 11, then 1,
    // so it is on.
    const int32_t hundreds = mSelectCarNo / 100 % 10;
    EnableSlot(At(objBusterSlot, 3), hundreds != 2 && hundreds != 3);
    SetLabel(UITools::FindChildComponent<UILabel>(ObjectOf(panelEvolveBusterPopup), "UI-Evolve/BusterTypeBG/Label-BusterType"),
             BoosterText(mSelectEvolveBusterItem));
    for (int32_t kind = 0; kind < kKinds; ++kind) {
        const GameObject slot = At(objBusterSlot, kind);
        UISprite* select = UITools::FindChildComponent<UISprite>(slot, "Select");
        UILabel* count = UITools::FindChildComponent<UILabel>(slot, "Label-Count");
        const int32_t owned = garageDataManager->GetEvolveBusterItemCount(kind);
        if (kind != mSelectEvolveBusterItem) {
            SetSprite(select, "");
            SetLabel(count, Count(owned));
            continue;
        }
        SetSprite(select, "lque_select");
        if (owned < 1) {
            SetLabel(count, Count(owned));
            // A kind the player has none of cannot stay chosen.
            mSelectEvolveBusterItem = kNoBooster;
        } else {
            // The chosen kind counts as already spent: of 3 owned it shows X2, while an unchosen
            // kind with 3 shows X3.
            SetLabel(count, Count(owned - 1));
        }
    }
    // Comes after the loop, which may have dropped the selection.
    SetBusterItem();
}

// The four handlers differ only in the kind they pass, which must match the table order above.
void GarageUIManager::SelectBusterTarvik() {
    garage_evolve_boosters::Toggle(*this, 0);
}

void GarageUIManager::SelectBusterPipkar() {
    garage_evolve_boosters::Toggle(*this, 1);
}

void GarageUIManager::SelectBusterUnique() {
    garage_evolve_boosters::Toggle(*this, 2);
}

void GarageUIManager::SelectBusterSpecial() {
    garage_evolve_boosters::Toggle(*this, 3);
}

} // namespace Game
