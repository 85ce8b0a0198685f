// Assets/garage/GarageDismantle.cpp
// Dismantling a car into cards: the confirmation names the experience it is expected to give, the
// title car is refused before anything is sent.
#include "Assets/garage/GarageUIManager.h"

#include "Assets/data/DataManager.h"
#include "Assets/data/DataStore.h"
#include "Assets/garage/GarageTexts.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/net/Common/PopupType.h"
#include "Assets/protocol/garage/game_crew_level_stat_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui_common/PopupUIManager.h"

#include <string>

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace garage_dismantle {

bool IsTitleCar(int16_t carNo) {
    const DataStore* store = DataManager::GetStore();
    return store != nullptr && carNo == store->titleCarNo;
}

} // namespace garage_dismantle

void GarageUIManager::BreakCar() {
    using namespace garage_dismantle;
    if (mSelectCarNo == 0 || !TakeKey())
        return;
    if (IsTitleCar(mSelectCarNo)) {
        popupUIManager->OpenSinglePopup(Localization::Localize("POPUP_BREAK_TITLE"),
                                        Localization::Localize("POPUP_BREAK_TITLECAR_DISABLE_DESC"),
                                        Localization::Localize("OK"), Common::PopupType::POPUP_ERROR, this);
        return;
    }
    const auto& engineer = mEngineerStateInfo.Get();
    const int32_t bonus = engineer != nullptr ? engineer->GetPropTable(brask::prop::split_bonus) : 0;
    const int32_t exp = garageDataManager->GetExpectBreakExp(mSelectCarNo, bonus);
    popupUIManager->OpenChoosePopup(Localization::Localize("POPUP_BREAK_TITLE"),
                                    GarageTexts::LocalizeFormatted("POPUP_BREAK_DESC", exp),
                                    Localization::Localize("CANCEL"), Localization::Localize("OK"),
                                    Common::PopupType::POPUP_BREAK_CAR, this);
}

} // namespace Game
