// Assets/net/Common/Util.cpp
#include "Assets/net/Common/Util.h"

#include "Assets/net/Common/Logger.h"
#include "Assets/net/Network/MemStream.h"
#include "OrvexEngine/Api/Debug.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Platform/ManagedRuntime/ManagedStringFormat.h"
#include "Runtime/Core/Utilities/Digest.h"
#include "Runtime/Core/Utilities/UTF8Conversion.h"

#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

namespace Game::Common {
namespace {

constexpr int64_t kSecondsPerMinute = 60;
constexpr int64_t kSecondsPerHour = 3600;
constexpr int64_t kSecondsPerDay = 86400;
constexpr int64_t kAutoChargePeriod = 480;
constexpr int64_t kResetPositionPeriod = 340;
// Passes of replaceAll that still leave an old token, or a text that long, mean it would not end.
constexpr int kMaxReplacePasses = 256;
constexpr size_t kMaxReplacedLength = size_t(1) << 20;

int64_t SystemClock() {
    return static_cast<int64_t>(std::time(nullptr));
}

Util::Clock g_Clock = &SystemClock;

// The fields of a time on the zone-less clock.
std::tm FieldsOf(int64_t t) {
    const time_t seconds = static_cast<time_t>(t);
    std::tm fields{};
    gmtime_r(&seconds, &fields);
    return fields;
}

std::string Printed(const char* format, int a, int b, int c, int d = 0, int e = 0, int f = 0) {
    char text[64];
    std::snprintf(text, sizeof text, format, a, b, c, d, e, f);
    return text;
}

int32_t SpanToClose(int64_t closeTime, int64_t unit) {
    return static_cast<int32_t>((closeTime - Util::GetCompensationTime()) / unit);
}

Orvex::ManagedObject* BoxedInt(int32_t value) {
    return Orvex::ManagedHeap::Box(Orvex::GetCoreClass(Orvex::kCoreInt32), &value);
}

// The runtime's text hash over UTF-16 units, two running sums mixed as the runtime mixes them.
int32_t TextHash(std::u16string_view text) {
    uint32_t first = 5381;
    uint32_t second = first;
    for (size_t i = 0; i < text.size(); i += 2) {
        first = ((first << 5) + first) ^ text[i];
        if (i + 1 < text.size())
            second = ((second << 5) + second) ^ text[i + 1];
    }
    return static_cast<int32_t>(first + second * 1566083941u);
}

std::u16string ToUTF16(std::string_view text) {
    std::u16string units(text.size(), u'\0');
    size_t count = units.size();
    if (!Orvex::UTF8ToUTF16(text.data(), text.size(), reinterpret_cast<uint16_t*>(units.data()), count))
        return {};
    units.resize(count);
    return units;
}

// One pass: every old token, left to right, without overlaps.
std::string ReplacePass(const std::string& text, std::string_view oldToken, std::string_view newToken) {
    std::string out;
    size_t from = 0;
    for (size_t at = text.find(oldToken); at != std::string::npos; at = text.find(oldToken, from)) {
        out.append(text, from, at - from).append(newToken);
        from = at + oldToken.size();
    }
    return out.append(text, from, std::string::npos);
}

} // namespace

void Util::SetClock(Clock clock) {
    g_Clock = clock != nullptr ? clock : &SystemClock;
}

bool Util::IsEmptyRaceTime(int32_t raceTime) {
    return raceTime == 0 || raceTime == 3600000 || raceTime == 7200000;
}

std::string Util::RaceTimeToString(int32_t raceTime) {
    if (IsEmptyRaceTime(raceTime))
        return "No Record";
    Orvex::ManagedObject* const parts[] = {BoxedInt(raceTime / 60000), BoxedInt(raceTime / 1000 % 60),
                                           BoxedInt(raceTime % 1000)};
    return Orvex::FormatComposite("{0:D2}:{1:D2}.{2:D3}", parts);
}

int64_t Util::GetUniversalTime() {
    return g_Clock();
}

int64_t Util::GetCurTime() {
    const time_t now = static_cast<time_t>(g_Clock());
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<int64_t>(timegm(&local));
}

int32_t Util::GetCurTimeGapSeconds(int64_t closeTime) {
    return SpanToClose(closeTime, 1);
}

int32_t Util::GetCurTimeGapMinutes(int64_t closeTime) {
    return SpanToClose(closeTime, kSecondsPerMinute);
}

int32_t Util::GetCurTimeGapHours(int64_t closeTime) {
    return SpanToClose(closeTime, kSecondsPerHour);
}

int32_t Util::GetCurTimeGapDays(int64_t closeTime) {
    return SpanToClose(closeTime, kSecondsPerDay);
}

void Util::GetCurTimeGapHourAndMin(int64_t closeTime, int32_t& hour, int32_t& min) {
    const int64_t span = closeTime - GetCompensationTime();
    hour = static_cast<int32_t>(span / kSecondsPerHour);
    min = static_cast<int32_t>(span / kSecondsPerMinute % 60);
}

void Util::GetCurTimeGapMinAndSec(int64_t closeTime, int32_t& min, int32_t& sec) {
    const int64_t span = closeTime - GetCompensationTime();
    min = static_cast<int32_t>(span / kSecondsPerMinute % 60);
    sec = static_cast<int32_t>(span % 60);
}

int32_t Util::RemainTimeToNextDay(int64_t t, int32_t& hour, int32_t& min) {
    const int64_t day = t + timeGap;
    const int64_t dayStart = day - ((day % kSecondsPerDay) + kSecondsPerDay) % kSecondsPerDay;
    const int64_t midnight = dayStart + kSecondsPerDay;
    const int64_t left = midnight - day;
    hour = static_cast<int32_t>(left / kSecondsPerHour % 24);
    min = static_cast<int32_t>(left / kSecondsPerMinute % 60);
    return static_cast<int32_t>(midnight);
}

std::string Util::TimeFormatStringMonth(int64_t t) {
    return std::to_string(FieldsOf(t).tm_mon + 1);
}

std::string Util::TimeFormatStringDotVer(int64_t t) {
    const std::tm fields = FieldsOf(t);
    return Printed("%04d.%02d.%02d", fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday);
}

int32_t Util::ByteToMB(int64_t length) {
    return static_cast<int32_t>(std::floor(static_cast<float>(length) / 1024.0f / 1024.0f));
}

std::string Util::TimeFormatString(int64_t t) {
    const std::tm fields = FieldsOf(t);
    return Printed("%04d/%02d/%02d/%02d/%02d/%02d", fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday,
                   (fields.tm_hour + 11) % 12 + 1, fields.tm_min, fields.tm_sec);
}

std::string Util::MessageReceiveTime(int64_t createTime) {
    const std::tm fields = FieldsOf(createTime);
    const std::string logged = Printed("%04d-%02d-%02d %02d:%02d:%02d", fields.tm_year + 1900, fields.tm_mon + 1,
                                       fields.tm_mday, fields.tm_hour, fields.tm_min, fields.tm_sec);
    OrvexEngine::Debug::Log(Orvex::ManagedStringFromUTF8(logged.data(), logged.size()));
    return logged.substr(0, logged.size() - 3);
}

std::string Util::MessageRemainTime(int64_t closeTime) {
    const int64_t span = closeTime - GetCurTime();
    if (span > 24 * kSecondsPerHour)
        return std::to_string(span / kSecondsPerDay) + " day";
    if (span > kSecondsPerHour)
        return std::to_string(span / kSecondsPerHour) + ":" + std::to_string(span / kSecondsPerMinute % 60);
    return "00:" + std::to_string(span / kSecondsPerMinute);
}

void Util::GetLastLoginTime(int64_t loginTime, int32_t& day, int32_t& hour, int32_t& min) {
    const int64_t span = GetCompensationTime() - loginTime;
    day = static_cast<int32_t>(span / kSecondsPerDay);
    hour = static_cast<int32_t>(span / kSecondsPerHour % 24);
    min = static_cast<int32_t>(span / kSecondsPerMinute % 60);
}

int32_t Util::GetCurTimeBatteryGap(int64_t t) {
    return static_cast<int32_t>((GetCurTime() - t) / kSecondsPerMinute);
}

int32_t Util::AutoChargedRemainTime(int64_t serverSideTime, int64_t clientSideTime, int64_t serverSideAutoChargeTime) {
    return static_cast<int32_t>((GetCurTime() + serverSideTime - clientSideTime - serverSideAutoChargeTime) %
                                kAutoChargePeriod);
}

int32_t Util::AutoChargedRemainTime(int64_t serverSideAutoChargeTime, int64_t chargeInterval) {
    // A zero interval has no remainder; nothing is left to wait for.
    if (chargeInterval == 0)
        return 0;
    return static_cast<int32_t>((GetCurTime() - serverSideAutoChargeTime) % chargeInterval);
}

int32_t Util::ResetPositionRemainTime(int64_t serverSideTime, int64_t clientSideTime,
                                      int64_t serverSideResetPositionTime) {
    return static_cast<int32_t>((GetCurTime() + serverSideTime - clientSideTime - serverSideResetPositionTime) %
                                kResetPositionPeriod);
}

int64_t Util::GrandPrixDeadLine(int32_t serverSideTime, int32_t clientSideTime, int32_t serverSideGrandprixCloseTime) {
    const uint32_t now = static_cast<uint32_t>(GetCurTime());
    return static_cast<int32_t>(static_cast<uint32_t>(serverSideGrandprixCloseTime) -
                                static_cast<uint32_t>(serverSideTime) + static_cast<uint32_t>(clientSideTime) - now);
}

namespace {

constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The six bits of a Base64 character; -1 for any other.
int Base64Value(char c) {
    const char* found = c != '\0' ? std::strchr(kBase64Alphabet, c) : nullptr;
    return found != nullptr ? static_cast<int>(found - kBase64Alphabet) : -1;
}

} // namespace

bool Util::decodingBase64(std::string_view text, std::vector<uint8_t>& bytes) {
    bytes.clear();
    if (text.size() % 4 != 0)
        return false;
    std::vector<uint8_t> decoded;
    decoded.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        const size_t padding = last ? (text[i + 3] == '=') + (text[i + 2] == '=' && text[i + 3] == '=') : 0;
        uint32_t group = 0;
        for (size_t j = 0; j < 4; ++j) {
            const int value = j < 4 - padding ? Base64Value(text[i + j]) : 0;
            if (value < 0)
                return false;
            group = group << 6 | static_cast<uint32_t>(value);
        }
        decoded.push_back(static_cast<uint8_t>(group >> 16));
        if (padding < 2)
            decoded.push_back(static_cast<uint8_t>(group >> 8));
        if (padding < 1)
            decoded.push_back(static_cast<uint8_t>(group));
    }
    bytes = std::move(decoded);
    return true;
}

std::string Util::encodingBase64(std::string_view url) {
    std::string out;
    out.reserve((url.size() + 2) / 3 * 4);
    for (size_t i = 0; i < url.size(); i += 3) {
        const size_t left = url.size() - i;
        uint32_t group = static_cast<uint8_t>(url[i]) << 16;
        if (left > 1)
            group |= static_cast<uint8_t>(url[i + 1]) << 8;
        if (left > 2)
            group |= static_cast<uint8_t>(url[i + 2]);
        out += kBase64Alphabet[group >> 18 & 63];
        out += kBase64Alphabet[group >> 12 & 63];
        out += left > 1 ? kBase64Alphabet[group >> 6 & 63] : '=';
        out += left > 2 ? kBase64Alphabet[group & 63] : '=';
    }
    return out;
}

std::string Util::replaceAll(const std::string& token, std::string_view oldToken, std::string_view newToken) {
    if (oldToken.empty() || newToken.find(oldToken) != std::string_view::npos)
        return token;
    std::string text = token;
    for (int pass = 0; text.find(oldToken) != std::string::npos; ++pass) {
        if (pass == kMaxReplacePasses || text.size() > kMaxReplacedLength) {
            Logger::Error("replaceAll would not end; the text is left as it was");
            return token;
        }
        text = ReplacePass(text, oldToken, newToken);
    }
    return text;
}

std::string Util::GetBuddyHash(std::span<const int64_t> sortedBuddyList) {
    if (sortedBuddyList.empty())
        return {};
    std::vector<uint8_t> bytes;
    bytes.reserve(sortedBuddyList.size() * 8);
    for (int64_t value : sortedBuddyList) {
        for (int shift = 0; shift < 64; shift += 8)
            bytes.push_back(static_cast<uint8_t>(static_cast<uint64_t>(value) >> shift));
    }
    return Orvex::Digest::ComputeHex(Orvex::Digest::Algorithm::MD5, bytes.data(), bytes.size());
}

int64_t Util::GetHashCodeInt64(std::string_view input) {
    const std::u16string units = ToUTF16(input);
    const std::u16string_view all = units;
    const int32_t high = TextHash(all.substr(0, all.size() / 2));
    const int32_t low = TextHash(all.substr(all.size() / 2));
    const uint64_t joined = static_cast<uint64_t>(static_cast<uint32_t>(high)) << 32 |
                            static_cast<uint64_t>(static_cast<int64_t>(low));
    // The most negative value has no positive counterpart and stays as it is.
    const uint64_t magnitude = static_cast<int64_t>(joined) < 0 ? uint64_t(0) - joined : joined;
    return static_cast<int64_t>(magnitude);
}

std::unique_ptr<Tovrel::Network::MemStream> Util::DecompressServerAnswer(std::span<const uint8_t> data) {
    if (data.size() < 4)
        return nullptr;
    const int32_t length = static_cast<int32_t>(data[0] | data[1] << 8 | data[2] << 16 |
                                                static_cast<uint32_t>(data[3]) << 24);
    if (length < 0 || length > kMaxAnswerSize)
        return nullptr;
    auto answer = std::make_unique<Tovrel::Network::MemStream>(length);
    uint8_t none = 0;
    z_stream inflater{};
    inflater.next_in = const_cast<Bytef*>(data.data() + 4);
    inflater.avail_in = static_cast<uInt>(data.size() - 4);
    inflater.next_out = length > 0 ? answer->GetBuffer() : &none;
    inflater.avail_out = static_cast<uInt>(length);
    if (inflateInit(&inflater) != Z_OK)
        return nullptr;
    const int result = inflate(&inflater, Z_FINISH);
    const bool whole = result == Z_STREAM_END && inflater.total_out == static_cast<uLong>(length);
    inflateEnd(&inflater);
    if (!whole)
        return nullptr;
    answer->SetLength(length);
    return answer;
}

} // namespace Game::Common
