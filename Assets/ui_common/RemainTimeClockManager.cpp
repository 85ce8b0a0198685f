// Assets/ui_common/RemainTimeClockManager.cpp
#include "Assets/ui_common/RemainTimeClockManager.h"

#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "Assets/net/Common/Util.h"
#include "Assets/ui/TweenRotation.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui_common/LabelBlink.h"
#include "OrvexEngine/Api/Color.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/String.h"

#include <string>

namespace Game {
namespace {

// UpdateExpireTime splits the remaining seconds with these two; kSecondsPerMinute also serves as
// the minutes in an hour there.
constexpr int32_t kSecondsPerHour = 3600;
constexpr int32_t kSecondsPerMinute = 60;
// The end phase begins with 4 minutes 59 seconds left.
constexpr int32_t kLastMinutes = 4;
// The first tick falls in the next frame.
constexpr float kFirstTickSeconds = 0.00001f;
constexpr float kTickSeconds = 1.0f;
constexpr float kStartWaitSeconds = 0.01f;

// The "00" format of a count that is never negative.
std::string TwoDigits(int32_t value) {
    // Only values below ten are padded: 7 gives "07", 45 stays "45", and 120 hours would show as
    // "120".
    return (value < 10 ? "0" : "") + std::to_string(value);
}

// A label the layout doesn't have is skipped, so ShowTime can write all its fields without
// checking them first.
void SetText(UILabel* label, const std::string& text) {
    if (label != nullptr)
        label->text = OrvexEngine::String(text.c_str());
}

TweenRotation* RotationOf(RemainTimeClockManager& clock) {
    return OrvexEngine::ScriptBehaviour(&clock).GetComponent<TweenRotation>();
}

} // namespace

// Turns the time left into a closing time, so both entry points share StartClock and the ticks
// count towards a fixed moment.
Orvex::ManagedCoroutine RemainTimeClockManager::StartRemainClockAnimation(int32_t msTime, bool onlyRed) {
    StartClock(Common::Util::GetCloseTimeFromRemainTime(msTime), onlyRed);
    co_yield WaitForSeconds(kStartWaitSeconds);
}

Orvex::ManagedCoroutine RemainTimeClockManager::StartCloseClockAnimation(int64_t time, bool onlyRed) {
    StartClock(time, onlyRed);
    co_yield WaitForSeconds(kStartWaitSeconds);
}

void RemainTimeClockManager::StartClock(int64_t time, bool onlyRed) {
    // Both fields must be set before the repeat is scheduled, because each tick reads them.
    isOnlyRed = onlyRed;
    closeTime = time;
    // CloseTimeObject hides the object at the end of a run, so a new run has to show it again.
    OrvexEngine::ScriptBehaviour(this).gameObject().SetActive(true);
    if (TweenRotation* rotation = RotationOf(*this))
        rotation->PlayForward();
    Game::InvokeRepeating<&RemainTimeClockManager::UpdateExpireTime>(*this, kFirstTickSeconds, kTickSeconds);
}

void RemainTimeClockManager::UpdateExpireTime() {
    // The rest is worked out anew from closeTime on each tick instead of being counted down, so a
    // late or missed tick adds no drift.
    const int32_t remain = Common::Util::GetCurTimeGapSeconds(closeTime);
    // A closing time already reached ends the clock on its first tick, which also raises
    // closeTimeEvent.
    if (remain < 1) {
        CloseTimeObject();
        return;
    }
    // With 3725 seconds left, hours is 1, minutes is 62 - 60 = 2, and seconds is 3725 - 60 * 62 =
    // 5.
    const int32_t hours = remain / kSecondsPerHour;
    const int32_t minutes = remain / kSecondsPerMinute - kSecondsPerMinute * hours;
    ShowTime(hours, minutes, remain - kSecondsPerMinute * (remain / kSecondsPerMinute));
    // At 300 seconds minutes is 5 and the tick ends here; at 299 it is 4 and the end phase begins.
    if (hours != 0 || minutes > kLastMinutes)
        return;
    // Red is simply set again on each tick, while the blink is started once and then guarded by
    // blinked.
    if (isOnlyRed)
        ChangeLabelRed();
    else if (!blinked)
        BlinkRemainTime();
}

// For 0 hours, 4 minutes and 9 seconds, a clock with a second label shows "00", "04" and "09"; one
// without shows "0h" and "4m" and drops the seconds.
void RemainTimeClockManager::ShowTime(int32_t hours, int32_t minutes, int32_t seconds) {
    if (labelSec != nullptr) {
        SetText(labelHour, TwoDigits(hours));
        SetText(labelMinute, TwoDigits(minutes));
        SetText(labelSec, TwoDigits(seconds));
    } else {
        SetText(labelHour, std::to_string(hours) + "h");
        SetText(labelMinute, std::to_string(minutes) + "m");
    }
}

void RemainTimeClockManager::ChangeLabelRed() {
    for (UILabel* label : {labelHour, labelMinute, labelSec, colone1, colone2})
        if (label != nullptr)
            label->color = OrvexEngine::Color::red();
}

void RemainTimeClockManager::BlinkRemainTime() {
    for (UILabel* label : {labelHour, labelMinute, labelSec})
        if (label != nullptr)
            LabelBlink::Start(*label);
    blinked = true;
}

void RemainTimeClockManager::StopBlinkAnimation() {
    for (UILabel* label : {labelHour, labelMinute, labelSec})
        if (label != nullptr)
            LabelBlink::Stop(*label);
    // Clearing the flag lets the next run start its own blink.
    blinked = false;
}

void RemainTimeClockManager::CloseTimeObject() {
    // The repeat is cancelled first, so no further tick can close the clock a second time.
    Game::CancelInvoke<&RemainTimeClockManager::UpdateExpireTime>(*this);
    // Handlers run while the object is still shown with its last time; the zeroing and hiding
    // below come after them and override what they do to either.
    InvokeIfSet(closeTimeEvent);
    StopBlinkAnimation();
    ShowTime(0, 0, 0);
    OrvexEngine::ScriptBehaviour(this).gameObject().SetActive(false);
    // Rewinds the turn so that PlayForward in the next run starts from the beginning.
    if (TweenRotation* rotation = RotationOf(*this))
        rotation->ResetToBeginning();
}

void RemainTimeClockManager::add_closeTimeEvent(CloseTimeEvent* value) {
    AddHandler(closeTimeEvent, value);
}

void RemainTimeClockManager::remove_closeTimeEvent(CloseTimeEvent* value) {
    RemoveHandler(closeTimeEvent, value);
}

ORVEX_SCRIPT_CLASS(RemainTimeClockManager) {
    // The labels are the serialized part; the other fields are state of the running clock.
    // UpdateExpireTime must stay registered, as the repeat finds it by name.
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "RemainTimeClockManager")
        ORVEX_SERIALIZED_FIELD(labelHour)
        ORVEX_SERIALIZED_FIELD(labelMinute)
        ORVEX_SERIALIZED_FIELD(labelSec)
        ORVEX_SERIALIZED_FIELD(colone1)
        ORVEX_SERIALIZED_FIELD(colone2)
        ORVEX_FIELD(blinked)
        ORVEX_FIELD(closeTime)
        ORVEX_FIELD(isOnlyRed)
        ORVEX_FIELD(closeTimeEvent)
        ORVEX_METHOD(StartRemainClockAnimation)
        ORVEX_METHOD(StartCloseClockAnimation)
        ORVEX_METHOD(UpdateExpireTime)
        ORVEX_METHOD(ChangeLabelRed)
        ORVEX_METHOD(BlinkRemainTime)
        ORVEX_METHOD(StopBlinkAnimation)
        ORVEX_METHOD(CloseTimeObject)
        ORVEX_METHOD(add_closeTimeEvent)
        ORVEX_METHOD(remove_closeTimeEvent);
}

} // namespace Game
