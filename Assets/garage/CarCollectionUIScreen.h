// Assets/garage/CarCollectionUIScreen.h
#pragma once
// The car collection's prefab "UICarCollection"/"CarCollection": the content with its three brand
// tabs, the sorting button and the scroll view with its "Grid" list; the sorting menu with its
// grade and spec-type toggles; and the grid's page prefab of twelve car cards, each a
// CarDetailInfoScrollItemTrigger whose touch opens the car information pop-up.
#include "Assets/garage/CarCollectionUIManager.h"
#include "Assets/garage/CollectionTrigger.h"
#include "Assets/garage_data/CarDetailInfoScrollItemTrigger.h"
#include "Assets/kit/ScreenDescription.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui/UIToggle.h"

namespace Game {

namespace CarCollectionUIScreen {
using C = CarCollectionUIManager;

// Describes the collection screen and one card of its grid as constant tables, so that neither
// needs set-up code of its own here. Each widget table pairs a child's path with its component, a
// member to bind or a hidden start, and each button table pairs a path with the method its click
// runs. A description joins the two tables under a prefab name, and ScreenDescriptionOf hands out
// the screen's own. The paths are plain strings, so a child renamed in one place has to be renamed
// in all.
inline constexpr const char* kGrid = "UI-Default/ScrollView/Grid";
inline constexpr const char* kBrandTabs[] = {"UI-Default/Tabs/Toggle-Brand1", "UI-Default/Tabs/Toggle-Brand2",
                                             "UI-Default/Tabs/Toggle-Brand3"};

// The six grade toggles and four type toggles agree with kGradeToggles and kSpecTypes in the
// manager, and the three tabs with kBrandTabs there. They are not bound to members, so a change of
// count has to be made in both places.
inline constexpr ScreenWidget kWidgets[] = {
    Bind<&C::uiDefault>("UI-Default", kHidden),
    Part("UI-Default/Tabs"),
    Part<UIToggle>("UI-Default/Tabs/Toggle-Brand1"),
    Part<UILabel>("UI-Default/Tabs/Toggle-Brand1/Label"),
    Part<UIToggle>("UI-Default/Tabs/Toggle-Brand2"),
    Part<UILabel>("UI-Default/Tabs/Toggle-Brand2/Label"),
    Part<UIToggle>("UI-Default/Tabs/Toggle-Brand3"),
    Part<UILabel>("UI-Default/Tabs/Toggle-Brand3/Label"),
    Bind<&C::panelCollectionScrollView>("UI-Default/ScrollView"),
    Bind<&C::collectionScrollList>("UI-Default/ScrollView/Grid"),
    Bind<&C::panelSort>("Panel-Sort", kHidden),
    Part("Panel-Sort/CarSorting"),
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
};

// The digit in a tab's name is the tab number given to ShowBrand, not the brand digit of a car: by
// TabOfBrand, a car of brand digit 3 belongs to tab 2 and one of digit 2 to tab 3. The back button
// runs the same BackEvent as the back key.
inline constexpr ScreenButton kButtons[] = {
    Click<&C::ShowMirvenCarList>("UI-Default/Tabs/Toggle-Brand1"),
    Click<&C::ShowPipkarCarList>("UI-Default/Tabs/Toggle-Brand2"),
    Click<&C::ShowTarvikCarList>("UI-Default/Tabs/Toggle-Brand3"),
    Click<&C::BackEvent>("UI-Default/Button-Back"),
    Click<&C::OpenSortingMenu>("UI-Default/Button-Sort"),
    Click<&C::SaveCarSorting>("Panel-Sort/Button-OK"),
    Click<&C::CloseSortingMenu>("Panel-Sort/Button-Close"),
};
} // namespace CarCollectionUIScreen

inline constexpr ScreenDescription kCarCollectionUIScreen{"UICarCollection/CarCollection", CarCollectionUIScreen::kWidgets,
                                                          CarCollectionUIScreen::kButtons};

// The pointer is unnamed and unread: its type alone picks this overload, so a null pointer serves
// as well.
constexpr const ScreenDescription& ScreenDescriptionOf(const CarCollectionUIManager*) {
    return kCarCollectionUIScreen;
}

// One card "CarItem{n}" of the grid's page prefab; its touch is its trigger's.
namespace CollectionCardScreen {
using T = CarDetailInfoScrollItemTrigger;

// CollectionScrollList fills these children by the same paths, and counts the over-limit icons
// from 1 to 3 when it builds their names.
inline constexpr ScreenWidget kWidgets[] = {
    Part<UISprite>("NewIcon", kHidden),
    Part<UIToggle>("Toggle"),
    Part<UITexture>("Texture_Icon"),
    Part<UISprite>("Dim", kHidden),
    Part("UI-CarInfo"),
    Part<UISprite>("UI-CarInfo/Grade"),
    Part<UILabel>("UI-CarInfo/Label-CarName"),
    Part("UI-CarInfo/UI-Existed"),
    Part<UISprite>("UI-CarInfo/UI-Existed/UniqueCarIcon"),
    Part<UILabel>("UI-CarInfo/UI-Existed/Label-Level"),
    Part<UILabel>("UI-CarInfo/UI-Existed/Label-LvTitle"),
    Part("UI-CarInfo/UI-Existed/UI-OverLimit"),
    Part<UISprite>("UI-CarInfo/UI-Existed/UI-OverLimit/Icon1"),
    Part<UISprite>("UI-CarInfo/UI-Existed/UI-OverLimit/Icon2"),
    Part<UISprite>("UI-CarInfo/UI-Existed/UI-OverLimit/Icon3"),
};

inline constexpr ScreenButton kButtons[] = {Click<&T::OnCarIconClicked>("")};
} // namespace CollectionCardScreen

inline constexpr ScreenDescription kCollectionCardScreen{"UICarCollection/CarItem", CollectionCardScreen::kWidgets,
                                                         CollectionCardScreen::kButtons};

} // namespace Game
