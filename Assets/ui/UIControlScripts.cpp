// Assets/ui/UIControlScripts.cpp
#include "Assets/ui/UIControlScripts.h"

#include "Assets/kit/ScriptClass.h"
#include "Assets/ui/ActiveAnimation.h"
#include "Assets/ui/EventDelegate.h"
#include "Assets/ui/LanguageSelection.h"
#include "Assets/ui/TweenAlpha.h"
#include "Assets/ui/TweenColor.h"
#include "Assets/ui/TweenPosition.h"
#include "Assets/ui/TweenRotation.h"
#include "Assets/ui/TweenScale.h"
#include "Assets/ui/UIButton.h"
#include "Assets/ui/UIButtonMessage.h"
#include "Assets/ui/UICamera.h"
#include "Assets/ui/UICenterOnChild.h"
#include "Assets/ui/UIDragScrollView.h"
#include "Assets/ui/UIEventTrigger.h"
#include "Assets/ui/UIGrid.h"
#include "Assets/ui/UIInput.h"
#include "Assets/ui/UIMessages.h"
#include "Assets/ui/UIModal.h"
#include "Assets/ui/UIPlaySound.h"
#include "Assets/ui/UIPlayTween.h"
#include "Assets/ui/UIPopupList.h"
#include "Assets/ui/UIScrollView.h"
#include "Assets/ui/UISlider.h"
#include "Assets/ui/UITable.h"
#include "Assets/ui/UIToggle.h"

namespace Game {
namespace {

// Registers the UI control classes in a managed image, tying C++ members to the names they go by
// there. DefineUIControlClasses is the way in: it registers the event delegate, runs the four
// group functions for buttons, inputs, layouts and tweens, and ends with the event camera. Within
// a group, a base class or delegate type comes ahead of the class built on it. Saved settings are
// registered as serialized fields and run-time state as plain ones, while handlers are tied to the
// message constants that UICamera sends by name.
void DefineButtons(Orvex::ManagedImage& image, const char* nameSpace) {
    // The compiler checks the member pointer but not the string beside it, so renaming a member in
    // C++ alone leaves its registered name as it was. m_DefaultColor and m_HasDefault are plain
    // because OnPress fills them: a saved m_HasDefault of true would keep it from taking the
    // widget's own colour.
    DefineClass<UIButtonColor, Orvex::ScriptBehaviourLayout>(image, nameSpace, "UIButtonColor")
        .SerializedField<&UIButtonColor::tweenTarget>("tweenTarget")
        .SerializedField<&UIButtonColor::hover>("hover")
        .SerializedField<&UIButtonColor::pressed>("pressed")
        .Field<&UIButtonColor::m_DefaultColor>("m_DefaultColor")
        .Field<&UIButtonColor::m_HasDefault>("m_HasDefault")
        .Message<&UIButtonColor::OnPress>(UIMessages::OnPress);
    // Lists only what UIButton adds; the tween target, the colours and the OnPress handler are
    // registered on UIButtonColor, its base. The get_ and set_ names are those .NET gives a
    // property's accessors.
    DefineClass<UIButton, UIButtonColor>(image, nameSpace, "UIButton")
        .SerializedField<&UIButton::onClick>("onClick")
        .Method<&UIButton::get_isEnabled>("get_isEnabled")
        .Method<&UIButton::set_isEnabled>("set_isEnabled")
        .Message<&UIButton::OnClick>(UIMessages::OnClick);
    // trigger is stored as a plain number, 0 for a click, 3 for a press and 4 for a release, so
    // renumbering UIButtonTrigger would change what saved buttons react to.
    DefineClass<UIButtonMessage, Orvex::ScriptBehaviourLayout>(image, nameSpace, "UIButtonMessage")
        .SerializedField<&UIButtonMessage::target>("target")
        .SerializedField<&UIButtonMessage::functionName>("functionName")
        .SerializedField<&UIButtonMessage::trigger>("trigger")
        .Message<&UIButtonMessage::OnClick>(UIMessages::OnClick)
        .Message<&UIButtonMessage::OnPress>(UIMessages::OnPress);
    // Shares the onClick name with UIButton but no base class, so a change to one registration
    // does not reach the other.
    DefineClass<UIEventTrigger, Orvex::ScriptBehaviourLayout>(image, nameSpace, "UIEventTrigger")
        .SerializedField<&UIEventTrigger::onClick>("onClick")
        .Message<&UIEventTrigger::OnClick>(UIMessages::OnClick);
    // The only chain here that registers a constructor.
    DefineClass<UIPlaySound, Orvex::ScriptBehaviourLayout>(image, nameSpace, "UIPlaySound")
        .Constructor<&UIPlaySound::Construct>()
        .SerializedField<&UIPlaySound::audioClip>("audioClip")
        .SerializedField<&UIPlaySound::trigger>("trigger")
        .SerializedField<&UIPlaySound::volume>("volume")
        .SerializedField<&UIPlaySound::pitch>("pitch")
        .Message<&UIPlaySound::OnClick>(UIMessages::OnClick)
        .Message<&UIPlaySound::OnPress>(UIMessages::OnPress);
}

void DefineInputs(Orvex::ManagedImage& image, const char* nameSpace) {
    // m_Value is not serialized, so what a prefab stores is startsActive. OnDisable runs when the
    // toggle is switched off or destroyed, the finalizer only when the collector drops the managed
    // object, at no fixed time.
    DefineClass<UIToggle, Orvex::ScriptBehaviourLayout>(image, nameSpace, "UIToggle")
        .SerializedField<&UIToggle::group>("group")
        .SerializedField<&UIToggle::activeSprite>("activeSprite")
        .SerializedField<&UIToggle::startsActive>("startsActive")
        .SerializedField<&UIToggle::optionCanBeNone>("optionCanBeNone")
        .SerializedField<&UIToggle::onChange>("onChange")
        .Field<&UIToggle::m_Value>("m_Value")
        .Field<&UIToggle::m_Started>("m_Started")
        .Method<&UIToggle::get_value>("get_value")
        .Method<&UIToggle::set_value>("set_value")
        .Message<&UIToggle::OnEnable>(Messages::OnEnable)
        .Message<&UIToggle::OnDisable>(Messages::OnDisable)
        .Message<&UIToggle::Start>(Messages::Start)
        .Message<&UIToggle::OnClick>(UIMessages::OnClick)
        .Finalizer<&UIToggle::Finalize>();
    // Unlike in UIToggle, UIInput and UIPopupList, m_Value is serialized here, so a bar keeps its
    // saved value. No message is registered: press and drag handlers come only with UISlider.
    DefineClass<UIProgressBar, Orvex::ScriptBehaviourLayout>(image, nameSpace, "UIProgressBar")
        .SerializedField<&UIProgressBar::foregroundWidget>("foregroundWidget")
        .SerializedField<&UIProgressBar::numberOfSteps>("numberOfSteps")
        .SerializedField<&UIProgressBar::onChange>("onChange")
        .SerializedField<&UIProgressBar::m_Value>("m_Value")
        .Field<&UIProgressBar::m_FullWidth>("m_FullWidth")
        .Field<&UIProgressBar::m_FullCenterX>("m_FullCenterX")
        .Field<&UIProgressBar::m_Shown>("m_Shown")
        .Method<&UIProgressBar::get_value>("get_value")
        .Method<&UIProgressBar::set_value>("set_value");
    // Nested in UISlider in C++ but registered straight in the namespace, so the owner's name is
    // put in front to keep it apart from other delegates.
    DefineDelegate<UISlider::OnDragFinished>(image, nameSpace, "UISliderOnDragFinished");
    // OnPress and OnDrag answer the messages of UICamera. The Background and Foreground handlers
    // are plain methods under names UICamera does not send, so they need a caller of their own.
    DefineClass<UISlider, UIProgressBar>(image, nameSpace, "UISlider")
        .Field<&UISlider::onDragFinished>("onDragFinished")
        .Message<&UISlider::OnPress>(UIMessages::OnPress)
        .Message<&UISlider::OnDrag>(UIMessages::OnDrag)
        .Method<&UISlider::OnPressBackground>("OnPressBackground")
        .Method<&UISlider::OnDragBackground>("OnDragBackground")
        .Method<&UISlider::OnPressForeground>("OnPressForeground")
        .Method<&UISlider::OnDragForeground>("OnDragForeground");
    DefineDelegate<UIInput::OnValidate>(image, nameSpace, "UIInputOnValidate");
    // m_Value and m_Keyboard are run-time state, so a prefab carries defaultText and the limits
    // but no entered text.
    DefineClass<UIInput, Orvex::ScriptBehaviourLayout>(image, nameSpace, "UIInput")
        .SerializedField<&UIInput::label>("label")
        .SerializedField<&UIInput::defaultText>("defaultText")
        .SerializedField<&UIInput::characterLimit>("characterLimit")
        .SerializedField<&UIInput::keyboardType>("keyboardType")
        .SerializedField<&UIInput::onValidate>("onValidate")
        .SerializedField<&UIInput::onChange>("onChange")
        .SerializedField<&UIInput::onSubmit>("onSubmit")
        .Field<&UIInput::m_Value>("m_Value")
        .Field<&UIInput::m_Keyboard>("m_Keyboard")
        .Method<&UIInput::get_value>("get_value")
        .Method<&UIInput::set_value>("set_value")
        .Message<&UIInput::OnClick>(UIMessages::OnClick)
        .Message<&UIInput::Update>(Messages::Update);
    // Registers no message, so a click sent to its object passes this class by.
    DefineClass<UIPopupList, Orvex::ScriptBehaviourLayout>(image, nameSpace, "UIPopupList")
        .SerializedField<&UIPopupList::items>("items")
        .SerializedField<&UIPopupList::onChange>("onChange")
        .Field<&UIPopupList::m_Value>("m_Value")
        .Method<&UIPopupList::get_value>("get_value")
        .Method<&UIPopupList::set_value>("set_value");
    // An EventDelegate keeps its handler as a target and a methodName, so the string OnChange has
    // to stay equal to the name stored by those that mean this method.
    DefineClass<LanguageSelection, Orvex::ScriptBehaviourLayout>(image, nameSpace, "LanguageSelection")
        .Field<&LanguageSelection::mList>("mList")
        .Message<&LanguageSelection::Start>(Messages::Start)
        .Method<&LanguageSelection::OnChange>("OnChange");
}

void DefineLayouts(Orvex::ManagedImage& image, const char* nameSpace) {
    DefineClass<UIGrid, Orvex::ScriptBehaviourLayout>(image, nameSpace, "UIGrid")
        .SerializedField<&UIGrid::arrangement>("arrangement")
        .SerializedField<&UIGrid::cellWidth>("cellWidth")
        .SerializedField<&UIGrid::cellHeight>("cellHeight")
        .SerializedField<&UIGrid::maxPerLine>("maxPerLine")
        .SerializedField<&UIGrid::sorted>("sorted")
        .SerializedField<&UIGrid::hideInactive>("hideInactive")
        .SerializedField<&UIGrid::repositionNow>("repositionNow")
        .Method<&UIGrid::Reposition>("Reposition")
        .Method<&UIGrid::Sort>("Sort")
        .Message<&UIGrid::Start>(Messages::Start)
        .Message<&UIGrid::Update>(Messages::Update);
    // Has no base in common with UIGrid, so a setting meant for both, such as hideInactive, is
    // registered in both chains.
    DefineClass<UITable, Orvex::ScriptBehaviourLayout>(image, nameSpace, "UITable")
        .SerializedField<&UITable::columns>("columns")
        .SerializedField<&UITable::padding>("padding")
        .SerializedField<&UITable::sorted>("sorted")
        .SerializedField<&UITable::hideInactive>("hideInactive")
        .SerializedField<&UITable::repositionNow>("repositionNow")
        .Method<&UITable::Reposition>("Reposition")
        .Method<&UITable::Sort>("Sort")
        .Message<&UITable::Start>(Messages::Start)
        .Message<&UITable::Update>(Messages::Update);
    DefineDelegate<UIScrollView::OnDragNotification>(image, nameSpace, "UIScrollViewOnDragNotification");
    // SpringTo and GetWindow, which UICenterOnChild uses, are not registered and are reached from
    // C++. Spring and momentum are plain fields, so a view is not saved in the middle of a
    // movement.
    DefineClass<UIScrollView, Orvex::ScriptBehaviourLayout>(image, nameSpace, "UIScrollView")
        .SerializedField<&UIScrollView::movement>("movement")
        .SerializedField<&UIScrollView::dragEffect>("dragEffect")
        .SerializedField<&UIScrollView::disableDragIfFits>("disableDragIfFits")
        .SerializedField<&UIScrollView::springStrength>("springStrength")
        .SerializedField<&UIScrollView::verticalScrollBar>("verticalScrollBar")
        .SerializedField<&UIScrollView::onDragFinished>("onDragFinished")
        .Field<&UIScrollView::m_Pressed>("m_Pressed")
        .Field<&UIScrollView::m_Springing>("m_Springing")
        .Field<&UIScrollView::m_SpringTarget>("m_SpringTarget")
        .Field<&UIScrollView::m_Momentum>("m_Momentum")
        .Method<&UIScrollView::get_shouldMove>("get_shouldMove")
        .Method<&UIScrollView::ResetPosition>("ResetPosition")
        .Method<&UIScrollView::DisableSpring>("DisableSpring")
        .Message<&UIScrollView::Update>(Messages::Update);
    // UICamera sends OnPress and OnDrag to the object it hit, and UIScrollView registers neither;
    // this class takes them there and refers to the view through scrollView.
    DefineClass<UIDragScrollView, Orvex::ScriptBehaviourLayout>(image, nameSpace, "UIDragScrollView")
        .SerializedField<&UIDragScrollView::scrollView>("scrollView")
        .Message<&UIDragScrollView::OnPress>(UIMessages::OnPress)
        .Message<&UIDragScrollView::OnDrag>(UIMessages::OnDrag);
    // Neither field is serialized, so both have to be set at run time. Without messages of its
    // own, the class affects touches through the static calls in UICamera's Raycast.
    DefineClass<UIModal, Orvex::ScriptBehaviourLayout>(image, nameSpace, "UIModal")
        .Field<&UIModal::hearsBackKey>("hearsBackKey")
        .Field<&UIModal::owner>("owner");
    // m_CenteredObject is a result that CenterOn writes, not a setting, hence a plain field.
    DefineClass<UICenterOnChild, Orvex::ScriptBehaviourLayout>(image, nameSpace, "UICenterOnChild")
        .Field<&UICenterOnChild::m_CenteredObject>("m_CenteredObject")
        .Method<&UICenterOnChild::Recenter>("Recenter")
        .Method<&UICenterOnChild::CenterOn>("CenterOn");
}

// One registration for every tween between two values. Tween has to have from, to and OnUpdate or
// it does not compile, but their types may differ from tween to tween, since the member pointer
// carries the type.
template <typename Tween>
void DefineTween(Orvex::ManagedImage& image, const char* nameSpace, const char* name) {
    // The chain's type depends on Tween, so the template keyword is needed: without it the < after
    // SerializedField would be read as less-than.
    DefineClass<Tween, UITweener>(image, nameSpace, name)
        .template SerializedField<&Tween::from>("from")
        .template SerializedField<&Tween::to>("to")
        .template Method<&Tween::OnUpdate>("OnUpdate");
}

void DefineTweens(Orvex::ManagedImage& image, const char* nameSpace) {
    // Comes before the tweens that name it as their base and get their timing, playback methods
    // and Update message from it. OnUpdate is missing here because DefineTween registers it for
    // each of them.
    DefineClass<UITweener, Orvex::ScriptBehaviourLayout>(image, nameSpace, "UITweener")
        .SerializedField<&UITweener::method>("method")
        .SerializedField<&UITweener::style>("style")
        .SerializedField<&UITweener::animationCurve>("animationCurve")
        .SerializedField<&UITweener::ignoreTimeScale>("ignoreTimeScale")
        .SerializedField<&UITweener::delay>("delay")
        .SerializedField<&UITweener::duration>("duration")
        .SerializedField<&UITweener::tweenGroup>("tweenGroup")
        .SerializedField<&UITweener::onFinished>("onFinished")
        .Field<&UITweener::m_Factor>("m_Factor")
        .Field<&UITweener::m_Direction>("m_Direction")
        .Field<&UITweener::m_StartTime>("m_StartTime")
        .Field<&UITweener::m_StartFactor>("m_StartFactor")
        .Field<&UITweener::m_Started>("m_Started")
        .Method<&UITweener::get_tweenFactor>("get_tweenFactor")
        .Method<&UITweener::set_tweenFactor>("set_tweenFactor")
        .Method<&UITweener::PlayForward>("PlayForward")
        .Method<&UITweener::PlayReverse>("PlayReverse")
        .Method<&UITweener::Play>("Play")
        .Method<&UITweener::ResetToBeginning>("ResetToBeginning")
        .Method<&UITweener::Toggle>("Toggle")
        .Method<&UITweener::Sample>("Sample")
        .Message<&UITweener::Update>(Messages::Update)
        .Message<&UITweener::OnDisable>(Messages::OnDisable);
    DefineTween<TweenPosition>(image, nameSpace, "TweenPosition");
    DefineTween<TweenScale>(image, nameSpace, "TweenScale");
    DefineTween<TweenRotation>(image, nameSpace, "TweenRotation");
    DefineTween<TweenAlpha>(image, nameSpace, "TweenAlpha");
    DefineTween<TweenColor>(image, nameSpace, "TweenColor");
    // Not a UITweener, though it stands among them: it has no range or playback state, and hears
    // clicks and presses as a button does.
    DefineClass<UIPlayTween, Orvex::ScriptBehaviourLayout>(image, nameSpace, "UIPlayTween")
        .SerializedField<&UIPlayTween::tweenTarget>("tweenTarget")
        .SerializedField<&UIPlayTween::tweenGroup>("tweenGroup")
        .SerializedField<&UIPlayTween::trigger>("trigger")
        .SerializedField<&UIPlayTween::playDirection>("playDirection")
        .SerializedField<&UIPlayTween::resetOnPlay>("resetOnPlay")
        .SerializedField<&UIPlayTween::includeChildren>("includeChildren")
        .Method<&UIPlayTween::Play>("Play")
        .Message<&UIPlayTween::OnClick>(UIMessages::OnClick)
        .Message<&UIPlayTween::OnPress>(UIMessages::OnPress);
    DefineClass<ActiveAnimation, Orvex::ScriptBehaviourLayout>(image, nameSpace, "ActiveAnimation")
        .SerializedField<&ActiveAnimation::onFinished>("onFinished")
        .Field<&ActiveAnimation::m_Animator>("m_Animator")
        .Field<&ActiveAnimation::m_Animation>("m_Animation")
        .Field<&ActiveAnimation::m_DisableCondition>("m_DisableCondition")
        .Field<&ActiveAnimation::m_Forward>("m_Forward")
        .Field<&ActiveAnimation::m_Running>("m_Running")
        .Message<&ActiveAnimation::Update>(Messages::Update);
}

} // namespace

// A new control goes into the group that fits it, after its base class and any delegate type it
// uses.
void DefineUIControlClasses(Orvex::ManagedImage& image, const char* nameSpace) {
    // m_Callback below is a plain field, so only a handler given as target and methodName is saved
    // with a prefab.
    DefineDelegate<EventDelegate::Callback>(image, nameSpace, "EventDelegateCallback");
    // Serializable, so that a prefab's button keeps the handlers its taps call.
    DefineClass<EventDelegate, Orvex::ManagedObject>(image, nameSpace, "EventDelegate",
                                                     Orvex::kManagedTypePublic | Orvex::kManagedTypeSerializable)
        .SerializedField<&EventDelegate::target>("target")
        .SerializedField<&EventDelegate::methodName>("methodName")
        .SerializedField<&EventDelegate::oneShot>("oneShot")
        .Field<&EventDelegate::m_Callback>("m_Callback");
    DefineButtons(image, nameSpace);
    DefineInputs(image, nameSpace);
    DefineLayouts(image, nameSpace);
    DefineTweens(image, nameSpace);
    // m_State owns native memory the collector does not manage, holding the presses and the last
    // mouse position. OnDestroy releases it with the component, and the finalizer covers an object
    // dropped without that message.
    DefineClass<UICamera, Orvex::ScriptBehaviourLayout>(image, nameSpace, "UICamera")
        .SerializedField<&UICamera::eventReceiverMask>("eventReceiverMask")
        .Field<&UICamera::m_State>("m_State")
        .Message<&UICamera::Update>(Messages::Update)
        .Message<&UICamera::OnDestroy>(Messages::OnDestroy)
        .Finalizer<&UICamera::Finalize>();
}

} // namespace Game
