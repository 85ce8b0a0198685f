// Assets/garage/GarageUIScreen.h
#pragma once
// The garage screen's prefab "UIDualGarage"/"DualGarage": the heads of both modes with the coins,
// the bottom bar, the car list's and the card grid's scroll views with their "Grid" lists, every
// view's panel, and the widgets of each topic in a block of its own. Arrays of widgets are handed to
// the controller by the content builder, each topic in its own block there.
#include "Assets/garage/GarageScrollList.h"
#include "Assets/garage/GarageUIManager.h"
#include "Assets/kit/ScreenDescription.h"
#include "Assets/ui/UIButton.h"
#include "Assets/ui/UIInput.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UISlider.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITable.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui/UIToggle.h"

namespace Game {

namespace GarageUIScreen {
using C = GarageUIManager;

inline constexpr const char* kCarGrid = "Panel-CarScrollView/Grid";
inline constexpr const char* kCardGrid = "Panel-PlayerCardScrollView/Grid";

// Car lists, title car, rent and filters
inline constexpr ScreenWidget kListsWidgets[] = {
    Bind<&C::btnTitleCar>("Panel-Bottom/UI-Default/Toggle-TitleCar"),
    Bind<&C::objRentInfo>("Panel-RaceCar/RentInfo", kHidden),
    Bind<&C::objRentOwnerInfo>("Panel-RaceCar/RentInfo/OwnerInfo", kHidden),
    Bind<&C::labelRentUser>("Panel-RaceCar/RentInfo/OwnerInfo/Label-User"),
    Bind<&C::labelRentUserLv>("Panel-RaceCar/RentInfo/OwnerInfo/Label-UserLv"),
    Bind<&C::labelRentCount>("Panel-RaceCar/RentInfo/Label-RentCount"),
    Bind<&C::labelRentMaxCount>("Panel-RaceCar/RentInfo/Label-RentMaxCount"),
    Bind<&C::labelEmptyCar>("Panel-RaceCar/RentInfo/Label-EmptyCar"),
    Bind<&C::objMyInfo>("Panel-RaceCar/MyInfo"),
    Bind<&C::panelNoMatchCar>("Panel-RaceCar/NoMatchCar", kHidden),
    Bind<&C::labelNoMatchCar>("Panel-RaceCar/NoMatchCar/Label"),
    Bind<&C::carSorting>("Panel-Sort/CarSorting", kHidden),
    Bind<&C::cardSorting>("Panel-Sort/CardSorting", kHidden),
    Part<UIToggle>("Panel-RaceCar/Toggle-MyCar", kHidden),
    Part<UIToggle>("Panel-RaceCar/Toggle-RentCar", kHidden),
    Part<UIToggle>("Panel-Sort/CarSorting/Toggle-Grade1"),
    Part<UIToggle>("Panel-Sort/CarSorting/Toggle-Grade2"),
    Part<UIToggle>("Panel-Sort/CarSorting/Toggle-Grade3"),
    Part<UIToggle>("Panel-Sort/CarSorting/Toggle-Grade4"),
    Part<UIToggle>("Panel-Sort/CarSorting/Toggle-Grade5"),
    Part<UIToggle>("Panel-Sort/CarSorting/Toggle-Grade6"),
    Part<UIToggle>("Panel-Sort/CarSorting/Toggle-Type1"),
    Part<UIToggle>("Panel-Sort/CarSorting/Toggle-Type2"),
    Part<UIToggle>("Panel-Sort/CarSorting/Toggle-Type3"),
    Part<UIToggle>("Panel-Sort/CarSorting/Toggle-Type4"),
    Part<UIToggle>("Panel-Sort/CardSorting/Toggle-Grade1"),
    Part<UIToggle>("Panel-Sort/CardSorting/Toggle-Grade2"),
    Part<UIToggle>("Panel-Sort/CardSorting/Toggle-Grade3"),
    Part<UIToggle>("Panel-Sort/CardSorting/Toggle-Grade4"),
    Part<UIToggle>("Panel-Sort/CardSorting/Toggle-Grade5"),
    Part<UIToggle>("Panel-Sort/CardSorting/Toggle-Grade6"),
    Part<UIToggle>("Panel-Sort/CardSorting/Toggle-Type1"),
    Part<UIToggle>("Panel-Sort/CardSorting/Toggle-Type2"),
    Part<UIToggle>("Panel-Sort/CardSorting/Toggle-Type3"),
    Part<UIToggle>("Panel-Sort/CardSorting/Toggle-Type4"),
};
// The title-car and rent toggles call their handlers from their own change lists.
inline constexpr ScreenButton kListsButtons[] = {
    Click<&C::OpenSortingMenu>("Panel-Bottom/UI-Default/Button-Sort"),
    Click<&C::CloseCarSorting>("Panel-Sort/CarSorting/Button-OK"),
    Click<&C::CloseCardSorting>("Panel-Sort/CardSorting/Button-OK"),
};

// Car data, tuning strip, card grid and compound
inline constexpr ScreenWidget kCardsWidgets[] = {
    Bind<&C::uiGarageCarInfo>("UI-GarageCarInfo"),
    Bind<&C::sliderCarAccel>("UI-GarageCarInfo/Slider-Accel"),
    Bind<&C::sliderCarCornering>("UI-GarageCarInfo/Slider-Cornering"),
    Bind<&C::objCardInfo>("UI-GarageCarInfo/CardInfo"),
    Bind<&C::uiHaveCard>("UI-GarageCarInfo/UI-HaveCard"),
    Part("UI-GarageCarInfo/UI-HaveCard/Button-CompoundCard"),
    Part("UI-GarageCarInfo/UI-HaveCard/Button-MakeCar"),
    Bind<&C::uiTuningCardInfo>("UI-GarageCarInfo/UI-TuningCardInfo"),
    Bind<&C::labelTuningPlayerCoin>("Panel-Tuning/Label-Coin"),
    Bind<&C::labelTuningCost>("Panel-Tuning/Label-Cost"),
    Bind<&C::textureTuningCar>("Panel-Tuning/Texture-Car"),
    Bind<&C::labelTuningCarLvl>("Panel-Tuning/Label-CarLvl"),
    Bind<&C::labelTuningCurLvl>("Panel-Tuning/Label-CurLvl"),
    Bind<&C::labelExpLvl>("Panel-Tuning/Label-ExpLvl"),
    Bind<&C::labelExp>("Panel-Tuning/Label-Exp"),
    Bind<&C::sliderCurExp>("Panel-Tuning/Slider-CurExp"),
    Bind<&C::sliderNewExp>("Panel-Tuning/Slider-NewExp"),
    Bind<&C::labelCardListPlayerCoin>("Panel-CardList/Label-Coin"),
    Bind<&C::labelDetailCurLvl>("Panel-CardList/Detail/Label-CurLvl"),
    Bind<&C::labelDetailExpLvl>("Panel-CardList/Detail/Label-ExpLvl"),
    Bind<&C::labelDetailExp>("Panel-CardList/Detail/Label-Exp"),
    Bind<&C::sliderDetailCurExp>("Panel-CardList/Detail/Slider-CurExp"),
    Bind<&C::sliderDetailNewExp>("Panel-CardList/Detail/Slider-NewExp"),
    Bind<&C::labelTuningDetailCost>("Panel-CardList/Detail/Label-Cost"),
    Bind<&C::percentObj>("Panel-Compound/Percent"),
    Bind<&C::panelCompoundResult>("Panel-CompoundResult", kHidden),
};

// Break, build, sell, over-limit, effect view and tutorial
inline constexpr ScreenWidget kActionsWidgets[] = {
    Bind<&C::tableBreakResult>("Panel-BreakResult/Table"),
    Bind<&C::resultItem>("Panel-BreakResult/ResultItem", kHidden),
    Bind<&C::labelSellCardCost>("Panel-CardList/Label-SellCost"),
    Bind<&C::panelSellPopup>("Panel-SellPopup", kHidden),
    Bind<&C::inputObj>("Panel-SellPopup/Input-Count"),
    Bind<&C::labelPartsCount>("Panel-SellPopup/Label-PartsCount"),
    Bind<&C::labelSellPrice>("Panel-SellPopup/Label-Price"),
    Bind<&C::labelSellCount>("Panel-SellPopup/Label-Count"),
    Bind<&C::panelEffect>("Panel-Effect", kHidden),
    Bind<&C::effectCarTexture>("Panel-Effect/Texture-Car"),
    Bind<&C::labelTutorial>("Panel-Tutorial/Label-Comment"),
    Bind<&C::tutorialDimBG>("Panel-Tutorial/Sprite-Dim"),
};

// Race start, fuel and item shop
inline constexpr ScreenWidget kRaceWidgets[] = {
    Bind<&C::goAutoDriveGroup>("Panel-RaceCar/AutoDrive"),
    Bind<&C::goAutoDriveIcon>("Panel-RaceCar/AutoDrive/Icon"),
    Bind<&C::goNormalDriveGroup>("Panel-RaceCar/NormalDrive"),
    Bind<&C::sliderGasolineBar>("Panel-Gasoline/Slider-Gasoline"),
    Bind<&C::labelSpendValue>("Panel-Gasoline/Label-SpendValue"),
    Bind<&C::labelSpendCoin>("Panel-Gasoline/Label-SpendCoin"),
    Bind<&C::labelCurGasolineValue>("Panel-Gasoline/Label-CurValue"),
    Bind<&C::btnStartCharge>("Panel-Gasoline/Button-Charge"),
    Bind<&C::toggleGasolineTankStatus>("Panel-Gasoline/Toggle-TankStatus"),
    Bind<&C::labelGasolineTankStatus>("Panel-Gasoline/Toggle-TankStatus/Label"),
    Bind<&C::tableItemList>("Panel-BuyItem/Table-Items"),
    Bind<&C::tableSelectItemList>("Panel-BuyItem/Table-Selected"),
    Bind<&C::labelItemName>("Panel-BuyItem/Label-Name"),
    Bind<&C::labelItemDesc>("Panel-BuyItem/Label-Desc"),
    Bind<&C::labelItemNameAutoDrive>("Panel-BuyItem/Label-NameAutoDrive"),
    Bind<&C::labelItemDescAutoDrive>("Panel-BuyItem/Label-DescAutoDrive"),
    Bind<&C::labelItemShopCurCoin>("Panel-BuyItem/Label-Coin"),
    Bind<&C::labelPlayerItemCoin>("Panel-BuyItem/Label-PlayerCoin"),
    Bind<&C::focusIcon>("Panel-BuyItem/Sprite-Focus", kHidden),
    Bind<&C::disableTeamBuffItem>("Panel-BuyItem/DisableTeamBuffItem", kHidden),
};

inline constexpr ScreenDescription kLists{nullptr, kListsWidgets, kListsButtons};
inline constexpr ScreenDescription kCards{nullptr, kCardsWidgets};
inline constexpr ScreenDescription kActions{nullptr, kActionsWidgets};
inline constexpr ScreenDescription kRace{nullptr, kRaceWidgets};

// The screen as a whole: its heads, bar, lists and views.
inline constexpr ScreenWidget kWidgets[] = {
    Bind<&C::panelGarage>("Panel-Garage", kHidden),
    Bind<&C::labelPlayerCoin>("Panel-Garage/Label-Coin"),
    Part<UIToggle>("Panel-Garage/Toggle-Garage0"),
    Part<UIToggle>("Panel-Garage/Toggle-Garage1"),
    Bind<&C::panelRaceCar>("Panel-RaceCar", kHidden),
    Bind<&C::labelPlayerCoinRace>("Panel-RaceCar/Label-Coin"),
    Bind<&C::m_goBackButton>("Panel-RaceCar/Button-Back"),
    Bind<&C::m_goManageCarButton>("Panel-RaceCar/Button-ManageCar"),
    Bind<&C::panelBottom>("Panel-Bottom", kHidden),
    Part("Panel-Bottom/UI-Default", kHidden),
    Part("Panel-Bottom/UI-CarType"),
    Bind<&C::panelGarageScrollView>("Panel-CarScrollView"),
    Bind<&C::garageScrollList>(kCarGrid),
    Bind<&C::panelPlayerCardScrollView>("Panel-PlayerCardScrollView"),
    Bind<&C::playerCardScrollList>(kCardGrid),
    Bind<&C::panelBuyItem>("Panel-BuyItem", kHidden),
    Bind<&C::panelGarageInRace>("Panel-GarageInRace", kHidden),
    Bind<&C::panelSort>("Panel-Sort", kHidden),
    Bind<&C::panelBreakResult>("Panel-BreakResult", kHidden),
    Bind<&C::panelTuning>("Panel-Tuning", kHidden),
    Bind<&C::panelGasoline>("Panel-Gasoline", kHidden),
    Bind<&C::panelCardList>("Panel-CardList", kHidden),
    Bind<&C::panelSkip>("Panel-Skip", kHidden),
    Bind<&C::panelCompound>("Panel-Compound", kHidden),
    Bind<&C::panelEvolve>("Panel-Evolve", kHidden),
    Bind<&C::panelEvolveBusterPopup>("Panel-EvolveBusterPopup", kHidden),
    Bind<&C::panelTutorial>("Panel-Tutorial", kHidden),
};
inline constexpr ScreenButton kButtons[] = {
    Click<&C::BackEvent>("Panel-Garage/Button-Back"),
};
inline constexpr ScreenNested kNested[] = {
    {"", &kLists},
    {"", &kCards},
    {"", &kActions},
    {"", &kRace},
};
} // namespace GarageUIScreen

inline constexpr ScreenDescription kGarageUIScreen{"UIDualGarage/DualGarage", GarageUIScreen::kWidgets,
                                                   GarageUIScreen::kButtons, GarageUIScreen::kNested};

constexpr const ScreenDescription& ScreenDescriptionOf(const GarageUIManager*) {
    return kGarageUIScreen;
}

} // namespace Game
