// MirvenHub/MVAuth/Tests/MVAuthPhoneTests.cpp
// SMS codes, the registered number, and the country rules of typed numbers.
#include "MirvenHub/Common/MVDeviceUtils.h"
#include "MirvenHub/MVAuth/MVUtil.h"
#include "MirvenHub/MVAuth/Tests/HubOutcome.h"
#include "MirvenHub/MVAuth/Tests/HubTestSession.h"
#include "Runtime/Testing/LoopbackWithoutProxy.h"

#include <chrono>
#include <thread>

namespace Mirven {
namespace {

// Checks SMS verification and phone registration against the hub, then the number and e-mail rules
// of MVUtil on their own. The hub tests start a request with a HubOutcome's recorder, block in
// Wait and then read the outcome. The number rules depend on a country set through
// MVDeviceUtils::locationChanged, which is process-wide state, so tests that set it reset it at
// their end.
testing::Environment* const g_PhoneEnvironment = testing::AddGlobalTestEnvironment(new Orvex::LoopbackWithoutProxy);

class MVAuthPhoneTest : public HubTestSession {
protected:
    // Sleeps in steps of 1 ms, up to 5000 times, so a missing answer fails after about five
    // seconds. The loop isn't turned here, so the completion has to come from another thread. A
    // completion seen to have run twice fails as well.
    static bool Wait(const HubOutcome& outcome) {
        for (int poll = 0; poll < 5000 && outcome.calls == 0; ++poll)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return outcome.calls == 1;
    }
};

TEST_F(MVAuthPhoneTest, ACodeCountsOnlyForTheDeviceItWasSentTo) {
    HubOutcome sent;
    m_Auth->getSmsAuthenticationCodeWithCompletionHandler("01023456789", sent.Error());
    ASSERT_TRUE(Wait(sent));
    ASSERT_EQ(sent.error, nullptr);
    // The hub files codes by device id, so the code is looked up under this device's own id.
    const std::optional<std::string> code = m_Hub.Community().SmsCodeOf(MVDeviceUtils::uniqueId());
    ASSERT_TRUE(code);
    // The same number is used for the other device, so the device is what tells the two requests
    // apart.
    m_Hub.Community().SendSmsCode("another-device", "01023456789");
    HubOutcome wrong;
    m_Auth->verifySmsAuthenticationWithCompletionHandler(*m_Hub.Community().SmsCodeOf("another-device"),
                                                         wrong.Error());
    ASSERT_TRUE(Wait(wrong));
    EXPECT_EQ(wrong.Code(), Orvex::HubServer::kSmsCodeRefused);
    HubOutcome verified;
    // Tried after the wrong code on purpose: a failed attempt must not use up the code this device
    // was sent.
    m_Auth->verifySmsAuthenticationWithCompletionHandler(*code, verified.Error());
    ASSERT_TRUE(Wait(verified));
    EXPECT_EQ(verified.error, nullptr);
}

TEST_F(MVAuthPhoneTest, ARegistrationWithoutPhoneBookDataCompletesAndTheInformationShowsIt) {
    HubOutcome none;
    m_Auth->queryRegistedPhoneInfoWithHandler(none.Result());
    ASSERT_TRUE(Wait(none));
    // Before any registration the count is -1, which sets "no number yet" apart from "no changes
    // left".
    EXPECT_EQ(none.Value()["editable_count"], -1);
    EXPECT_EQ(none.Value()["phone_number"], "");
    // The number below is read by the country's rule. For US, "+1 (212) 555-0123" loses its
    // punctuation and its leading 1 and is kept as 2125550123.
    MVDeviceUtils::locationChanged(std::string("US"));
    HubOutcome registered;
    m_Auth->registPhoneNumberWithHandler("+1 (212) 555-0123", registered.Error());
    ASSERT_TRUE(Wait(registered));
    EXPECT_EQ(registered.error, nullptr);
    HubOutcome info;
    m_Auth->queryRegistedPhoneInfoWithHandler(info.Result());
    ASSERT_TRUE(Wait(info));
    EXPECT_EQ(info.Value()["phone_number"], "2125550123");
    // The hash is taken over the national form, not over the text as typed.
    EXPECT_EQ(info.Value()["hash_phone_number"], MVDeviceUtils::getMD5Hash("2125550123"));
    // The first registration already uses up one of the allowed changes.
    EXPECT_EQ(info.Value()["editable_count"], Orvex::HubCommunity::kPhoneChanges - 1);
    HubOutcome refused;
    m_Auth->registPhoneNumberWithHandler("112-555-0123", refused.Error());
    // Read without waiting, because the number fails the US rule and is refused within the call.
    // Its area code begins with 1, like 1125550123 in the table below.
    EXPECT_EQ(refused.Code(), 907);
    MVDeviceUtils::locationChanged(std::nullopt);
}

struct NumberCase {
    const char* country;
    const char* number;
    bool valid;
};

TEST(MVUtilPhone, EachCountrysRuleTellsValidNumbers) {
    // For KR, 010 needs eleven digits while 011 passes with ten. 01077777777 and 01012345678 fail
    // although their length and prefix match the valid 01023456789. FR accepts even "12", as no
    // rule applies to it.
    const NumberCase cases[] = {
        {"KR", "01023456789", true},  {"KR", "0102345678", false},   {"KR", "0112345678", true},
        {"KR", "01923456789", false}, {"KR", "+821023456789", true}, {"KR", "01077777777", false},
        {"KR", "01012345678", false}, {"KR", "01", false},           {"KR", "", false},
        {"JP", "09012345678", true},  {"JP", "+819012345678", true}, {"JP", "9012345678", false},
        {"JP", "", false},            {"US", "2125550123", true},    {"US", "+12125550123", true},
        {"US", "1125550123", false},  {"FR", "12", true},
    };
    for (const NumberCase& c : cases) {
        MVDeviceUtils::locationChanged(std::string(c.country));
        // The country and number are printed on failure, since the loop would otherwise hide which
        // case failed.
        EXPECT_EQ(MVUtil::isValidPhoneNumber(c.number), c.valid) << c.country << " " << c.number;
    }
    MVDeviceUtils::locationChanged(std::nullopt);
}

TEST(MVUtilPhone, NationalFormsAndCleanedNumbers) {
    // For KR and JP the country code gives way to a 0: 82 10... becomes 010.... The US form just
    // drops its 1. The plus sign is optional, and a number already in national form stays as it
    // is.
    EXPECT_EQ(MVUtil::itNumToLocalNumKR("+821023456789"), "01023456789");
    EXPECT_EQ(MVUtil::itNumToLocalNumKR("821023456789"), "01023456789");
    EXPECT_EQ(MVUtil::itNumToLocalNumJP("+819012345678"), "09012345678");
    EXPECT_EQ(MVUtil::itNumToLocalNumUS("+12125550123"), "2125550123");
    EXPECT_EQ(MVUtil::itNumToLocalNumUS("12125550123"), "2125550123");
    EXPECT_EQ(MVUtil::itNumToLocalNumUS("2125550123"), "2125550123");
    // internationalNumberToLocalNumber takes no country argument and goes by the current location.
    // The converters above name their country and don't need it set.
    MVDeviceUtils::locationChanged(std::string("FR"));
    EXPECT_EQ(MVUtil::internationalNumberToLocalNumber("+33612345678"), "");
    MVDeviceUtils::locationChanged(std::nullopt);
    // Spaces, brackets and hyphens go, while the digits and the leading plus stay.
    EXPECT_EQ(MVUtil::extractPhoneNumber(std::string("+82 (10) 2345-6789")), "+821023456789");
    EXPECT_EQ(MVUtil::extractPhoneNumber(std::string("")), "");
    EXPECT_FALSE(MVUtil::extractPhoneNumber(std::nullopt));
}

// Quoted local parts and bracketed IP addresses count as valid. A leading space, or two addresses
// joined by a comma, fails because the match has to cover the whole text and not just a part of
// it.
TEST(MVUtilEmail, TheWholeTextMustBeAnAddressInAnyCase) {
    for (const char* good : {"pip@example.org", "PIP.Racer+1@Example.ORG", R"("odd\ one"@example.org)", "a@[127.0.0.1]"})
        EXPECT_TRUE(MVUtil::isValidEmail(std::string(good))) << good;
    for (const char* bad : {"pip", "pip@", "pip@-example.org", " pip@example.org", "pip@example.org,bo@example.org"})
        EXPECT_FALSE(MVUtil::isValidEmail(std::string(bad))) << bad;
    EXPECT_FALSE(MVUtil::isValidEmail(std::nullopt));
}

} // namespace
} // namespace Mirven
