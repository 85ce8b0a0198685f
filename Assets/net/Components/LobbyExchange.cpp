// Assets/net/Components/LobbyExchange.cpp
#include "Assets/net/Components/LobbyExchange.h"

#include "Assets/net/Components/WrappedAnswer.h"
#include "Assets/net/Network/MemStream.h"
#include "Assets/protocol/account/gc_ls_player_login_ans.h"
#include "Assets/protocol/account/gc_ls_player_unregister_ans.h"
#include "Assets/protocol/account/player_answer_info.h"
#include "Assets/protocol/vocabulary/prop.h"

#include <cxxabi.h>

#include <memory>

namespace Game {

bool LobbyExchange::ClaimTimeOut(uint32_t ticket) {
    if (!Claim(ticket))
        return false;
    serverResult = kLoginTimeout;
    return true;
}

void LobbyExchange::Take(Kind kind, Tovrel::Network::MemStream& body) {
    const int16_t undecodable = kind == Kind::kLogin ? kLoginUndecodable : kUnregisterUndecodable;
    serverResult = undecodable;
    try {
        if (kind == Kind::kUnregister) {
            brask::protocol::gc_ls_player_unregister_ans answer;
            if (DecodeWrappedAnswer(body, answer))
                serverResult = answer.GetResult();
            return;
        }
        brask::protocol::gc_ls_player_login_ans answer;
        if (!DecodeWrappedAnswer(body, answer))
            return;
        serverResult = answer.GetResult();
        // Whatever the result; the id travels as int32 and is kept as its bit pattern.
        lsSessionID = static_cast<uint32_t>(answer.GetAnswerInfo()->GetPropTable(brask::prop::ls_session_id));
    } catch (const abi::__forced_unwind&) {
        throw;
    } catch (...) {
        // A stream that refused a read or an inflate that failed: undecodable, not a time-out.
        serverResult = undecodable;
    }
}

} // namespace Game
