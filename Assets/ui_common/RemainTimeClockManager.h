// Assets/ui_common/RemainTimeClockManager.h
#pragma once
// The turning sand clock beside an offer or event that is still open: hour and minute labels, and
// an optional second label whose presence selects two-digit fields, counted down once a second on
// the server clock; red or blinking in the last five minutes, zeroed and hidden at the end, when
// it raises closeTimeEvent. The lobby's starter pack, the shop, the gacha screen, the mailbox
// and the clan mission list carry it.
#include "Assets/kit/Delegate.h"
#include "OrvexEngine/BehaviourClasses.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>

namespace Game {

struct UILabel;

// The clock's time is up.
struct CloseTimeEvent : Delegate<void()> {};

struct RemainTimeClockManager : Orvex::ScriptBehaviourLayout {
    UILabel* labelHour;
    UILabel* labelMinute;
    UILabel* labelSec;
    UILabel* colone1;
    UILabel* colone2;
    bool blinked;
    // Seconds on the server clock.
    int64_t closeTime;
    bool isOnlyRed;
    CloseTimeEvent* closeTimeEvent;

    void Start() {}
    void Update() {}

    // msTime is the seconds left, whatever its name says.
    Orvex::ManagedCoroutine StartRemainClockAnimation(int32_t msTime, bool onlyRed);
    Orvex::ManagedCoroutine StartCloseClockAnimation(int64_t time, bool onlyRed);
    // One tick, repeated by name once a second while the clock runs.
    void UpdateExpireTime();
    void ChangeLabelRed();
    void BlinkRemainTime();
    void StopBlinkAnimation();
    // Stops the clock at once, raising closeTimeEvent: owners that close it for reasons of their
    // own unsubscribe first.
    void CloseTimeObject();

    void add_closeTimeEvent(CloseTimeEvent* value);
    void remove_closeTimeEvent(CloseTimeEvent* value);

private:
    void StartClock(int64_t time, bool onlyRed);
    void ShowTime(int32_t hours, int32_t minutes, int32_t seconds);
};

} // namespace Game
