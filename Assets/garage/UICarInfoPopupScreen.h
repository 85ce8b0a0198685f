// Assets/garage/UICarInfoPopupScreen.h
#pragma once
// The car information pop-up "Panel-CarInfoPopup" of the main menu's scene: the content with the
// icon, six grade badges, name, level, the figures and their bars, the road-type caption and icons,
// the catalogue caption and the two level tabs, and the OK and Close buttons with their pressed looks.
#include "Assets/garage/UICarInfoPopupManager.h"
#include "Assets/kit/ScreenDescription.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISlider.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui/UIToggle.h"

namespace Game {

namespace CarInfoPopupScreen {
using C = UICarInfoPopupManager;

// The paths follow the grade, so grade 1 is at index 0 and grade 6 at index 5. Each path appears
// again as a Part entry in kWidgets, and a renamed badge has to change in both places.
inline constexpr const char* kGrades[] = {"CarInfo/Grade1", "CarInfo/Grade2", "CarInfo/Grade3",
                                          "CarInfo/Grade4", "CarInfo/Grade5", "CarInfo/Grade6"};
// The order is that of labelCarSpec: 0 maximum level, 1 top speed, 2 nitro, 3 cornering, 4
// acceleration. Swapping two paths would put a figure under the wrong caption without any compile
// error.
inline constexpr const char* kSpecs[] = {"CarInfo/Label-MaxLv", "CarInfo/Label-Speed", "CarInfo/Label-Nitro",
                                         "CarInfo/Label-Cornering", "CarInfo/Label-Accel"};
// In the order of sliderCarInfo: level, top speed, nitro. The acceleration and cornering bars are
// missing here because each has a field of its own, bound in kWidgets.
inline constexpr const char* kBars[] = {"CarInfo/Slider-Level", "CarInfo/Slider-Speed", "CarInfo/Slider-Nitro"};

// A Bind entry ties one field of the manager to the object at its path. The array fields
// spriteGrade, labelCarSpec and sliderCarInfo have no Bind; their elements stand here as Part
// entries under the paths of kGrades, kSpecs and kBars. Five entries carry kHidden: the content
// itself, the catalogue caption, the tab group and the two pressed looks.
inline constexpr ScreenWidget kWidgets[] = {
    Bind<&C::goCarInfo>("CarInfo", kHidden),
    Bind<&C::textureCarIcon>("CarInfo/Texture_Icon"),
    Bind<&C::labelCarLv>("CarInfo/Label-Lv"),
    Part<UISprite>("CarInfo/Grade1"),
    Part<UISprite>("CarInfo/Grade2"),
    Part<UISprite>("CarInfo/Grade3"),
    Part<UISprite>("CarInfo/Grade4"),
    Part<UISprite>("CarInfo/Grade5"),
    Part<UISprite>("CarInfo/Grade6"),
    Bind<&C::labelCarAttrib>("CarInfo/Label-Attrib"),
    Bind<&C::spriteCarAttribLeft>("CarInfo/Sprite-AttribLeft"),
    Bind<&C::spriteCarAttribRight>("CarInfo/Sprite-AttribRight"),
    Bind<&C::labelCarName>("CarInfo/Label-Name"),
    Part<UILabel>("CarInfo/Label-MaxLv"),
    Part<UILabel>("CarInfo/Label-Speed"),
    Part<UILabel>("CarInfo/Label-Nitro"),
    Part<UILabel>("CarInfo/Label-Cornering"),
    Part<UILabel>("CarInfo/Label-Accel"),
    Bind<&C::labelAccelerateType>("CarInfo/Label-AccelType"),
    Bind<&C::sliderAccelerate>("CarInfo/Slider-Accel"),
    Bind<&C::sliderCornering>("CarInfo/Slider-Cornering"),
    Part<UISlider>("CarInfo/Slider-Level"),
    Part<UISlider>("CarInfo/Slider-Speed"),
    Part<UISlider>("CarInfo/Slider-Nitro"),
    Bind<&C::m_lbMaxLvCatalog>("CarInfo/Label-MaxLvCatalog", kHidden),
    Bind<&C::m_goTabButtons>("CarInfo/Tabs", kHidden),
    Bind<&C::m_goMaxLv>("CarInfo/Tabs/Toggle-MaxLv"),
    Part<UILabel>("CarInfo/Tabs/Toggle-MaxLv/Label"),
    Bind<&C::m_goMyCar>("CarInfo/Tabs/Toggle-MyCar"),
    Part<UILabel>("CarInfo/Tabs/Toggle-MyCar/Label"),
    Bind<&C::m_goOkBtnPressed>("CarInfo/Button-OK/Sprite_pressed", kHidden),
    Bind<&C::m_goCloseBtnPressed>("CarInfo/Button-Close/Sprite_pressed", kHidden),
};

// The two tab paths are the same objects kWidgets binds to m_goMaxLv and m_goMyCar, so each tab is
// both a click target and a field the manager can reach.
inline constexpr ScreenButton kButtons[] = {
    Click<&C::OnClickOKButton>("CarInfo/Button-OK"),
    Click<&C::OnClickCloseButton>("CarInfo/Button-Close"),
    Click<&C::OnMaxCarButton>("CarInfo/Tabs/Toggle-MaxLv"),
    Click<&C::OnMyCarButton>("CarInfo/Tabs/Toggle-MyCar"),
};
} // namespace CarInfoPopupScreen

// The paths in both tables start at CarInfo, below the panel named here.
inline constexpr ScreenDescription kCarInfoPopupScreen{"MainMenu/Panel-CarInfoPopup", CarInfoPopupScreen::kWidgets,
                                                       CarInfoPopupScreen::kButtons};

} // namespace Game
