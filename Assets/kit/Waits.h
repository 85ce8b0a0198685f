// Assets/kit/Waits.h
#pragma once
// What game coroutines yield: a timed wait, the end of the frame, another coroutine run to its end,
// and the game's one poll, which looks again every 0.1 seconds until its condition holds or its
// time-out in milliseconds of frame time has passed. The starts of coroutine methods by member come
// with it.
#include "Assets/kit/GameClock.h"
#include "Assets/kit/ScriptCalls.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/WaitForSeconds.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>
#include <functional>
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
// condition holds, looking first at once, or once timeoutMilliseconds of frame time have passed
// (a negative time-out never passes). The condition is kept in the coroutine's frame, which the
// collector scans, so it may capture managed references.
template <typename Condition>
Orvex::ManagedCoroutine Poll(Condition condition, int64_t timeoutMilliseconds) {
    static_assert(std::is_invocable_r_v<bool, Condition&>, "a poll's condition answers whether to stop");
    const int64_t start = FrameTimeMilliseconds();
    while (!condition()) {
        if (timeoutMilliseconds >= 0 && FrameTimeMilliseconds() - start >= timeoutMilliseconds)
            co_return;
        co_yield OrvexEngine::WaitForSeconds(kPollIntervalSeconds);
    }
}

// A poll's condition as a plain function of a managed object that the poll's frame keeps: the form
// for a coroutine compiled with others in one unit, whose frame GCC lets hold no lambda.
struct PollCondition {
    bool (*test)(Orvex::ManagedObject* object);
    Orvex::ManagedObject* object;
};

// The condition Test(object), or object.Test(), for Poll.
template <auto Test, typename Object>
PollCondition Until(Object* object) {
    static_assert(std::is_invocable_r_v<bool, decltype(Test), Object&>, "a poll's condition answers whether to stop");
    return {[](Orvex::ManagedObject* held) { return std::invoke(Test, *static_cast<Object*>(held)); }, object};
}

// Poll over a PollCondition, as above.
Orvex::ManagedCoroutine Poll(PollCondition condition, int64_t timeoutMilliseconds);

} // namespace Game
