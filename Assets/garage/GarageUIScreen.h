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

// The paths in this header are looked up by exact text, so spelling, case and slashes have to
// agree with the prefab's object names. This one is the list inside the car scroll view. kWidgets
// binds garageScrollList through the constant but writes the parent's path, "Panel-CarScrollView",
// out again for panelGarageScrollView, so renaming the view means changing both places.
inline constexpr const char* kCarGrid = "Panel-CarScrollView/Grid";
// The card grid's counterpart of kCarGrid, bound to playerCardScrollList in kWidgets. Its parent,
// "Panel-PlayerCardScrollView", is spelled out separately there for panelPlayerCardScrollView. The
// two scroll views each have a child called "Grid", so the last part of the path alone does not
// tell them apart and the parent's name has to stay in front.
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
    Bind<&C::uiHaveCard>("UI-GarageCarInfo/UI-HaveCard", kHidden),
    Part<UIButton>("UI-GarageCarInfo/UI-HaveCard/Button-CompoundCard"),
    Part<UIButton>("UI-GarageCarInfo/UI-HaveCard/Button-MakeCar"),
    Bind<&C::uiTuningCardInfo>("UI-GarageCarInfo/UI-TuningCardInfo", kHidden),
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
    Part<UILabel>("UI-GarageCarInfo/Label-Info0"),
    Part<UILabel>("UI-GarageCarInfo/Label-Info1"),
    Part<UILabel>("UI-GarageCarInfo/Label-Info2"),
    Part<UILabel>("UI-GarageCarInfo/Label-Info3"),
    Part<UILabel>("UI-GarageCarInfo/Label-Info4"),
    Part<UILabel>("UI-GarageCarInfo/Label-Info5"),
    Part<UILabel>("UI-GarageCarInfo/Label-Info6"),
    Part<UILabel>("UI-GarageCarInfo/Label-Info7"),
    Part<UILabel>("UI-GarageCarInfo/Label-Info8"),
    Part<UISlider>("UI-GarageCarInfo/Slider-Info0"),
    Part<UISlider>("UI-GarageCarInfo/Slider-Info1"),
    Part<UISlider>("UI-GarageCarInfo/Slider-Info2"),
    Part<UISprite>("UI-GarageCarInfo/Badge0", kHidden),
    Part<UISprite>("UI-GarageCarInfo/Badge1", kHidden),
    Part<UISprite>("UI-GarageCarInfo/Badge2", kHidden),
    Part<UISprite>("UI-GarageCarInfo/Badge3", kHidden),
    Part<UISprite>("UI-GarageCarInfo/Badge4", kHidden),
    Part<UISprite>("UI-GarageCarInfo/Badge5", kHidden),
    Part<UISprite>("UI-GarageCarInfo/Badge6", kHidden),
    Part<UIButton>("Panel-Garage/Button-Evolve"),
    Part<UILabel>("Panel-Garage/Button-Evolve/Label"),
    Part<UIButton>("Panel-GarageInRace/Button-Evolve"),
    Part<UILabel>("Panel-GarageInRace/Button-Evolve/Label"),
    Part<UITexture>("UI-GarageCarInfo/CardInfo/Texture-Icon", kHidden),
    Part<UILabel>("UI-GarageCarInfo/UI-HaveCard/Button-CompoundCard/Label"),
    Part<UILabel>("UI-GarageCarInfo/UI-HaveCard/Button-MakeCar/Label"),
    Part<UISprite>("UI-GarageCarInfo/UpIcon0", kHidden),
    Part<UISprite>("UI-GarageCarInfo/UpIcon1", kHidden),
    Part<UISprite>("UI-GarageCarInfo/UpIcon2", kHidden),
    Part<UISprite>("UI-GarageCarInfo/UpIcon3", kHidden),
    Part<UILabel>("UI-GarageCarInfo/UpIcon0/Label"),
    Part<UILabel>("UI-GarageCarInfo/UpIcon1/Label"),
    Part<UILabel>("UI-GarageCarInfo/UpIcon2/Label"),
    Part<UILabel>("UI-GarageCarInfo/UpIcon3/Label"),
    Part<UISlider>("UI-GarageCarInfo/Slider-Expect0"),
    Part<UISlider>("UI-GarageCarInfo/Slider-Expect1"),
    Part<UISlider>("UI-GarageCarInfo/Slider-Expect2"),
    Part<UISlider>("UI-GarageCarInfo/Slider-Expect3"),
    Part<UISprite>("Panel-Bottom/UI-CarType/Sprite-Type0"),
    Part<UISprite>("Panel-Bottom/UI-CarType/Sprite-Type1"),
    Part<UISprite>("Panel-Bottom/UI-CarType/Checkmark1", kHidden),
    Part<UISprite>("Panel-Bottom/UI-CarType/Checkmark2", kHidden),
    Part("Panel-Tuning/Strip"),
    Part("Panel-CardList/Detail/Strip"),
    Part("Panel-Compound/View0"),
    Part<UILabel>("Panel-Compound/View0/Label-Cost"),
    Part("Panel-Compound/View1", kHidden),
    Part("Panel-Compound/View1/CardItem", kHidden),
    Part<UISprite>("Panel-Compound/View1/Sprite-Type0"),
    Part<UISprite>("Panel-Compound/View1/Sprite-Type1"),
    Part<UILabel>("Panel-Compound/Percent/Label-0"),
    Part<UILabel>("Panel-Compound/Percent/Label-1"),
    Part("Panel-CompoundResult/Types"),
};

// The bottom bar opens the selected car's tuning and the card list.
inline constexpr ScreenButton kCardsButtons[] = {
    Click<&C::TuningCar>("Panel-Bottom/UI-Default/Button-Tuning"),
    Click<&C::InitCardList>("Panel-Bottom/UI-Default/Button-CardList"),
};

// Break, build, sell, over-limit, effect view and tutorial
inline constexpr ScreenWidget kActionsWidgets[] = {
    Bind<&C::tableBreakResult>("Panel-BreakResult/Table"),
    Bind<&C::resultItem>("Panel-BreakResult/ResultItem", kHidden),
    Bind<&C::labelSellCardCost>("Panel-CardList/Label-SellCost"),
    Bind<&C::panelSellPopup>("Panel-SellPopup", kModal),
    Bind<&C::inputObj>("Panel-SellPopup/Input-Count"),
    Bind<&C::labelPartsCount>("Panel-SellPopup/Label-PartsCount"),
    Bind<&C::labelSellPrice>("Panel-SellPopup/Label-Price"),
    Bind<&C::labelSellCount>("Panel-SellPopup/Label-Count"),
    Bind<&C::panelEffect>("Panel-Effect", kHidden),
    Bind<&C::effectCarTexture>("Panel-Effect/Texture-Car"),
    Bind<&C::labelTutorial>("Panel-Tutorial/Label-Comment"),
    Bind<&C::tutorialDimBG>("Panel-Tutorial/Sprite-Dim"),
    Part<UISprite>("Panel-BreakResult/ResultItem/BG1"),
    Part<UILabel>("Panel-BreakResult/ResultItem/BG1/Label"),
    Part<UILabel>("Panel-BreakResult/ResultItem/Label-Count"),
    // The effect view's cards: 0 the evolve card, 1 the summary, 2 the shine layer, 3 the detail.
    Part("Panel-Effect/EvolveCard", kHidden),
    Part("Panel-Effect/SummaryCard", kHidden),
    Part<UISprite>("Panel-Effect/SummaryCard/Grade"),
    Part<UILabel>("Panel-Effect/SummaryCard/Label-Lvl"),
    Part<UISprite>("Panel-Effect/SummaryCard/Wing0"),
    Part<UISprite>("Panel-Effect/SummaryCard/Wing1"),
    Part("Panel-Effect/SummaryCard/UI-OverLimit/OverLimit1"),
    Part<UISprite>("Panel-Effect/SummaryCard/UI-OverLimit/OverLimit1/Checkmark"),
    Part("Panel-Effect/SummaryCard/UI-OverLimit/OverLimit2"),
    Part<UISprite>("Panel-Effect/SummaryCard/UI-OverLimit/OverLimit2/Checkmark"),
    Part("Panel-Effect/SummaryCard/UI-OverLimit/OverLimit3"),
    Part<UISprite>("Panel-Effect/SummaryCard/UI-OverLimit/OverLimit3/Checkmark"),
    Part("Panel-Effect/Shine", kHidden),
    Part("Panel-Effect/DetailCard", kHidden),
    Part<UILabel>("Panel-Effect/DetailCard/Label-CardName"),
    Part<UILabel>("Panel-Effect/DetailCard/Label-CardType"),
    Part<UILabel>("Panel-Effect/DetailCard/Label-CardAcceleType"),
    Part<UISprite>("Panel-Effect/DetailCard/TypeIcon0"),
    Part<UISprite>("Panel-Effect/DetailCard/TypeIcon1"),
    Part<UISlider>("Panel-Effect/DetailCard/Slider-Info0"),
    Part<UISlider>("Panel-Effect/DetailCard/Slider-Info1"),
    Part<UISlider>("Panel-Effect/DetailCard/Slider-Info2"),
    Part<UISlider>("Panel-Effect/DetailCard/Slider-Info3"),
    Part<UISlider>("Panel-Effect/DetailCard/Slider-Info4"),
    Part<UILabel>("Panel-Effect/DetailCard/Label-Info0"),
    Part<UILabel>("Panel-Effect/DetailCard/Label-Info1"),
    Part<UILabel>("Panel-Effect/DetailCard/Label-Info2"),
    Part<UILabel>("Panel-Effect/DetailCard/Label-Info3"),
    Part<UILabel>("Panel-Effect/DetailCard/Label-Info4"),
    Part("Panel-Effect/DetailCard/Button-Parts"),
    Part("Panel-Effect/DetailCard/Button-Build"),
    // The tutorial's shade, guides and highlights; highlights 7 and 18 carry a car's level.
    Part<UISprite>("Panel-Tutorial/Background"),
    Part("Panel-Tutorial/Character0"),
    Part<UISprite>("Panel-Tutorial/Character0/GuideIcon"),
    Part<UISprite>("Panel-Tutorial/Character0/GuideIcon2"),
    Part<UISprite>("Panel-Tutorial/Character0/CommentBG"),
    Part("Panel-Tutorial/Character1"),
    Part<UISprite>("Panel-Tutorial/Character1/GuideIcon"),
    Part<UISprite>("Panel-Tutorial/Character1/GuideIcon2"),
    Part<UISprite>("Panel-Tutorial/Character1/CommentBG"),
    Part("Panel-Tutorial/Object0", kHidden),
    Part("Panel-Tutorial/Object1", kHidden),
    Part("Panel-Tutorial/Object2", kHidden),
    Part("Panel-Tutorial/Object3", kHidden),
    Part("Panel-Tutorial/Object4", kHidden),
    Part("Panel-Tutorial/Object5", kHidden),
    Part("Panel-Tutorial/Object6", kHidden),
    Part("Panel-Tutorial/Object7", kHidden),
    Part("Panel-Tutorial/Object8", kHidden),
    Part("Panel-Tutorial/Object9", kHidden),
    Part("Panel-Tutorial/Object10", kHidden),
    Part("Panel-Tutorial/Object11", kHidden),
    Part("Panel-Tutorial/Object12", kHidden),
    Part("Panel-Tutorial/Object13", kHidden),
    Part("Panel-Tutorial/Object14", kHidden),
    Part("Panel-Tutorial/Object15", kHidden),
    Part("Panel-Tutorial/Object16", kHidden),
    Part("Panel-Tutorial/Object17", kHidden),
    Part("Panel-Tutorial/Object18", kHidden),
    Part<UILabel>("Panel-Tutorial/Object7/CarItem1/UI-CarInfo/Label-Level"),
    Part<UISprite>("Panel-Tutorial/Object7/ArrowIcon"),
    Part<UILabel>("Panel-Tutorial/Object18/UI-CarInfo/Label-Level"),
};
// CloseEffectView is listed twice because the summary card and the detail card each carry a close
// button of their own inside the one effect view. The other presses of these panels are wired
// elsewhere: the detail card's Button-Build and the shine layer's skip are in kBuildButtons, and
// the sell pop-up's OK is in kCompoundButtons. The Touch entry is the tutorial's general layer;
// highlights that need a particular action get their own entries in kRaceButtons and
// kTuningButtons, so that they take the press in its place.
inline constexpr ScreenButton kActionsButtons[] = {
    Click<&C::CloseEffectView>("Panel-Effect/SummaryCard/Button-Close"),
    Click<&C::CloseEffectView>("Panel-Effect/DetailCard/Button-Close"),
    Click<&C::CloseBreakResult>("Panel-BreakResult/Button-Close"),
    Click<&C::CloseSellPopup>("Panel-SellPopup/Button-Close"),
    Click<&C::SkipTutorialComment>("Panel-Tutorial/Touch"),
};

// Race start, fuel and item shop
inline constexpr ScreenWidget kRaceWidgets[] = {
    Bind<&C::goAutoDriveGroup>("Panel-BuyItem/AutoDrive"),
    Bind<&C::goAutoDriveIcon>("Panel-BuyItem/AutoDrive/Icon"),
    Bind<&C::goNormalDriveGroup>("Panel-BuyItem/NormalDrive"),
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
// A highlight calls the same handler as the control it covers, so the guided start takes the same
// route as an ordinary one: Object1 repeats RaceStartButtonClicked from the entry above it, and
// Object2 repeats StartRace, which the item shop's two Go buttons get in kRaceItemsButtons.
// Changing the handler of a real button therefore means changing its highlight as well. Object1
// and Object2 are declared as hidden widgets in kActionsWidgets; this list adds just their clicks,
// so the paths have to agree in both blocks.
inline constexpr ScreenButton kRaceButtons[] = {
    Click<&C::RaceStartButtonClicked>("Panel-RaceCar/Button-Start"),
    // The first garage tutorial's highlights take the press over the race view's start (steps 111
    // and 130) and the item shop's (113 and 131), above the guide's touch layer.
    Click<&C::RaceStartButtonClicked>("Panel-Tutorial/Object1"),
    Click<&C::StartRace>("Panel-Tutorial/Object2"),
};

// Card picks, tabs, track icons and tuning
// The tuning view's car card, its start and card-list buttons, and the slide's skip layer.
inline constexpr ScreenWidget kTuningWidgets[] = {
    Part("Panel-Tuning/UI-TargetCarInfo"),
    Part("Panel-Tuning/UI-TargetCarInfo/UI-CarInfo"),
    Part<UISprite>("Panel-Tuning/UI-TargetCarInfo/UI-CarInfo/UniqueIcon"),
    Part<UISprite>("Panel-Tuning/UI-TargetCarInfo/UI-CarInfo/UniqueCarIconEx", kHidden),
    Part<UISprite>("Panel-Tuning/UI-TargetCarInfo/UI-CarInfo/Grade"),
    Part("Panel-Tuning/UI-TargetCarInfo/UI-CarInfo/UI-OverLimit/OverLimit1"),
    Part<UISprite>("Panel-Tuning/UI-TargetCarInfo/UI-CarInfo/UI-OverLimit/OverLimit1/Background"),
    Part<UISprite>("Panel-Tuning/UI-TargetCarInfo/UI-CarInfo/UI-OverLimit/OverLimit1/Checkmark"),
    Part("Panel-Tuning/UI-TargetCarInfo/UI-CarInfo/UI-OverLimit/OverLimit2"),
    Part<UISprite>("Panel-Tuning/UI-TargetCarInfo/UI-CarInfo/UI-OverLimit/OverLimit2/Background"),
    Part<UISprite>("Panel-Tuning/UI-TargetCarInfo/UI-CarInfo/UI-OverLimit/OverLimit2/Checkmark"),
    Part("Panel-Tuning/UI-TargetCarInfo/UI-CarInfo/UI-OverLimit/OverLimit3"),
    Part<UISprite>("Panel-Tuning/UI-TargetCarInfo/UI-CarInfo/UI-OverLimit/OverLimit3/Background"),
    Part<UISprite>("Panel-Tuning/UI-TargetCarInfo/UI-CarInfo/UI-OverLimit/OverLimit3/Checkmark"),
};
// The highlights' numbers do not follow the order of the steps: going through steps 205, 208, 212,
// 214, 216 and 218, the player meets Object3, 16, 4, 14, 5 and 6. Object4 and Object6 share their
// handlers with the real card-list and start buttons at the top of this list. Object3 and Object16
// do not: the real race car menu and its tuning button call OpenGarageMenuInRace and TuningCar in
// kBuildButtons, while the guide goes through the two Dummy handlers. A change to the real
// handlers thus does not reach those two steps by itself.
inline constexpr ScreenButton kTuningButtons[] = {
    Click<&C::StartTuning>("Panel-Tuning/Button-Start"),
    Click<&C::OpenTuningCardList>("Panel-Tuning/Button-CardList"),
    Click<&C::SkipTuningSlideEffect>("Panel-Skip/Button-Skip"),
    // The tuning tutorial's highlights that wait for the player take the press over the control
    // each points at, above the guide's touch layer: the race car menu (step 205), its tuning
    // (208), the card list (212), the tutorial card (214), the card list's confirmation (216) and
    // the start (218).
    Click<&C::OpenDummyGarageMenuInRace>("Panel-Tutorial/Object3"),
    Click<&C::OpenDummyTuning>("Panel-Tutorial/Object16"),
    Click<&C::OpenTuningCardList>("Panel-Tutorial/Object4"),
    Click<&C::SelectTutorialCard>("Panel-Tutorial/Object14"),
    Click<&C::TuningTutorialSelectCard>("Panel-Tutorial/Object5"),
    Click<&C::StartTuning>("Panel-Tutorial/Object6"),
};
// The nullptr stands where kGarageUIScreen gives its prefab path: this block has no prefab of its
// own, and its widgets belong to the garage prefab. The panels it works in, Panel-Tuning and
// Panel-Skip, are bound and hidden at the start by kWidgets, and the view's labels and sliders by
// kCardsWidgets. The description has to stay above kNested, which takes its address, and being a
// namespace-scope constant it lives as long as the program, so that address stays valid.
inline constexpr ScreenDescription kTuning{nullptr, kTuningWidgets, kTuningButtons};

// Dismantling, limit break, evolution and effect view
// The effect view's evolve card faces and white flash; the evolve screen and its booster pop-up,
// whose four slots stand in the boosters' order (tarvik, pipkar, unique, special).
inline constexpr ScreenWidget kBreakWidgets[] = {
    Part<UISprite>("Panel-Effect/EvolveCard/Grade"),
    Part<UISprite>("Panel-Effect/EvolveCard/CardType"),
    Part<UISprite>("Panel-Effect/SummaryCard/UniqueIcon"),
    Part<UISprite>("Panel-Effect/WhiteFlash0", kHidden),
    Part<UISprite>("Panel-Effect/WhiteFlash1", kHidden),
    Part<UILabel>("Panel-Evolve/UI-Default/UI-EvolveItem/Label-Evolve"),
    Part<UILabel>("Panel-Evolve/UI-Default/UI-Gold/Label-Gold"),
    Part("Panel-Evolve/UI-EvolveMain/CarItem"),
    Part<UITexture>("Panel-Evolve/UI-EvolveMain/CarItem/Texture_Icon"),
    Part<UILabel>("Panel-Evolve/UI-EvolveMain/CarItem/UI-CarInfo/Label-Level"),
    Part<UISprite>("Panel-Evolve/UI-EvolveMain/CarItem/UI-CarInfo/UniqueCarIcon"),
    Part<UISprite>("Panel-Evolve/UI-EvolveMain/CarItem/UI-CarInfo/Grade"),
    Part<UISprite>("Panel-Evolve/UI-EvolveMain/CarItem/UI-CarInfo/UI-OverLimit/OverLimit1"),
    Part<UISprite>("Panel-Evolve/UI-EvolveMain/CarItem/UI-CarInfo/UI-OverLimit/OverLimit1/Background"),
    Part<UISprite>("Panel-Evolve/UI-EvolveMain/CarItem/UI-CarInfo/UI-OverLimit/OverLimit1/Checkmark"),
    Part<UISprite>("Panel-Evolve/UI-EvolveMain/CarItem/UI-CarInfo/UI-OverLimit/OverLimit2"),
    Part<UISprite>("Panel-Evolve/UI-EvolveMain/CarItem/UI-CarInfo/UI-OverLimit/OverLimit2/Background"),
    Part<UISprite>("Panel-Evolve/UI-EvolveMain/CarItem/UI-CarInfo/UI-OverLimit/OverLimit2/Checkmark"),
    Part<UISprite>("Panel-Evolve/UI-EvolveMain/CarItem/UI-CarInfo/UI-OverLimit/OverLimit3"),
    Part<UISprite>("Panel-Evolve/UI-EvolveMain/CarItem/UI-CarInfo/UI-OverLimit/OverLimit3/Background"),
    Part<UISprite>("Panel-Evolve/UI-EvolveMain/CarItem/UI-CarInfo/UI-OverLimit/OverLimit3/Checkmark"),
    Part("Panel-Evolve/UI-EvolveMain/CardItem"),
    Part<UISprite>("Panel-Evolve/UI-EvolveMain/CardItem/Grade"),
    Part<UISprite>("Panel-Evolve/UI-EvolveMain/CardItem/Icon1"),
    Part<UISprite>("Panel-Evolve/UI-EvolveMain/CardItem/Icon2"),
    Part<UILabel>("Panel-Evolve/UI-EvolveMain/Label-Cost"),
    Part<UILabel>("Panel-Evolve/UI-EvolveMain/EvolveItem/Label-Count"),
    Part<UISprite>("Panel-Evolve/UI-EvolveMain/BusterItem/Icon"),
    Part<UILabel>("Panel-Evolve/UI-EvolveMain/BusterItem/Label-Desc"),
    Part<UILabel>("Panel-Evolve/UI-EvolveMain/Label-Type0"),
    Part<UILabel>("Panel-Evolve/UI-EvolveMain/Label-Type1"),
    Part<UILabel>("Panel-Evolve/UI-EvolveMain/Label-Type2"),
    Part<UILabel>("Panel-EvolveBusterPopup/UI-Evolve/BusterTypeBG/Label-BusterType"),
    Part<UISprite>("Panel-EvolveBusterPopup/UI-Evolve/Slot0/Select"),
    Part<UILabel>("Panel-EvolveBusterPopup/UI-Evolve/Slot0/Label-Count"),
    Part<UISprite>("Panel-EvolveBusterPopup/UI-Evolve/Slot1/Select"),
    Part<UILabel>("Panel-EvolveBusterPopup/UI-Evolve/Slot1/Label-Count"),
    Part<UISprite>("Panel-EvolveBusterPopup/UI-Evolve/Slot2/Select"),
    Part<UILabel>("Panel-EvolveBusterPopup/UI-Evolve/Slot2/Label-Count"),
    Part<UISprite>("Panel-EvolveBusterPopup/UI-Evolve/Slot3/Select"),
    Part<UILabel>("Panel-EvolveBusterPopup/UI-Evolve/Slot3/Label-Count"),
};
// Two menus lead to the same actions, Panel-Garage and Panel-GarageInRace. Both Evolve buttons are
// listed here, but the race menu's break and limit-break buttons are in kBuildButtons, so a change
// to BreakCar or OverLimitCar has to be made in both lists. EvolveCar belongs to the menus'
// buttons and StartEvolveCar to the button inside the evolve view. Each booster slot takes the
// press on the slot object itself and has a handler of its own, so the slot's number is tied to
// the booster here: Slot2 calls SelectBusterUnique. Reordering the slots means reordering these
// four lines too.
inline constexpr ScreenButton kBreakButtons[] = {
    Click<&C::BreakCar>("Panel-Garage/Button-Break"),
    Click<&C::OverLimitCar>("Panel-Garage/Button-OverLimit"),
    Click<&C::EvolveCar>("Panel-Garage/Button-Evolve"),
    Click<&C::EvolveCar>("Panel-GarageInRace/Button-Evolve"),
    Click<&C::StartEvolveCar>("Panel-Evolve/UI-EvolveMain/Button-Evolve"),
    Click<&C::ShowEvolveItemTip>("Panel-Evolve/UI-EvolveMain/EvolveItem/Button-Tip"),
    Click<&C::OpenEvolveBusterPopup>("Panel-Evolve/UI-EvolveMain/BusterItem/Button-Booster"),
    Click<&C::CloseEvolve>("Panel-Evolve/Button-Close"),
    Click<&C::CloseEvolveBusterPopup>("Panel-EvolveBusterPopup/Button-Close"),
    Click<&C::SelectBusterTarvik>("Panel-EvolveBusterPopup/UI-Evolve/Slot0"),
    Click<&C::SelectBusterPipkar>("Panel-EvolveBusterPopup/UI-Evolve/Slot1"),
    Click<&C::SelectBusterUnique>("Panel-EvolveBusterPopup/UI-Evolve/Slot2"),
    Click<&C::SelectBusterSpecial>("Panel-EvolveBusterPopup/UI-Evolve/Slot3"),
};
// Part of what this block fills in lies under objects declared by others. The roots of the evolve
// card and the summary card are in kActionsWidgets, where they start hidden, and this block adds
// their grade, type and unique sprites. The two WhiteFlash sprites are listed again in
// kBuildWidgets with the same type and the same hidden start, so a new path or a new starting
// state has to be entered in both. The evolve view and its booster pop-up are bound in kWidgets,
// the pop-up as kModal.
inline constexpr ScreenDescription kBreak{nullptr, kBreakWidgets, kBreakButtons};

// Building, race car menu, gasoline and help
inline constexpr ScreenWidget kBuildWidgets[] = {
    Part<UISprite>("UI-GarageCarInfo/UI-HaveCard/Button-MakeCar/Icon"),
    Part<UISprite>("Panel-Effect/WhiteFlash0", kHidden),
    Part<UISprite>("Panel-Effect/WhiteFlash1", kHidden),
    Part("UI-GarageCarInfo/UI-CarInfo", kHidden),
    Part<UITexture>("UI-GarageCarInfo/UI-CarInfo/Texture_Icon"),
    Part<UILabel>("UI-GarageCarInfo/UI-CarInfo/Label-Level"),
    Part<UISprite>("UI-GarageCarInfo/UI-CarInfo/CarDecoIcon"),
    Part<UISprite>("UI-GarageCarInfo/UI-CarInfo/UniqueIcon"),
    Part("UI-GarageCarInfo/UI-CarInfo/UniqueCarIconEx", kHidden),
    Part<UISlider>("UI-GarageCarInfo/UI-CarInfo/Gas-Bar"),
    Part<UISprite>("UI-GarageCarInfo/UI-CarInfo/Grade"),
    Part("UI-GarageCarInfo/UI-CarInfo/UI-OverLimit/OverLimit1"),
    Part<UISprite>("UI-GarageCarInfo/UI-CarInfo/UI-OverLimit/OverLimit1/Background"),
    Part<UISprite>("UI-GarageCarInfo/UI-CarInfo/UI-OverLimit/OverLimit1/Checkmark"),
    Part("UI-GarageCarInfo/UI-CarInfo/UI-OverLimit/OverLimit2"),
    Part<UISprite>("UI-GarageCarInfo/UI-CarInfo/UI-OverLimit/OverLimit2/Background"),
    Part<UISprite>("UI-GarageCarInfo/UI-CarInfo/UI-OverLimit/OverLimit2/Checkmark"),
    Part("UI-GarageCarInfo/UI-CarInfo/UI-OverLimit/OverLimit3"),
    Part<UISprite>("UI-GarageCarInfo/UI-CarInfo/UI-OverLimit/OverLimit3/Background"),
    Part<UISprite>("UI-GarageCarInfo/UI-CarInfo/UI-OverLimit/OverLimit3/Checkmark"),
    // The player tank's odometer, the ones digit first.
    Part<UISprite>("Panel-Gasoline/TankGage0", kHidden),
    Part<UILabel>("Panel-Gasoline/TankGage0/Label"),
    Part<UISprite>("Panel-Gasoline/TankGage1", kHidden),
    Part<UILabel>("Panel-Gasoline/TankGage1/Label"),
    Part<UISprite>("Panel-Gasoline/TankGage2", kHidden),
    Part<UILabel>("Panel-Gasoline/TankGage2/Label"),
    Part<UISprite>("Panel-Gasoline/TankGage3", kHidden),
    Part<UILabel>("Panel-Gasoline/TankGage3/Label"),
    Part<UISprite>("Panel-Gasoline/TankGage4", kHidden),
    Part<UILabel>("Panel-Gasoline/TankGage4/Label"),
};
// ChargeGasoline is reached from two places, the race menu and the bottom bar, while
// StartChargeGasoline sits on the fuel panel's own Button-Charge, the object that kRaceWidgets
// binds to btnStartCharge. TuningCar likewise has a second button, in the bottom bar, listed in
// kCardsButtons. Building also has two entries but with different handlers: BuildCard for the
// button beside the car's data and BuildAfterEvolve for the one on the effect view's detail card.
// Keep them apart when rewiring, since one button cannot stand in for the other.
inline constexpr ScreenButton kBuildButtons[] = {
    Click<&C::BuildCard>("UI-GarageCarInfo/UI-HaveCard/Button-MakeCar"),
    Click<&C::SkipAnimation>("Panel-Effect/Shine/Button-Skip"),
    Click<&C::BuildAfterEvolve>("Panel-Effect/DetailCard/Button-Build"),
    Click<&C::OpenGarageMenuInRace>("Panel-RaceCar/Button-ManageCar"),
    Click<&C::TuningCar>("Panel-GarageInRace/Button-Tuning"),
    Click<&C::OverLimitCar>("Panel-GarageInRace/Button-OverLimit"),
    Click<&C::BreakCar>("Panel-GarageInRace/Button-Break"),
    Click<&C::ChargeGasoline>("Panel-GarageInRace/Button-Gasoline"),
    Click<&C::CloseGarageMenuInRace>("Panel-GarageInRace/Button-Close"),
    Click<&C::ChargeGasoline>("Panel-Bottom/UI-Default/Button-Gasoline"),
    Click<&C::StartChargeGasoline>("Panel-Gasoline/Button-Charge"),
    Click<&C::CloseChargeGasoline>("Panel-Gasoline/Button-Close"),
};
// The five TankGage sprites count places from the right, so their index is the power of ten: for
// 507, TankGage0 shows 7, TankGage1 shows 0 and TankGage2 shows 5. TankGage4 is the ten-thousands
// place, which makes 99999 the largest value five digits can show. The sprites start hidden, each
// with its digit label as a child; the labels carry no flag of their own. Reversing the order of
// the names in the prefab would turn the number round.
inline constexpr ScreenDescription kBuild{nullptr, kBuildWidgets, kBuildButtons};

// Compounding and selling
// The result's five objects: the flight of two cards, of three, the new car's information, the
// same-grade effect and the grade-up clip.
inline constexpr const char* kCompoundTypes[] = {
    "Panel-CompoundResult/Types/TwoCards", "Panel-CompoundResult/Types/ThreeCards",
    "Panel-CompoundResult/Types/CarInfo", "Panel-CompoundResult/Types/SameGrade",
    "Panel-CompoundResult/Types/GradeUp"};
// The card faces of the result: the base card and the flying materials.
inline constexpr const char* kCompoundFaces[] = {
    "Panel-CompoundResult/Base-CardItem", "Panel-CompoundResult/Types/TwoCards/CardItem0",
    "Panel-CompoundResult/Types/ThreeCards/CardItem0", "Panel-CompoundResult/Types/ThreeCards/CardItem1"};
// Each path in kCompoundTypes and kCompoundFaces is also declared here, so a rename has to be made
// in the array and in this list. The five type objects start hidden. Each face has the same three
// children, so a face's path with a child's name added gives a declared widget: entry 1 plus
// "/Grade" is "Panel-CompoundResult/Types/TwoCards/CardItem0/Grade". A new face needs the same
// three children. The base card stays outside Types, which is why the flight of two cards holds
// one flying card and that of three holds two.
inline constexpr ScreenWidget kCompoundWidgets[] = {
    Part<UILabel>("Panel-Compound/UI-Default/UI-Gold/Label-Gold"),
    Part<UILabel>("Panel-Compound/Percent/Label-Adventage"),
    Part("Panel-CompoundResult/Base-CardItem"),
    Part<UITexture>("Panel-CompoundResult/Base-CardItem/Texture_Icon"),
    Part<UISprite>("Panel-CompoundResult/Base-CardItem/CardType"),
    Part<UISprite>("Panel-CompoundResult/Base-CardItem/Grade"),
    Part<UISprite>("Panel-CompoundResult/Base-CardItem/White-Effect", kHidden),
    Part("Panel-CompoundResult/Types/TwoCards", kHidden),
    Part("Panel-CompoundResult/Types/TwoCards/CardItem0"),
    Part<UITexture>("Panel-CompoundResult/Types/TwoCards/CardItem0/Texture_Icon"),
    Part<UISprite>("Panel-CompoundResult/Types/TwoCards/CardItem0/CardType"),
    Part<UISprite>("Panel-CompoundResult/Types/TwoCards/CardItem0/Grade"),
    Part("Panel-CompoundResult/Types/ThreeCards", kHidden),
    Part("Panel-CompoundResult/Types/ThreeCards/CardItem0"),
    Part<UITexture>("Panel-CompoundResult/Types/ThreeCards/CardItem0/Texture_Icon"),
    Part<UISprite>("Panel-CompoundResult/Types/ThreeCards/CardItem0/CardType"),
    Part<UISprite>("Panel-CompoundResult/Types/ThreeCards/CardItem0/Grade"),
    Part("Panel-CompoundResult/Types/ThreeCards/CardItem1"),
    Part<UITexture>("Panel-CompoundResult/Types/ThreeCards/CardItem1/Texture_Icon"),
    Part<UISprite>("Panel-CompoundResult/Types/ThreeCards/CardItem1/CardType"),
    Part<UISprite>("Panel-CompoundResult/Types/ThreeCards/CardItem1/Grade"),
    Part("Panel-CompoundResult/Types/CarInfo", kHidden),
    Part<UISprite>("Panel-CompoundResult/Types/CarInfo/Icon1"),
    Part<UISprite>("Panel-CompoundResult/Types/CarInfo/Icon2"),
    Part<UILabel>("Panel-CompoundResult/Types/CarInfo/Label-Name"),
    Part<UILabel>("Panel-CompoundResult/Types/CarInfo/Label-AccelType"),
    Part("Panel-CompoundResult/Types/SameGrade", kHidden),
    Part("Panel-CompoundResult/Types/GradeUp", kHidden),
    Part("Panel-CompoundResult/Particle", kHidden),
};
// The compound panel has two views, and kCardsWidgets starts it on View0 with View1 hidden. View0
// has the start and close buttons; View1 has just the OK that ends the card choice. Skip and Close
// on the result are separate objects with separate handlers. Selling is split in two: SellCard is
// on the card list's button and StartSellCard on the OK of the pop-up, whose close button is wired
// in kActionsButtons. Joining the two sell handlers would drop the step in which the player sets a
// count in the pop-up.
inline constexpr ScreenButton kCompoundButtons[] = {
    Click<&C::StartCompound>("Panel-Compound/View0/Button-Start"),
    Click<&C::CloseCompoundMenu>("Panel-Compound/View0/Button-Close"),
    Click<&C::SelectCompoundCardComplete>("Panel-Compound/View1/Button-OK"),
    Click<&C::SkipCompoundEffect>("Panel-CompoundResult/Button-Skip"),
    Click<&C::CloseCompoundEffect>("Panel-CompoundResult/Button-Close"),
    Click<&C::SellCard>("Panel-CardList/Button-Sell"),
    Click<&C::StartSellCard>("Panel-SellPopup/Button-OK"),
};
// This block declares just the inner pieces of the panels it uses. Panel-Compound and
// Panel-CardList are bound in kWidgets, the result panel and its Types parent in kCardsWidgets,
// and the sell pop-up in kActionsWidgets. To change how one of those panels starts, edit its flag
// there; a second entry for it here would give the same object two starting states to keep in
// step.
inline constexpr ScreenDescription kCompound{nullptr, kCompoundWidgets, kCompoundButtons};

// Race set-up of every mode, rent cars, race items and auto race
// The item shop's four slot covers and the offered and chosen entry patterns of the four items,
// handed to the controller as its arrays; the start groups' buttons.
inline constexpr ScreenWidget kRaceItemsWidgets[] = {
    Part("Panel-BuyItem/Lock1"),
    Part("Panel-BuyItem/Lock2"),
    Part("Panel-BuyItem/Lock3"),
    Part("Panel-BuyItem/Lock4"),
    Part("Panel-BuyItem/Patterns", kHidden),
    Part("Panel-BuyItem/Patterns/Offered1"),
    Part("Panel-BuyItem/Patterns/Offered2"),
    Part("Panel-BuyItem/Patterns/Offered3"),
    Part("Panel-BuyItem/Patterns/Offered4"),
    Part("Panel-BuyItem/Patterns/Chosen1"),
    Part("Panel-BuyItem/Patterns/Chosen2"),
    Part("Panel-BuyItem/Patterns/Chosen3"),
    Part("Panel-BuyItem/Patterns/Chosen4"),
};
// The shop numbers its slots from 1, unlike the booster slots and the tutorial objects, which
// start at 0. Each cover has its own handler, so Lock3 goes to EffectLock3 and a fifth slot would
// need a new handler, not just a new line. StartRace is on the Go button of both start groups, and
// the tutorial's Object2 calls it too, from kRaceButtons. StartAutoRace is offered in the
// AutoDrive group alone. The groups themselves are bound in kRaceWidgets as goAutoDriveGroup and
// goNormalDriveGroup.
inline constexpr ScreenButton kRaceItemsButtons[] = {
    Click<&C::EffectLock1>("Panel-BuyItem/Lock1"),
    Click<&C::EffectLock2>("Panel-BuyItem/Lock2"),
    Click<&C::EffectLock3>("Panel-BuyItem/Lock3"),
    Click<&C::EffectLock4>("Panel-BuyItem/Lock4"),
    Click<&C::StartRace>("Panel-BuyItem/NormalDrive/Button-Go"),
    Click<&C::StartRace>("Panel-BuyItem/AutoDrive/Button-Go"),
    Click<&C::StartAutoRace>("Panel-BuyItem/AutoDrive/Button-Auto"),
};
// The hidden flag sits on Patterns alone; the eight entries below it, four offered and four
// chosen, carry none of their own. The pairs go by number, Offered2 with Chosen2, so an added item
// needs an entry in both rows as well as its cover and click. The tables of the shop,
// tableItemList and tableSelectItemList, are bound in kRaceWidgets.
inline constexpr ScreenDescription kRaceItems{nullptr, kRaceItemsWidgets, kRaceItemsButtons};

// The two filter menus have the same layout, six grades and four types, ten toggles each, under
// CarSorting and CardSorting. A new grade has to be added to both if cars and cards are to share
// it. The toggles have no entry in kListsButtons; the clicks listed there are the opening button
// and the two OK buttons, one per menu. Both menus start hidden inside Panel-Sort, which kWidgets
// binds as kModal.
inline constexpr ScreenDescription kLists{nullptr, kListsWidgets, kListsButtons};
// The numbered rows of the car data differ in length: nine info labels, three info sliders, four
// expected-value sliders, four rise icons and seven badges. The same index in two rows therefore
// need not exist, as with Slider-Expect3, which has no Slider-Info3 beside it. Acceleration and
// cornering have sliders bound to members of their own. The Evolve buttons of both menus are
// declared here as parts with their labels, while their clicks are in kBreakButtons.
inline constexpr ScreenDescription kCards{nullptr, kCardsWidgets, kCardsButtons};
// The tutorial's nineteen highlights, Object0 to Object18, are declared in this block and start
// hidden, but eight of them get their clicks elsewhere: Object1 and Object2 in kRaceButtons, and
// Object3, 4, 5, 6, 14 and 16 in kTuningButtons. Renumbering them touches all three blocks, and
// Object7 and Object18 also have child paths at the end of kActionsWidgets that would have to
// follow.
inline constexpr ScreenDescription kActions{nullptr, kActionsWidgets, kActionsButtons};
// Not to be confused with kRaceItems, which covers the same shop panel. This block binds its
// widgets one by one to the controller's members; kRaceItems holds the numbered covers and
// patterns that go into arrays, and the shop's ordinary start buttons. The fuel panel is split in
// the same way: its slider and labels are bound here, its digits and clicks in kBuild.
inline constexpr ScreenDescription kRace{nullptr, kRaceWidgets, kRaceButtons};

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
    Bind<&C::panelSort>("Panel-Sort", kModal),
    Bind<&C::panelBreakResult>("Panel-BreakResult", kHidden),
    Bind<&C::panelTuning>("Panel-Tuning", kHidden),
    Bind<&C::panelGasoline>("Panel-Gasoline", kModal),
    Bind<&C::panelCardList>("Panel-CardList", kHidden),
    Bind<&C::panelSkip>("Panel-Skip", kHidden),
    Bind<&C::panelCompound>("Panel-Compound", kHidden),
    Bind<&C::panelEvolve>("Panel-Evolve", kHidden),
    Bind<&C::panelEvolveBusterPopup>("Panel-EvolveBusterPopup", kModal),
    Bind<&C::panelTutorial>("Panel-Tutorial", kHidden),
};
// The four views with a Button-Back share one handler, and the entries differ in nothing but their
// path, so BackEvent has to tell from the controller's own state which view it is leaving. The
// pop-ups and the evolve, compound and result views have Close handlers of their own in the nested
// blocks instead. The race view's back button is also bound as m_goBackButton in kWidgets, under
// the same path.
inline constexpr ScreenButton kButtons[] = {
    Click<&C::BackEvent>("Panel-Garage/Button-Back"),
    Click<&C::BackEvent>("Panel-RaceCar/Button-Back"),
    Click<&C::BackEvent>("Panel-Tuning/Button-Back"),
    Click<&C::BackEvent>("Panel-CardList/Button-Back"),
};
// A block counts as part of the screen through its entry here: one that is declared above but not
// listed would leave its widgets and clicks out of kGarageUIScreen. The paths in the blocks are
// written in full from the same root as those in kWidgets, for example "Panel-Tuning/Button-Start"
// although Panel-Tuning is bound there already, so a block can reach into any panel. The entries
// hold addresses, so each description has to be declared before this array.
inline constexpr ScreenNested kNested[] = {
    {"", &kLists},
    {"", &kCards},
    {"", &kActions},
    {"", &kRace},

    // Card picks, tabs, track icons and tuning
    {"", &kTuning},

    // Dismantling, limit break, evolution and effect view
    {"", &kBreak},

    // Building, race car menu, gasoline and help
    {"", &kBuild},

    // Compounding and selling
    {"", &kCompound},

    // Race set-up of every mode, rent cars, race items and auto race
    {"", &kRaceItems},

};
} // namespace GarageUIScreen

// Ties everything together: the prefab to use, the widgets and clicks of the screen as a whole,
// and the nested topic blocks. It is the one description here that names a prefab. It stands in
// Game, outside the GarageUIScreen namespace that holds its tables, so other code needs just this
// name. As a constexpr object it can refer to the tables because they are namespace-scope
// constants with a fixed address; a table moved into a function as an ordinary local could not be
// used this way.
inline constexpr ScreenDescription kGarageUIScreen{"UIDualGarage/DualGarage", GarageUIScreen::kWidgets,
                                                   GarageUIScreen::kButtons, GarageUIScreen::kNested};

// Finds the screen's description from the controller's type: the overload is chosen at compile
// time by the pointer's type, and the parameter is unnamed because its value is not read. A typed
// null pointer is therefore enough, as in ScreenDescriptionOf(static_cast<const
// GarageUIManager*>(nullptr)), and no controller has to exist yet. A pointer to a class derived
// from GarageUIManager converts to this parameter too, so such a class gets the same screen unless
// it has an overload of its own.
constexpr const ScreenDescription& ScreenDescriptionOf(const GarageUIManager*) {
    // The reference is to a constant that lasts as long as the program, so callers may keep it;
    // nothing is built or copied on the call.
    return kGarageUIScreen;
}

} // namespace Game
