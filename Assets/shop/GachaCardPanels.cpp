// Assets/shop/GachaCardPanels.cpp
// What the player sees of a drawn card: its face (frame and grade), its details (name, road types,
// acceleration type and five statistic bars), the dust coloured by grade, the buttons after a new
// or an owned card, the grid of a sequence draw, the car pictures, and a card picked in the coin
// shop.
#include "Assets/shop/GachaUIManager.h"

#include "Assets/data/PlayerDataManager.h"
#include "Assets/garage_data/CarDetailInfoScrollItemTrigger.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/kit/Waits.h"
#include "Assets/protocol/garage/game_car_info.h"
#include "Assets/protocol/garage/game_car_level_stat_info.h"
#include "Assets/protocol/garage/game_car_level_stat_table_info.h"
#include "Assets/protocol/garage/player_car_info.h"
#include "Assets/protocol/item/game_gacha_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/shop/GachaWidgets.h"
#include "Assets/race_ui/results/ResultTextures.h"
#include "Assets/shop/ShopTexts.h"
#include "Assets/startup/AssetBundleManager.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UIButton.h"
#include "Assets/ui/UISlider.h"
#include "Assets/ui/UITexture.h"
#include "OrvexEngine/Api/Debug.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedStringFormat.h"

#include <string>

namespace Game {
namespace gacha_card_panels {

using brask::prop;
using namespace brask::protocol;

// Turns the drawn card number in mResultCardNo into sprites, labels, bars and buttons.
// ShowCardFace also decides mIsNewCard, which ShowDustAndCarInfo later reads to choose the
// buttons, so the face has to be shown before the dust. The sequence grid takes its cards from the
// dictionary passed to it instead and starts one LoadCarIcon coroutine for each filled slot.
// SelectCardInShop stores the pick that the coin shop's purchase sends. The button methods end by
// setting mIsEnableKey, the flag that lets SelectCardInShop and the list pages react to input.
constexpr int32_t kGachaPoint = 320;
constexpr int32_t kTrophy = 314;
constexpr float kSpeedDivisor = 12.0f;
// A raw speed is divided by 12 and then by this, so a raw value of 3500 fills the bar: 3500 / 12 =
// 291.67.
constexpr float kFullSpeed = 291.66666f;
constexpr float kFullNitro = 100.0f;
constexpr float kFullGrip = 120.0f;
constexpr float kFullAccel = 150.0f;
constexpr int32_t kStatBase = 100;
constexpr const char* kRoadKeys[] = {"ONROAD", "ONROAD_RAIN", "OFFROAD", "OFFROAD_RAIN"};
// These values index both sliderCarInfo and labelCarInfo, so their order has to match the order of
// the elements in the two arrays.
enum Bar : int32_t { kMaxLevel, kSpeed, kNitro, kGrip, kAccel };

// Replaces the last digit with 1, so the cards of one car share a base: 1232 - 2 + 1 = 1231, and
// 1231 stays 1231.
int16_t BaseCar(int32_t cardNo) {
    return static_cast<int16_t>(cardNo - cardNo % 10 + 1);
}

// Only the last digit picks the frame: 1232 gets the special one, 1231 the normal one.
std::string FrameSprite(int32_t cardNo) {
    return cardNo % 10 == 2 ? "card_special" : "card_normal";
}

// The sprite numbers start one below the grades, so a grade 4 card uses "popup_c3".
std::string GradeSprite(int32_t cardNo) {
    return "popup_c" + std::to_string(GarageDataManager::GetCarGrade(static_cast<int16_t>(cardNo)) - 1);
}

// A bar over a full value that is not positive stays empty.
float Quotient(float value, float full) {
    return full > 0.0f ? value / full : 0.0f;
}

// Averages three neighbouring properties starting at first, in whole numbers. For 130, 140 and 151
// the sum 421 / 3 gives 140, and 40 is left above the base. The three property numbers have to
// stay consecutive.
int32_t MeanAboveBase(const game_car_level_stat_info& stats, int16_t first) {
    return (stats.GetPropTable(first) + stats.GetPropTable(first + 1) + stats.GetPropTable(first + 2)) / 3 -
           kStatBase;
}

// The level's statistics, or a record of zeros for a level the car's table lacks.
std::shared_ptr<game_car_level_stat_info> LevelStats(const game_car_info* car, int32_t level) {
    std::shared_ptr<game_car_level_stat_info> stats;
    // The tests run left to right, so the table is touched only once it is known to exist. A
    // lookup that succeeds but yields a null record counts as missing too, which lets callers use
    // the result without a null test.
    if (car == nullptr || car->GetLevelStatTableInfo() == nullptr ||
        !car->GetLevelStatTableInfo()->GetLevelStatTable(static_cast<int16_t>(level), stats) ||
        stats == nullptr)
        return game_car_level_stat_info::New();
    return stats;
}

std::string SpeedText(float speed) {
    // The composite formatter takes objects, so the float is boxed first; "n0" writes it without
    // decimals and with grouped digits.
    Orvex::ManagedObject* const arguments[] = {
        Orvex::ManagedHeap::BoxPrimitive(Orvex::kManagedElementR4, &speed)};
    return Orvex::FormatComposite("{0:n0}", arguments);
}

void SetBar(UISlider* bar, float value) {
    if (bar != nullptr)
        bar->set_value(value);
}

} // namespace gacha_card_panels

// Shows one layer and leaves the other as it is, so a caller that wants both face and details
// calls this twice.
void GachaUIManager::ShowGachaCard(bool isShowDetail) {
    if (isShowDetail)
        ShowCardDetails();
    else
        ShowCardFace();
}

void GachaUIManager::ShowCardFace() {
    using namespace gacha_card_panels;
    const OrvexEngine::GameObject face = GachaWidgets::At(uiEffectObj, kCardFace);
    GachaWidgets::Show(face, true);
    const int16_t base = gacha_card_panels::BaseCar(mResultCardNo);
    // The card is new only if the player has neither car of its family: for card 1232 both 1231
    // and 1232 must be absent. ShowDustAndCarInfo and the coin shop's result buttons depend on
    // this value.
    mIsNewCard = !garageDataManager->IsExistCar(base) && !garageDataManager->IsExistCar(base + 1);
    GachaWidgets::SetSprite(GachaWidgets::ChildOf<UISprite>(face, "CardType"),
                            gacha_card_panels::FrameSprite(mResultCardNo));
    GachaWidgets::SetSprite(GachaWidgets::ChildOf<UISprite>(face, "Grade"),
                            gacha_card_panels::GradeSprite(mResultCardNo));
}

void GachaUIManager::ShowCardDetails() {
    using namespace gacha_card_panels;
    const OrvexEngine::GameObject details = GachaWidgets::At(uiEffectObj, kCardDetails);
    GachaWidgets::Show(details, true);
    const int16_t cardNo = static_cast<int16_t>(mResultCardNo);
    GachaWidgets::SetLabel(
        GachaWidgets::ChildOf<UILabel>(details, "Label-CardName"),
        Localization::Localize(GarageDataManager::GetCarName(gacha_card_panels::BaseCar(mResultCardNo))));
    const int32_t fullMax = garageDataManager->GetFullMaxLevel(cardNo);
    const std::shared_ptr<player_car_info> owned = garageDataManager->GetPlayerCarInfo(cardNo);
    // A car the player does not have yet is shown at its full maximum level, so the bars present
    // what it can reach; an owned car is shown at its present level.
    const int32_t level = owned != nullptr ? owned->GetPropTable(prop::car_lv) : fullMax;
    const int32_t max = owned != nullptr ? owned->GetPropTable(prop::car_max_lv) : fullMax;
    const std::shared_ptr<game_car_info> car = garageDataManager->GetGameCarInfo(cardNo);
    // The result is never null, so the statistics below are read without a test even when the car
    // itself is unknown.
    const std::shared_ptr<game_car_level_stat_info> stats = gacha_card_panels::LevelStats(car.get(), level);
    const int32_t speed = stats->GetPropTable(prop::speed3);
    const int32_t nitro = stats->GetPropTable(prop::nitro);
    const int32_t grip = gacha_card_panels::MeanAboveBase(*stats, prop::grip1);
    const int32_t accel = gacha_card_panels::MeanAboveBase(*stats, prop::accel1);
    // Compares the car's present level cap with the highest it can get: a cap of 20 out of 25
    // fills 0.8 of the bar. For a car that is not owned both numbers are equal and a positive
    // maximum fills the bar.
    gacha_card_panels::SetBar(
        GachaWidgets::At(sliderCarInfo, kMaxLevel),
        gacha_card_panels::Quotient(static_cast<float>(max), static_cast<float>(fullMax)));
    GachaWidgets::SetLabel(GachaWidgets::At(labelCarInfo, kMaxLevel), ShopTexts::Number(max));
    // A raw speed of 2400 gives 2400 / 12 = 200, and 200 / 291.67 fills about 0.69 of the bar.
    gacha_card_panels::SetBar(GachaWidgets::At(sliderCarInfo, kSpeed), static_cast<float>(speed) /
                                                                           gacha_card_panels::kSpeedDivisor /
                                                                           gacha_card_panels::kFullSpeed);
    // The label uses the same divided speed as the bar, converted by kpm_to_mph; the bar itself
    // stays unconverted.
    GachaWidgets::SetLabel(GachaWidgets::At(labelCarInfo, kSpeed),
                           gacha_card_panels::SpeedText(static_cast<float>(speed) * kpm_to_mph /
                                                        gacha_card_panels::kSpeedDivisor));
    gacha_card_panels::SetBar(GachaWidgets::At(sliderCarInfo, kNitro),
                              static_cast<float>(nitro) / gacha_card_panels::kFullNitro);
    GachaWidgets::SetLabel(GachaWidgets::At(labelCarInfo, kNitro), ShopTexts::Number(nitro));
    gacha_card_panels::SetBar(GachaWidgets::At(sliderCarInfo, kGrip),
                              static_cast<float>(grip) / gacha_card_panels::kFullGrip);
    GachaWidgets::SetLabel(GachaWidgets::At(labelCarInfo, kGrip), ShopTexts::Number(grip));
    gacha_card_panels::SetBar(GachaWidgets::At(sliderCarInfo, kAccel),
                              static_cast<float>(accel) / gacha_card_panels::kFullAccel);
    GachaWidgets::SetLabel(GachaWidgets::At(labelCarInfo, kAccel), ShopTexts::Number(accel));
    // Both icons are reset with type -1 first, because the car may have fewer than two road types
    // and the loop would then leave the previous card's icon in place.
    GachaWidgets::SetSprite(GachaWidgets::At(carTypeIcon, 0),
                            GarageDataManager::GetCarTypeIconSpriteName(-1));
    GachaWidgets::SetSprite(GachaWidgets::At(carTypeIcon, 1),
                            GarageDataManager::GetCarTypeIconSpriteName(-1));
    // An unknown car gives an empty list, which leaves the reset icons and an empty type label.
    const std::vector<int32_t> types =
        car != nullptr ? GarageDataManager::GetCarTypeList(car.get()) : std::vector<int32_t>();
    std::string key;
    for (size_t at = 0; at < types.size(); ++at) {
        const int32_t type = types[at];
        // The first type goes to icon 0 and any later one to icon 1, so with more than two types
        // the last one keeps the second icon.
        GachaWidgets::SetSprite(GachaWidgets::At(carTypeIcon, at == 0 ? 0 : 1),
                                GarageDataManager::GetCarTypeIconSpriteName(type));
        // The first type gives the key of a single road type; a second one replaces it with a
        // combined key. A list of on-road and off-road ends as "ON_OFF_ROAD", while one whose last
        // type is a rain type ends as "ON_OFF_ROAD_RAIN".
        if (at == 0)
            key = kRoadKeys[type];
        else
            key = type == GarageDataManager::kOnRoadRain || type == GarageDataManager::kOffRoadRain
                      ? "ON_OFF_ROAD_RAIN"
                      : "ON_OFF_ROAD";
    }
    // An empty key is written as it is, so that the label is cleared without asking for a
    // translation.
    GachaWidgets::SetLabel(GachaWidgets::ChildOf<UILabel>(details, "Label-CardType"),
                           key.empty() ? key : Localization::Localize(key));
    SetAccelType(GachaWidgets::ChildOf<UILabel>(details, "Label-CardAcceleType"), stats.get());
}

void GachaUIManager::ShowDustAndCarInfo() {
    ShowGachaCard(true);
    // ShowGachaCard(true) does not touch mIsNewCard; the value comes from the last ShowCardFace.
    if (mIsNewCard)
        ShowNewCardBtn();
    else
        ShowExistCardBtn(true);
    const int32_t grade = GarageDataManager::GetCarGrade(static_cast<int16_t>(mResultCardNo));
    // Grade 4 is coloured cyan, grade 5 yellow and the others white. The colour is set before Play
    // so that the burst starts with it.
    if (particleObj) {
        particleObj.startColor(grade == 4   ? Orvex::ColorLayout{0, 1, 1, 1}
                               : grade == 5 ? Orvex::ColorLayout{1, 1, 0, 1}
                                            : Orvex::ColorLayout{1, 1, 1, 1});
        GachaWidgets::Show(particleObj.gameObject(), true);
        particleObj.Play();
    }
    mIsEnableKey = true;
}

// Exactly one of the two button groups is left visible, here the one for a new card;
// ShowExistCardBtn does the reverse.
void GachaUIManager::ShowNewCardBtn() {
    mGachaState = STATE_GACHA_NEW_CARD;
    mIsEnableKey = true;
    GachaWidgets::Show(GachaWidgets::At(uiEffectObj, kExistCardButtons), false);
    GachaWidgets::Show(GachaWidgets::At(uiEffectObj, kNewCardButtons), true);
}

// With isShowOverLimit the cap-raise variant of the panel may appear; without it the normal
// variant is forced and mOverLimitCost keeps its old value. The chosen draw in mGachaInfo must be
// set before this is called, as its cost decides the again button.
void GachaUIManager::ShowExistCardBtn(bool isShowOverLimit) {
    using namespace gacha_card_panels;
    mGachaState = STATE_GACHA_EXIST_CARD;
    GachaWidgets::Show(GachaWidgets::At(uiEffectObj, kExistCardButtons), true);
    GachaWidgets::Show(GachaWidgets::At(uiEffectObj, kNewCardButtons), false);
    if (isShowOverLimit) {
        // A result of -1 means that no raise is on offer, so the normal panel shows. Any other
        // value is kept as the cost and brings up the cap-raise panel.
        mOverLimitCost = garageDataManager->IsEnableOverLimit(static_cast<int16_t>(mResultCardNo),
                                                              mEngineerStateInfo.Get().get());
        GachaWidgets::Show(objNormalGetCard, mOverLimitCost == -1);
        GachaWidgets::Show(objOverLimitGetCard, mOverLimitCost != -1);
    } else {
        GachaWidgets::Show(objNormalGetCard, true);
        GachaWidgets::Show(objOverLimitGetCard, false);
    }
    const game_gacha_info& info = *mGachaInfo.Get();
    const int32_t cost = info.GetPropTable(prop::cost_count);
    switch (info.GetPropTable(prop::cost_no)) {
    case gacha_card_panels::kGachaPoint:
        // With clovers in use the button is only ever hidden here, when clovers or points run
        // short, and clover use is switched off with it. If both suffice, the button keeps the
        // visibility it had.
        if (mIsWithClover) {
            if (playerDataManager->GetPlayerClover() < info.GetPropTable(prop::with_clover) ||
                playerDataManager->GetPlayerGachaPoint() < cost) {
                GachaWidgets::Show(btnAgain, false);
                mIsWithClover = false;
            }
        } else {
            GachaWidgets::Show(btnAgain, playerDataManager->GetPlayerGachaPoint() >= cost);
        }
        break;
    case gacha_card_panels::kTrophy:
        // Enough stars alone are not sufficient: after a booster item the button stays hidden.
        GachaWidgets::Show(btnAgain, playerDataManager->GetPlayerStar() >= cost && !mIsGetBoosterItem);
        break;
    default:
        GachaWidgets::Show(btnAgain, true);
        break;
    }
    mIsEnableKey = true;
}

// Once the new card is confirmed, the screen moves to the owned-card buttons, without the offer to
// raise the cap.
void GachaUIManager::ConfirmNewGachaResult() {
    ShowExistCardBtn(false);
}

// Copies beyond the grid's last slot are not shown; the log names them.
void GachaUIManager::SetSequenceGachaResult(const ValueMap* sequenceDic) {
    using namespace gacha_card_panels;
    if (sequenceDic == nullptr)
        return;
    // The slot number runs on across all cards instead of restarting per card. With counts of 2
    // and 3, the first card fills slots 0 and 1 and the second fills 2 to 4.
    int32_t slot = 0;
    int32_t left = 0;
    for (const auto& [cardNo, count] : *sequenceDic) {
        const int16_t base = gacha_card_panels::BaseCar(cardNo);
        for (int32_t copy = 0; copy < count; ++copy, ++slot) {
            // The loop goes on past the last slot instead of stopping, so that left ends as the
            // full number of hidden copies: 12 copies on 10 slots give 2.
            if (slot >= GachaWidgets::Count(uiSequenceCardObj)) {
                ++left;
                continue;
            }
            const OrvexEngine::GameObject card = GachaWidgets::At(uiSequenceCardObj, slot);
            GachaWidgets::Show(card, true);
            // The picture and the name use the base car, while the frame and grade below use the
            // card's own number. Each load runs as its own coroutine, so the grid does not wait
            // for it.
            StartOwnCoroutine(LoadCarIcon(GachaWidgets::ChildOf<UITexture>(card, "Texture-CarIcon"),
                                          Orvex::ManagedStringFromUTF8(std::to_string(base).c_str())));
            GachaWidgets::SetSprite(GachaWidgets::ChildOf<UISprite>(card, "CardType"),
                                    gacha_card_panels::FrameSprite(cardNo));
            GachaWidgets::SetSprite(GachaWidgets::ChildOf<UISprite>(card, "Grade"),
                                    gacha_card_panels::GradeSprite(cardNo));
            UILabel* name = GachaWidgets::ChildOf<UILabel>(card, "Label-CarName");
            GachaWidgets::SetLabel(name, Localization::Localize(GarageDataManager::GetCarName(base)));
            // The name is filled in but kept hidden at this point.
            GachaWidgets::Show(name, false);
        }
    }
    if (left > 0)
        OrvexEngine::Debug::LogWarning(Orvex::ManagedStringFromUTF8(
            ("Gacha: " + std::to_string(left) + " drawn cards past the sequence grid's " +
             std::to_string(GachaWidgets::Count(uiSequenceCardObj)) + " slots are not shown")
                .c_str()));
}

// Car icons come from the game's own resources, which no served bundle version lists: the loader
// is asked whatever the bundle list holds.
Orvex::ManagedCoroutine GachaUIManager::LoadCarIcon(UITexture* carTexture, Orvex::ManagedString* fileName) {
    AssetBundleManager* bundles = AssetBundleManager::GetInstance();
    // Without a loader or a file name the coroutine ends at once and the texture keeps what it
    // had.
    if (bundles == nullptr || fileName == nullptr)
        co_return;
    // Yields only if there is something to wait for; a null result lets the coroutine finish in
    // the same step.
    if (Orvex::ManagedObject* loading = WaitForCoroutine(
            OrvexEngine::ScriptBehaviour(this), bundles->LoadTexture(OrvexEngine::String("CarIcon"), fileName,
                                                                     TextureOnto(carTexture, false))))
        co_yield loading;
}

// The info button is enabled by any pick, the buy button only if isEnableBuy allows it, with its
// label at half brightness otherwise. Picks are ignored while mIsEnableKey is off, for instance
// while a list is being built.
void GachaUIManager::SelectCardInShop(int32_t index, int32_t cardNo, int32_t cardPrice, bool isEnableBuy) {
    using namespace gacha_card_panels;
    if (!mIsEnableKey)
        return;
    CarDetailInfoScrollItemTrigger* trigger =
        selectCardInfoObj ? selectCardInfoObj.GetComponent<CarDetailInfoScrollItemTrigger>() : nullptr;
    // Kept in a member because PurchaseCard restores the buy button to this state when the player
    // is short of coins.
    mIsEnableBuy = isEnableBuy;
    UIButton* info = GachaWidgets::At(btnCoinShop, 0);
    UIButton* buy = GachaWidgets::At(btnCoinShop, 1);
    GachaWidgets::SetColour(GachaWidgets::ChildOf<UILabel>(GachaWidgets::ObjectOf(info), "Label"), 1.0f);
    if (info != nullptr)
        info->set_isEnabled(true);
    if (buy != nullptr)
        buy->set_isEnabled(mIsEnableBuy);
    GachaWidgets::SetColour(GachaWidgets::ChildOf<UILabel>(GachaWidgets::ObjectOf(buy), "Label"),
                            mIsEnableBuy ? 1.0f : 0.5f);
    // A card number of 0 leaves the remembered pick and price alone, although the details trigger
    // below still receives the 0.
    if (cardNo != 0) {
        mSelectCoinShopIndex = index;
        mCoinShopCardNo = cardNo;
        mCoinShopCardPrice = cardPrice;
    }
    if (trigger != nullptr) {
        trigger->carNo = static_cast<int16_t>(cardNo);
        trigger->carLv = 0;
    }
}

} // namespace Game
