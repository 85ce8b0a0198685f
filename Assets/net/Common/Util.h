// Assets/net/Common/Util.h
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Tovrel::Network {
class MemStream;
}

namespace Game::Common {

// The game's shared helpers: the client's and the server's clocks, spans to closing times, race-time
// and date texts, small text and hash helpers, and the unwrapping of every server answer.
//
// Times are whole seconds since 1970-01-01 00:00:00 on a clock without time zones. The client's now
// is the device's local wall-clock date and time read as if it were that clock (the local fields,
// not the universal time), and the server's now is the client's plus the gap SetTimeGap measured.
class Util {
public:
    // Seconds since the epoch in universal time, as the system clock gives them; tests install
    // their own, null restores the system's.
    using Clock = int64_t (*)();
    static void SetClock(Clock clock);

    // The server's clock minus the client's, in seconds.
    static inline int64_t timeGap = 0;

    static bool IsEmptyRaceTime(int32_t raceTime);
    // "mm:ss.fff", or "No Record" for the times that mean none.
    static std::string RaceTimeToString(int32_t raceTime);

    static int64_t GetCurTime();
    // The device's universal time.
    static int64_t GetUniversalTime();
    // A date and time is here its seconds on the zone-less clock; the identity, kept for the callers.
    static int64_t TimestampToDateTime(int64_t t) { return t; }
    static int64_t GetCompensationTime() { return GetCurTime() + timeGap; }
    static void SetTimeGap(int64_t serverSideTime) { timeGap = serverSideTime - GetCurTime(); }
    static int64_t GetCloseTimeFromRemainTime(int64_t remainTime) { return GetCurTime() + timeGap + remainTime; }
    static int32_t GetCurTimeGapSeconds(int64_t closeTime);
    static int32_t GetCurTimeGapMinutes(int64_t closeTime);
    static int32_t GetCurTimeGapHours(int64_t closeTime);
    static int32_t GetCurTimeGapDays(int64_t closeTime);
    static void GetCurTimeGapHourAndMin(int64_t closeTime, int32_t& hour, int32_t& min);
    static void GetCurTimeGapMinAndSec(int64_t closeTime, int32_t& min, int32_t& sec);
    // The server timestamp of the next midnight after t + timeGap, and the hours and minutes left.
    static int32_t RemainTimeToNextDay(int64_t t, int32_t& hour, int32_t& min);
    static std::string TimeFormatStringMonth(int64_t t);
    static std::string TimeFormatStringDotVer(int64_t t);
    static int32_t ByteToMB(int64_t length);

    static std::string TimeFormatString(int64_t t);
    static std::string MessageReceiveTime(int64_t createTime);
    static std::string MessageRemainTime(int64_t closeTime);
    static void GetLastLoginTime(int64_t loginTime, int32_t& day, int32_t& hour, int32_t& min);
    static int32_t GetCurTimeBatteryGap(int64_t t);
    static int32_t AutoChargedRemainTime(int64_t serverSideTime, int64_t clientSideTime,
                                         int64_t serverSideAutoChargeTime);
    static int32_t AutoChargedRemainTime(int64_t serverSideAutoChargeTime, int64_t chargeInterval);
    static int32_t ResetPositionRemainTime(int64_t serverSideTime, int64_t clientSideTime,
                                           int64_t serverSideResetPositionTime);
    static int64_t GrandPrixDeadLine(int32_t serverSideTime, int32_t clientSideTime,
                                     int32_t serverSideGrandprixCloseTime);

    static std::string encodingBase64(std::string_view url);
    // The bytes of standard, padded Base64 text; false, bytes left empty, for a length that is no
    // multiple of 4, a character outside the alphabet (white space included) or misplaced padding.
    static bool decodingBase64(std::string_view text, std::vector<uint8_t>& bytes);
    // Repeats whole passes until no oldToken is left. An empty oldToken, one that newToken holds, or
    // passes that would not end within a bound leave the text as it was.
    static std::string replaceAll(const std::string& token, std::string_view oldToken, std::string_view newToken);
    // Lower-case hexadecimal MD5 of the values' little-endian bytes; empty for an empty list.
    static std::string GetBuddyHash(std::span<const int64_t> sortedBuddyList);
    static int64_t GetHashCodeInt64(std::string_view input);

    // The encoded answer inside a compressed answer's data: a little-endian int32 length n, then a
    // zlib stream of exactly n bytes. Null for a refused length, a damaged or cut-off stream, or
    // one that inflates to fewer bytes than it claims; bytes after the stream's end are ignored.
    static std::unique_ptr<Tovrel::Network::MemStream> DecompressServerAnswer(std::span<const uint8_t> data);
    // The largest answer accepted.
    static constexpr int32_t kMaxAnswerSize = 16 * 1024 * 1024;
};

} // namespace Game::Common
