// Assets/ui_common/SendClockManager.cpp
#include "Assets/ui_common/SendClockManager.h"

#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "Assets/net/Common/Util.h"
#include "Assets/ui/TweenRotation.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui_common/LabelBlink.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/String.h"

#include <string>

namespace Game {
namespace {

// Counts down to a close time on the server clock, one cycle a second. Each cycle shows the clock,
// writes its labels, waits, and then hides the object or starts the next cycle as a fresh
// coroutine. The time left is read anew from the server clock in every cycle rather than
// decremented, so a changed client clock or gap shows in the next one. m_Chain holds the number of
// the current run, and a cycle carrying another number ends after its wait.
constexpr int32_t kHourSeconds = 3600;
constexpr int32_t kMinuteSeconds = 60;
constexpr double kBlinkMinutes = 6.0;
constexpr float kCycleSeconds = 1.0f;

// The server's now in the 32 bits close times are kept in: the low words of the client's clock and
// of the gap, added with wrap-around.
int32_t ServerNow() {
    return static_cast<int32_t>(static_cast<uint32_t>(Common::Util::GetCurTime()) +
                                static_cast<uint32_t>(Common::Util::timeGap));
}

// Subtracting unsigned keeps a wrap well defined; the result turns negative once the close time
// has passed.
int32_t SecondsLeft(int32_t closeTime) {
    return static_cast<int32_t>(static_cast<uint32_t>(closeTime) - static_cast<uint32_t>(ServerNow()));
}

TweenRotation* RotationOf(SendClockManager& clock) {
    return OrvexEngine::ScriptBehaviour(&clock).GetComponent<TweenRotation>();
}

} // namespace

Orvex::ManagedCoroutine SendClockManager::StartSendClockAnimation(int32_t closeTime) {
    return Cycle(closeTime, 0);
}

Orvex::ManagedCoroutine SendClockManager::Cycle(int32_t closeTime, int32_t chain) {
    // A first start makes chain 1 and a second start makes 2; the cycle still waiting with 1 then
    // finds the mismatch and ends. Later cycles pass their number on, so they never take a new
    // one.
    if (chain == 0)
        chain = ++m_Chain;
    const OrvexEngine::ScriptBehaviour self(this);
    self.gameObject().SetActive(true);
    TweenRotation* rotation = RotationOf(*this);
    if (rotation != nullptr)
        rotation->PlayForward();
    RemainTimeCount(closeTime);
    if (IsBlinkable(closeTime))
        BlinkRemainTime();
    co_yield WaitForSeconds(kCycleSeconds);
    // Tested before anything else is touched, so that a superseded cycle can neither hide the
    // clock nor rewind the tween under the newer chain.
    if (chain != m_Chain)
        co_return;
    // Tested only after the wait, so even a close time already past shows for one second.
    if (IsFinished(closeTime)) {
        self.gameObject().SetActive(false);
        co_return;
    }
    // Rewound so that the next cycle's PlayForward turns from the start again.
    if (rotation != nullptr)
        rotation->ResetToBeginning();
    self.StartCoroutine(Cycle(closeTime, chain).ToManagedObject());
}

void SendClockManager::RemainTimeCount(int32_t closeTime) {
    // Whole hours however many days, and the minutes within the hour, both with the span's sign.
    const int32_t remain = SecondsLeft(closeTime);
    const int32_t hours = remain / kHourSeconds;
    // Divides first, then takes the remainder: 93784 seconds are 26h, and 1563 minutes leave 3m.
    // Division truncates towards zero, so -90 seconds read 0h and -1m.
    const int32_t minutes = remain / kMinuteSeconds % kMinuteSeconds;
    labelHour->text = OrvexEngine::String((std::to_string(hours) + "h").c_str());
    labelMinute->text = OrvexEngine::String((std::to_string(minutes) + "m").c_str());
}

// 360 seconds give 6.0 and do not blink yet, 359 give about 5.98 and do. A negative remainder
// counts as well.
bool SendClockManager::IsBlinkable(int32_t closeTime) {
    return !blinked && SecondsLeft(closeTime) / static_cast<double>(kMinuteSeconds) < kBlinkMinutes;
}

void SendClockManager::BlinkRemainTime() {
    for (UILabel* label : {labelHour, labelMinute})
        if (label != nullptr)
            LabelBlink::Start(*label);
    // Set even when a label is missing, so that later cycles do not start the blink again.
    blinked = true;
}

// Strictly later: at the close time itself the clock still runs one more cycle, reading 0h and 0m.
bool SendClockManager::IsFinished(int32_t closeTime) {
    return ServerNow() > closeTime;
}

// Cycle is not registered, being private and started only by the code above.
ORVEX_SCRIPT_CLASS(SendClockManager) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "SendClockManager")
        ORVEX_SERIALIZED_FIELD(labelHour)
        ORVEX_SERIALIZED_FIELD(labelMinute)
        ORVEX_FIELD(blinked)
        ORVEX_FIELD(m_Chain)
        ORVEX_METHOD(StartSendClockAnimation)
        ORVEX_METHOD(RemainTimeCount)
        ORVEX_METHOD(IsBlinkable)
        ORVEX_METHOD(BlinkRemainTime)
        ORVEX_METHOD(IsFinished);
}

} // namespace Game
