// Assets/garage/GarageSelling.cpp
// The sale of copies of the card chosen in the card list: the pop-up with the copies owned, the
// typed count kept within them, and the sale sent half a second after its confirmation. The input
// lock stays closed from the confirmation until the answer or its error pop-up's button.
#include "Assets/garage/GarageUIManager.h"

#include "Assets/garage/GarageTexts.h"
#include "Assets/garage/GarageWidgets.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/ui/UIInput.h"
#include "Assets/ui/UILabel.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <charconv>
#include <optional>
#include <string>

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace garage_selling {

using namespace GarageWidgets;

constexpr float kSellDelaySeconds = 0.5f;

// The whole text as a decimal number; none for text that is no number or one beyond 32 bits.
std::optional<int32_t> DecimalOf(const std::string& text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

// The count in the pop-up's field and the price it comes to.
void ShowSellCount(GarageUIManager& garage) {
    const std::string count = std::to_string(garage.sellCount);
    SetLabel(garage.labelSellCount, count);
    if (garage.inputObj != nullptr)
        garage.inputObj->set_value(Orvex::ManagedStringFromUTF8(count.c_str()));
    SetLabel(garage.labelSellPrice, GarageTexts::Thousands(garage.mCost * garage.sellCount));
}

} // namespace garage_selling

void GarageUIManager::SellCard() {
    using namespace garage_selling;
    if (mSelectCardNo == 0 || !mIsEnableKey)
        return;
    mIsEnableKey = false;
    sellCount = 1;
    SetLabel(labelPartsCount, "X" + std::to_string(garageDataManager->GetCardCount(static_cast<int16_t>(mSelectCardNo))));
    ShowSellCount(*this);
    Show(panelSellPopup, true);
}

// A count above the copies owned sells them all and a negative one sells one; text that is no
// number keeps the count it replaces.
void GarageUIManager::SetSellPartsCount() {
    using namespace garage_selling;
    const std::string text = labelSellCount != nullptr ? Orvex::ManagedStringToUTF8(labelSellCount->text) : "";
    if (text.empty())
        return;
    if (const std::optional<int32_t> typed = DecimalOf(text)) {
        const int32_t owned = garageDataManager->GetCardCount(static_cast<int16_t>(mSelectCardNo));
        sellCount = *typed > owned ? owned : (*typed < 0 ? 1 : *typed);
    }
    ShowSellCount(*this);
}

void GarageUIManager::StartSellCard() {
    using namespace garage_selling;
    if (!IsShown(panelSellPopup) || mCost * sellCount <= 0)
        return;
    mIsEnableKey = false;
    SetSellPartsCount();
    Game::Invoke<&GarageUIManager::ProcessSellCard>(*this, kSellDelaySeconds);
}

// The pop-up goes, but the lock stays with the sale until its answer arrives.
void GarageUIManager::ProcessSellCard() {
    using namespace garage_selling;
    Game::CancelInvoke<&GarageUIManager::ProcessSellCard>(*this);
    Show(panelSellPopup, false);
    CardCountDic sale;
    sale.Set(mSelectCardNo, sellCount);
    garageDataManager->RequestSellCard(mCost * sellCount, sale);
}

} // namespace Game
