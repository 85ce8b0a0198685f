// MirvenHub/Common/Tests/MVDeviceUtilsTests.cpp
#include "MirvenHub/Common/MVDeviceUtils.h"

#include "MirvenHub/Common/MVProperties.h"
#include "Platform/AdKit/AdvertisingIdentifier.h"
#include "Platform/AppFramework/CellularProvider.h"
#include "Platform/AppFramework/DeviceRecord.h"
#include "Platform/Keychain/Keychain.h"
#include "Platform/Keychain/KeychainUUIDStore.h"
#include "Platform/AppFramework/UserDefaultsStore.h"
#include "Runtime/Testing/TemporaryFolder.h"

#include <openssl/evp.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace Mirven {
namespace {

// The reference digest, from libcrypto directly.
std::string ReferenceMD5(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    std::string hex;
    char pair[3];
    for (unsigned int at = 0; at < length; ++at) {
        const unsigned char byte = digest[at];
        std::snprintf(pair, sizeof(pair), "%02x", byte);
        hex += pair;
    }
    return hex;
}

class MVDeviceUtilsTest : public testing::Test {
protected:
    void SetUp() override {
        MVProperties::setStore(&m_Store);
        setenv("LANGUAGE", "fr", 1);
        setenv("LC_ALL", "fr_BE.UTF-8", 1);
        Orvex::AdvertisingIdentifier::SetIdentifier("AD000000-0000-4000-8000-000000000001");
    }
    void TearDown() override {
        MVProperties::setStore(nullptr);
        MVDeviceUtils::setKeychainUUIDStore(nullptr);
        Orvex::CellularProvider::SetCurrent(std::nullopt);
        Orvex::AdvertisingIdentifier::SetIdentifier("");
        Orvex::DeviceRecord::GetCurrent().Reset();
    }

    Orvex::TemporaryFolder m_Folder;
    Orvex::UserDefaultsStore m_Store{m_Folder.Path("defaults.plist")};
};

TEST_F(MVDeviceUtilsTest, LanguageTakesTheStoredChoiceAndZhBecomesSimplified) {
    EXPECT_EQ(MVDeviceUtils::language(), "fr");
    struct Case { const char* given; const char* stored; };
    const Case cases[] = {{"zh", "zh-Hans"}, {"ko", "ko"}, {"zh-Hant", "zh-Hant"}};
    for (const Case& c : cases) {
        MVDeviceUtils::setLanguage(c.given);
        EXPECT_EQ(MVDeviceUtils::language(), c.stored) << c.given;
    }
}

TEST_F(MVDeviceUtilsTest, CountryFallsFromTheChoiceToTheNetworkToTheLocale) {
    struct Case { const char* mcc; const char* mnc; const char* expected; };
    const Case cases[] = {
        {"425", "05", "IL"}, {"425", "5", "PS"}, {"425", "6", "PS"}, {"240", "01", "SE"}, {"472", "01", "MV"},
        {"362", "01", "AN"}, {"289", "67", "GE"}, {"450", "05", "KR"}, {"999", "01", "BE"}, {"", "01", "BE"},
    };
    MVDeviceUtils::locationChanged(std::string());
    for (const Case& c : cases) {
        Orvex::CellularProvider::SetCurrent(Orvex::CellularProvider::Codes{c.mcc, c.mnc});
        EXPECT_EQ(MVDeviceUtils::country(), c.expected) << c.mcc << "/" << c.mnc;
    }
    MVDeviceUtils::locationChanged(std::string("JP"));
    EXPECT_EQ(MVDeviceUtils::country(), "JP");
    MVDeviceUtils::locationChanged(std::nullopt);
    EXPECT_FALSE(m_Store.HasValue("mvPpreferedCountry"));
    Orvex::CellularProvider::SetCurrent(std::nullopt);
    EXPECT_EQ(MVDeviceUtils::country(), "BE");
}

TEST_F(MVDeviceUtilsTest, HashesAreLowerCaseMD5) {
    for (const char* text : {"", "abc", "010-1234-5678"})
        EXPECT_EQ(MVDeviceUtils::getMD5Hash(text), ReferenceMD5(text)) << text;
    EXPECT_EQ(MVDeviceUtils::getMD5Data(std::nullopt), std::nullopt);
    EXPECT_EQ(MVDeviceUtils::getMD5Data(std::string("abc"))->size(), 16u);
}

TEST_F(MVDeviceUtilsTest, UniqueIdHashesTheDeviceIdAndThePhoneHash) {
    Orvex::Keychain keychain(m_Folder.Path("keychain"));
    Orvex::KeychainUUIDStore uuids(keychain);
    MVDeviceUtils::setKeychainUUIDStore(&uuids);
    const std::string keychainId = *uuids.UUID();

    EXPECT_EQ(MVDeviceUtils::uniqueId(), ReferenceMD5(keychainId + "_")) << "no phone number";
    EXPECT_EQ(MVProperties::sharedProperties().textForKey("keyChainId"), keychainId);

    MVProperties::sharedProperties().setText("+82 10 2345 6789", "SBFormattedPhoneNumber");
    EXPECT_EQ(MVDeviceUtils::hashPhoneNumber(), ReferenceMD5("+82 10 2345 6789"));
    EXPECT_EQ(MVDeviceUtils::uniqueId(), ReferenceMD5(keychainId + "_" + ReferenceMD5("+82 10 2345 6789")));
}

TEST_F(MVDeviceUtilsTest, DeviceIdFollowsTheUdidStatus) {
    struct Case { const char* status; bool keychain; };
    const Case cases[] = {{"1", true}, {"-1", true}, {"0", false}, {"2", false}};
    const std::string oldId = ReferenceMD5("AD000000-0000-4000-8000-000000000001_");
    for (const Case& c : cases) {
        MVProperties::sharedProperties().setUdidStatus(std::string(c.status));
        const std::string id = MVDeviceUtils::deviceId();
        // Without a keychain store the advertising identifier is the keychain id.
        EXPECT_EQ(id, c.keychain ? "AD000000-0000-4000-8000-000000000001" : oldId) << c.status;
        EXPECT_TRUE(m_Store.HasValue("keyChainId")) << "made on a 7.0 device whatever the status";
    }
}

TEST_F(MVDeviceUtilsTest, TheKeychainIdIsFixedOnceStored) {
    MVProperties::sharedProperties().setText("STORED-ID", "keyChainId");
    EXPECT_EQ(MVDeviceUtils::keychainDeviceId(), "STORED-ID");
}

} // namespace
} // namespace Mirven
