// Assets/net/Components/AuthExchange.cpp
#include "Assets/net/Components/AuthExchange.h"

#include "Assets/net/Components/ProtocolText.h"
#include "Assets/net/Components/WrappedAnswer.h"
#include "Assets/net/Network/MemStream.h"
#include "Assets/protocol/account/gc_as_player_login_ans.h"
#include "Assets/protocol/account/gc_as_player_register_ans.h"
#include "Assets/protocol/account/gc_as_player_verify_nickname_ans.h"
#include "Assets/protocol/account/player_answer_info.h"
#include "Assets/protocol/vocabulary/prop.h"

#include <cxxabi.h>

#include <memory>

namespace Game {
namespace {

using namespace brask::protocol;

constexpr int16_t kSuccess = 1;

} // namespace

bool AuthExchange::ClaimTimeOut(uint32_t ticket) {
    if (!Claim(ticket))
        return false;
    serverResult = kLoginTimeout;
    return true;
}

void AuthExchange::Take(Kind kind, Tovrel::Network::MemStream& body) {
    serverResult = kUndecodable;
    try {
        if (kind == Kind::kNickname) {
            gc_as_player_verify_nickname_ans answer;
            if (DecodeWrappedAnswer(body, answer))
                serverResult = answer.GetResult();
        } else if (kind == Kind::kRegister) {
            gc_as_player_register_ans answer;
            const bool decoded = DecodeWrappedAnswer(body, answer);
            if (decoded)
                serverResult = answer.GetResult();
            asSessionKey = decoded ? answer.GetAnswerInfo()->GetPropTable(brask::prop::session_key) : 0;
        } else {
            gc_as_player_login_ans answer;
            if (!DecodeWrappedAnswer(body, answer))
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
