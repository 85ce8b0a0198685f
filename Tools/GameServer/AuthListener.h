// Tools/GameServer/AuthListener.h
#pragma once
#include "Tools/GameServer/GameServer.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Orvex {

// The authentication server as the client's tests meet it: a listener of the game-server peer that
// decodes the nickname check, the registration and the login from its own reading of their bytes
// and checks what a sound server checks (the order of header properties and texts, the hub token,
// client version 80, a known player). It issues session keys, and on login a lobby token and an
// authentication session id that the lobby session will check, and announces the lobby's real
// port. Tests may script the next answers' results, delays and silences.
class AuthListener {
public:
    static constexpr uint32_t kNicknameRequestId = 0x08D72021u;
    static constexpr uint32_t kRegisterRequestId = 0x0C2B1DD1u;
    static constexpr uint32_t kLoginRequestId = 0x06B90DF1u;
    static constexpr uint32_t kCompressedAnswerId = 0x0F589693u;
    static constexpr int32_t kClientVersion = 80;

    enum class Kind { kNickname, kRegister, kLogin };
    // One request as received; `fault` names what a sound server refused in it.
    struct Request {
        Kind kind = Kind::kNickname;
        int64_t playerNo = 0;
        std::vector<std::pair<int16_t, int32_t>> header;
        // Texts as UTF-8, whatever their encoding on the wire.
        std::vector<std::pair<int16_t, std::string>> texts;
        std::string fault;
        int16_t answered = 0;
    };
    // What the next answer does instead of the checked one.
    struct Scripted {
        std::optional<int16_t> result;
        int delayMs = 0;
        bool silent = false;
        // A wrapper whose zlib stream is damaged.
        bool damaged = false;
        std::optional<uint32_t> lobbyToken;
        std::optional<uint32_t> asSessionId;
    };
    struct Config {
        PeerFrame::Key key{};
        uint16_t lobbyPort = 0;
        std::set<int64_t> knownPlayers;
        // Answers wrapped in one stored deflate block instead of compress2, byte for byte.
        bool storedBlocks = false;
    };

    // The key from the game's settings file that the client also reads (GameSettings must be loaded).
    static std::optional<PeerFrame::Key> KeyFromSettings(const char* name);

    AuthListener(GameServer& server, Config config);
    uint16_t GetPort() const { return m_Port; }

    void Script(Scripted next);
    std::vector<Request> GetRequests();
    // Whether the pair was issued by a login answer of this listener.
    bool Issued(uint32_t lobbyToken, uint32_t asSessionId);
    // The nickname the last verification accepted, which the new player registers under; empty
    // before one.
    std::string VerifiedNickname();
    // The player the last registration or login issued a session to; 0 before one.
    int64_t SignedInPlayerNo();
    // The players registered, those of the configuration first.
    std::set<int64_t> GetKnownPlayers();
    int32_t GetLastSessionKey();
    // The language code a login answers, asked at each login; English without one.
    void SetLanguage(std::function<int32_t()> language);

    // The wrapper data of an encoded answer: its length, then a zlib stream.
    static std::vector<uint8_t> Wrap(const std::vector<uint8_t>& answer, bool stored);

private:
    std::vector<GameServer::Write> Answer(const PeerFrame& frame);
    std::vector<uint8_t> Handle(Request& request, const Scripted& scripted);
    int16_t Check(Request& request) const;

    Config m_Config;
    uint16_t m_Port = 0;
    std::mutex m_Mutex;
    std::deque<Scripted> m_Scripted;
    std::vector<Request> m_Requests;
    std::set<std::pair<uint32_t, uint32_t>> m_Issued;
    int32_t m_LastSessionKey = 0;
    std::string m_VerifiedNickname;
    int64_t m_SignedInPlayerNo = 0;
    std::function<int32_t()> m_Language;
};

} // namespace Orvex
