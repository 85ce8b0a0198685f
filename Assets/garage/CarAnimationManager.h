// Assets/garage/CarAnimationManager.h
#pragma once
// The car reveal "UICarAnimation"/"CarAnimation": a card just received or a car just built shown
// through a card view, two white flashes, a skippable shine and a result view with the car's
// figures; after an exchange it offers to build the car from the card, asking first, and plays the
// build reveal. An effect it cannot play closes it at once; a refused build tells the player.
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/shop/GachaAnimationHandler.h"
#include "Assets/ui/UIAtlas.h"
#include "Assets/ui/UIButton.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UISlider.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui_common/PopupSubscription.h"
#include "OrvexEngine/Api/Camera.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ParticleSystem.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>

namespace brask::protocol {
class game_car_level_stat_info;
} // namespace brask::protocol

namespace Game {

struct PopupUIManager;

struct CarAnimationManager : Orvex::ScriptBehaviourLayout {
    enum CarEffectType : int32_t { EFFECT_NONE = 0, EFFECT_EXCHANGE = 1, EFFECT_BUILD = 2, EFFECT_OVERLIMIT = 3 };

    static inline PopupUIManager* popupUIManager = nullptr;
    static inline GarageDataManager* garageDataManager = nullptr;

    float kpm_to_mph;
    UIAtlas* atlasGarageV2;
    UIPanel* panelEffect;
    // 0 the card view, 1 the car view, 2 the shine layer, 3 the result view.
    ArrayOf<OrvexEngine::GameObject>* resultObj;
    ArrayOf<UISprite*>* whiteEffect;
    UITexture* texCarIcon;
    // 0 after a build, 1 the build button, 2 after an exchange.
    ArrayOf<UIButton*>* btnResult;
    // The shine's object, whose handler its clip's end calls.
    OrvexEngine::GameObject shineAnimation;
    // Stands over the screens while the shine runs and under them otherwise.
    OrvexEngine::Camera effectCarmera;
    // The burst over the result view.
    OrvexEngine::ParticleSystem particleObj;
    GachaAnimationHandler* shineAniHandler;
    bool isRunAnimation;
    bool mIsEnableKey;
    int32_t effectType;
    ArrayOf<UISprite*>* carTypeIcon;
    // 0 maximum level, 1 top speed, 2 nitro, 3 cornering, 4 acceleration; the bars alike.
    ArrayOf<UILabel*>* labelCarInfo;
    ArrayOf<UISlider*>* sliderCarInfo;
    BuildCardSuccess* m_onBuildCardSuccess;
    ErrorResult* m_onErrorResult;
    GachaAnimationHandler::StopAnimation* m_onStopAnimation;
    PopupSubscription m_popupSubscription;

    void Construct();
    void Start();
    void OnDestroy();
    Orvex::ManagedCoroutine LoadAtlas();
    Orvex::ManagedCoroutine LoadAtalsTexture(UIAtlas* atlas, Orvex::ManagedString* fileName);
    void InitInstnace();
    void InitCarAnimationManager();
    void PlayEffect();
    void PlayExchangeEffect();
    void PlayBuildEffect();
    void SetCardInfo(int16_t cardNo);
    void SetCarInfo(int16_t carNo);
    void WhiteEffectFinish();
    void WhiteEffectReverseFinish();
    void StartShineEffect();
    void SkipAnimation();
    void ShineCarAnimationFinish();
    Orvex::ManagedCoroutine WaitDisable();
    void ShowResult(bool isCar);
    void ShowResultInfoView(bool isCar);
    void SetAccelType(UILabel* label, const brask::protocol::game_car_level_stat_info* info);
    void BuildCar();
    void PushSinglePopupBtn(int32_t popupType);
    void PushChoosePopupLeftBtn(int32_t popupType);
    void PushChoosePopupRightBtn(int32_t popupType);
    void PushPopupCloseBtn(int32_t popupType);
    void StartBuildCar();
    void ResultBuildCar();
    void ShowBuildError(int32_t resultCode);
    void CloseUI();
    void AddDelegate();
    void RemoveDelegate();

private:
    void PlayFirstFlash();
    OrvexEngine::GameObject Layer(int32_t index) const;
    void SetEffectCameraDepth(float depth);
};

} // namespace Game
