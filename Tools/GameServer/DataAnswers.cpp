// Tools/GameServer/DataAnswers.cpp
#include "Tools/GameServer/DataAnswers.h"

#include "Tools/GameServer/PeerBody.h"

namespace Orvex {
namespace {

constexpr int16_t kTutorial = 761;

// Takes the first entry with the key and gives 0 when there is none. AnswerBody calls it only
// after the header's keys have matched, so there the key is present.
int32_t TutorialOf(const DataAnswers::Properties& properties, int16_t key) {
    for (const auto& [name, value] : properties) {
        if (name == key)
            return value;
    }
    return 0;
}

} // namespace

void DataAnswers::SetTutorial(int32_t value) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Tutorial = value;
}

void DataAnswers::SetAnswer(std::vector<uint8_t> body) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Answer = std::move(body);
}

std::optional<std::vector<uint8_t>> DataAnswers::AnswerBody(uint32_t id, const std::vector<uint8_t>& body) {
    if (id != kTutorialSkipRequestId)
        return std::nullopt;
    Request request;
    request.id = id;
    BodyReader reader(body);
    // The reads follow the wire order, header then money record, and bytes left over after both
    // count as undecodable. The key checks below compare whole lists, so a missing, extra or
    // repeated key fails like a swapped one.
    if (!ReadProperties(reader, request.header) || !ReadProperties(reader, request.money) || !reader.AtEnd())
        request.fault = "undecodable body";
    else if (KeysOf(request.header) != std::vector<int16_t>{kTutorial, kCompressing})
        request.fault = "header out of order";
    else if (KeysOf(request.money) != kMoneyKeys)
        request.fault = "money record out of order";
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Recorded before any answer is chosen, so GetRequests also shows refused requests, with their
    // fault text.
    m_Requests.push_back(request);
    BodyWriter writer;
    // A fault wins over a body set through SetAnswer.
    if (!request.fault.empty())
        return writer.Put(kRefused).Put(uint32_t{0}).Put(uint32_t{0}).Take();
    if (m_Answer)
        return *m_Answer;
    // With no value set, a header carrying 4 under key 761 is answered with 5.
    const int32_t tutorial = m_Tutorial.value_or(TutorialOf(request.header, kTutorial) + 1);
    writer.Put(kSuccess);
    PutProperties(writer, {{kTutorial, tutorial}});
    return writer.Put(uint32_t{0}).Take();
}

std::vector<DataAnswers::Request> DataAnswers::GetRequests() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Requests;
}

} // namespace Orvex
