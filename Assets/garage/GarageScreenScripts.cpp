// Assets/garage/GarageScreenScripts.cpp
// The garage's script classes, each topic's members in a block of its own, and the image that
// defines them; the screen's buttons, timed calls and coroutines started by name find them here.
#include "Assets/garage/GarageScreenScripts.h"

#include "Assets/garage/CarCollectionScripts.h"
#include "Assets/garage/CarInfoPopupDoor.h"
#include "Assets/garage/CardListItemTrigger.h"
#include "Assets/garage/ItemScrollList.h"
#include "Assets/garage/ItemTrigger.h"
#include "Assets/garage/RentCarTrigger.h"
#include "Assets/garage/GarageGachaOpener.h"
#include "Assets/garage/GarageScrollList.h"
#include "Assets/garage/GarageUIManager.h"
#include "Assets/garage/MakeCarAnimationHandler.h"
#include "Assets/garage/OverLimitAnimationHandler.h"
#include "Assets/garage/SelectPartsItemTrigger.h"
#include "Assets/garage_data/GarageDataScripts.h"
#include "Assets/kit/KitAssembly.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/shop/GachaAnimationHandler.h"
#include "Assets/shop/ShopScripts.h"
#include "Assets/ui/UIAtlas.h"
#include "Assets/ui/UIButton.h"
#include "Assets/ui/UIInput.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UISlider.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITable.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui/UIToggle.h"
#include "Assets/ui_common/UICommonScripts.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"

namespace Game {

// Describes the garage's script classes to the managed runtime, so that fields, methods and engine
// messages can be reached by name from outside the C++ code. One list of classes is expanded
// twice: first to declare a definer for each class, then, inside DefineGarageScreenScripts, to run
// those definers against an image. Each definer is a single builder chain that names the class and
// then adds its members. RegisterGarageScreenScripts ties it together: it registers the assemblies
// this one leans on, then hands the domain the image name and the function that fills the image.
#define GARAGE_CLASSES(X) X(GarageScrollList) X(CardListItemTrigger) X(SelectPartsItemTrigger) X(ItemTrigger) X(ItemScrollList) X(RentCarTrigger) X(GarageUIManager)

GARAGE_CLASSES(ORVEX_DECLARE_SCRIPT_CLASS)
// The car-making and limit-break effects' handlers, registered at the foot of their own sources.
#define GARAGE_EFFECT_HANDLER_CLASSES(X) X(MakeCarAnimationHandler) X(OverLimitAnimationHandler)
GARAGE_EFFECT_HANDLER_CLASSES(ORVEX_DECLARE_SCRIPT_CLASS)

ORVEX_SCRIPT_CLASS(GarageUIManager) {
    // The whole description is one expression: each macro adds a call to the builder that
    // DefineScriptClass returns, and the lone semicolon at the foot ends it, so no statement can
    // be put between the members. Widgets such as labelRentCount are serialized, while working
    // values such as mEnableRentCount are plain fields. Fields and methods may be mixed freely:
    // mTuningSlideSteps and m_onCompoundAnimationStop stand beside the methods of their topic.
    // This is the only class here with an explicit constructor. It binds no Start message;
    // InitInstance and InitMainView are exposed as ordinary methods instead. A renamed member must
    // be renamed here too.
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "GarageUIManager")
        .Constructor<&Self::Construct>() ORVEX_FIELD(mGarageState) ORVEX_SERIALIZED_FIELD(atlasGarageV2) ORVEX_SERIALIZED_FIELD(
            panelGarage) ORVEX_SERIALIZED_FIELD(panelRaceCar) ORVEX_SERIALIZED_FIELD(panelBottom)
            ORVEX_SERIALIZED_FIELD(panelBuyItem) ORVEX_SERIALIZED_FIELD(panelGarageInRace) ORVEX_SERIALIZED_FIELD(
                panelGarageScrollView) ORVEX_SERIALIZED_FIELD(panelSort) ORVEX_SERIALIZED_FIELD(panelBreakResult)
                ORVEX_SERIALIZED_FIELD(panelTuning) ORVEX_SERIALIZED_FIELD(panelGasoline) ORVEX_SERIALIZED_FIELD(
                    panelCardList) ORVEX_SERIALIZED_FIELD(panelPlayerCardScrollView) ORVEX_SERIALIZED_FIELD(panelSkip)
                    ORVEX_SERIALIZED_FIELD(panelCompound) ORVEX_SERIALIZED_FIELD(panelEvolve) ORVEX_SERIALIZED_FIELD(
                        panelEvolveBusterPopup) ORVEX_SERIALIZED_FIELD(labelEvolveType) ORVEX_SERIALIZED_FIELD(objBusterSlot)
                        ORVEX_SERIALIZED_FIELD(goAutoDriveGroup) ORVEX_SERIALIZED_FIELD(goAutoDriveIcon) ORVEX_SERIALIZED_FIELD(
                            goNormalDriveGroup) ORVEX_SERIALIZED_FIELD(uiGarageCarInfo) ORVEX_SERIALIZED_FIELD(uiHaveCard)
                            ORVEX_SERIALIZED_FIELD(uiTuningCardInfo) ORVEX_SERIALIZED_FIELD(labelPlayerCoin) ORVEX_SERIALIZED_FIELD(
                                labelPlayerCoinRace) ORVEX_SERIALIZED_FIELD(labelCarInfo) ORVEX_SERIALIZED_FIELD(sliderCarAccel)
                                ORVEX_SERIALIZED_FIELD(sliderCarCornering) ORVEX_SERIALIZED_FIELD(
                                    sliderCarInfo) ORVEX_SERIALIZED_FIELD(btnTitleCar) ORVEX_SERIALIZED_FIELD(spriteCarTypeIcon)
                                    ORVEX_SERIALIZED_FIELD(objCardInfo) ORVEX_SERIALIZED_FIELD(
                                        carSorting) ORVEX_SERIALIZED_FIELD(cardSorting) ORVEX_SERIALIZED_FIELD(garageScrollList)
                                        ORVEX_SERIALIZED_FIELD(playerCardScrollList) ORVEX_FIELD(filterList) ORVEX_FIELD(
                                            specList) ORVEX_FIELD(cardFilterList) ORVEX_FIELD(cardSpecList)
                                            ORVEX_FIELD(mSelectCarNo) ORVEX_FIELD(mSelectRentUserNo) ORVEX_FIELD(
                                                mCost) ORVEX_FIELD(mIsEnableKey) ORVEX_SERIALIZED_FIELD(panelTutorial)
                                                ORVEX_SERIALIZED_FIELD(tutorialCharacter) ORVEX_SERIALIZED_FIELD(
                                                    tutorialObject) ORVEX_SERIALIZED_FIELD(labelTutorial)
                                                    ORVEX_FIELD(kpm_to_mph) ORVEX_SERIALIZED_FIELD(toggleGarage) ORVEX_SERIALIZED_FIELD(
                                                        m_goBackButton) ORVEX_SERIALIZED_FIELD(m_goManageCarButton)
                                                        ORVEX_FIELD(mIsNoMachingCar) ORVEX_SERIALIZED_FIELD(
                                                            tutorialDimBG) ORVEX_FIELD(fullComment) ORVEX_FIELD(mIsTutorialEffect)
                                                            ORVEX_FIELD(mIsTutorialComplete) ORVEX_FIELD(
                                                                mIsTutorialEnableKey) ORVEX_FIELD(mIsTutorialSkip)
                                                                ORVEX_FIELD(mEngineerStateInfo) ORVEX_FIELD(
                                                                    mManagerStateInfo) ORVEX_SERIALIZED_FIELD(panelNoMatchCar)
                                                                    ORVEX_SERIALIZED_FIELD(labelNoMatchCar) ORVEX_FIELD(
                                                                        mIsEnableOverLimit) ORVEX_FIELD(mIsRentMode)
                                                                        ORVEX_SERIALIZED_FIELD(toggleRent) ORVEX_SERIALIZED_FIELD(
                                                                            objRentInfo) ORVEX_SERIALIZED_FIELD(objRentOwnerInfo)
                                                                            ORVEX_SERIALIZED_FIELD(objMyInfo) ORVEX_SERIALIZED_FIELD(
                                                                                labelRentCount) ORVEX_SERIALIZED_FIELD(labelRentMaxCount)
                                                                                ORVEX_SERIALIZED_FIELD(
                                                                                    labelRentUserLv)
                                                                                    ORVEX_SERIALIZED_FIELD(
                                                                                        labelRentUser)
                                                                                        ORVEX_SERIALIZED_FIELD(
                                                                                            labelEmptyCar) ORVEX_FIELD(mEnableRentMaxCount)
                                                                                            ORVEX_FIELD(
                                                                                                mEnableRentCount)
                                                                                                ORVEX_SERIALIZED_FIELD(
                                                                                                    enableTuningIcon)
                                                                                                    ORVEX_FIELD(
                                                                                                        mMatchingIndex)
                                                                                                        ORVEX_SERIALIZED_FIELD(
                                                                                                            btnEvolve)
                                                                                                            ORVEX_SERIALIZED_FIELD(
                                                                                                                labelBtnEvolve)
                                                                                                                ORVEX_FIELD(
                                                                                                                    mTableList)
                                                                                                                    ORVEX_SERIALIZED_FIELD(
                                                                                                                        resultItem)
                                                                                                                        ORVEX_SERIALIZED_FIELD(
                                                                                                                            tableBreakResult)
                                                                                                                            ORVEX_FIELD(
                                                                                                                                mIsUniqueCard) ORVEX_FIELD(mSelectEvolveBusterItem) ORVEX_FIELD(tagetCarGrade) ORVEX_FIELD(mIsEvolveEffect) ORVEX_SERIALIZED_FIELD(sliderGasolineBar) ORVEX_SERIALIZED_FIELD(labelSpendValue) ORVEX_SERIALIZED_FIELD(labelSpendCoin) ORVEX_SERIALIZED_FIELD(labelCurGasolineValue) ORVEX_SERIALIZED_FIELD(btnStartCharge) ORVEX_SERIALIZED_FIELD(toggleGasolineTankStatus) ORVEX_SERIALIZED_FIELD(labelGasolineTankStatus) ORVEX_SERIALIZED_FIELD(spriteTangGage) ORVEX_FIELD(mMaxGas) ORVEX_FIELD(mCurGas) ORVEX_SERIALIZED_FIELD(labelTuningPlayerCoin) ORVEX_SERIALIZED_FIELD(labelTuningCost) ORVEX_SERIALIZED_FIELD(textureTuningCar) ORVEX_SERIALIZED_FIELD(labelTuningCarLvl) ORVEX_SERIALIZED_FIELD(labelTuningCurLvl) ORVEX_SERIALIZED_FIELD(labelExpLvl) ORVEX_SERIALIZED_FIELD(labelExp) ORVEX_SERIALIZED_FIELD(sliderCurExp) ORVEX_SERIALIZED_FIELD(sliderNewExp) ORVEX_SERIALIZED_FIELD(selectCardList) ORVEX_SERIALIZED_FIELD(labelCardListPlayerCoin) ORVEX_SERIALIZED_FIELD(labelDetailCurLvl)
                                                                                                                                ORVEX_SERIALIZED_FIELD(labelDetailExpLvl) ORVEX_SERIALIZED_FIELD(
                                                                                                                                    labelDetailExp)
                                                                                                                                    ORVEX_SERIALIZED_FIELD(
                                                                                                                                        sliderDetailCurExp)
                                                                                                                                        ORVEX_SERIALIZED_FIELD(
                                                                                                                                            sliderDetailNewExp)
                                                                                                                                            ORVEX_FIELD(mBeforeTuningSlideValue) ORVEX_FIELD(mAfterTuningSlideValue) ORVEX_FIELD(mSelectCardCountDic) ORVEX_FIELD(mSelectCarGrade) ORVEX_FIELD(mSelectCarTotalOverLimitCount) ORVEX_FIELD(mSelectCarCurOverLimitCount) ORVEX_FIELD(mTuningExp) ORVEX_SERIALIZED_FIELD(expectTuningGage) ORVEX_FIELD(dummyLevel) ORVEX_FIELD(
                                                                                                                                                dummyExp)
                                                                                                                                                ORVEX_SERIALIZED_FIELD(tuningUpIcon) ORVEX_SERIALIZED_FIELD(
                                                                                                                                                    tuningUpGage) ORVEX_FIELD(oldCarInfo) ORVEX_FIELD(newCarInfo) ORVEX_FIELD(mBeforeLvl) ORVEX_FIELD(mAfterLvl) ORVEX_FIELD(mSelectCardNo) ORVEX_SERIALIZED_FIELD(labelTuningDetailCost)
                                                                                                                                                    ORVEX_FIELD(
                                                                                                                                                        mIsNewCard)
                                                                                                                                                        ORVEX_SERIALIZED_FIELD(compoundViewObj) ORVEX_SERIALIZED_FIELD(compoundObj) ORVEX_FIELD(mCompoundCardDic) ORVEX_FIELD(compoundCardNoArray) ORVEX_FIELD(compoundTypeArray) ORVEX_FIELD(compoundDefaultCarType) ORVEX_SERIALIZED_FIELD(compoundCardTypeObj) ORVEX_FIELD(strCompoundAdventige) ORVEX_SERIALIZED_FIELD(percentObj) ORVEX_FIELD(mSelectCardIndex) ORVEX_FIELD(mSelectedCompoundCard) ORVEX_SERIALIZED_FIELD(panelCompoundResult) ORVEX_SERIALIZED_FIELD(objCompoundType) ORVEX_FIELD(mCompoundResultCardNo) ORVEX_FIELD(mCompoundEffectCount) ORVEX_FIELD(isAlphaEffectReverse) ORVEX_FIELD(isCompoundEffectSkip) ORVEX_SERIALIZED_FIELD(compoundParticleObj) ORVEX_SERIALIZED_FIELD(compoundEffectCamera) ORVEX_SERIALIZED_FIELD(
                                                                                                                                                            compoundAnimation) ORVEX_SERIALIZED_FIELD(compoundAniHandler) ORVEX_SERIALIZED_FIELD(selectDetailCardList) ORVEX_SERIALIZED_FIELD(spriteCompoundCardTypeIcon) ORVEX_SERIALIZED_FIELD(labelSellCardCost) ORVEX_FIELD(sellCount)
                                                                                                                                                            ORVEX_SERIALIZED_FIELD(panelSellPopup) ORVEX_SERIALIZED_FIELD(inputObj) ORVEX_SERIALIZED_FIELD(labelPartsCount) ORVEX_SERIALIZED_FIELD(labelSellPrice) ORVEX_SERIALIZED_FIELD(labelSellCount) ORVEX_SERIALIZED_FIELD(panelEffect) ORVEX_SERIALIZED_FIELD(effectCarTexture) ORVEX_SERIALIZED_FIELD(uiEffectObj) ORVEX_SERIALIZED_FIELD(particleObj) ORVEX_SERIALIZED_FIELD(uniqueIconEffect) ORVEX_SERIALIZED_FIELD(buildEffect) ORVEX_FIELD(mIsBuildEffect) ORVEX_SERIALIZED_FIELD(shineAnimation) ORVEX_SERIALIZED_FIELD(shineAniHandler) ORVEX_FIELD(targetEffectCardNo) ORVEX_SERIALIZED_FIELD(effectCarmera) ORVEX_SERIALIZED_FIELD(effectCarTypeIcon) ORVEX_SERIALIZED_FIELD(sliderEffectCarInfo) ORVEX_SERIALIZED_FIELD(
                                                                                                                                                                labelEffectCarInfo) ORVEX_FIELD(isRunAnimation) ORVEX_FIELD(mIsBuildAfterEvolve)
                                                                                                                                                                ORVEX_FIELD(mExpectLevel) ORVEX_SERIALIZED_FIELD(labelPlayerItemCoin) ORVEX_FIELD(mRaceInfo) ORVEX_FIELD(mSpecialMissionRaceInfo) ORVEX_FIELD(mClanMissionRaceInfo) ORVEX_FIELD(
                                                                                                                                                                    mCupInfo) ORVEX_FIELD(mExpertCupInfo) ORVEX_FIELD(mLeagueRaceInfo) ORVEX_FIELD(mClanMatchRaceInfo) ORVEX_FIELD(mTrackTypeList) ORVEX_FIELD(mChallengeLimitCarGrade) ORVEX_FIELD(mRaceItemList)
                                                                                                                                                                    ORVEX_SERIALIZED_FIELD(raceItemObj) ORVEX_SERIALIZED_FIELD(selectRaceItemObj) ORVEX_SERIALIZED_FIELD(tableItemList) ORVEX_SERIALIZED_FIELD(tableSelectItemList) ORVEX_SERIALIZED_FIELD(labelItemName) ORVEX_SERIALIZED_FIELD(
                                                                                                                                                                        labelItemDesc) ORVEX_SERIALIZED_FIELD(labelItemNameAutoDrive) ORVEX_SERIALIZED_FIELD(labelItemDescAutoDrive) ORVEX_SERIALIZED_FIELD(labelItemShopCurCoin) ORVEX_SERIALIZED_FIELD(focusIcon) ORVEX_SERIALIZED_FIELD(lockedObj) ORVEX_FIELD(mItemTableList)
                                                                                                                                                                        ORVEX_FIELD(mItemSelectTableList) ORVEX_FIELD(
                                                                                                                                                                            mSlotCount)
                                                                                                                                                                            ORVEX_FIELD(mCurRemainGas) ORVEX_FIELD(isForceOpenGas) ORVEX_SERIALIZED_FIELD(disableTeamBuffItem) ORVEX_FIELD(isForceRace) ORVEX_FIELD(m_isDelegateAdded) ORVEX_FIELD(m_onBackEvent) ORVEX_FIELD(m_onOwnPopupsBackEvent) ORVEX_FIELD(m_popupSubscription) ORVEX_FIELD(m_onShopBuyItemResult) ORVEX_FIELD(m_onSelectCarShopInfo) ORVEX_FIELD(m_onBuySlotResultSuccess) ORVEX_FIELD(m_onTitleCarResult) ORVEX_FIELD(m_onOverLimitResult) ORVEX_FIELD(m_onBreakResult) ORVEX_FIELD(m_onSellCardResult) ORVEX_FIELD(m_onBuildCarResult) ORVEX_FIELD(m_onTuningResult) ORVEX_FIELD(
                                                                                                                                                                                m_onChargeGasolineResult) ORVEX_FIELD(m_onCompoundResult) ORVEX_FIELD(m_onShopErrorResult)
                                                                                                                                                                                ORVEX_FIELD(m_onGarageErrorResult) ORVEX_FIELD(
                                                                                                                                                                                    m_onShopCloseButtnClicked)
                                                                                                                                                                                    ORVEX_FIELD(
                                                                                                                                                                                        m_onScrollListComplete)
                                                                                                                                                                                        ORVEX_FIELD(
                                                                                                                                                                                            m_onCardScrollListComplete)
                                                                                                                                                                                            ORVEX_FIELD(
                                                                                                                                                                                                m_onSpendGasComplete)
        .Finalizer<&Self::Finalize>()
        // Screen set-up, bindings, suspension, leaving, errors and back key
        ORVEX_METHOD(LoadAtlas) ORVEX_METHOD(LoadResumeAtlas) ORVEX_METHOD(LoadAtalsTexture)
            ORVEX_METHOD(SuspendUI) ORVEX_METHOD(CloseUI) ORVEX_METHOD(InitDualGarageUIManager)
                ORVEX_METHOD(InitInstance) ORVEX_METHOD(InitMainView) ORVEX_METHOD(ResetList)
                    ORVEX_METHOD(AddAllDelegate) ORVEX_METHOD(RemoveAllDelegate) ORVEX_METHOD(OpenGachaView)
                        ORVEX_METHOD(SuspendView) ORVEX_METHOD(ResumeView) ORVEX_METHOD(ResumeDetailView)
                            ORVEX_METHOD(BackEvent) ORVEX_METHOD(CloseGarageMenuInRace)
                                ORVEX_METHOD(ShopCloseButtonClicked) ORVEX_METHOD(PushSinglePopupBtn)
                                    ORVEX_METHOD(PushPopupCloseBtn) ORVEX_METHOD(PushChoosePopupLeftBtn)
                                        ORVEX_METHOD(PushChoosePopupRightBtn) ORVEX_METHOD(ShowErrorResult)
                                            ORVEX_METHOD(ShowPlayerCoin) ORVEX_METHOD(SetEnableKey)
        // Car lists, title car, rent and filters
        ORVEX_METHOD(ShowTitleCarBtn) ORVEX_METHOD(SetTitleCar) ORVEX_METHOD(InitRentToggleBtn)
            ORVEX_METHOD(SetCrewInfo) ORVEX_METHOD(OpenSortingMenu) ORVEX_METHOD(OpenCardSortingMenu)
                ORVEX_METHOD(CloseCarSorting) ORVEX_METHOD(CloseCardSorting) ORVEX_METHOD(CloseSortingMenu)
                    ORVEX_METHOD(SelectCar) ORVEX_METHOD(ScrollListComplete) ORVEX_METHOD(AttachCar)
                        ORVEX_METHOD(ShowTitleCarResult) ORVEX_METHOD(SelectToggleMyCar)
                            ORVEX_METHOD(SelectToggleRentCar) ORVEX_METHOD(ShowRentCarInfo)
        // Car data, tuning strip, card grid and compound
        ORVEX_METHOD(ShowCarInfo) ORVEX_METHOD(InitCarValue) ORVEX_METHOD(LoadCarIcon)
            ORVEX_METHOD(LoadPartsIcon) ORVEX_METHOD(ShowTuningCardList) ORVEX_METHOD(SkipTuningSlideEffect)
                ORVEX_METHOD(CardScrollListComplete) ORVEX_METHOD(SelectCardItem) ORVEX_METHOD(AddCard)
                    ORVEX_METHOD(TuningCarInfo) ORVEX_METHOD(UpdateTuningGage) ORVEX_METHOD(RunTuningTimer)
                        ORVEX_METHOD(PlayTuningGageSound) ORVEX_METHOD(ShowTuningResult)
                            ORVEX_METHOD(OpenCardList) ORVEX_METHOD(TuningCar) ORVEX_METHOD(InitCardList)
                                ORVEX_METHOD(SelectCompoundCardList) ORVEX_METHOD(SelectCompoundCardComplete)
                                    ORVEX_METHOD(CloseCompoundMenu) ORVEX_METHOD(CloseCompoundEffect)
                                        ORVEX_METHOD(CloseEvolve) ORVEX_METHOD(CloseEvolveBusterPopup)
                                            ORVEX_METHOD(CompoundScrollListComplete)
                                                ORVEX_METHOD(SelectCompoundCardList1)
                                                    ORVEX_METHOD(SelectCompoundCardList2)
                                                        ORVEX_METHOD(ShowCompoundCard)
                                                            ORVEX_METHOD(SetCompoundPercent)
                                                                ORVEX_METHOD(ShowCompoundResult)
                                                                    ORVEX_METHOD(ShowCompoundResultInfo)
                                                                        ORVEX_METHOD(RemoveCard) ORVEX_FIELD(
                                                                            m_onCompoundScrollListComplete)
        // Break, build, sell, over-limit, effect view and tutorial
        ORVEX_METHOD(StartOverLimit) ORVEX_METHOD(StartBreak) ORVEX_METHOD(StartBuild) ORVEX_METHOD(
            CloseBreakResult) ORVEX_METHOD(CloseSellPopup) ORVEX_METHOD(ShowOverLimitResult)
            ORVEX_METHOD(ShowBreakResult) ORVEX_METHOD(ShowSellCardResult) ORVEX_METHOD(ShowBuildCarResult)
                ORVEX_METHOD(ReverseWhiteEffect) ORVEX_METHOD(ShowEffectCarInfo) ORVEX_METHOD(WaitDisable)
                    ORVEX_METHOD(CloseEffectView) ORVEX_METHOD(ShowTutorialComment) ORVEX_METHOD(LoadString)
                        ORVEX_METHOD(SkipTutorialComment) ORVEX_METHOD(TutorialCommentComplete) ORVEX_METHOD(
                            ShowTuningTutorial) ORVEX_METHOD(ShowFirstTutorial) ORVEX_METHOD(BrightOpenBG)
                            ORVEX_METHOD(AfterBrightBG) ORVEX_METHOD(SelectTutorialCard)
                                ORVEX_METHOD(SelectDummyCard) ORVEX_METHOD(TuningTutorialSelectCard)
                                    ORVEX_METHOD(DummyTuningCardList) ORVEX_METHOD(TuningTutorialComplete)
                                        ORVEX_METHOD(ShowTuningTutorialComplete) ORVEX_METHOD(OpenDummyTuning)
                                            ORVEX_METHOD(OpenDummyCardList)
        // Race start, fuel and item shop
        ORVEX_METHOD(InitRaceData)
        // Ghost bytes off the wire unpacked, or null.
        ORVEX_METHOD(ReadyToRace) ORVEX_METHOD(StartRace) ORVEX_METHOD(PingTestComplete) ORVEX_METHOD(
            StartMissionRace) ORVEX_METHOD(StartClanMissionRace) ORVEX_METHOD(StartSpecialMissionRace)
            ORVEX_METHOD(StartCupRace) ORVEX_METHOD(StartExpertCupRace) ORVEX_METHOD(StartLeagueRace)
                ORVEX_METHOD(StartClanMatchRace) ORVEX_METHOD(StartClanMatchAttack) ORVEX_METHOD(
                    StartClanMatchDefence) ORVEX_METHOD(StartPracticeRace) ORVEX_METHOD(ClearAssetList)
                    ORVEX_METHOD(InitMissionStage) ORVEX_METHOD(InitSpecialMissionStage)
                        ORVEX_METHOD(InitClanMissionStage) ORVEX_METHOD(InitChallengeStage)
                            ORVEX_METHOD(InitExpertChallengeStage) ORVEX_METHOD(InitLeagueStage)
                                ORVEX_METHOD(InitClanMatchStage) ORVEX_METHOD(SetTrackInfo)
                                    ORVEX_METHOD(OpenItemShop) ORVEX_METHOD(CloseItemShop)
                                        ORVEX_METHOD(RequestBuySlot) ORVEX_METHOD(ShowShopBuyItemResult)
                                            ORVEX_METHOD(StartGasConsumeEffect) ORVEX_METHOD(SpendGasComplete)
                                                ORVEX_METHOD(CloseChargeGasoline)
                                                    ORVEX_METHOD(ShowSelectCarShopInfo)
                                                        ORVEX_METHOD(ShowBuySlotResultSuccess)
                                                            ORVEX_METHOD(ShowChargeGasolineResult)
                                                                ORVEX_METHOD(RaceStartButtonClicked)
                                                                    ORVEX_METHOD(OnReloadLeagueData)
                                                                        ORVEX_METHOD(
                                                                            OnReloadCupDataForRemainChance)

        // Card picks, tabs, track icons and tuning
        ORVEX_FIELD(mTuningSlideSteps) ORVEX_FIELD(mTuningSlideStepLimit) ORVEX_METHOD(RequestTuningCarInfo)
            ORVEX_METHOD(OpenTuningCardList) ORVEX_METHOD(StartTuning) ORVEX_METHOD(DummyTuningResult)
                ORVEX_METHOD(StartTuningSlideEffect) ORVEX_METHOD(StopTuningSlideEffect)
                    ORVEX_METHOD(PressGarageTabList) ORVEX_METHOD(ReleaseGarageTabList)

        // Dismantling, limit break, evolution and effect view
        ORVEX_METHOD(BreakCar) ORVEX_METHOD(OverLimitCar) ORVEX_METHOD(EndWhiteEffect) ORVEX_METHOD(EvolveCar)
            ORVEX_METHOD(SetEvolveCar) ORVEX_METHOD(SetBusterItem) ORVEX_METHOD(ShowEvolveItemTip)
                ORVEX_METHOD(OpenEvolveBusterPopup) ORVEX_METHOD(SelectBusterItem)
                    ORVEX_METHOD(SelectBusterTarvik) ORVEX_METHOD(SelectBusterPipkar)
                        ORVEX_METHOD(SelectBusterUnique) ORVEX_METHOD(SelectBusterSpecial)
                            ORVEX_METHOD(StartEvolveCar) ORVEX_METHOD(OnEvolveResult)
                                ORVEX_METHOD(SetEffectItem)

        // Building, race car menu, gasoline and help
        ORVEX_FIELD(m_onShineFinish) ORVEX_METHOD(BuildCard) ORVEX_METHOD(PressMakeCardChecked)
            ORVEX_METHOD(ReleaseMakeCardChecked) ORVEX_METHOD(StartWhiteEffect) ORVEX_METHOD(StartShineEffect)
                ORVEX_METHOD(SkipAnimation) ORVEX_METHOD(ShineCarAnimationFinish)
                    ORVEX_METHOD(BuildAfterEvolve) ORVEX_METHOD(OpenGarageMenuInRace)
                        ORVEX_METHOD(OpenDummyGarageMenuInRace) ORVEX_METHOD(ChargeGasoline)
                            ORVEX_METHOD(StartChargeGasoline) ORVEX_METHOD(PlayGasChargeSound)
                                ORVEX_METHOD(RunGasolineTimer)

        // Compounding and selling
        ORVEX_FIELD(m_onCompoundAnimationStop) ORVEX_METHOD(OpenCompoundCard)
            ORVEX_METHOD(ShowCompoundTypeIconEffect) ORVEX_METHOD(SelectCompoundCard)
                ORVEX_METHOD(RemoveCompoundCardFromList) ORVEX_METHOD(RemoveCompoundCard1)
                    ORVEX_METHOD(RemoveCompoundCard2) ORVEX_METHOD(StartCompound)
                        ORVEX_METHOD(SetCompoundProcess) ORVEX_METHOD(ShowCompoundEffect)
                            ORVEX_METHOD(SetCompoundCard) ORVEX_METHOD(ShowCompoundMoveEffectComplete)
                                ORVEX_METHOD(ShowCompoundAlphaEffectComplete) ORVEX_METHOD(SetCompoundCarInfo)
                                    ORVEX_METHOD(ShowCompoundEffectComplete) ORVEX_METHOD(OpenParticleEffect)
                                        ORVEX_METHOD(SkipCompoundEffect) ORVEX_METHOD(SellCard)
                                            ORVEX_METHOD(SetSellPartsCount) ORVEX_METHOD(StartSellCard)
                                                ORVEX_METHOD(ProcessSellCard)

        // Race set-up of every mode, rent cars, race items and auto race
        ORVEX_FIELD(mLeagueReloadCount) ORVEX_FIELD(mIsReloadForRemainChance) ORVEX_METHOD(RefuseRaceStart)
            ORVEX_METHOD(ReturnRaceStartKey) ORVEX_METHOD(ReloadLeagueAgain) ORVEX_METHOD(StartAutoRace)
                ORVEX_METHOD(PlayAutoDriveEffect) ORVEX_METHOD(InitShopInfo) ORVEX_METHOD(EffectLock1)
                    ORVEX_METHOD(EffectLock2) ORVEX_METHOD(EffectLock3) ORVEX_METHOD(EffectLock4)
                        ORVEX_METHOD(DisableBuffItem) ORVEX_METHOD(SelectItem) ORVEX_METHOD(RemoveItem)
                            ORVEX_METHOD(RefreshSelectRaceItem) ORVEX_METHOD(GetRaceItemPrice)
                                ORVEX_METHOD(ShowItemDescription) ORVEX_METHOD(SetSlotCount)
                                    ORVEX_METHOD(ShowRentCarList) ORVEX_METHOD(SelectRentCar)
                                        ORVEX_METHOD(ShowRentCarStats)

        ;
}

// Describes the list component together with the two delegate types nested in it. The delegates
// come first, so they are already in the image when the class that raises them is described. The
// class keeps the subscribers in the fields scrollListComplete and spendGasSuccess, and each has
// an add_ and a remove_ method, the accessor pair by which managed code subscribes to an event and
// leaves it again. Adding another event therefore takes a delegate definition, a field and both
// accessors.
ORVEX_SCRIPT_CLASS(GarageScrollList) {
    // The managed name differs from the C++ one: the nested type ScrollListComplete is known to
    // the runtime as GarageScrollListComplete. A lookup by name has to use the string given here,
    // and changing the C++ type's name alone leaves the managed name as it was.
    DefineDelegate<Self::ScrollListComplete>(image, nameSpace, "GarageScrollListComplete");
    // The prefix is the full class name here, so SpendGasSuccess becomes
    // GarageScrollListSpendGasSuccess, while the delegate above does not repeat the shared words.
    // The managed names thus follow no single rule that could be used to work one out from the C++
    // name; read them from these two lines.
    DefineDelegate<Self::SpendGasSuccess>(image, nameSpace, "GarageScrollListSpendGasSuccess");
    // Item is the only serialized member; the other twelve fields are plain, among them the scale
    // ratios, the item counters, the gasoline values and the two event fields. The same component
    // serves the car lists, the rent list and the card grid, so it has separate attach and detach
    // methods for cars and rents, and an attach method for cards. RunGasolineTimer is listed
    // although it works beside SpendGasBar, since timed calls and coroutines started by name are
    // found only through this table. ChangeDummuCount has to be asked for in exactly this
    // spelling, which is that of the C++ member.
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "GarageScrollList")
        ORVEX_SERIALIZED_FIELD(Item)
        ORVEX_FIELD(mScrollList)
        ORVEX_FIELD(ratioScaleX)
        ORVEX_FIELD(ratioScaleY)
        ORVEX_FIELD(scrollItemCount)
        ORVEX_FIELD(curScrollItemIndex)
        ORVEX_FIELD(m_isBuilt)
        ORVEX_FIELD(changeSlider)
        ORVEX_FIELD(mMaxGas)
        ORVEX_FIELD(mBeforeCurGas)
        ORVEX_FIELD(mTargetGas)
        ORVEX_FIELD(spendGasSuccess)
        ORVEX_FIELD(scrollListComplete)
        ORVEX_METHOD(add_scrollListComplete)
        ORVEX_METHOD(remove_scrollListComplete)
        ORVEX_METHOD(add_spendGasSuccess)
        ORVEX_METHOD(remove_spendGasSuccess)
        // Car lists
        ORVEX_METHOD(InitInstance)
        ORVEX_METHOD(RemoveScrollList)
        ORVEX_METHOD(LoadCarIcon)
        ORVEX_METHOD(SetTitleCar)
        ORVEX_METHOD(ChangeOverLimitCount)
        ORVEX_METHOD(AttachCarItem)
        ORVEX_METHOD(DetachCarItem)
        ORVEX_METHOD(AttachRentItem)
        ORVEX_METHOD(DetachRentItem)
        ORVEX_METHOD(SpendGasBar)
        ORVEX_METHOD(RunGasolineTimer)
        // Card grid
        ORVEX_METHOD(ChangeItemCount)
        ORVEX_METHOD(AttachCardItem)
        ORVEX_METHOD(ChangeDummuCount);
}

// Describes the trigger that sits on a card list entry. It carries its data in serialized fields
// and offers one method to call, so an entry can say which car and which user it stands for
// without the list being searched. It has no constructor, finalizer or engine message of its own
// in this table.
ORVEX_SCRIPT_CLASS(CardListItemTrigger) {
    // All three fields are serialized, so their values belong to the entry itself. SelectCardItem
    // is also a method name on GarageUIManager, SelectPartsItemTrigger and RentCarTrigger; each
    // class has its own entry, and a call by name therefore depends on which component receives
    // it. Renaming the method in one class does not rename it in the others.
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "CardListItemTrigger")
        ORVEX_SERIALIZED_FIELD(selectedCarNo)
        ORVEX_SERIALIZED_FIELD(userNo)
        ORVEX_SERIALIZED_FIELD(isEnableOverLimit)
        ORVEX_METHOD(SelectCardItem);
}

// Describes the trigger on a parts entry. Unlike the card list trigger it takes part in the
// engine's start-up through Start, and it offers four separate actions for the one part number it
// holds: selecting, adding, removing and showing information.
ORVEX_SCRIPT_CLASS(SelectPartsItemTrigger) {
    // Start is bound through Message with a member pointer and a message identifier, not through
    // ORVEX_METHOD, because the engine sends it and no button asks for it by name. Taking the line
    // out would still compile, but the engine would no longer reach this class's Start. The other
    // four are ordinary methods that a button can be pointed at, and all of them work from the
    // same selectedPartNo, so that field has to be set before any of them is called.
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "SelectPartsItemTrigger")
        ORVEX_SERIALIZED_FIELD(selectedPartNo)
        .Message<&Self::Start>(Messages::Start)
        ORVEX_METHOD(SelectCardItem)
        ORVEX_METHOD(SelectAddParts)
        ORVEX_METHOD(SelectRemoveParts)
        ORVEX_METHOD(SelectShowPartsInfo);
}

// Describes the trigger on a race item entry. It follows the pattern of the parts trigger, with
// one serialized number, a Start message and a small set of actions, so a change to the way
// triggers are bound has to be made in both places.
ORVEX_SCRIPT_CLASS(ItemTrigger) {
    // SelectItem and RemoveItem have namesakes on GarageUIManager, where the item shop's methods
    // are listed. A button on an entry must therefore be aimed at the trigger, and code that aims
    // at the manager must use the manager's entry. DisableItem exists under that name only here;
    // the manager's nearest entry is called DisableBuffItem and is a different method.
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "ItemTrigger")
        ORVEX_SERIALIZED_FIELD(selectedItemNo)
        .Message<&Self::Start>(Messages::Start)
        ORVEX_METHOD(SelectItem)
        ORVEX_METHOD(RemoveItem)
        ORVEX_METHOD(DisableItem);
}

// Describes the list that holds the item entries. Its shape is that of GarageScrollList cut down:
// an Item, a list field and two scale ratios, with methods to set up, empty, attach and detach. It
// has no delegates and no events, so nothing can subscribe here to learn that the list is
// complete.
ORVEX_SCRIPT_CLASS(ItemScrollList) {
    // This is the only class here besides GarageUIManager with a finalizer, which the runtime's
    // collector runs when the managed object is reclaimed. Finalizers run at no fixed moment, so
    // work that must happen when the list closes belongs in a method that is called on purpose,
    // such as RemoveScrollList. InitInstance, RemoveScrollList and the two scale ratios share
    // their names with GarageScrollList but are separate members with separate entries; a change
    // to one list does not reach the other.
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "ItemScrollList")
        .Finalizer<&Self::Finalize>()
        ORVEX_SERIALIZED_FIELD(Item)
        ORVEX_FIELD(mScrollList)
        ORVEX_FIELD(ratioScaleX)
        ORVEX_FIELD(ratioScaleY)
        ORVEX_METHOD(InitInstance)
        ORVEX_METHOD(RemoveScrollList)
        ORVEX_METHOD(AttachItem)
        ORVEX_METHOD(DetachItem)
        ORVEX_METHOD(LoadITextureIcon);
}

// Describes the trigger on a lender's entry in the rent list. It is the smallest of the classes
// here: one serialized user number, the Start message and one method. The number is the same kind
// of value as GarageUIManager::SelectRentCar takes as its argument, where -1 is turned away as no
// lender.
ORVEX_SCRIPT_CLASS(RentCarTrigger) {
    // The field is called userNo, as in CardListItemTrigger, but here it stands alone: there is no
    // car number beside it, so an entry of this kind is told apart by its lender and not by its
    // car. The method keeps the name SelectCardItem although the entry stands for a lender, and
    // buttons have to ask for it under that name.
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "RentCarTrigger")
        ORVEX_SERIALIZED_FIELD(userNo)
        .Message<&Self::Start>(Messages::Start)
        ORVEX_METHOD(SelectCardItem);
}

namespace {

// Fills one image with everything the garage screens define. It does not run the definers itself
// at registration; its address is given to the domain, so its signature must stay the one
// RegisterImage expects, a reference to the image and no result. Being in the unnamed namespace,
// it can be reached from other sources only through that address. It works on the image it is
// handed and keeps no state between calls.
void DefineGarageScreenScripts(Orvex::ManagedImage& image) {
    // No line written out in this function reads this variable; it is there for the two macro
    // expansions below, which are given only a class name and have to find the image and the
    // namespace under these exact spellings. Renaming either one here would break the expansions
    // and not this line.
    const char* const nameSpace = "";
    // The order of the names in the list decides the order of definition, not the order of the
    // bodies above. GarageScrollList comes first and brings its two delegates with it;
    // GarageUIManager comes last, after the list and trigger classes it works with. The effect
    // handlers and then the car collection follow. A new class that others refer to is best put
    // early in the list, in keeping with this order.
    GARAGE_CLASSES(ORVEX_DEFINE_SCRIPT_CLASS)
    GARAGE_EFFECT_HANDLER_CLASSES(ORVEX_DEFINE_SCRIPT_CLASS)
    // Car collection and car reveal
    DefineCarCollectionScripts(image);
}

} // namespace

// Entry point for making the garage screens known to the runtime. It can be called again: the
// assembly is looked up first, and the registrations are made only when it is not found. Inside
// that branch the order is kit, garage data, UI common, shop and finally the garage image, so the
// assemblies it draws on are registered before it. The two Install calls at the end stand outside
// the branch.
void RegisterGarageScreenScripts() {
    // The runtime has to be up before this function is called, since the domain it returns is used
    // on the very next line and for each later lookup and registration here.
    Orvex::ManagedDomain* domain = Orvex::ManagedRuntime::GetDomain();
    // A null result is taken to mean that the assembly has not been registered yet. On a later
    // call the lookup finds it and the whole branch is passed over, which keeps the same image
    // from being registered twice under one name.
    if (domain->OpenAssembly(kGarageScreensAssemblyName) == nullptr) {
        // The kit comes before the data, common UI and shop scripts, and all of them before the
        // garage image. Keep new prerequisites inside this branch and above RegisterImage, so that
        // they are in place by the time the image can be asked for.
        RegisterKitAssembly();
        // The manager reads its cars, lenders and card counts through the garage's data manager,
        // so the data scripts are registered ahead of the screens that use them.
        RegisterGarageDataScripts();
        // The screen holds the common pop-up's subscription and the shop's animation relays.
        if (domain->OpenAssembly(kUICommonAssemblyName) == nullptr)
            RegisterUICommonScripts();
        // Called after the common UI check, so those scripts are present by now whether this
        // function registered them or found them already there. The shop's turn comes before the
        // garage image because the screen holds the shop's animation relays.
        RegisterShopScripts();
        // The two names have different roles: the string names the image, and the constant names
        // the assembly. The constant is the same one that the lookup at the head of the branch
        // uses, and it must stay the same in both places; if they differed, the lookup would not
        // find this registration and a second call would repeat it. The last argument is the
        // function's address, so what the image contains is settled by DefineGarageScreenScripts
        // and not here.
        domain->RegisterImage("Assembly-GarageScreens", kGarageScreensAssemblyName, &DefineGarageScreenScripts);
    }
    // Runs on each call, even when the assembly was already registered and the branch above was
    // skipped, and so does the Install call after it. Moving either one into the branch would tie
    // it to the first registration: if the assembly were already present when this function was
    // first called, the opener and the pop-up door would not be installed from here.
    GarageGachaOpener::Install();
    // Car collection and car reveal
    CarInfoPopupDoor::Install();
}

} // namespace Game
