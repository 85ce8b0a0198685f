// Tools/GameServer/AuthListener.cpp
#include "Tools/GameServer/AuthListener.h"

#include "Assets/net/Common/GameSettings.h"

#include <zlib.h>

#include <algorithm>
#include <random>

namespace Orvex {
namespace {

constexpr int16_t kSuccess = 1;
constexpr int16_t kClientVersionMismatch = 21002;
constexpr int16_t kCannotFindPlayer = 21003;
constexpr int16_t kInvalidAccessToken = 21005;
constexpr int16_t kInvalidAuthValue = 21007;

constexpr int16_t kAccessToken = 1;
constexpr int16_t kCrashLog = 2;
constexpr int16_t kCompressing = 5;
constexpr int16_t kPlatformNo = 101;
constexpr int16_t kClientVer = 102;
constexpr int16_t kDeviceId = 113;
constexpr int16_t kDeviceModel = 114;
constexpr int16_t kOsVer = 115;
constexpr int16_t kAsSessionId = 116;
constexpr int16_t kLobbyPort = 117;
constexpr int16_t kStartup = 120;
constexpr int16_t kLangNo = 121;
constexpr int16_t kCountryCode = 356;
constexpr int16_t kNickname = 403;
constexpr int16_t kSessionKey = 734;
constexpr int32_t kLanguage = 15301;
constexpr const char* kLobbyAddress = "127.0.0.1";
constexpr size_t kStoredBlockLimit = 65535;

using Bytes = std::vector<uint8_t>;
using Keys = std::vector<int16_t>;

// Little-endian fields off a request body; every read checks what is left.
class BodyReader {
public:
    explicit BodyReader(const Bytes& bytes) : m_Bytes(bytes) {}
    template <typename Value>
    bool Read(Value& value) {
        if (m_Bytes.size() - m_At < sizeof(Value))
            return false;
        uint64_t bits = 0;
        for (size_t i = 0; i < sizeof(Value); ++i)
            bits |= static_cast<uint64_t>(m_Bytes[m_At + i]) << (8 * i);
        value = static_cast<Value>(bits);
        m_At += sizeof(Value);
        return true;
    }
    bool Take(size_t count, std::string& out) {
        if (m_Bytes.size() - m_At < count)
            return false;
        out.assign(m_Bytes.begin() + static_cast<long>(m_At), m_Bytes.begin() + static_cast<long>(m_At + count));
        m_At += count;
        return true;
    }
    bool AtEnd() const { return m_At == m_Bytes.size(); }

private:
    const Bytes& m_Bytes;
    size_t m_At = 0;
};

class BodyWriter {
public:
    template <typename Value>
    BodyWriter& Put(Value value) {
        const auto bits = static_cast<uint64_t>(value);
        for (size_t i = 0; i < sizeof(Value); ++i)
            m_Bytes.push_back(static_cast<uint8_t>(bits >> (8 * i)));
        return *this;
    }
    BodyWriter& PutBytes(const Bytes& bytes) {
        Put(static_cast<uint32_t>(bytes.size()));
        m_Bytes.insert(m_Bytes.end(), bytes.begin(), bytes.end());
        return *this;
    }
    Bytes Take() { return std::move(m_Bytes); }

private:
    Bytes m_Bytes;
};

// Little-endian UTF-16 units as UTF-8; a lone surrogate becomes U+FFFD.
std::string UTF16ToUTF8(const std::string& units) {
    std::u16string text;
    for (size_t i = 0; i + 1 < units.size(); i += 2)
        text += static_cast<char16_t>(static_cast<uint8_t>(units[i]) | static_cast<uint8_t>(units[i + 1]) << 8);
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t code = text[i];
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
            code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00);
        else if (code >= 0xD800 && code < 0xE000)
            code = 0xFFFD;
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | code >> 6);
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | code >> 12);
            out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | code >> 18);
            out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

bool ReadText(BodyReader& reader, bool utf16, std::string& text) {
    int32_t count = 0;
    if (!reader.Read(count) || count < 0)
        return false;
    if (!utf16)
        return reader.Take(static_cast<size_t>(count), text);
    std::string units;
    if (!reader.Take(static_cast<size_t>(count) * 2, units))
        return false;
    text = UTF16ToUTF8(units);
    return true;
}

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
    return reader.AtEnd();
}

template <typename Entries>
Keys KeysOf(const Entries& entries) {
    Keys keys;
    for (const auto& entry : entries)
        keys.push_back(entry.first);
    return keys;
}

// The login's optional entry sits just before its last one, or after all of them.
Keys WithOptional(Keys keys, const Keys& present, int16_t optional, bool beforeLast) {
    for (int16_t key : present) {
        if (key == optional)
            keys.insert(beforeLast ? keys.end() - 1 : keys.end(), optional);
    }
    return keys;
}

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

Bytes StoredStream(const Bytes& answer) {
    Bytes stream = {0x78, 0x01};
    size_t at = 0;
    do {
        const size_t length = std::min(kStoredBlockLimit, answer.size() - at);
        const bool last = at + length == answer.size();
        stream.push_back(last ? 1 : 0);
        stream.push_back(static_cast<uint8_t>(length));
        stream.push_back(static_cast<uint8_t>(length >> 8));
        stream.push_back(static_cast<uint8_t>(~length));
        stream.push_back(static_cast<uint8_t>(~length >> 8));
        stream.insert(stream.end(), answer.begin() + static_cast<long>(at),
                      answer.begin() + static_cast<long>(at + length));
        at += length;
    } while (at < answer.size());
    const uLong sum = adler32(adler32(0, nullptr, 0), answer.data(), static_cast<uInt>(answer.size()));
    for (int shift = 24; shift >= 0; shift -= 8)
        stream.push_back(static_cast<uint8_t>(sum >> shift));
    return stream;
}

Bytes CompressedStream(const Bytes& answer) {
    uLongf size = compressBound(static_cast<uLong>(answer.size()));
    Bytes stream(size);
    compress2(stream.data(), &size, answer.data(), static_cast<uLong>(answer.size()), Z_BEST_COMPRESSION);
    stream.resize(size);
    return stream;
}

uint32_t NextValue() {
    static std::mt19937 generator{std::random_device{}()};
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
    for (size_t i = 0; i < key.size(); ++i)
        key[i] = static_cast<uint8_t>(*value >> (8 * (7 - i)));
    return key;
}

AuthListener::AuthListener(GameServer& server, Config config) : m_Config(std::move(config)) {
    GameServer::Script script;
    script.onFrame = [this](const PeerFrame& frame) { return Answer(frame); };
    m_Port = server.Listen(m_Config.key, std::move(script));
}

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

std::vector<uint8_t> AuthListener::Wrap(const std::vector<uint8_t>& answer, bool stored) {
    const auto length = static_cast<uint32_t>(answer.size());
    Bytes data = {static_cast<uint8_t>(length), static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length >> 16),
                  static_cast<uint8_t>(length >> 24)};
    const Bytes stream = stored ? StoredStream(answer) : CompressedStream(answer);
    data.insert(data.end(), stream.begin(), stream.end());
    return data;
}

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
    std::lock_guard<std::mutex> lock(m_Mutex);
    Scripted scripted;
    if (!m_Scripted.empty()) {
        scripted = m_Scripted.front();
        m_Scripted.pop_front();
    }
    Bytes answer = Handle(request, scripted);
    m_Requests.push_back(request);
    if (scripted.silent)
        return {};
    Bytes data = Wrap(answer, m_Config.storedBlocks);
    if (scripted.damaged)
        data.back() ^= 0xFF;
    const Bytes body = BodyWriter().PutBytes(data).Take();
    return {{PeerFrame::Build(m_Config.key, kCompressedAnswerId, body), scripted.delayMs, false}};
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
    if (request.kind == Kind::kLogin && m_Config.knownPlayers.count(request.playerNo) == 0)
        return kCannotFindPlayer;
    return kSuccess;
}

std::vector<uint8_t> AuthListener::Handle(Request& request, const Scripted& scripted) {
    const int16_t checked = Check(request);
    request.answered = scripted.result.value_or(checked);
    BodyWriter answer;
    answer.Put(request.answered);
    if (request.kind == Kind::kNickname)
        return answer.Put(uint32_t(0)).Put(uint32_t(0)).Take();
    const bool issuing = checked == kSuccess || scripted.result.has_value();
    if (issuing && request.kind == Kind::kRegister)
        m_Config.knownPlayers.insert(request.playerNo);
    std::vector<std::pair<int16_t, int32_t>> header;
    if (issuing) {
        m_LastSessionKey = static_cast<int32_t>(NextValue() | 1);
        header.emplace_back(kSessionKey, m_LastSessionKey);
    }
    std::string lobbyIp;
    if (issuing && request.kind == Kind::kLogin) {
        const uint32_t token = scripted.lobbyToken.value_or(NextValue());
        const uint32_t session = scripted.asSessionId.value_or(NextValue());
        m_Issued.insert({token, session});
        header = {{kAccessToken, static_cast<int32_t>(token)},
                  {kAsSessionId, static_cast<int32_t>(session)},
                  {kSessionKey, m_LastSessionKey},
                  {kLobbyPort, m_Config.lobbyPort},
                  {kLangNo, kLanguage}};
        lobbyIp = kLobbyAddress;
    }
    answer.Put(static_cast<uint32_t>(header.size()));
    for (const auto& [key, value] : header)
        answer.Put(key).Put(value);
    return answer.PutBytes(Bytes(lobbyIp.begin(), lobbyIp.end())).Put(uint32_t(0)).Take();
}

} // namespace Orvex
