// Tools/GameServer/AuthListener.cpp
#include "Tools/GameServer/AuthListener.h"
#include "Tools/GameServer/AnswerKeys.h"

#include "Assets/net/Common/GameSettings.h"
#include "Tools/GameServer/PeerBody.h"

#include <zlib.h>

#include <algorithm>
#include <random>

namespace Orvex {
namespace {

using namespace AnswerKeys;

// The listener's own check tries these in a fixed order: a fault gives kInvalidAuthValue, then the
// version, the token and last the player number are tested. The first that fails is answered.
constexpr int16_t kClientVersionMismatch = 21002;
constexpr int16_t kCannotFindPlayer = 21003;
constexpr int16_t kInvalidAccessToken = 21005;
constexpr int16_t kInvalidAuthValue = 21007;

constexpr int16_t kCrashLog = 2;
constexpr int16_t kDeviceId = 113;
constexpr int16_t kDeviceModel = 114;
constexpr int16_t kOsVer = 115;
constexpr int16_t kLobbyPort = 117;
constexpr int16_t kLangNo = 121;
constexpr int16_t kCountryCode = 356;
constexpr int16_t kSessionKey = 734;
// English, without a language set.
constexpr int32_t kLanguage = 15301;
// The address is loopback, so the lobby has to run on the client's own machine.
constexpr const char* kLobbyAddress = "127.0.0.1";
// A stored deflate block keeps its length in 16 bits, which makes this the longest block.
constexpr size_t kStoredBlockLimit = 65535;

using Bytes = std::vector<uint8_t>;
using Keys = std::vector<int16_t>;

// Reads the player number, a counted table of properties and a counted table of texts. Entries
// read before a failure stay in the request, so the recorded request shows how far decoding came.
bool Decode(const Bytes& body, bool utf16, AuthListener::Request& request) {
    BodyReader reader(body);
    uint32_t count = 0;
    if (!reader.Read(request.playerNo) || !reader.Read(count))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        std::pair<int16_t, int32_t> property;
        if (!reader.Read(property.first) || !reader.Read(property.second))
            return false;
        request.header.push_back(property);
    }
    if (!reader.Read(count))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        std::pair<int16_t, std::string> text;
        if (!reader.Read(text.first) || !ReadText(reader, utf16, text.second))
            return false;
        request.texts.push_back(std::move(text));
    }
    // Bytes left over after the last text refuse the body too.
    return reader.AtEnd();
}

// The login's optional entry sits just before its last one, or after all of them.
Keys WithOptional(Keys keys, const Keys& present, int16_t optional, bool beforeLast) {
    // The wanted list follows the request: the optional key is added when the request holds it, at
    // the one place allowed. The exact comparison in Check then still refuses it anywhere else.
    for (int16_t key : present) {
        if (key == optional)
            keys.insert(beforeLast ? keys.end() - 1 : keys.end(), optional);
    }
    return keys;
}

// The first entry of the key wins. On a miss the value is left untouched, which Handle relies on
// when it ignores the return.
template <typename Entries, typename Value>
bool Find(const Entries& entries, int16_t key, Value& value) {
    for (const auto& entry : entries) {
        if (entry.first == key) {
            value = entry.second;
            return true;
        }
    }
    return false;
}

// Builds a zlib stream without compressing: a two-byte header, blocks of a five-byte header and
// raw bytes, then the checksum. An answer of 70000 bytes becomes blocks of 65535 and 4465, 70016
// bytes in all.
Bytes StoredStream(const Bytes& answer) {
    Bytes stream = {0x78, 0x01};
    size_t at = 0;
    // The body runs once even for an empty answer, since the stream needs one block marked as
    // last.
    do {
        const size_t length = std::min(kStoredBlockLimit, answer.size() - at);
        const bool last = at + length == answer.size();
        stream.push_back(last ? 1 : 0);
        stream.push_back(static_cast<uint8_t>(length));
        stream.push_back(static_cast<uint8_t>(length >> 8));
        // The length is repeated as its complement, low byte first: 5 is written 05 00 FA FF.
        stream.push_back(static_cast<uint8_t>(~length));
        stream.push_back(static_cast<uint8_t>(~length >> 8));
        stream.insert(stream.end(), answer.begin() + static_cast<long>(at),
                      answer.begin() + static_cast<long>(at + length));
        at += length;
    } while (at < answer.size());
    const uLong sum = adler32(adler32(0, nullptr, 0), answer.data(), static_cast<uInt>(answer.size()));
    // The checksum goes high byte first, unlike the block lengths.
    for (int shift = 24; shift >= 0; shift -= 8)
        stream.push_back(static_cast<uint8_t>(sum >> shift));
    return stream;
}

Bytes CompressedStream(const Bytes& answer) {
    // compressBound gives the worst case; compress2 then sets size to the bytes written, and the
    // resize cuts the rest off.
    uLongf size = compressBound(static_cast<uLong>(answer.size()));
    Bytes stream(size);
    compress2(stream.data(), &size, answer.data(), static_cast<uLong>(answer.size()), Z_BEST_COMPRESSION);
    stream.resize(size);
    return stream;
}

uint32_t NextValue() {
    static std::mt19937 generator{std::random_device{}()};
    // The generator changes its state with each draw, so calls from several threads take turns.
    static std::mutex mutex;
    std::lock_guard<std::mutex> lock(mutex);
    return generator();
}

} // namespace

std::optional<PeerFrame::Key> AuthListener::KeyFromSettings(const char* name) {
    const std::optional<uint64_t> value = Game::Common::GameSettings::GetNumber(name);
    if (!value)
        return std::nullopt;
    PeerFrame::Key key{};
    // The highest byte of the number comes first: 0x0102030405060708 gives a key starting 01 02.
    // The shift holds for keys of up to eight bytes.
    for (size_t i = 0; i < key.size(); ++i)
        key[i] = static_cast<uint8_t>(*value >> (8 * (7 - i)));
    return key;
}

AuthListener::AuthListener(GameServer& server, Config config) : m_Config(std::move(config)) {
    GameServer::Script script;
    // The callback keeps this pointer, so the listener must live as long as the server may still
    // deliver frames.
    script.onFrame = [this](const PeerFrame& frame) { return Answer(frame); };
    m_Port = server.Listen(m_Config.key, std::move(script));
}

// Entries are used in order, one for each request of the three known ids, including a request that
// turns out faulty.
void AuthListener::Script(Scripted next) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Scripted.push_back(next);
}

std::vector<AuthListener::Request> AuthListener::GetRequests() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Requests;
}

bool AuthListener::Issued(uint32_t lobbyToken, uint32_t asSessionId) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Issued.count({lobbyToken, asSessionId}) != 0;
}

int32_t AuthListener::GetLastSessionKey() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_LastSessionKey;
}

// The function is called while the listener's mutex is held, so it must not call back into this
// listener.
void AuthListener::SetLanguage(std::function<int32_t()> language) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Language = std::move(language);
}

// The length is that of the answer before compression, low byte first: 300 gives 2C 01 00 00.
std::vector<uint8_t> AuthListener::Wrap(const std::vector<uint8_t>& answer, bool stored) {
    const auto length = static_cast<uint32_t>(answer.size());
    Bytes data = {static_cast<uint8_t>(length), static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length >> 16),
                  static_cast<uint8_t>(length >> 24)};
    const Bytes stream = stored ? StoredStream(answer) : CompressedStream(answer);
    data.insert(data.end(), stream.begin(), stream.end());
    return data;
}

// A frame is decoded, checked and handled, then its answer is wrapped and framed. An unknown id
// gets no writes and leaves the scripted queue as it is; a faulty body is still answered, with an
// error code.
std::vector<GameServer::Write> AuthListener::Answer(const PeerFrame& frame) {
    Request request;
    if (frame.id == kNicknameRequestId)
        request.kind = Kind::kNickname;
    else if (frame.id == kRegisterRequestId)
        request.kind = Kind::kRegister;
    else if (frame.id == kLoginRequestId)
        request.kind = Kind::kLogin;
    else
        return {};
    if (!frame.sumsMatch)
        request.fault = "sums";
    else if (!Decode(frame.body, request.kind == Kind::kNickname, request))
        request.fault = "undecodable body";
    // Held to the end, so the scripted entry, the issued values and the recorded request belong
    // together.
    std::lock_guard<std::mutex> lock(m_Mutex);
    Scripted scripted;
    if (!m_Scripted.empty()) {
        scripted = m_Scripted.front();
        m_Scripted.pop_front();
    }
    // Handling comes before the silent return, so an unanswered request is still recorded and may
    // still issue a session.
    Bytes answer = Handle(request, scripted);
    m_Requests.push_back(request);
    if (scripted.silent)
        return {};
    Bytes data = Wrap(answer, m_Config.storedBlocks);
    // The last byte belongs to the stream's checksum, so the length and the packed data stay whole
    // and the checksum alone fails.
    if (scripted.damaged)
        data.back() ^= 0xFF;
    const Bytes body = BodyWriter().PutBytes(data).Take();
    return {{PeerFrame::Build(m_Config.key, kCompressedAnswerId, body), scripted.delayMs, false}};
}

std::string AuthListener::VerifiedNickname() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_VerifiedNickname;
}

std::set<int64_t> AuthListener::GetKnownPlayers() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Config.knownPlayers;
}

int64_t AuthListener::SignedInPlayerNo() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_SignedInPlayerNo;
}

int16_t AuthListener::Check(Request& request) const {
    if (!request.fault.empty())
        return kInvalidAuthValue;
    const Keys header = KeysOf(request.header);
    const Keys texts = KeysOf(request.texts);
    Keys wantedHeader = {kCompressing};
    Keys wantedTexts = {kNickname};
    if (request.kind == Kind::kRegister) {
        wantedHeader = {kPlatformNo, kClientVer, kLangNo, kCompressing};
        wantedTexts = {kCountryCode, kDeviceId, kDeviceModel, kOsVer, kAccessToken};
    } else if (request.kind == Kind::kLogin) {
        wantedHeader = WithOptional({kPlatformNo, kClientVer, kSessionKey, kCompressing}, header, kStartup, true);
        wantedTexts = WithOptional({kAccessToken, kDeviceId, kDeviceModel, kOsVer}, texts, kCrashLog, false);
    }
    // Comparing whole lists catches a missing, extra, repeated or misplaced key at once.
    if (header != wantedHeader || texts != wantedTexts) {
        request.fault = "header or texts out of order";
        return kInvalidAuthValue;
    }
    if (request.kind == Kind::kNickname)
        return kSuccess;
    int32_t version = 0;
    std::string token;
    if (!Find(request.header, kClientVer, version) || version != kClientVersion)
        return kClientVersionMismatch;
    if (!Find(request.texts, kAccessToken, token) || token.empty())
        return kInvalidAccessToken;
    // A registration skips this test, because it is what makes a player known.
    if (request.kind == Kind::kLogin && m_Config.knownPlayers.count(request.playerNo) == 0)
        return kCannotFindPlayer;
    return kSuccess;
}

// Runs with the mutex held, since it changes the issued and known players.
std::vector<uint8_t> AuthListener::Handle(Request& request, const Scripted& scripted) {
    const int16_t checked = Check(request);
    request.answered = scripted.result.value_or(checked);
    BodyWriter answer;
    answer.Put(request.answered);
    if (request.kind == Kind::kNickname) {
        if (request.answered == kSuccess)
            Find(request.texts, kNickname, m_VerifiedNickname);
        return answer.Put(uint32_t(0)).Put(uint32_t(0)).Take();
    }
    // A scripted result issues a session whatever its code, so a forced error still carries a
    // session key.
    const bool issuing = checked == kSuccess || scripted.result.has_value();
    if (issuing && request.kind == Kind::kRegister)
        m_Config.knownPlayers.insert(request.playerNo);
    if (issuing)
        m_SignedInPlayerNo = request.playerNo;
    std::vector<std::pair<int16_t, int32_t>> header;
    if (issuing) {
        // The lowest bit is set so that the key is never 0, the value that stands for no session
        // yet.
        m_LastSessionKey = static_cast<int32_t>(NextValue() | 1);
        header.emplace_back(kSessionKey, m_LastSessionKey);
    }
    std::string lobbyIp;
    if (issuing && request.kind == Kind::kLogin) {
        const uint32_t token = scripted.lobbyToken.value_or(NextValue());
        const uint32_t session = scripted.asSessionId.value_or(NextValue());
        // The pair is stored before the answer leaves, so Issued knows it by the time a client can
        // present it.
        m_Issued.insert({token, session});
        // Replaces the single entry made above; the session key now stands third.
        header = {{kAccessToken, static_cast<int32_t>(token)},
                  {kAsSessionId, static_cast<int32_t>(session)},
                  {kSessionKey, m_LastSessionKey},
                  {kLobbyPort, m_Config.lobbyPort},
                  {kLangNo, m_Language ? m_Language() : kLanguage}};
        lobbyIp = kLobbyAddress;
    }
    answer.Put(static_cast<uint32_t>(header.size()));
    for (const auto& [key, value] : header)
        answer.Put(key).Put(value);
    return answer.PutBytes(Bytes(lobbyIp.begin(), lobbyIp.end())).Put(uint32_t(0)).Take();
}

} // namespace Orvex
