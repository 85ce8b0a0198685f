// MirvenHub/analytics/Tests/MVStatisticsTests.cpp
#include "MirvenHub/analytics/Tests/AnalyticsFixture.h"

#include "MirvenHub/Common/MVBase64.h"
#include "MirvenHub/Common/MVDeviceUtils.h"
#include "MirvenHub/analytics/MVStatisticsCache.h"
#include "Runtime/Testing/ConsoleCapture.h"

namespace Mirven {
namespace {

using Json = nlohmann::ordered_json;

// Checks the life of a statistics record, from the text it is written as, through the cache, to
// the upload the test hub receives. Tests send codes through the shared MVStatistics, then either
// move the clock until the delayed upload falls due or start one by hand, and let the work settle
// before looking. What the hub received and what is still cached are compared field by field. The
// same is done for purchase logs, which wait in a cache of their own and go out with the cached
// records.
class MVStatisticsTest : public AnalyticsFixture {
protected:
    MVStatistics& Statistics() { return MVStatistics::statistics(); }
    // The fields of the one cached record.
    std::vector<std::string> OnlyCached() {
        const std::vector<std::string> records = Statistics().cachedRecords();
        EXPECT_EQ(records.size(), 1u);
        return records.empty() ? std::vector<std::string>() : MVStatisticsRecord::Fields(records[0]);
    }
    // Starts an upload at once instead of waiting for the clock to reach the delayed one, and
    // returns when it has settled.
    void UploadAll() {
        Statistics().sendCachedStaticsLog();
        Settle();
    }
};

TEST_F(MVStatisticsTest, ARecordHoldsItsFourteenFieldsInOrder) {
    // The first field is this time in milliseconds, 1700000000123.
    s_Now = 1700000000.123;
    // Absent values are written as "none", so the count of fields stays fixed. The expected text
    // is split after some separators because a hex escape takes in every hex digit that follows:
    // "\x01" joined to "cid" would be read as the one character 0x1c.
    EXPECT_EQ(MVStatisticsRecord::statisticsRecord(m_Client, "start", std::nullopt, std::nullopt, std::nullopt,
                                                   "1700000000abc", std::nullopt),
              "1700000000123\x01start\x01none\x01u1\x01" "cid\x01none\x01none\x01KR\x01ios_8.1\x01"
              "1.0\x01iPhone\x01" "1700000000abc\x01" "appleAppStore\x01none\r\n");
}

TEST_F(MVStatisticsTest, FieldsFollowTheirCodesAndValuesCannotForgeFields) {
    // With no system version, field 8 is plain "ios" rather than "ios_8.1", which the third case
    // checks.
    m_Client.SetSystem("");
    struct Case { const char* code; std::string value; std::optional<Json> param; size_t field; const char* expected; };
    // A separator, a carriage return and a line feed in a value each become one space, so "\r\n"
    // leaves two. A monitor record carries its check_id in field 3, where other codes have the
    // user, and an empty session id becomes "none" in field 11.
    const Case cases[] = {
        {"login", "a\x01" "b\r\nc", std::nullopt, 2, "a b  c"},
        {"login", "", std::nullopt, 2, "none"},
        {"login", "x", std::nullopt, 8, "ios"},
        {"monitor", "12", Json{{"check_id", "chk"}}, 3, "chk"},
        {"login", "x", std::nullopt, 11, "none"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> fields = MVStatisticsRecord::Fields(
            MVStatisticsRecord::statisticsRecord(m_Client, c.code, c.value, std::nullopt, c.param, "", std::nullopt));
        // Stops here on a wrong count, since the next line indexes into the fields.
        ASSERT_EQ(fields.size(), 14u) << c.code << " " << c.value;
        EXPECT_EQ(fields[c.field], c.expected) << c.code << " " << c.value;
    }
}

TEST_F(MVStatisticsTest, TenCodesWithinASecondMakeOneUploadASecondAfterTheLast) {
    // The codes are sent at 0.0 to 0.9 seconds and the loop ends at 1.0. Each code puts the upload
    // off, so it falls due at 1.9: the clock reads 1.85 at the first check and 1.95 at the second.
    for (int code = 0; code < 10; ++code) {
        Statistics().sendStatisticsCode("login", std::to_string(code));
        Advance(0.1);
    }
    Advance(0.85);
    Settle();
    EXPECT_EQ(CountRequests(MVStatistics::kUploadPath), 0u);
    Advance(0.1);
    Settle();
    EXPECT_EQ(CountRequests(MVStatistics::kUploadPath), 1u);
    ASSERT_EQ(Uploaded().size(), 10u);
    EXPECT_EQ(Uploaded()[9][2], "9");
    EXPECT_TRUE(Statistics().cachedRecords().empty());
    EXPECT_FALSE(Statistics().isInRequest());
}

TEST_F(MVStatisticsTest, ARecordBeforeLoginWaitsAndGoesWithTheUserAndCountry) {
    m_Client.SetUser(std::nullopt);
    Statistics().sendStatisticsCode("login", "early");
    // This record can go without a login because its user field is filled from check_id.
    Statistics().sendStatisticsCode("monitor", "5", Json{{"check_id", "c7"}});
    UploadAll();
    ASSERT_EQ(Uploaded().size(), 1u) << "only the monitor record names its user";
    EXPECT_EQ(Uploaded()[0][3], "c7");

    // The waiting record was written without a user. Its user and country are filled in when it is
    // uploaded, while its value stays as it was sent.
    m_Client.SetUser("u9");
    UploadAll();
    ASSERT_EQ(Uploaded().size(), 2u);
    EXPECT_EQ(Uploaded()[1][2], "early");
    EXPECT_EQ(Uploaded()[1][3], "u9");
    EXPECT_EQ(Uploaded()[1][7], MVStatisticsRecord::Clean(MVDeviceUtils::country()));
}

TEST_F(MVStatisticsTest, AnUrgentCodeSendsTheCachedRecordsThenItselfAlone) {
    Statistics().sendStatisticsCode("login", "cached");
    Statistics().sendStatisticsCode("purchase_start", "p1");
    Settle();
    // One request carries the cached login record and the other the urgent purchase_start on its
    // own.
    EXPECT_EQ(CountRequests(MVStatistics::kUploadPath), 2u);
    std::vector<std::string> codes;
    for (const auto& fields : Uploaded())
        codes.push_back(fields[1]);
    // Sorted so that the comparison does not depend on which of the two uploads the hub recorded
    // first.
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (std::vector<std::string>{"login", "purchase_start"}));
    EXPECT_TRUE(Statistics().cachedRecords().empty());
}

TEST_F(MVStatisticsTest, AFailedOrWithheldUploadKeepsTheRecordsAndClearsTheFlag) {
    // An answer that carries an error counts as a failed upload, even though the hub did reply.
    m_Hub.OverrideAnswer(MVStatistics::kUploadPath, Json{{"error", 5000}});
    Statistics().sendStatisticsCode("login", "kept");
    UploadAll();
    EXPECT_EQ(Statistics().cachedRecords().size(), 1u);
    EXPECT_FALSE(Statistics().isInRequest());

    // Now no answer comes at all. The record must still be there for a later try, and the
    // in-request flag must drop just the same.
    m_Client.withholdAnswers = true;
    UploadAll();
    EXPECT_EQ(Statistics().cachedRecords().size(), 1u);
    EXPECT_FALSE(Statistics().isInRequest()) << "a withheld answer must not block later uploads";
}

TEST_F(MVStatisticsTest, TheCacheSurvivesARestartCappedOldestFirstWithSameTimeKeysApart) {
    MirvenSettings::Settings().Install({{MirvenSettings::kApiBaseUrl, m_Hub.GetURL("")},
                                        {MVStatistics::kCacheCapSetting, "2"}});
    // Uploads are pointed away from the test hub, so the records stay in the cache for this test
    // to count.
    m_Client.SetBase("https://127.0.0.1:1");
    Statistics().readCaches();
    // The clock does not move between these sends, so all three records have the same time. Their
    // cache keys must still differ, or a later record would replace an earlier one.
    for (const char* value : {"first", "second", "third"})
        Statistics().sendStatisticsCode("login", value);
    // Reading the caches again stands for a restart: the records now come from what was stored.
    // The cap of two has dropped "first", the oldest.
    Statistics().readCaches();
    const std::vector<std::string> records = Statistics().cachedRecords();
    ASSERT_EQ(records.size(), 2u) << "three records of one microsecond, capped at two";
    EXPECT_EQ(MVStatisticsRecord::Fields(records[0])[2], "second");
    EXPECT_EQ(MVStatisticsRecord::Fields(records[1])[2], "third");
    // The statistics object is shared between tests, so the cap is taken away again and the caches
    // are read once more under the plain settings.
    MirvenSettings::Settings().Install({{MirvenSettings::kApiBaseUrl, m_Hub.GetURL("")}});
    Statistics().readCaches();
}

TEST_F(MVStatisticsTest, DeliveredCarriesThePurchaseIdAndTakesItOutOfTheTable) {
    MVProperties::sharedProperties().setPurhcaseIdTable(Json{{"gold", "pid-1"}, {"gem", "pid-2"}});
    // The product_id "gold" is looked up in the table, and its purchase id goes into field 11,
    // which otherwise holds the session id. The used entry is then removed, leaving "gem".
    Statistics().sendStatisticsCode("delivered", "gold", Json{{"product_id", "gold"}});
    Settle();
    ASSERT_EQ(Uploaded().size(), 1u);
    EXPECT_EQ(Uploaded()[0][11], "pid-1");
    const Json left{{"gem", "pid-2"}};
    EXPECT_EQ(MVProperties::sharedProperties().getPurchaseIdTable(), left);
}

TEST_F(MVStatisticsTest, APurchaseLogHashesTheReceiptAndWaitsForTheNextUploadWhenItFails) {
    const std::string receipt = "signed receipt+/=";
    // The log cannot reach the test hub from this address, so it has to be kept in the purchase
    // log cache.
    m_Client.SetBase("https://127.0.0.1:1");
    Statistics().sendStatisticsPurchaseData(
        Json{{"receipt", Json::binary(std::vector<uint8_t>(receipt.begin(), receipt.end()))}}, "real", "gold",
        "$0.99", "pid-1", "USD");
    Settle();
    ASSERT_EQ(Statistics().cachedPurchaseLogs().size(), 1u);
    EXPECT_TRUE(m_Hub.Analytics().PurchaseLogs().empty());

    m_Client.SetBase(m_Hub.GetURL(""));
    // Uploading the cached records also sends the purchase logs that are waiting.
    Statistics().sendCachedStaticsLog();
    Settle();
    const std::vector<Json> logs = m_Hub.Analytics().PurchaseLogs();
    ASSERT_EQ(logs.size(), 1u);
    // The hash is taken over the base64 text of the receipt, not over its raw bytes. The caller's
    // own "pid-1" travels in field 11 of the purchase record instead.
    EXPECT_EQ(logs[0]["purchase_id"], MVDeviceUtils::getMD5Hash(MVBase64::base64String(receipt)));
    EXPECT_EQ(logs[0]["currency_code"], "USD");
    const std::vector<std::string> purchase = MVStatisticsRecord::Fields(logs[0]["purchase_data"]);
    const std::vector<std::string> sales = MVStatisticsRecord::Fields(logs[0]["sales_data"]);
    ASSERT_EQ(purchase.size(), 14u);
    EXPECT_EQ((std::vector<std::string>{purchase[1], purchase[2], purchase[11], purchase[12], purchase[13]}),
              (std::vector<std::string>{"purchase", "gold", "pid-1", "appleAppStore", ""}));
    EXPECT_EQ((std::vector<std::string>{sales[1], sales[2]}), (std::vector<std::string>{"sales", "$0.99"}));
    EXPECT_TRUE(Statistics().cachedPurchaseLogs().empty());
}

// The purchase logs waiting in their file are read back bounded: one nested 100,000 levels deep is
// dropped with one line, and the others are sent.
TEST_F(MVStatisticsTest, ACachedPurchaseLogNestedPastTheBoundIsDroppedWithOneLine) {
    // The nested text is put together as a string, so this test never has to build or walk a JSON
    // value of that depth.
    std::string deep;
    for (int level = 0; level < 100000; ++level)
        deep += "{\"a\":";
    deep += "1" + std::string(100000, '}');
    // This second cache object writes the file under the name the statistics use, and readCaches
    // below loads it from there.
    MVStatisticsCache file("PURCHASE_LOG.txt", MVStatistics::kPurchaseLogCapSetting, 1000);
    file.put("1", deep);
    file.put("2", Json{{"purchase_id", "none"}, {"purchase_data", "p"}, {"sales_data", "s"}}.dump());
    ASSERT_TRUE(file.cacheToFile());
    Statistics().readCaches();
    Statistics().sendStatisticsCode("login", "x");
    // Capturing starts just before the upload, and comparing the whole text proves that the
    // refusal is reported once and that nothing else is printed.
    Orvex::ConsoleCapture console;
    Statistics().sendCachedStaticsLog();
    Settle();
    EXPECT_EQ(console.GetText(), "purchase log: JSON nested deeper than 64 levels is refused\n");
    const std::vector<Json> logs = m_Hub.Analytics().PurchaseLogs();
    // The log stored after the refused one still goes out, and both have left the cache.
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0]["purchase_id"], "none");
    EXPECT_TRUE(Statistics().cachedPurchaseLogs().empty());
}

TEST_F(MVStatisticsTest, TheStageTakesZeroAndRefusesANegativeOne) {
    // Zero is a valid stage, and the refused -1 leaves it in place. An empty version is refused in
    // the same way.
    EXPECT_TRUE(Statistics().setStage(0));
    EXPECT_FALSE(Statistics().setStage(-1));
    EXPECT_EQ(Statistics().getStage(), 0);
    EXPECT_FALSE(Statistics().setVersion(std::string()));
}

} // namespace
} // namespace Mirven
