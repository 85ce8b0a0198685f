// Tools/GameServer/PeerKeeper.h
#pragma once
#include "Tools/GameServer/GameServer.h"
#include "Tools/GameServer/PeerState.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Orvex {

class AuthListener;
class LobbyListener;

// Keeps what the standalone peer confirms in its state file: round every answer it compares what the
// listeners hold with what the file holds, and where the answer changed it, writes the new state,
// with that answer and its request's bytes as the player's last confirmed one, before the answer
// goes out. A byte-identical re-send of that request (the client's retry after a lost answer) is
// answered with the stored answer and applied nothing again; a store purchase's hand-over is matched
// by its transaction, kept with the state. For the runs that test a peer killed
// mid-request, it can kill itself at one point of the first confirmed answer to one request.
class PeerKeeper {
public:
    enum class KillPoint { kBeforeWrite, kAfterWrite, kAfterAnswer };
    struct Kill {
        uint32_t requestId = 0;
        KillPoint point = KillPoint::kBeforeWrite;
    };
    // "<request id>:<point>", the id in hex (0x0D7297E1), the point before-write, after-write or
    // after-answer; none for anything else.
    static std::optional<Kill> ParseKill(const std::string& text);

    PeerKeeper(std::string path, PeerState state, std::optional<Kill> kill);

    const PeerState& GetState() const { return m_State; }
    // The kept state put into a peer set up afresh from its seeded level and clan role.
    void Restore(LobbyListener& lobby) const;
    std::set<int64_t> KnownPlayers() const;
    // The listeners whose state it keeps, from now on; the state written as they hold it.
    bool Watch(LobbyListener& lobby, AuthListener& auth, std::string& error);

    // GameServer::Around's two.
    std::vector<GameServer::Write> Answer(const PeerFrame& frame, const GameServer::Answerer& answer);
    void Answered(const PeerFrame& frame);

private:
    PeerState Collect() const;
    void KillAt(KillPoint point, uint32_t requestId) const;

    std::string m_Path;
    std::optional<Kill> m_Kill;
    std::mutex m_Mutex;
    PeerState m_State;
    LobbyListener* m_Lobby = nullptr;
    AuthListener* m_Auth = nullptr;
    // The request whose confirmed answer is going out.
    std::optional<uint32_t> m_Answered;
};

} // namespace Orvex
