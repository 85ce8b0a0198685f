// Tools/GameServer/DataAnswers.h
#pragma once
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Orvex {

// The lobby's answers to the data store's own player requests, read and written from their byte
// layout: the tutorial skip. Each request is recorded with its header and money record in the
// order received; a request whose header is not the client's (761, then compressing) or whose money
// record is not the six balances in order is refused with invalid_data_error. The answer carries
// the tutorial value a test sets (the received one plus 1 by default) and no cars, or the body a
// test hands in.
class DataAnswers {
public:
    static constexpr uint32_t kTutorialSkipRequestId = 0x039FD571u;
    static constexpr int16_t kRefused = 23101;
    using Properties = std::vector<std::pair<int16_t, int32_t>>;

    struct Request {
        uint32_t id = 0;
        Properties header;
        Properties money;
        std::string fault;
    };

    void SetTutorial(int32_t value);
    void SetAnswer(std::vector<uint8_t> body);

    // The encoded answer to a request body of the store; nullopt for another message.
    std::optional<std::vector<uint8_t>> AnswerBody(uint32_t id, const std::vector<uint8_t>& body);
    std::vector<Request> GetRequests();

private:
    std::mutex m_Mutex;
    std::optional<int32_t> m_Tutorial;
    std::optional<std::vector<uint8_t>> m_Answer;
    std::vector<Request> m_Requests;
};

} // namespace Orvex
