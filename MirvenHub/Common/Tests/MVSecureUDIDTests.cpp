// MirvenHub/Common/Tests/MVSecureUDIDTests.cpp
#include "MirvenHub/Common/MVSecureUDID.h"

#include "MirvenHub/Common/MVDeviceUtils.h"
#include "MirvenHub/Common/MVProperties.h"
#include "MirvenHub/Common/MirvenClock.h"
#include "MirvenHub/Common/MirvenSettings.h"
#include "Platform/AppFramework/ArchiveValue.h"
#include "Platform/AppFramework/DeviceRecord.h"
#include "Platform/AppFramework/DispatchSemaphore.h"
#include "Platform/AppFramework/KeyedArchive.h"
#include "Platform/AppFramework/Pasteboard.h"
#include "Platform/AppFramework/UserDefaultsStore.h"
#include "Runtime/Testing/TemporaryFolder.h"

#include <openssl/evp.h>
#include <openssl/sha.h>

#include <gtest/gtest.h>

#include <thread>

namespace Mirven {
namespace {

using Orvex::ArchiveValue;
using Bytes = ArchiveValue::Data;

constexpr const char* kDomain = "com.mirven.hub";
constexpr const char* kKey = "brunt_pxqox_wom_~#$%";

double g_Now = 1.0e9;
double SteppingClock() {
    return g_Now += 1.0;
}

// The sealing worked out with libcrypto directly: AES-128-CBC, zero vector, PKCS#7.
Bytes Seal(const Bytes& key, const std::string& text, bool encrypt = true) {
    const unsigned char iv[16] = {};
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    EVP_CipherInit_ex(context, EVP_aes_128_cbc(), nullptr, key.data(), iv, encrypt ? 1 : 0);
    Bytes out(text.size() + 16);
    int length = 0;
    int last = 0;
    EVP_CipherUpdate(context, out.data(), &length, reinterpret_cast<const unsigned char*>(text.data()),
                     static_cast<int>(text.size()));
    const bool finished = EVP_CipherFinal_ex(context, out.data() + length, &last) == 1;
    EVP_CIPHER_CTX_free(context);
    out.resize(finished ? static_cast<size_t>(length + last) : 0);
    return out;
}

Bytes CipherKey(const std::string& domain, const std::string& key) {
    const std::string joined = domain + key;
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(joined.data()), joined.size(), digest);
    return Bytes(digest, digest + 16);
}

Bytes OwnerOf(const std::string& domain, const std::string& key) {
    return Seal(CipherKey(domain, key), domain);
}

bool IsUpperCaseUUID(const std::string& text) {
    if (text.size() != 36)
        return false;
    for (size_t at = 0; at < text.size(); ++at) {
        const bool dash = at == 8 || at == 13 || at == 18 || at == 23;
        const char c = text[at];
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')))
            return false;
    }
    return true;
}

std::optional<ArchiveValue> SlotRecord(int slot) {
    std::optional<Orvex::Pasteboard> board = Orvex::Pasteboard::WithName(MVSecureUDID::slotName(slot), false);
    std::optional<Bytes> item = board ? board->DataForType(MVSecureUDID::kPasteboardType) : std::nullopt;
    if (!item)
        return std::nullopt;
    return Orvex::KeyedArchive::Unarchive(std::string(item->begin(), item->end()));
}

void PutSlot(int slot, const std::string& bytes) {
    std::optional<Orvex::Pasteboard> board = Orvex::Pasteboard::WithName(MVSecureUDID::slotName(slot), true);
    board->SetPersistent(true);
    board->SetData(Bytes(bytes.begin(), bytes.end()), MVSecureUDID::kPasteboardType);
}

void PutRecord(int slot, const ArchiveValue& record) {
    std::string bytes;
    ASSERT_TRUE(Orvex::KeyedArchive::Archive(record, bytes));
    PutSlot(slot, bytes);
}

// A record another app of the publisher wrote for its own domain.
ArchiveValue ForeignRecord(double stamp, const std::string& domain) {
    ArchiveValue entry;
    entry.Set(ArchiveValue("MVSUUIDLastAccessedKey"), ArchiveValue(ArchiveValue::Date{stamp}));
    entry.Set(ArchiveValue("MVSUUIDIdentifierKey"), ArchiveValue(Seal(CipherKey(domain, kKey), "FOREIGN")));
    ArchiveValue record;
    record.Set(ArchiveValue("MVSUUIDTimeStampKey"), ArchiveValue(ArchiveValue::Date{stamp}));
    record.Set(ArchiveValue("MVSUUIDOwnerKey"), ArchiveValue(OwnerOf(domain, kKey)));
    record.Set(ArchiveValue("MVSUUIDSchemaVersionKey"), ArchiveValue(int64_t{1}));
    record.Set(ArchiveValue(OwnerOf(domain, kKey)), entry);
    return record;
}

// The identifier a slot's record holds for the domain, opened with libcrypto.
std::string StoredIdentifier(int slot, const std::string& domain, const std::string& key) {
    const std::optional<ArchiveValue> record = SlotRecord(slot);
    const ArchiveValue* entry = record ? record->Find(ArchiveValue(OwnerOf(domain, key))) : nullptr;
    const ArchiveValue* sealed = entry ? entry->Find("MVSUUIDIdentifierKey") : nullptr;
    if (sealed == nullptr || sealed->AsData() == nullptr)
        return {};
    const Bytes opened = Seal(CipherKey(domain, key), std::string(sealed->AsData()->begin(), sealed->AsData()->end()),
                              false);
    return std::string(opened.begin(), opened.end());
}

class MVSecureUDIDTest : public testing::Test {
protected:
    void SetUp() override {
        Orvex::Pasteboard::SetStoreFolder(m_Folder.Path());
        MirvenSettings::Settings().Install({{MirvenSettings::kSecureUDIDSlotPrefix, "test.secureudid."},
                                            {MirvenSettings::kSdkDomain, kDomain},
                                            {MirvenSettings::kSecureUDIDKey, kKey}});
        MirvenClock::SetSource(&SteppingClock);
        Orvex::DeviceRecord::GetCurrent().SetModel("PhoneA");
    }
    void TearDown() override {
        Orvex::Pasteboard::SetStoreFolder("");
        MirvenSettings::Settings().Clear();
        MirvenClock::SetSource(nullptr);
        Orvex::DeviceRecord::GetCurrent().Reset();
    }

    Orvex::TemporaryFolder m_Folder;
};

TEST_F(MVSecureUDIDTest, TheFirstCallTakesSlotZeroAndLaterCallsReadTheSameIdentifier) {
    const std::string first = MVSecureUDID::mvUDIDForDomain(kDomain, kKey);
    EXPECT_TRUE(IsUpperCaseUUID(first)) << first;
    const std::optional<ArchiveValue> record = SlotRecord(0);
    ASSERT_TRUE(record);
    EXPECT_EQ(*record->Find("MVSUUIDOwnerKey"), ArchiveValue(OwnerOf(kDomain, kKey)));
    EXPECT_EQ(*record->Find("MVSUUIDSchemaVersionKey"), ArchiveValue(int64_t{1}));
    EXPECT_EQ(record->Find("MVSUUIDModelHashKey")->AsData()->size(), 20u);
    EXPECT_EQ(StoredIdentifier(0, kDomain, kKey), first);
    EXPECT_FALSE(SlotRecord(1));

    EXPECT_EQ(MVSecureUDID::mvUDIDForDomain(kDomain, kKey), first);
    EXPECT_FALSE(SlotRecord(1)) << "the owner's slot is found again";
    EXPECT_FALSE(MVSecureUDID::mvIsOptedOut());

    Orvex::DispatchSemaphore done(0);
    std::string retrieved;
    std::thread::id ranOn;
    MVSecureUDID::mvRetrieveUDIDForDomain(kDomain, kKey, [&](const std::string& identifier) {
        retrieved = identifier;
        ranOn = std::this_thread::get_id();
        done.Signal();
    });
    ASSERT_TRUE(done.Wait(30.0));
    EXPECT_EQ(retrieved, first);
    EXPECT_NE(ranOn, std::this_thread::get_id());
}

TEST_F(MVSecureUDIDTest, AnotherKeyIsAnotherOwnerWithItsOwnIdentifierAndTheFirstIsKept) {
    const std::string first = MVSecureUDID::mvUDIDForDomain(kDomain, kKey);
    const std::string other = MVSecureUDID::mvUDIDForDomain(kDomain, "another key");
    EXPECT_NE(other, first);
    EXPECT_EQ(StoredIdentifier(1, kDomain, "another key"), other);
    EXPECT_EQ(StoredIdentifier(1, kDomain, kKey), first) << "the newest record is carried forward";
    EXPECT_EQ(MVSecureUDID::mvUDIDForDomain(kDomain, kKey), first);
    EXPECT_EQ(MVSecureUDID::mvUDIDForDomain(kDomain, "another key"), other);
}

TEST_F(MVSecureUDIDTest, OptingOutOrANewerSchemaGivesTheDefaultIdentifierAndWritesNoIdentifier) {
    ArchiveValue optedOut;
    optedOut.Set(ArchiveValue("MVSUUIDOptOutKey"), ArchiveValue(true));
    PutRecord(5, optedOut);
    EXPECT_TRUE(MVSecureUDID::mvIsOptedOut());
    EXPECT_EQ(MVSecureUDID::mvUDIDForDomain(kDomain, kKey), MVSecureUDID::kDefaultIdentifier);
    for (int slot = 0; slot < MVSecureUDID::kSlotCount; ++slot)
        EXPECT_EQ(StoredIdentifier(slot, kDomain, kKey), "") << slot;

    Orvex::Pasteboard::Remove(MVSecureUDID::slotName(0));
    Orvex::Pasteboard::Remove(MVSecureUDID::slotName(5));
    ArchiveValue newer = ForeignRecord(100.0, "com.other");
    newer.Set(ArchiveValue("MVSUUIDSchemaVersionKey"), ArchiveValue(int64_t{2}));
    PutRecord(3, newer);
    EXPECT_EQ(MVSecureUDID::mvUDIDForDomain(kDomain, kKey), MVSecureUDID::kDefaultIdentifier);
    EXPECT_EQ(StoredIdentifier(0, kDomain, kKey), "");
}

TEST_F(MVSecureUDIDTest, AnotherMachineOrAnUnopenableIdentifierMakesANewOne) {
    const std::string first = MVSecureUDID::mvUDIDForDomain(kDomain, kKey);
    Orvex::DeviceRecord::GetCurrent().SetModel("PhoneB");
    const std::string moved = MVSecureUDID::mvUDIDForDomain(kDomain, kKey);
    EXPECT_NE(moved, first) << "a record from another machine is emptied first";

    // An identifier sealed under another key opens to bad padding: the slot goes, this call gets
    // the default identifier and the next one a new identifier.
    ArchiveValue record = *SlotRecord(0);
    ArchiveValue entry = *record.Find(ArchiveValue(OwnerOf(kDomain, kKey)));
    entry.Set(ArchiveValue("MVSUUIDIdentifierKey"), ArchiveValue(Seal(Bytes(16, 0x5A), "SEALED-UNDER-ANOTHER-KEY")));
    record.Set(ArchiveValue(OwnerOf(kDomain, kKey)), entry);
    PutRecord(0, record);
    EXPECT_EQ(MVSecureUDID::mvUDIDForDomain(kDomain, kKey), MVSecureUDID::kDefaultIdentifier);
    EXPECT_FALSE(Orvex::Pasteboard::WithName(MVSecureUDID::slotName(0), false));
    const std::string renewed = MVSecureUDID::mvUDIDForDomain(kDomain, kKey);
    EXPECT_NE(renewed, MVSecureUDID::kDefaultIdentifier);
    EXPECT_NE(renewed, moved);
}

TEST_F(MVSecureUDIDTest, UnreadableSlotsAreClearedAndAFullSetReusesTheOldestSlot) {
    PutSlot(0, "not an archive");
    ArchiveValue invalid = ForeignRecord(50.0, "com.other");
    invalid.Set(ArchiveValue(Bytes{1, 2}), ArchiveValue("no owner record"));
    PutRecord(1, invalid);
    for (int slot = 2; slot < MVSecureUDID::kSlotCount; ++slot)
        PutRecord(slot, ForeignRecord(slot == 17 ? 10.0 : 1000.0 + slot, "com.other" + std::to_string(slot)));
    MVSecureUDID::mvUDIDForDomain(kDomain, kKey);
    EXPECT_EQ(*SlotRecord(0)->Find("MVSUUIDOwnerKey"), ArchiveValue(OwnerOf(kDomain, kKey)))
        << "a cleared slot is free";
    EXPECT_FALSE(SlotRecord(1)) << "an invalid record is cleared";

    for (int slot = 0; slot < 2; ++slot)
        PutRecord(slot, ForeignRecord(1000.0 + slot, "com.other" + std::to_string(slot)));
    const std::string identifier = MVSecureUDID::mvUDIDForDomain("com.third", kKey);
    EXPECT_EQ(StoredIdentifier(17, "com.third", kKey), identifier);
    EXPECT_EQ(StoredIdentifier(17, "com.other63", kKey), "FOREIGN") << "carried from the newest record";
}

TEST_F(MVSecureUDIDTest, TheOldUniqueIdBeforeSevenHashesTheSecureIdentifierOfTheSettings) {
    Orvex::TemporaryFolder defaults;
    Orvex::UserDefaultsStore store(defaults.Path("defaults.plist"));
    MVProperties::setStore(&store);
    Orvex::DeviceRecord::GetCurrent().SetSystemVersion("6.1");
    const std::string secure = MVSecureUDID::mvUDIDForDomain(kDomain, kKey);
    EXPECT_EQ(MVDeviceUtils::oldUniqueId(), MVDeviceUtils::getMD5Hash("ios_" + secure + "_"));

    MirvenSettings::Settings().Clear();
    EXPECT_EQ(MVDeviceUtils::oldUniqueId(),
              MVDeviceUtils::getMD5Hash(std::string("ios_") + MVSecureUDID::kDefaultIdentifier + "_"))
        << "without its key no identifier is given";
    MVProperties::setStore(nullptr);
}

} // namespace
} // namespace Mirven
