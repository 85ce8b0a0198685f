// Platform/XMPP/Fuzz/ScramServerMessageFuzzer.cpp
// A sign-in's server messages as any server may send them, the challenge and the final answer split
// at a newline: a challenge either gives the client's final message, which carries our nonce and
// the proof, or nothing; no final answer but the right one is believed.
#include "Platform/XMPP/ScramSha1.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const size_t newline = text.find('\n');
    const std::string challenge = text.substr(0, newline);
    const std::string answer = newline == std::string::npos ? std::string() : text.substr(newline + 1);
    Orvex::ScramSha1 scram("user", "pencil", "fyko+d2lbbFgONRv9qkxdawL");
    if (scram.VerifyServerFinalMessage(answer))
        std::abort();
    if (const std::optional<std::string> final = scram.ClientFinalMessage(challenge)) {
        if (final->find("r=fyko+d2lbbFgONRv9qkxdawL") == std::string::npos || final->find(",p=") == std::string::npos)
            std::abort();
        scram.VerifyServerFinalMessage(answer);
    }
    Orvex::ScramSha1::Base64Decode(challenge);
    return 0;
}
