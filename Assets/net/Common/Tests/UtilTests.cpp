// Assets/net/Common/Tests/UtilTests.cpp
#include "Assets/net/Common/PopupType.h"
#include "Assets/net/Common/Util.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace Game::Common {
namespace {

// 2015-03-05 00:00:00 in universal time.
constexpr int64_t kMarch5th2015 = 1425513600;
constexpr int64_t kJuly20th2015Noon = 1437393600;

int64_t g_Now = kMarch5th2015;
int64_t FixedClock() {
    return g_Now;
}

// A fixed clock and time zone, and no gap to the server.
class UtilClockTest : public testing::Test {
protected:
    void SetUp() override {
        Util::SetClock(&FixedClock);
        g_Now = kMarch5th2015;
        Util::timeGap = 0;
        UseZone("UTC0");
    }
    void TearDown() override {
        Util::SetClock(nullptr);
        Util::timeGap = 0;
        unsetenv("TZ");
        tzset();
    }
    static void UseZone(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }
};

TEST(Util, RaceTimesAsMinutesSecondsAndMilliseconds) {
    struct Case {
        int32_t raceTime;
        const char* text;
    };
    const Case cases[] = {
        {83456, "01:23.456"}, {251, "00:00.251"},       {59999, "00:59.999"},       {600000, "10:00.000"},
        {61234, "01:01.234"}, {0, "No Record"},         {3600000, "No Record"},     {7200000, "No Record"},
        {3600001, "60:00.001"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Util::RaceTimeToString(c.raceTime), c.text) << c.raceTime;
}

TEST(Util, WholeMegabytes) {
    EXPECT_EQ(Util::ByteToMB(1048575), 0);
    EXPECT_EQ(Util::ByteToMB(1048576), 1);
    EXPECT_EQ(Util::ByteToMB(5242880), 5);
}

TEST(Util, DateTexts) {
    EXPECT_EQ(Util::TimeFormatStringDotVer(kMarch5th2015), "2015.03.05");
    EXPECT_EQ(Util::TimeFormatStringMonth(kJuly20th2015Noon), "7");
    EXPECT_EQ(Util::TimeFormatString(kJuly20th2015Noon + 3723), "2015/07/20/01/02/03");
    EXPECT_EQ(Util::TimeFormatString(kMarch5th2015), "2015/03/05/12/00/00") << "midnight is 12 on the 12-hour clock";
}

TEST(Util, Base64OfTheUTF8Bytes) {
    struct Case {
        const char* text;
        const char* base64;
    };
    const Case cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"},
                          {"\xC3\xA9?", "w6k/"}};
    for (const Case& c : cases)
        EXPECT_EQ(Util::encodingBase64(c.text), c.base64) << c.text;
}

// Expected bytes as coreutils' base64 -d gives them.
TEST(Util, Base64DecodesStandardPaddedTextOnly) {
    struct Case {
        const char* base64;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {{"", {}},
                          {"Zg==", {'f'}},
                          {"Zm8=", {'f', 'o'}},
                          {"Zm9vYg==", {'f', 'o', 'o', 'b'}},
                          {"qrvM", {0xAA, 0xBB, 0xCC}},
                          {"AP8QgA==", {0x00, 0xFF, 0x10, 0x80}},
                          {"w6k/", {0xC3, 0xA9, '?'}}};
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes{9};
        EXPECT_TRUE(Util::decodingBase64(c.base64, bytes)) << c.base64;
        EXPECT_EQ(bytes, c.bytes) << c.base64;
        EXPECT_EQ(Util::encodingBase64(std::string(c.bytes.begin(), c.bytes.end())), c.base64);
    }
    for (const char* refused : {"Zg=", "Zg", "Z===", "=Zg=", "Zg==Zg==", "qr vM", "qr-M", "qrv\n", "qrvM\n"}) {
        std::vector<uint8_t> bytes{9};
        EXPECT_FALSE(Util::decodingBase64(refused, bytes)) << refused;
        EXPECT_TRUE(bytes.empty()) << refused;
    }
}

TEST(Util, BuddyHashIsTheMD5OfTheLittleEndianValues) {
    EXPECT_EQ(Util::GetBuddyHash({}), "");
    const int64_t buddies[] = {1, -2};
    EXPECT_EQ(Util::GetBuddyHash(buddies), "6361cb106f58e3dc9f47f06d2cf815fb");
}

TEST(Util, HashCodeInt64IsNeverNegativeAndFollowsTheText) {
    for (const char* text : {"", "a", "player-1", "player-2", "\xEC\x95\x88\xEB\x85\x95"})
        EXPECT_GE(Util::GetHashCodeInt64(text), 0) << text;
    EXPECT_EQ(Util::GetHashCodeInt64("player-1"), Util::GetHashCodeInt64("player-1"));
    EXPECT_NE(Util::GetHashCodeInt64("player-1"), Util::GetHashCodeInt64("player-2"));
}

TEST(Util, PopupKindsShareTwoNumbers) {
    EXPECT_EQ(PopupType::POPUP_CLAN_INVITE_MESSAGE, 41);
    EXPECT_EQ(PopupType::POPUP_CREW_SELL, 41);
    EXPECT_EQ(PopupType::POPUP_CLAN_MATCH_ALREADY_STARTED, 42);
    EXPECT_EQ(PopupType::POPUP_CLAN_MISSION_END, 44);
    EXPECT_EQ(PopupType::POPUP_MISSION_CLAN_OPEN, 45);
    EXPECT_EQ(PopupType::POPUP_NEED_BATTERY_ERROR, 67);
}

TEST_F(UtilClockTest, NowIsTheLocalWallClockReadAsUniversal) {
    struct Case {
        const char* zone;
        int64_t offset;
    };
    const Case cases[] = {{"UTC0", 0}, {"KST-9", 9 * 3600}, {"EST5", -5 * 3600}, {"NPT-5:45", 5 * 3600 + 45 * 60}};
    for (const Case& c : cases) {
        UseZone(c.zone);
        EXPECT_EQ(Util::GetCurTime(), kMarch5th2015 + c.offset) << c.zone;
    }
}

TEST_F(UtilClockTest, ServerTimeFollowsTheMeasuredGap) {
    Util::SetTimeGap(kMarch5th2015 + 1000);
    EXPECT_EQ(Util::timeGap, 1000);
    g_Now += 7;
    EXPECT_EQ(Util::GetCompensationTime(), kMarch5th2015 + 1007);
    EXPECT_EQ(Util::GetCloseTimeFromRemainTime(60), kMarch5th2015 + 1067);
}

TEST_F(UtilClockTest, SpansToACloseTimeCountDown) {
    const int64_t close = Util::GetCloseTimeFromRemainTime(60);
    EXPECT_EQ(close, Util::GetCurTime() + 60);
    EXPECT_EQ(Util::GetCurTimeGapSeconds(close), 60);
    g_Now += 1;
    EXPECT_EQ(Util::GetCurTimeGapSeconds(close), 59);

    const int64_t later = Util::GetCurTime() + 3600 + 2 * 60 + 3;
    int32_t first = -1, second = -1;
    Util::GetCurTimeGapMinAndSec(later, first, second);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 3);
    Util::GetCurTimeGapHourAndMin(later + 86400, first, second);
    EXPECT_EQ(first, 25);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(Util::GetCurTimeGapMinutes(later), 62);
    EXPECT_EQ(Util::GetCurTimeGapDays(later + 86400), 1);
    EXPECT_EQ(Util::GetCurTimeGapMinutes(Util::GetCurTime() - 90), -1) << "truncated toward zero";
}

TEST_F(UtilClockTest, TimeToTheNextMidnight) {
    int32_t hour = -1, min = -1;
    EXPECT_EQ(Util::RemainTimeToNextDay(kMarch5th2015 - 1800, hour, min), kMarch5th2015);
    EXPECT_EQ(hour, 0);
    EXPECT_EQ(min, 30);
    EXPECT_EQ(Util::RemainTimeToNextDay(kMarch5th2015, hour, min), kMarch5th2015 + 86400) << "a whole day";
    EXPECT_EQ(hour, 0);
    EXPECT_EQ(min, 0);
    Util::timeGap = 3600;
    EXPECT_EQ(Util::RemainTimeToNextDay(kMarch5th2015 - 3600 - 5400, hour, min), kMarch5th2015);
    EXPECT_EQ(hour, 1);
    EXPECT_EQ(min, 30);
}

TEST_F(UtilClockTest, RemainderPeriodsKeepTheSignOfTheDividend) {
    EXPECT_EQ(Util::AutoChargedRemainTime(0, 0, kMarch5th2015 + 500), -20);
    EXPECT_EQ(Util::AutoChargedRemainTime(100, 40, kMarch5th2015 - 500), 80);
    EXPECT_EQ(Util::ResetPositionRemainTime(0, 0, kMarch5th2015 - 341), 1);
    EXPECT_EQ(Util::AutoChargedRemainTime(kMarch5th2015 - 25, 10), 5);
    EXPECT_EQ(Util::MessageRemainTime(kMarch5th2015 + 3 * 86400 + 5), "3 day");
    EXPECT_EQ(Util::MessageRemainTime(kMarch5th2015 + 5 * 3600 + 7 * 60), "5:7");
    EXPECT_EQ(Util::MessageRemainTime(kMarch5th2015 + 59 * 60), "00:59");
}

} // namespace
} // namespace Game::Common
