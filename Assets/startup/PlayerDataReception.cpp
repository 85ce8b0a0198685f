// Assets/startup/PlayerDataReception.cpp
#include "Assets/startup/PlayerDataReception.h"

namespace Game {

void PlayerDataReception::Add(std::string name, Operation operation) {
    m_Requests.emplace_back(std::move(name), std::move(operation));
}

bool PlayerDataReception::Poll() {
    if (m_Pending || m_Next == m_Requests.size())
        return false;
    const size_t index = m_Next++;
    m_Pending = true;
    m_Requests[index].second([weak = weak_from_this()](int32_t result) {
        if (const std::shared_ptr<PlayerDataReception> reception = weak.lock())
            reception->OnAnswer(result);
    });
    return true;
}

void PlayerDataReception::OnAnswer(int32_t result) {
    if (m_Reports.onAnswer)
        m_Reports.onAnswer();
    if (result != 1)
        return;
    m_Pending = false;
    ++m_SuccessReqCount;
    if (m_Reports.onProgress)
        m_Reports.onProgress(float(m_SuccessReqCount) / float(m_Requests.size()));
}

} // namespace Game
