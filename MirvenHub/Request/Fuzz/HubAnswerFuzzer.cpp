// MirvenHub/Request/Fuzz/HubAnswerFuzzer.cpp
// Answer bodies as any hub may send them: each is read within the reader's bounds or refused, and
// what is read goes where the SDK takes answers: the hub's code and refusal, the result copied
// through its text as the token renewal does, and the whole answer written out for the log.
#include "MirvenHub/Common/HubAnswer.h"
#include "MirvenHub/Common/MirvenDictionary.h"
#include "MirvenHub/Common/MirvenString.h"
#include "MirvenHub/Request/MirvenURLConnection.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Mirven::MirvenError::Ptr error;
    const std::optional<Mirven::MirvenURLConnection::Json> answer =
        Mirven::MirvenURLConnection::ReadAnswer(std::vector<uint8_t>(data, data + size), &error);
    if (!answer) {
        if (error == nullptr || error->code() != 5)
            std::abort();
        return 0;
    }
    if (Mirven::HubAnswer::IsRefusal(*answer) && Mirven::HubAnswer::Refusal(*answer) == nullptr)
        std::abort();
    (void)Mirven::HubAnswer::Failure(answer, nullptr);
    (void)Mirven::MirvenString::stringToDictionary(
        Mirven::MirvenDictionary::dictionaryToString(Mirven::HubAnswer::Result(*answer)));
    (void)answer->dump();
    return 0;
}
