// Assets/kit/Waits.h
#pragma once
// What game coroutines yield: a timed wait, the end of the frame, another coroutine run to its end,
// and the game's one poll, which looks again every 0.1 seconds until its condition holds or its
// time-out in milliseconds of the game clock has passed.
#include "Assets/kit/GameClock.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/WaitForSeconds.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>
#include <type_traits>

namespace Game {

using OrvexEngine::WaitForSeconds;

inline constexpr float kPollIntervalSeconds = 0.1f;

// A new OrvexEngine.WaitForEndOfFrame.
Orvex::ManagedObject* WaitForEndOfFrame();
// A new OrvexEngine.WaitForFixedUpdate.
Orvex::ManagedObject* WaitForFixedUpdate();

// Started on the behaviour; yielding the answer waits until it ends (null when it ended at once).
inline Orvex::ManagedObject* WaitForCoroutine(OrvexEngine::ScriptBehaviour owner,
                                              Orvex::ManagedCoroutine routine) {
    return owner.StartCoroutine(routine.ToManagedObject());
}

// Yield it from a coroutine (co_yield WaitForCoroutine(self, Poll(...))): it ends once the
// condition holds, looking first at once, or once timeoutMilliseconds of the game clock have passed
// (a negative time-out never passes). The condition is kept in the coroutine's frame, which the
// collector scans, so it may capture managed references.
template <typename Condition>
Orvex::ManagedCoroutine Poll(Condition condition, int64_t timeoutMilliseconds) {
    static_assert(std::is_invocable_r_v<bool, Condition&>, "a poll's condition answers whether to stop");
    const int64_t start = GameClockMilliseconds();
    while (!condition()) {
        if (timeoutMilliseconds >= 0 && GameClockMilliseconds() - start >= timeoutMilliseconds)
            co_return;
        co_yield OrvexEngine::WaitForSeconds(kPollIntervalSeconds);
    }
}

} // namespace Game
