// Assets/garage/UICarInfoPopupManager.h
#pragma once
// The car information pop-up on the scene's "Panel-CarInfoPopup": one car's icon, grade badge,
// name, level and maximum level, its top speed, nitro, cornering and acceleration with their bars,
// its acceleration type and road types. In the collection view two tabs switch the figures between
// the car's maximum level and the player's own car. clickEnable keeps one request at a time.
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISlider.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/BehaviourClasses.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>

namespace brask::protocol {
class game_car_level_stat_info;
} // namespace brask::protocol

namespace Game {

class GarageCarStats;
struct GarageDataManager;

struct UICarInfoPopupManager : Orvex::ScriptBehaviourLayout {
    OrvexEngine::GameObject goCarInfo;
    UITexture* textureCarIcon;
    UILabel* labelCarLv;
    ArrayOf<UISprite*>* spriteGrade;
    UILabel* labelCarAttrib;
    UISprite* spriteCarAttribLeft;
    UISprite* spriteCarAttribRight;
    UILabel* labelCarName;
    // 0 maximum level, 1 top speed, 2 nitro, 3 cornering, 4 acceleration.
    ArrayOf<UILabel*>* labelCarSpec;
    UILabel* labelAccelerateType;
    UISlider* sliderAccelerate;
    UISlider* sliderCornering;
    // 0 level, 1 top speed, 2 nitro.
    ArrayOf<UISlider*>* sliderCarInfo;
    OrvexEngine::GameObject m_goCloseBtnPressed;
    OrvexEngine::GameObject m_goOkBtnPressed;
    OrvexEngine::GameObject m_lbMaxLvCatalog;
    OrvexEngine::GameObject m_goTabButtons;
    OrvexEngine::GameObject m_goMaxLv;
    OrvexEngine::GameObject m_goMyCar;
    bool clickEnable;
    int32_t m_currentType;
    int16_t m_carNo;
    GarageDataManager* garageDataManager;

    void Construct();
    void Start();
    void OpenCarDetailInfoPopup(int16_t carNo, int16_t carLv, int32_t type);
    Orvex::ManagedCoroutine LoadAtlas(int16_t carNo, int16_t carLv);
    void Init(int16_t carNo, int16_t carLv);
    void ShowPopup(int16_t carNo, int16_t carLv);
    Orvex::ManagedCoroutine SetToggleButtonState();
    void ChangeCarLv(int16_t carLv);
    void OnMaxCarButton();
    void OnMyCarButton();
    void OnToggleButtonChange();
    void SetAccelType(const brask::protocol::game_car_level_stat_info* info);
    void OnClickOKButton();
    void OnClickCloseButton();
    Orvex::ManagedCoroutine OkButtonEffect();
    Orvex::ManagedCoroutine CloseButtonEffect();
    void CloseButtonAction();
    void OnBackKey();
    bool IsActivated() const;

    // The car's highest level: the cap of its last over-limit stage, 0 without one.
    int32_t MaxLevel(int16_t carNo) const;

private:
    void ShowStats(const GarageCarStats& stats);
    void ShowRoadTypes(int16_t carNo);
    Orvex::ManagedCoroutine LoadIcon(int16_t carNo);
    Orvex::ManagedCoroutine PressedThenHide(OrvexEngine::GameObject pressed);
};

} // namespace Game
