// Assets/net/Components/AuthExchange.cpp
#include "Assets/net/Components/AuthExchange.h"

#include "Assets/net/Common/Util.h"
#include "Assets/net/Network/MemStream.h"
#include "Assets/protocol/account/gc_as_player_login_ans.h"
#include "Assets/protocol/account/gc_as_player_register_ans.h"
#include "Assets/protocol/account/gc_as_player_verify_nickname_ans.h"
#include "Assets/protocol/account/gc_compressed_ans.h"
#include "Assets/protocol/account/player_answer_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Runtime/Core/Utilities/UTF8Conversion.h"

#include <cxxabi.h>

#include <memory>

namespace Game {
namespace {

using namespace brask::protocol;

constexpr int16_t kSuccess = 1;

// The encoded answer inside the wrapper, or null when either cannot be read.
std::unique_ptr<Tovrel::Network::MemStream> Unwrapped(Tovrel::Network::MemStream& body) {
    gc_compressed_ans wrapper;
    if (!wrapper.Deserialize(body))
        return nullptr;
    return Common::Util::DecompressServerAnswer(wrapper.GetData());
}

template <typename Answer>
bool Decoded(Tovrel::Network::MemStream* inflated, Answer& answer) {
    return inflated != nullptr && answer.Deserialize(*inflated);
}

std::string ToUTF8(const std::u16string& text) {
    std::string bytes(text.size() * 3, '\0');
    size_t count = bytes.size();
    Orvex::UTF16ToUTF8(reinterpret_cast<const uint16_t*>(text.data()), text.size(), bytes.data(), count);
    bytes.resize(count);
    return bytes;
}

} // namespace

uint32_t AuthExchange::Begin() {
    m_PendingReq.store(true, std::memory_order_relaxed);
    return m_Ticket.fetch_add(1, std::memory_order_acq_rel) + 1;
}

bool AuthExchange::Claim(uint32_t ticket) {
    return m_Ticket.compare_exchange_strong(ticket, ticket + 1, std::memory_order_acq_rel);
}

bool AuthExchange::ClaimTimeOut(uint32_t ticket) {
    if (!Claim(ticket))
        return false;
    serverResult = kLoginTimeout;
    return true;
}

void AuthExchange::Take(Kind kind, Tovrel::Network::MemStream& body) {
    serverResult = kUndecodable;
    try {
        const std::unique_ptr<Tovrel::Network::MemStream> inflated = Unwrapped(body);
        if (kind == Kind::kNickname) {
            gc_as_player_verify_nickname_ans answer;
            if (Decoded(inflated.get(), answer))
                serverResult = answer.GetResult();
        } else if (kind == Kind::kRegister) {
            gc_as_player_register_ans answer;
            const bool decoded = Decoded(inflated.get(), answer);
            if (decoded)
                serverResult = answer.GetResult();
            asSessionKey = decoded ? answer.GetAnswerInfo()->GetPropTable(brask::prop::session_key) : 0;
        } else {
            gc_as_player_login_ans answer;
            if (!Decoded(inflated.get(), answer))
                return;
            serverResult = answer.GetResult();
            const player_answer_info& header = *answer.GetAnswerInfo();
            if (serverResult == kSuccess)
                m_LanguageCode.store(header.GetPropTable(brask::prop::lang_no));
            // Tokens travel as int32 and are kept as their bit patterns.
            accessToken = static_cast<uint32_t>(header.GetPropTable(brask::prop::access_token));
            asSessionID = static_cast<uint32_t>(header.GetPropTable(brask::prop::as_session_id));
            asSessionKey = header.GetPropTable(brask::prop::session_key);
            lobbyIp = ToUTF8(answer.GetLobbyIp());
            lobbyPort = header.GetPropTable(brask::prop::lobby_port);
            crashLog.reset();
        }
    } catch (const abi::__forced_unwind&) {
        throw;
    } catch (...) {
        // A stream that refused a read: the answer is as undecodable as a damaged one.
        serverResult = kUndecodable;
    }
}

} // namespace Game
