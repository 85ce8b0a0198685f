// Assets/garage/CarCollectionScripts.cpp
// The collection's script classes, defined in the garage screens' image; the screen's buttons, its
// timed AttachCar and its coroutines find them there.
#include "Assets/garage/CarCollectionScripts.h"

#include "Assets/data/MissionDataManager.h"
#include "Assets/garage/CarAnimationManager.h"
#include "Assets/garage/CarCollectionUIManager.h"
#include "Assets/garage/CollectionScrollList.h"
#include "Assets/garage/CollectionTrigger.h"
#include "Assets/garage/UICarInfoPopupManager.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/startup/ScreenControllerLayout.h"

namespace Game {

// Registers the collection's five script classes with the managed runtime, so that the engine can
// create them and find their fields and methods by name. One list of class names drives both
// passes: it declares the classes above their bodies and defines them in
// DefineCarCollectionScripts. Each body names the base layout, the constructor where there is one,
// and the members the runtime has to see. A member left out of a body can still be called from
// C++, but not looked up by name.
#define COLLECTION_CLASSES(X) X(CollectionScrollList) X(CollectionTrigger) X(CarCollectionUIManager) X(UICarInfoPopupManager) X(CarAnimationManager)

// The list is expanded here first, ahead of the bodies; a class added to it needs an
// ORVEX_SCRIPT_CLASS body below as well.
COLLECTION_CLASSES(ORVEX_DECLARE_SCRIPT_CLASS)

ORVEX_SCRIPT_CLASS(CollectionScrollList) {
    // The delegate type is defined ahead of the class because the scrollListComplete field and its
    // add and remove methods work with it. CarCollectionUIManager subscribes through them to learn
    // when the grid is built.
    DefineDelegate<Self::ScrollListComplete>(image, nameSpace, "CollectionScrollListComplete");
    // Item alone is marked as serialized, so it comes from the prefab; the remaining fields are
    // working state set at run time. No constructor is registered for this class.
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "CollectionScrollList")
        ORVEX_SERIALIZED_FIELD(Item)
        ORVEX_FIELD(mScrollList)
        ORVEX_FIELD(ratioScaleX)
        ORVEX_FIELD(ratioScaleY)
        ORVEX_FIELD(scrollItemCount)
        ORVEX_FIELD(curScrollItemIndex)
        ORVEX_FIELD(scrollListComplete)
        ORVEX_FIELD(m_isBuilt)
        ORVEX_METHOD(InitInstance)
        ORVEX_METHOD(RemoveScrollList)
        ORVEX_METHOD(AttachCarItemFromGacha)
        ORVEX_METHOD(LoadCarIcon)
        ORVEX_METHOD(add_scrollListComplete)
        ORVEX_METHOD(remove_scrollListComplete);
}

// The car number is serialized, so it is stored with the object that carries the trigger, and
// SelectCardItem is the one method exposed by name.
ORVEX_SCRIPT_CLASS(CollectionTrigger) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "CollectionTrigger")
        ORVEX_SERIALIZED_FIELD(selectedCarNo)
        ORVEX_METHOD(SelectCardItem);
}

ORVEX_SCRIPT_CLASS(CarCollectionUIManager) {
    // The base is ScreenControllerLayout, unlike the other four classes, because the screen's
    // Start and OnDestroy run ScreenController's own. AttachCar has to stay listed under exactly
    // this name: the screen schedules and cancels it by the string "AttachCar", which the compiler
    // does not check against the method.
    DefineScriptClass<Self, ScreenControllerLayout>(image, nameSpace, "CarCollectionUIManager")
        .Constructor<&Self::Construct>()
        ORVEX_SERIALIZED_FIELD(AtlasCollection)
        ORVEX_SERIALIZED_FIELD(uiDefault)
        ORVEX_SERIALIZED_FIELD(panelCollectionScrollView)
        ORVEX_SERIALIZED_FIELD(panelSort)
        ORVEX_SERIALIZED_FIELD(toggleBrand)
        ORVEX_SERIALIZED_FIELD(collectionScrollList)
        ORVEX_FIELD(mIsEnableKey)
        ORVEX_FIELD(mBrandType)
        ORVEX_FIELD(filterList)
        ORVEX_FIELD(specList)
        ORVEX_FIELD(m_onScrollListComplete)
        ORVEX_METHOD(LoadAtlas)
        ORVEX_METHOD(LoadAtalsTexture)
        ORVEX_METHOD(ShowCollectionList)
        ORVEX_METHOD(ShowMirvenCarList)
        ORVEX_METHOD(ShowPipkarCarList)
        ORVEX_METHOD(ShowTarvikCarList)
        ORVEX_METHOD(ShowScrollComplete)
        ORVEX_METHOD(AttachCar)
        ORVEX_METHOD(OpenSortingMenu)
        ORVEX_METHOD(SaveCarSorting)
        ORVEX_METHOD(CloseSortingMenu)
        ORVEX_METHOD(BackEvent)
        ORVEX_METHOD(CloseUI);
}

ORVEX_SCRIPT_CLASS(UICarInfoPopupManager) {
    // Here garageDataManager is an instance field and so is registered, whereas
    // CarAnimationManager keeps its own as a C++ static and leaves it out.
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "UICarInfoPopupManager")
        .Constructor<&Self::Construct>()
        ORVEX_SERIALIZED_FIELD(goCarInfo)
        ORVEX_SERIALIZED_FIELD(textureCarIcon)
        ORVEX_SERIALIZED_FIELD(labelCarLv)
        ORVEX_SERIALIZED_FIELD(spriteGrade)
        ORVEX_SERIALIZED_FIELD(labelCarAttrib)
        ORVEX_SERIALIZED_FIELD(spriteCarAttribLeft)
        ORVEX_SERIALIZED_FIELD(spriteCarAttribRight)
        ORVEX_SERIALIZED_FIELD(labelCarName)
        ORVEX_SERIALIZED_FIELD(labelCarSpec)
        ORVEX_SERIALIZED_FIELD(labelAccelerateType)
        ORVEX_SERIALIZED_FIELD(sliderAccelerate)
        ORVEX_SERIALIZED_FIELD(sliderCornering)
        ORVEX_SERIALIZED_FIELD(sliderCarInfo)
        ORVEX_SERIALIZED_FIELD(m_goCloseBtnPressed)
        ORVEX_SERIALIZED_FIELD(m_goOkBtnPressed)
        ORVEX_SERIALIZED_FIELD(m_lbMaxLvCatalog)
        ORVEX_SERIALIZED_FIELD(m_goTabButtons)
        ORVEX_SERIALIZED_FIELD(m_goMaxLv)
        ORVEX_SERIALIZED_FIELD(m_goMyCar)
        ORVEX_FIELD(clickEnable)
        ORVEX_FIELD(m_currentType)
        ORVEX_FIELD(m_carNo)
        ORVEX_FIELD(garageDataManager)
        ORVEX_METHOD(OpenCarDetailInfoPopup)
        ORVEX_METHOD(LoadAtlas)
        ORVEX_METHOD(SetToggleButtonState)
        ORVEX_METHOD(OnMaxCarButton)
        ORVEX_METHOD(OnMyCarButton)
        ORVEX_METHOD(OnToggleButtonChange)
        ORVEX_METHOD(OnClickOKButton)
        ORVEX_METHOD(OnClickCloseButton)
        ORVEX_METHOD(OkButtonEffect)
        ORVEX_METHOD(CloseButtonEffect)
        ORVEX_METHOD(CloseButtonAction)
        ORVEX_METHOD(OnBackKey);
}

ORVEX_SCRIPT_CLASS(CarAnimationManager) {
    // The methods the prefab's button list clicks, SkipAnimation, BuildCar and CloseUI, are all
    // listed, as are the flash and shine endings and the popup answers. Steps such as PlayEffect
    // and StartBuildCar are left out and remain plain C++ calls. The two static managers have no
    // entry, since they are not part of the object's layout.
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "CarAnimationManager")
        .Constructor<&Self::Construct>()
        ORVEX_FIELD(kpm_to_mph)
        ORVEX_SERIALIZED_FIELD(atlasGarageV2)
        ORVEX_SERIALIZED_FIELD(panelEffect)
        ORVEX_SERIALIZED_FIELD(resultObj)
        ORVEX_SERIALIZED_FIELD(whiteEffect)
        ORVEX_SERIALIZED_FIELD(texCarIcon)
        ORVEX_SERIALIZED_FIELD(btnResult)
        ORVEX_SERIALIZED_FIELD(shineAnimation)
        ORVEX_SERIALIZED_FIELD(effectCarmera)
        ORVEX_SERIALIZED_FIELD(particleObj)
        ORVEX_FIELD(shineAniHandler)
        ORVEX_FIELD(isRunAnimation)
        ORVEX_FIELD(mIsEnableKey)
        ORVEX_FIELD(effectType)
        ORVEX_SERIALIZED_FIELD(carTypeIcon)
        ORVEX_SERIALIZED_FIELD(labelCarInfo)
        ORVEX_SERIALIZED_FIELD(sliderCarInfo)
        ORVEX_FIELD(m_onBuildCardSuccess)
        ORVEX_FIELD(m_onErrorResult)
        ORVEX_FIELD(m_onStopAnimation)
        ORVEX_FIELD(m_popupSubscription)
        ORVEX_METHOD(LoadAtlas)
        ORVEX_METHOD(LoadAtalsTexture)
        ORVEX_METHOD(WhiteEffectFinish)
        ORVEX_METHOD(WhiteEffectReverseFinish)
        ORVEX_METHOD(SkipAnimation)
        ORVEX_METHOD(ShineCarAnimationFinish)
        ORVEX_METHOD(WaitDisable)
        ORVEX_METHOD(BuildCar)
        ORVEX_METHOD(PushSinglePopupBtn)
        ORVEX_METHOD(PushChoosePopupLeftBtn)
        ORVEX_METHOD(PushChoosePopupRightBtn)
        ORVEX_METHOD(PushPopupCloseBtn)
        ORVEX_METHOD(ResultBuildCar)
        ORVEX_METHOD(CloseUI);
}

// Runs the second pass over the list, defining the classes in the given image in list order.
void DefineCarCollectionScripts(Orvex::ManagedImage& image) {
    // The empty string puts the classes in the global namespace. The bodies above use the same
    // name, nameSpace, for it, so keep the two in step.
    const char* const nameSpace = "";
    COLLECTION_CLASSES(ORVEX_DEFINE_SCRIPT_CLASS)
}

} // namespace Game
