// Assets/ui_common/SendClockManager.h
#pragma once
// The spinning sand clock beside a remaining-time read-out: given a close time on the server
// clock, it writes the hours and minutes left into its two labels once a second in a chain of
// one-second cycles, blinks them red once less than six minutes remain, and hides itself when the
// close time has passed. The first cycle runs on the behaviour the caller chose, later ones on the
// clock; a new start supersedes a chain still running, so only one writes the labels.
#include "OrvexEngine/BehaviourClasses.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>

namespace Game {

struct UILabel;

struct SendClockManager : Orvex::ScriptBehaviourLayout {
    UILabel* labelHour;
    UILabel* labelMinute;
    // Never cleared: a clock that once blinked keeps blinking, also for a later close time.
    bool blinked;
    // The chain whose cycles still run; 0 before the first start.
    int32_t m_Chain;

    void Start() {}
    void Update() {}

    // The first cycle of a new chain, for the caller to start on a behaviour of its choice.
    Orvex::ManagedCoroutine StartSendClockAnimation(int32_t closeTime);
    void RemainTimeCount(int32_t closeTime);
    bool IsBlinkable(int32_t closeTime);
    void BlinkRemainTime();
    bool IsFinished(int32_t closeTime);

private:
    // One cycle; chain 0 takes a new chain when it begins.
    Orvex::ManagedCoroutine Cycle(int32_t closeTime, int32_t chain);
};

} // namespace Game
