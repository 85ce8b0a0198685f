// Assets/net/Components/LobbySenderExchange.cpp
#include "Assets/net/Components/LobbySenderExchange.h"

#include "Assets/net/Logging/Log.h"

#include <cxxabi.h>

namespace Game {

bool LobbySenderExchange::ClaimTimeOut(uint32_t ticket) {
    if (!Claim(ticket))
        return false;
    // The claim keeps a later pass from writing serverResult; the request stays pending until the
    // caller calls Release.
    serverResult = kRequestTimeout;
    return true;
}

bool LobbySenderExchange::RunPass(uint32_t ticket, const std::function<void()>& take) {
    const std::lock_guard<std::mutex> pass(m_PassLock);
    if (!Claim(ticket)) {
        m_RefusedAnswers.fetch_add(1, std::memory_order_acq_rel);
        return false;
    }
    m_Answered = false;
    try {
        take();
    } catch (const abi::__forced_unwind&) {
        // Thread cancellation unwinds this way and must be rethrown; answering first ends the main
        // thread's wait.
        Answer(kRequestUndecodable);
        throw;
    } catch (...) {
        Tovrel::Logging::Log::Error("[LobbySender] the answer could not be taken");
    }
    // Also reached after a swallowed exception: one thrown after Answer leaves the code already
    // given in place.
    if (!m_Answered)
        Answer(kRequestUndecodable);
    return true;
}

void LobbySenderExchange::Answer(int16_t code) {
    serverResult = code;
    m_Answered = true;
    Release();
}

} // namespace Game
