/*
 * Waits for a lobby exchange in two stages: a time-limited poll for the answer, then an unlimited
 * loop, one look per interval, until the ended condition settles the ticket.
 */
#include "Assets/net/Components/LobbyLinkWait.h"

namespace Game {

Orvex::ManagedCoroutine LobbyLinkWait(Orvex::ScriptBehaviourLayout* owner, PollCondition answered,
                                      PollCondition ended, int64_t timeoutMilliseconds) {
    co_yield WaitForSeconds(kPollIntervalSeconds);
    if (Orvex::ManagedObject* polling =
            WaitForCoroutine(OrvexEngine::ScriptBehaviour(owner), Poll(answered, timeoutMilliseconds)))
        co_yield polling;
    while (!ended.test(ended.object))
        co_yield WaitForSeconds(kPollIntervalSeconds);
}

} // namespace Game
