// Assets/ui_common/PopupUIScreen.h
#pragma once
// The common pop-up's widgets on "Panel-Popup": the two forms the manager holds, every child its
// opens find by name below them, the pressed looks and the buttons bound to its handlers. The
// content builder lays it out, the manager checks it when it starts and tests read it.
#include "Assets/kit/ScreenDescription.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui_common/PopupUIManager.h"

namespace Game {
namespace PopupUIScreen {

using C = PopupUIManager;

// The forms, and their children's paths below the pop-up.
inline constexpr const char* kSingle = "SinglePopup";
inline constexpr const char* kChoose = "ChoosePopup";
inline constexpr const char* kSingleTitle = "SinglePopup/Label-Title";
inline constexpr const char* kSingleDesc = "SinglePopup/Label-Desc";
inline constexpr const char* kGiftBox = "SinglePopup/Sprite_gift_box";
inline constexpr const char* kNoticeMark = "SinglePopup/Sprite_exclamation_mark";
inline constexpr const char* kTrophyHolder = "SinglePopup/TrophyBtn";
inline constexpr const char* kTrophyButton = "SinglePopup/TrophyBtn/Button-Trophy";
inline constexpr const char* kTrophyCaption = "SinglePopup/TrophyBtn/Button-Trophy/Label";
inline constexpr const char* kNormalHolder = "SinglePopup/NormalBtn";
inline constexpr const char* kNormalButton = "SinglePopup/NormalBtn/Button";
inline constexpr const char* kNormalCaption = "SinglePopup/NormalBtn/Button/Label";
inline constexpr const char* kSingleClose = "SinglePopup/Button-Close";
inline constexpr const char* kSingleCloseMark = "SinglePopup/Button-Close/Label";
inline constexpr const char* kSingleCloseNon = "SinglePopup/Button-Close-Non";
inline constexpr const char* kChooseTitle = "ChoosePopup/Label-Title";
inline constexpr const char* kChooseDesc = "ChoosePopup/Label-Desc";
inline constexpr const char* kLeftButton = "ChoosePopup/Button-Left";
inline constexpr const char* kLeftCaption = "ChoosePopup/Button-Left/Label";
inline constexpr const char* kRightButton = "ChoosePopup/Button-Right";
inline constexpr const char* kRightCaption = "ChoosePopup/Button-Right/Label";
inline constexpr const char* kChooseClose = "ChoosePopup/Button-Close";
inline constexpr const char* kChooseCloseMark = "ChoosePopup/Button-Close/Label";

inline constexpr ScreenWidget kWidgets[] = {
    Bind<&C::singlePopup>(kSingle, kModal),
    Bind<&C::choosePopup>(kChoose, kModal),
    Part<UILabel>(kSingleTitle),
    Part<UILabel>(kSingleDesc),
    Part<UISprite>(kGiftBox, kHidden),
    Part<UISprite>(kNoticeMark),
    Part(kTrophyHolder, kHidden),
    Part<UILabel>(kTrophyCaption),
    Part(kNormalHolder),
    Part<UILabel>(kNormalCaption),
    Bind<&C::m_spSingleOkButton_Pressed>("SinglePopup/NormalBtn/Button/Sprite_pressed", kHidden),
    Part<UILabel>(kSingleCloseMark),
    Bind<&C::m_spSingleCloseButton_Pressed>("SinglePopup/Button-Close/Sprite_pressed", kHidden),
    Part(kSingleCloseNon, kHidden),
    Part<UILabel>(kChooseTitle),
    Part<UILabel>(kChooseDesc),
    Part<UILabel>(kLeftCaption),
    Bind<&C::m_spChooseCancleButton_Pressed>("ChoosePopup/Button-Left/Sprite_pressed", kHidden),
    Part<UILabel>(kRightCaption),
    Bind<&C::m_spChooseOkButton_Pressed>("ChoosePopup/Button-Right/Sprite_pressed", kHidden),
    Part<UILabel>(kChooseCloseMark),
    Bind<&C::m_spChooseCloseButton_Pressed>("ChoosePopup/Button-Close/Sprite_pressed", kHidden),
};
inline constexpr ScreenButton kButtons[] = {
    Click<&C::ClickSingleBtn>(kTrophyButton),     Click<&C::ClickSingleBtn>(kNormalButton),
    Click<&C::ClosePopupBtn>(kSingleClose),       Click<&C::ClickChooseLeftBtn>(kLeftButton),
    Click<&C::ClickChooseRightBtn>(kRightButton), Click<&C::ClosePopupBtn>(kChooseClose),
};

} // namespace PopupUIScreen

inline constexpr ScreenDescription kPopupUIScreen{"Popup/Panel-Popup", PopupUIScreen::kWidgets,
                                                  PopupUIScreen::kButtons};

constexpr const ScreenDescription& ScreenDescriptionOf(const PopupUIManager*) { return kPopupUIScreen; }

} // namespace Game
