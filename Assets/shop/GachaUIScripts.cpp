// Assets/shop/GachaUIScripts.cpp
// The gacha screen's script class: its fields as the prefab fills them, and the operations its
// buttons, clip events, timed calls and coroutines reach by name.
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/shop/GachaUIManager.h"
#include "Assets/ui/UIAtlas.h"
#include "Assets/ui/UIButton.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UISlider.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui/UIToggle.h"
#include "Assets/ui_common/RemainTimeClockManager.h"

namespace Game {

// Describes the gacha screen to the script runtime in one chained expression: the constructor, the
// fields, the finalizer, then the methods. Fields take one of two forms. The serialized ones are
// the widgets, panels, animations, particles and other objects that the prefab supplies, while the
// plain ones are state the screen sets up while running, such as mIsEnableKey, the draw counters,
// the animation handlers and the kept delegates. The static manager and opener pointers belong to
// no single screen and are not listed.
ORVEX_SCRIPT_CLASS(GachaUIManager) {
    // The fields follow the order of their declarations in the class, which makes the two lists
    // easy to compare when one is added. Prefabs, clip events and timed calls reach members by
    // name, so spellings such as effectCarmera, ShowPreminuGacha and LoadAtalsTexture have to stay
    // as they are unless everything that refers to them changes too. Coroutines such as LoadAtlas
    // and WaitDisable are listed like ordinary methods. Operations with native C++ parameters,
    // such as ChangeEnableGrade with its std::vector, are not in the list. The chain is a single
    // statement, so its only semicolon comes after the last entry.
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "GachaUIManager")
        .Constructor<&Self::Construct>() ORVEX_FIELD(mRemainSandClock) ORVEX_FIELD(mEngineerStateInfo) ORVEX_SERIALIZED_FIELD(AtlasGacha) ORVEX_SERIALIZED_FIELD(panelGacha) ORVEX_SERIALIZED_FIELD(
            panelCatalogueScrollView) ORVEX_SERIALIZED_FIELD(panelCoinShopScrollView) ORVEX_SERIALIZED_FIELD(panelCatalogue) ORVEX_SERIALIZED_FIELD(panelCoinShop) ORVEX_SERIALIZED_FIELD(panelSorting)
            ORVEX_SERIALIZED_FIELD(panelBoosterPopup) ORVEX_SERIALIZED_FIELD(gachaObject) ORVEX_SERIALIZED_FIELD(toggleGacha) ORVEX_SERIALIZED_FIELD(labelGachaPoint) ORVEX_SERIALIZED_FIELD(labelTrophyCount) ORVEX_SERIALIZED_FIELD(labelCloverCount) ORVEX_SERIALIZED_FIELD(panelTutorial) ORVEX_SERIALIZED_FIELD(tutorialCharacter) ORVEX_SERIALIZED_FIELD(tutorialObject) ORVEX_SERIALIZED_FIELD(labelTutorial) ORVEX_FIELD(mResultCardNo) ORVEX_FIELD(mIsEnableKey) ORVEX_FIELD(mGachaIndex) ORVEX_FIELD(gachaScrollList) ORVEX_FIELD(coinShopScrollList) ORVEX_FIELD(mIsGachaTutorial) ORVEX_FIELD(mIsSequenceGacha) ORVEX_FIELD(
                mIsGetBoosterItem) ORVEX_SERIALIZED_FIELD(luckyObject) ORVEX_SERIALIZED_FIELD(luckyIcon) ORVEX_FIELD(mGachaState) ORVEX_FIELD(kpm_to_mph)
                ORVEX_FIELD(isNewCoinShop) ORVEX_SERIALIZED_FIELD(newCoinIcon) ORVEX_SERIALIZED_FIELD(tutorialDimBG) ORVEX_FIELD(fullComment) ORVEX_FIELD(
                    mIsTutorialComplete) ORVEX_FIELD(mIsTutorialEnableKey) ORVEX_FIELD(mIsTutorialSkip) ORVEX_FIELD(mEventExpiredSec)
                    ORVEX_SERIALIZED_FIELD(labelRemainHours) ORVEX_SERIALIZED_FIELD(labelRemainMins) ORVEX_SERIALIZED_FIELD(eventObj) ORVEX_SERIALIZED_FIELD(btnCatalogue) ORVEX_FIELD(
                        mSequenceGachaCount) ORVEX_FIELD(mCurLuckyPoint) ORVEX_FIELD(mGachaInfo) ORVEX_FIELD(diamondEffectIdx) ORVEX_FIELD(mIsWithClover) ORVEX_SERIALIZED_FIELD(panelGachaEffect)
                        ORVEX_SERIALIZED_FIELD(effectCarmera) ORVEX_SERIALIZED_FIELD(labelStart) ORVEX_SERIALIZED_FIELD(uiEffectObj) ORVEX_SERIALIZED_FIELD(
                            uiSequenceCardObj) ORVEX_SERIALIZED_FIELD(carGradeObj) ORVEX_SERIALIZED_FIELD(particleObj) ORVEX_SERIALIZED_FIELD(starParticleObj)
                            ORVEX_SERIALIZED_FIELD(shineParticleObj) ORVEX_SERIALIZED_FIELD(targetCarTexture) ORVEX_SERIALIZED_FIELD(
                                gachaAnimation) ORVEX_SERIALIZED_FIELD(gachaShineAnimation) ORVEX_SERIALIZED_FIELD(gachaHighCardAnimation)
                                ORVEX_FIELD(gachaHandler) ORVEX_FIELD(gachaShineHandler) ORVEX_FIELD(gachaHighCardHandler) ORVEX_FIELD(
                                    gachaMakeCardHandler) ORVEX_FIELD(isRunGachaAni) ORVEX_FIELD(isRunEtcAni) ORVEX_FIELD(isOpenGoldCurtain)
                                    ORVEX_SERIALIZED_FIELD(curtainAnimation) ORVEX_SERIALIZED_FIELD(gachaAniBGTexture) ORVEX_SERIALIZED_FIELD(
                                        btnSequenceCloseObj) ORVEX_FIELD(isRunGachaShineAni) ORVEX_SERIALIZED_FIELD(carTypeIcon)
                                        ORVEX_SERIALIZED_FIELD(sliderCarInfo) ORVEX_SERIALIZED_FIELD(labelCarInfo) ORVEX_FIELD(
                                            mIsNewCard) ORVEX_SERIALIZED_FIELD(objNormalGetCard) ORVEX_SERIALIZED_FIELD(objOverLimitGetCard)
                                            ORVEX_SERIALIZED_FIELD(btnAgain) ORVEX_FIELD(mOverLimitCost) ORVEX_FIELD(
                                                mTargetCarNo) ORVEX_FIELD(mIsUniqueCard) ORVEX_SERIALIZED_FIELD(buildEffect)
                                                ORVEX_SERIALIZED_FIELD(uniqueIconEffect) ORVEX_SERIALIZED_FIELD(
                                                    labelCatalogueTitle) ORVEX_FIELD(filterList) ORVEX_FIELD(specList)
                                                    ORVEX_SERIALIZED_FIELD(labelCoinShopGold) ORVEX_SERIALIZED_FIELD(
                                                        selectCardInfoObj) ORVEX_SERIALIZED_FIELD(btnCoinShop)
                                                        ORVEX_FIELD(mCoinShopCardNo) ORVEX_FIELD(
                                                            mCoinShopCardPrice) ORVEX_FIELD(mIsEnableBuy)
                                                            ORVEX_FIELD(mSelectCoinShopIndex) ORVEX_FIELD(
                                                                mIsOpenCoinShopEffect) ORVEX_SERIALIZED_FIELD(coinResultBtn)
                                                                ORVEX_FIELD(m_isDelegateAdded) ORVEX_FIELD(
                                                                    m_onBackEvent) ORVEX_FIELD(m_onOwnPopupsBackEvent)
                                                                    ORVEX_FIELD(m_onGachaList) ORVEX_FIELD(
                                                                        m_onBuildCard) ORVEX_FIELD(m_onGachaResult)
                                                                        ORVEX_FIELD(m_onOverLimitResult) ORVEX_FIELD(
                                                                            m_onErrorResult) ORVEX_FIELD(m_popupSubscription)
                                                                            ORVEX_FIELD(m_onShopBuyItemResult) ORVEX_FIELD(
                                                                                m_onShopClose) ORVEX_FIELD(m_onEventCloseTime)
                                                                                ORVEX_FIELD(m_onCatalogueComplete) ORVEX_FIELD(
                                                                                    m_onCoinShopComplete)
                                                                                    ORVEX_FIELD(m_onShineFinish) ORVEX_FIELD(
                                                                                        m_onShineStopParticle)
                                                                                        ORVEX_FIELD(
                                                                                            m_onCurtainFinish)
                                                                                            ORVEX_FIELD(
                                                                                                m_onHighCardFinish)
                                                                                                ORVEX_FIELD(
                                                                                                    m_onShineCarFinish)
                                                                                                    ORVEX_FIELD(
                                                                                                        m_backgroundsAsked)
                                                                                                        ORVEX_FIELD(
                                                                                                            m_backgroundsAnswered)
        .Finalizer<&Self::Finalize>() ORVEX_METHOD(InitGachaUIManager) ORVEX_METHOD(InitInstance)
            ORVEX_METHOD(SetCrewInfo) ORVEX_METHOD(AddAllDelegate) ORVEX_METHOD(RemoveAllDelegate)
                ORVEX_METHOD(RefreshPlayerInfo) ORVEX_METHOD(LoadAtlas) ORVEX_METHOD(LoadAtalsTexture)
                    ORVEX_METHOD(LoadBackground) ORVEX_METHOD(CloseUI) ORVEX_METHOD(SuspendUI) ORVEX_METHOD(
                        LoadBGImage) ORVEX_METHOD(LoadBGComplete) ORVEX_METHOD(BackEvent)
                        ORVEX_METHOD(PushSinglePopupBtn) ORVEX_METHOD(PushPopupCloseBtn) ORVEX_METHOD(
                            PushChoosePopupLeftBtn) ORVEX_METHOD(PushChoosePopupRightBtn)
                            ORVEX_METHOD(OpenTrophyShop) ORVEX_METHOD(CloseShop) ORVEX_METHOD(
                                CloseSortingMenu) ORVEX_METHOD(ResumeGarageUI)
                                ORVEX_METHOD(ResumeMissionStage) ORVEX_METHOD(SuspendView) ORVEX_METHOD(
                                    ResumeView) ORVEX_METHOD(ShowGachaList) ORVEX_METHOD(CheckEvent)
                                    ORVEX_METHOD(InitToggleState) ORVEX_METHOD(ShowCouponGacha)
                                        ORVEX_METHOD(ShowPreminuGacha) ORVEX_METHOD(ShowPipkarGacha)
                                            ORVEX_METHOD(ShowTarvikGacha) ORVEX_METHOD(ChangeToggleState)
                                                ORVEX_METHOD(ShowGachaDetail) ORVEX_METHOD(RefreshLuckyPoint)
                                                    ORVEX_METHOD(ShowDiamondEffect) ORVEX_METHOD(
                                                        SetSequenceButton) ORVEX_METHOD(EventCloseTime)
                                                        ORVEX_METHOD(ShowBoosterPopup)
                                                            ORVEX_METHOD(CloseBoosterPopup)
                                                                ORVEX_METHOD(StartGacha) ORVEX_METHOD(
                                                                    StartGachaWithClover)
                                                                    ORVEX_METHOD(StartSequenceGacha)
                                                                        ORVEX_METHOD(SkipAnimation)
                                                                            ORVEX_METHOD(CloseGachaResult)
                                                                                ORVEX_METHOD(
                                                                                    ConfirmNewGachaResult)
                                                                                    ORVEX_METHOD(
                                                                                        GachaShineAnimationFinish)
                                                                                        ORVEX_METHOD(
                                                                                            GachaShineStopParticle)
                                                                                            ORVEX_METHOD(
                                                                                                GachaAnimationFinish)
                                                                                                ORVEX_METHOD(
                                                                                                    GachaHighAnimationFinish)
                                                                                                    ORVEX_METHOD(
                                                                                                        ShineCarAnimationFinish)
                                                                                                        ORVEX_METHOD(InitGachaAnimation) ORVEX_METHOD(StartGachaAnimation) ORVEX_METHOD(ShowCurtainAlphaAnimation) ORVEX_METHOD(ClearGachaAnimation) ORVEX_METHOD(CloseGachaEffect) ORVEX_METHOD(ShowSequenceGachaResult) ORVEX_METHOD(ShowSequenceGachaFinish) ORVEX_METHOD(WaitDisable) ORVEX_METHOD(WaitDisable2) ORVEX_METHOD(WaitDisable3) ORVEX_METHOD(StartOverLimit) ORVEX_METHOD(ShowGachaCard) ORVEX_METHOD(ShowDustAndCarInfo) ORVEX_METHOD(ShowExistCardBtn) ORVEX_METHOD(ShowNewCardBtn) ORVEX_METHOD(LoadCarIcon) ORVEX_METHOD(SelectCardInShop) ORVEX_METHOD(ShowTutorialComment) ORVEX_METHOD(LoadString) ORVEX_METHOD(SkipTutorialComment) ORVEX_METHOD(TutorialCommentComplete) ORVEX_METHOD(ShowCarInfo) ORVEX_METHOD(StartBuildCar) ORVEX_METHOD(ShowBuildCarResult) ORVEX_METHOD(OverLimitCar) ORVEX_METHOD(ShowOverLimitCarResult) ORVEX_METHOD(CloseNonOverLimit) ORVEX_METHOD(StartWhiteEffect) ORVEX_METHOD(ReverseWhiteEffect) ORVEX_METHOD(EndWhiteEffect) ORVEX_METHOD(StartShineEffect) ORVEX_METHOD(StartBonusGacha) ORVEX_METHOD(ShowErrorResult) ORVEX_METHOD(OpenCarCollection) ORVEX_METHOD(ShowCatalogue) ORVEX_METHOD(ShowCatalogueList) ORVEX_METHOD(ShowScrollComplete) ORVEX_METHOD(OpenSortingMenu) ORVEX_METHOD(SaveCarSorting) ORVEX_METHOD(OpenCoinShop) ORVEX_METHOD(ShowCoinShopList) ORVEX_METHOD(
                                                                                                            ShowCoinShopScrollComplete)
                                                                                                            ORVEX_METHOD(
                                                                                                                PurchaseCard)
                                                                                                                ORVEX_METHOD(
                                                                                                                    PurchaseCoinShopResult)
                                                                                                                    ORVEX_METHOD(
                                                                                                                        CloseCoinShopEffect);
}

} // namespace Game
