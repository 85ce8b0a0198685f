// Assets/garage/GarageCompound.cpp
// The compound screen's card picking: the picker grid of the base card's grade, its confirmation
// with the compound's price, the three places and the odds, and the closing of the compound menu,
// of its result and of the evolve panel.
#include "Assets/garage/GarageUIManager.h"

#include "Assets/data/DataManager.h"
#include "Assets/garage/GarageCardNumbers.h"
#include "Assets/garage/GarageScrollList.h"
#include "Assets/garage/GarageTexts.h"
#include "Assets/garage/GarageWidgets.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/hub/PartytrackPlugIn.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/protocol/garage/game_car_info.h"
#include "Assets/protocol/account/game_config_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui/UITools.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedMetadataFlags.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Platform/ManagedRuntime/ManagedStringFormat.h"

#include <array>
#include <optional>

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace garage_compound {

using brask::prop;
using OrvexEngine::GameObject;
using namespace GarageWidgets;

// Picking a material card moves between two views: SelectCompoundCardList locks the keys and swaps
// the places for the picker grid, CompoundScrollListComplete unlocks them once the grid is built,
// and SelectCompoundCardComplete brings the places back, draws the pick and prices the compound.
// compoundCardNoArray holds the cards by place, the base card at 0, while the copies counted in
// mCompoundCardDic drive the odds. The selection state is shared with the card list, so
// CloseCompoundMenu and CloseCompoundEffect tidy it before they reopen that list.
constexpr std::array<int16_t, 5> kCompoundCostKeys = {prop::compound_cost1, prop::compound_cost2,
                                                      prop::compound_cost3, prop::compound_cost4,
                                                      prop::compound_cost5};

// The configuration's price of a compound of that grade; none for a grade it does not price.
std::optional<int32_t> CompoundCost(int32_t grade) {
    const DataStore* data = DataManager::GetStore();
    int32_t cost = 0;
    // The range test must stand before the lookup, which indexes with grade - 1: grade 1 reads the
    // first key and grade 5 the last, while 0 or 6 ends here without touching the array.
    if (grade < 1 || grade > static_cast<int32_t>(kCompoundCostKeys.size()) || data == nullptr ||
        data->gameConfigInfo == nullptr || !data->gameConfigInfo->GetPropTable(kCompoundCostKeys[grade - 1], cost))
        return std::nullopt;
    return cost;
}

std::string OddsText(const std::string& name, int32_t percent, int32_t plus) {
    std::vector<Orvex::ManagedObject*> arguments{Orvex::ManagedStringFromUTF8(name.c_str()),
                                                 Orvex::ManagedHeap::BoxPrimitive(Orvex::kManagedElementI4, &percent),
                                                 Orvex::ManagedHeap::BoxPrimitive(Orvex::kManagedElementI4, &plus)};
    // A plus below 1 takes the shorter pattern, which leaves the third argument unused. With 40
    // and 5 the text after the name reads "40% (+5%)", with 40 and 0 just "40%"; the bracketed
    // codes colour it.
    return Orvex::FormatComposite(plus >= 1 ? "{0} [FFCE00]{1}% (+{2}%)[-]" : "{0} [FFCE00]{1}%[-]", arguments);
}

// Indexed by track type 0 to 3, so a caller has to rule out -1 and 4 first, as AdvantageText does.
constexpr std::array<const char*, 4> kAdvantageKeys = {"COMPOSE_DESC_ON", "COMPOSE_DESC_ONR", "COMPOSE_DESC_OFF",
                                                        "COMPOSE_DESC_OFFR"};

// The track type the material cards share with the base card: after a place is drawn, the
// places' own types; while the overlay is open, the pick's car.
int32_t AdvantageType(GarageUIManager& garage, bool isFirstCard) {
    const std::array<int32_t, 3>& types = garage.compoundTypeArray.Get();
    const int32_t base = garage.compoundDefaultCarType;
    if (isFirstCard) {
        // A place whose type is -1 does not stand in the way. With base type 2, places of -1 and 2
        // share it, while 0 and 2 do not and give -1.
        const bool shared = (types[1] == -1 || types[1] == base) && (types[2] == -1 || types[2] == base);
        return shared ? base : -1;
    }
    // Any index but 2 reads place 1; a place still at 0 has no car to compare.
    const int32_t pick = garage.compoundCardNoArray.Get()[garage.mSelectCardIndex == 2 ? 2 : 1];
    if (pick == 0)
        return -1;
    const int32_t type = GarageUIManager::CompoundSlotType(
        GarageUIManager::garageDataManager->GetGameCarInfo(static_cast<int16_t>(pick)).get());
    return type == 4 || type == base ? type : -1;
}

std::string AdvantageText(GarageUIManager& garage, bool isFirstCard) {
    const std::array<int32_t, 3>& types = garage.compoundTypeArray.Get();
    const int32_t type = AdvantageType(garage, isFirstCard);
    // Type 4, a car of two track types, in either material place leaves the text empty even where
    // the types agree. The range test also keeps the key lookup inside its four entries.
    if (types[1] == 4 || types[2] == 4 || type < 0 || type > 3)
        return {};
    return Localization::Localize(kAdvantageKeys[type]);
}

} // namespace garage_compound

void GarageUIManager::SelectCompoundCardList1() {
    // Set before the picker opens, because the index decides which place the odds look at and
    // which one SelectCompoundCardComplete fills.
    mSelectCardIndex = 1;
    SelectCompoundCardList();
}

void GarageUIManager::SelectCompoundCardList2() {
    mSelectCardIndex = 2;
    SelectCompoundCardList();
}

void GarageUIManager::SelectCompoundCardList() {
    using namespace garage_compound;
    if (!mIsEnableKey)
        return;
    // Stays locked until CompoundScrollListComplete, so SelectCardItem ignores taps on a grid that
    // is still being built.
    mIsEnableKey = false;
    Show(At(compoundViewObj, 0), false);
    const GameObject picker = At(compoundViewObj, 1);
    Show(picker, true);
    Show(UITools::FindChild(picker, "CardItem"), false);
    // Without a car both icons go blank, which clears those of an earlier pick.
    DrawCarTypeIcon(At(spriteCompoundCardTypeIcon, 0), At(spriteCompoundCardTypeIcon, 1), nullptr);
    // This state makes SelectCardItem hand a tap to SelectCompoundCard instead of the card list's
    // sale pricing.
    mGarageState = STATE_GARAGE_COMPOUND_DETAIL;
    const std::vector<int16_t> list = garageDataManager->GetCompoundCardList(compoundCardNoArray.Get()[0] / 1000);
    // Subscribed before the grid is filled, so its completion cannot be missed and leave the keys
    // locked.
    SubscribeCardGrid(m_onCompoundScrollListComplete, &GarageUIManager::CompoundScrollListComplete);
    playerCardScrollList->ShowCardScrollList(list, mCompoundCardDic.Get());
    SetCompoundPercent(false);
}

void GarageUIManager::CompoundScrollListComplete() {
    playerCardScrollList->remove_scrollListComplete(m_onCompoundScrollListComplete);
    mIsEnableKey = true;
}

void GarageUIManager::SelectCompoundCardComplete() {
    using namespace garage_compound;
    if (!mIsEnableKey)
        return;
    mIsEnableKey = false;
    mGarageState = STATE_GARAGE_COMPOUND;
    playerCardScrollList->RemoveScrollList();
    const GameObject places = At(compoundViewObj, 0);
    Show(places, true);
    Show(At(compoundViewObj, 1), false);
    // Closed without a pick: the places, the price and the odds stay as they were, and only the
    // keys are released.
    if (mSelectedCompoundCard == 0) {
        mIsEnableKey = true;
        return;
    }
    if (mSelectCardIndex == 2)
        ShowCompoundCard(At(compoundObj, 2), 2, mSelectedCompoundCard);
    else if (mSelectCardIndex == 1)
        ShowCompoundCard(At(compoundObj, 1), 1, mSelectedCompoundCard);
    mSelectedCompoundCard = 0;
    // A grade the configuration does not price costs nothing here; the compound's start refuses a
    // price of 0 rather than sending one left over from an earlier pick.
    mCost = CompoundCost(compoundCardNoArray.Get()[0] / 1000).value_or(0);
    SetLabel(UITools::FindChildComponent<UILabel>(places, "Label-Cost"), GarageTexts::Thousands(mCost));
    mIsEnableKey = true;
}

void GarageUIManager::ShowCompoundCard(OrvexEngine::GameObject obj, int32_t index, int16_t carNo) {
    using namespace garage_compound;
    const GameObject cardInfo = UITools::FindChild(obj, "UI-CardInfo");
    const GameObject badge = At(compoundCardTypeObj, index);
    // A card number of 0 draws an empty place: the information is hidden and, for the two material
    // places, the select button replaces the cancel button. The base place has neither button
    // switched.
    Show(cardInfo, carNo != 0);
    if (index == 1 || index == 2) {
        Show(UITools::FindChild(obj, "Btn-Select"), carNo == 0);
        Show(UITools::FindChild(obj, "Btn-Cancel"), carNo != 0);
    }
    Show(badge, false);
    if (carNo != 0) {
        // A car of two track types has no badge; any other shows the icon of its first type.
        const int32_t type = CompoundSlotType(garageDataManager->GetGameCarInfo(carNo).get());
        // Stored before SetCompoundPercent(true) below, which compares these types to find the
        // shared track.
        compoundTypeArray.Get()[index] = type;
        if (type != 4) {
            Show(badge, true);
            Show(UITools::FindChild(badge, "Checkmark"), false);
            for (int32_t icon = 0; icon < 4; ++icon)
                Show(UITools::FindChild(badge, ("Icon" + std::to_string(icon)).c_str()), icon == type);
        }
        // The icon loads in a coroutine, so the name, grade and frame below do not wait for it.
        if (UITexture* icon = UITools::FindChildComponent<UITexture>(cardInfo, "Texture_Icon"))
            Script().StartCoroutine(
                LoadCarIcon(icon, Orvex::ManagedStringFromUTF8(std::to_string(carNo).c_str())).ToManagedObject());
        SetLabel(UITools::FindChildComponent<UILabel>(cardInfo, "Label-Name"),
                Localization::Localize(GarageDataManager::GetCarName(carNo)));
        SetSprite(UITools::FindChildComponent<UISprite>(cardInfo, "Grade"), GarageCardNumbers::GradeSprite(carNo));
        SetSprite(UITools::FindChildComponent<UISprite>(cardInfo, "CardType"), GarageCardNumbers::CardTypeSprite(carNo));
    }
    ShowCompoundTypeIconEffect();
    SetCompoundPercent(true);
}

// The odds of a card of the base grade and of the next one, from the places filled, and the
// track type the cards share with the base card.
void GarageUIManager::SetCompoundPercent(bool isFirstCard) {
    using namespace garage_compound;
    const std::array<int32_t, 3>& places = compoundCardNoArray.Get();
    const int32_t grade = places[0] / 1000;
    int32_t count = 0;
    // Copies are summed, not entries: two of one card and one of another make 3.
    for (const auto& [cardNo, copies] : mCompoundCardDic.Get())
        count += copies;
    // Normal and special forms of a car count as the same card, since both reduce to one number:
    // 3051, 3052 and 3051 all become 3051.
    const int16_t base = GarageCardNumbers::NormalNo(places[0]);
    const bool isSameCard =
        count == 3 && base == GarageCardNumbers::NormalNo(places[1]) && base == GarageCardNumbers::NormalNo(places[2]);
    // A single card, or three of the same car, shows no track advantage.
    const std::string advantage = count != 1 && !isSameCard ? AdvantageText(*this, isFirstCard) : std::string();
    strCompoundAdventige = Orvex::ManagedStringFromUTF8(advantage.c_str());
    SetLabel(UITools::FindChildComponent<UILabel>(percentObj, "Label-Adventage"), advantage);
    int32_t uniqueCount = 0;
    for (const int32_t cardNo : places)
        uniqueCount += cardNo != 0 && GarageDataManager::IsUniqueCard(static_cast<int16_t>(cardNo)) ? 1 : 0;
    const std::array<int32_t, 2> percent = GarageDataManager::GetCompoundPercent(count, uniqueCount, isSameCard, grade);
    const int32_t plus = GarageDataManager::GetCompoundPlusPercent(count, uniqueCount, isSameCard, grade);
    // The first label is for the base grade and the second for the next: grade 3 uses
    // "COMPOSE_DESC_3G" and "COMPOSE_DESC_4G". Only the second can carry the plus, and not while a
    // single card is placed.
    for (int32_t next = 0; next < 2; ++next) {
        const std::string name = Localization::Localize("COMPOSE_DESC_" + std::to_string(grade + next) + "G");
        SetLabel(UITools::FindChildComponent<UILabel>(percentObj, ("Label-" + std::to_string(next)).c_str()),
                OddsText(name, percent[next], next == 1 && count != 1 ? plus : 0));
    }
}

void GarageUIManager::DrawCarTypeIcon(UISprite* icon1, UISprite* icon2, const brask::protocol::game_car_info* carInfo) {
    using namespace garage_compound;
    const std::vector<int32_t> types =
        carInfo != nullptr ? GarageDataManager::GetCarTypeList(carInfo) : std::vector<int32_t>{};
    // The first type fills the first icon; a car of one type leaves the second blank.
    SetSprite(icon1, types.empty() ? kBlankTrackIcon : GarageDataManager::GetCarTypeIconSpriteName(types[0]));
    SetSprite(icon2, types.size() < 2 ? kBlankTrackIcon : GarageDataManager::GetCarTypeIconSpriteName(types[1]));
}

void GarageUIManager::CloseCompoundMenu() {
    using namespace garage_compound;
    mSelectedCompoundCard = 0;
    mCompoundCardDic.Get().Clear();
    // Cleared before OpenCardList, which passes these counts to the grid it builds.
    mSelectCardCountDic.Get().Clear();
    mCost = 0;
    Show(panelCompound, false);
    mIsEnableKey = true;
    OpenCardList(false);
}

void GarageUIManager::CloseCompoundEffect() {
    using namespace garage_compound;
    // A result display still waiting on its timer would otherwise run after the panel has closed
    // and start the particles again.
    Script().CancelInvoke(OrvexEngine::String("ShowCompoundResultInfo"));
    isCompoundEffectSkip = false;
    Show(At(objCompoundType, 3), false);
    if (compoundParticleObj)
        Show(compoundParticleObj.gameObject(), false);
    // Copied before the result number is reset below. OpenCardList picks the first card only when
    // mSelectCardNo is 0, so a nonzero result stays selected in the reopened list.
    mSelectCardNo = mCompoundResultCardNo;
    mSelectCardCountDic.Get().Clear();
    mCompoundResultCardNo = 0;
    Show(panelCompoundResult, false);
    mIsEnableKey = true;
    OpenCardList(true);
}

void GarageUIManager::CloseEvolve() {
    using namespace garage_compound;
    if (!mIsEnableKey)
        return;
    mCost = 0;
    ShowPlayerCoin();
    Show(panelEvolve, false);
    InitMainView();
}

void GarageUIManager::CloseEvolveBusterPopup() {
    using namespace garage_compound;
    Show(panelEvolveBusterPopup, false);
}

void GarageUIManager::ShowCompoundResult(int16_t cardNo) {
    using namespace garage_compound;
    PartytrackPlugIn::SendEvent(Activity::FIRST_CAR_COMPOUND);
    mSelectedCompoundCard = 0;
    mSelectCardNo = 0;
    mCompoundCardDic.Get().Clear();
    mSelectCardCountDic.Get().Clear();
    mCost = 0;
    // Kept through the show until CloseCompoundEffect makes it the selected card.
    mCompoundResultCardNo = cardNo;
    Show(panelCompound, false);
    Show(panelCompoundResult, true);
    ShowCompoundEffect();
}

// The show's end: the new car's information and its particles.
void GarageUIManager::ShowCompoundResultInfo() {
    using namespace garage_compound;
    // Drops a timed call still pending, so reaching this point early does not show the result
    // twice.
    Game::CancelInvoke<&GarageUIManager::ShowCompoundResultInfo>(*this);
    // Unsubscribed while the pointer is still held; once it is cleared below, the handler could no
    // longer be removed through it.
    if (compoundAniHandler != nullptr)
        compoundAniHandler->remove_stopAnimation(m_onCompoundAnimationStop);
    compoundAniHandler = nullptr;
    if (compoundEffectCamera)
        compoundEffectCamera.depth(-1.0f);
    Show(At(objCompoundType, 4), false);
    if (compoundParticleObj) {
        Show(compoundParticleObj.gameObject(), true);
        compoundParticleObj.Play();
    }
    Show(At(objCompoundType, 2), true);
}

} // namespace Game
