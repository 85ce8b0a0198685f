// Assets/garage/RaceItemEntryScreen.h
#pragma once
// The item shop's entry patterns, which the shop copies into its tables: an offered item with its
// "Toggle", on while it is chosen, and its stock "Label-Count", whose tap chooses it; a chosen item,
// whose tap drops it; and the greyed cheer entry. Each entry's tap is its trigger's.
#include "Assets/garage/ItemTrigger.h"
#include "Assets/kit/ScreenDescription.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIToggle.h"

namespace Game {

namespace RaceItemEntryScreen {
using T = ItemTrigger;

inline constexpr ScreenWidget kOfferedWidgets[] = {
    Part<UIToggle>("Toggle"),
    Part<UILabel>("Label-Count"),
};
inline constexpr ScreenButton kOfferedButtons[] = {Click<&T::SelectItem>("")};
inline constexpr ScreenButton kChosenButtons[] = {Click<&T::RemoveItem>("")};
inline constexpr ScreenButton kGreyedButtons[] = {Click<&T::DisableItem>("")};
} // namespace RaceItemEntryScreen

inline constexpr ScreenDescription kOfferedItemEntryScreen{"UIDualGarage/OfferedItem",
                                                           RaceItemEntryScreen::kOfferedWidgets,
                                                           RaceItemEntryScreen::kOfferedButtons};
inline constexpr ScreenDescription kChosenItemEntryScreen{"UIDualGarage/ChosenItem", {},
                                                          RaceItemEntryScreen::kChosenButtons};
inline constexpr ScreenDescription kGreyedItemEntryScreen{"UIDualGarage/GreyedItem", {},
                                                          RaceItemEntryScreen::kGreyedButtons};

} // namespace Game
