// MirvenHub/Common/MVSecureUDID.cpp
#include "MirvenHub/Common/MVSecureUDID.h"

#include "MirvenHub/Common/MirvenClock.h"
#include "MirvenHub/Common/MirvenLog.h"
#include "MirvenHub/Common/MirvenSettings.h"
#include "MirvenHub/Common/MirvenString.h"
#include "Platform/AppFramework/ArchiveValue.h"
#include "Platform/AppFramework/DeviceRecord.h"
#include "Platform/AppFramework/DispatchQueue.h"
#include "Platform/AppFramework/KeyedArchive.h"
#include "Platform/AppFramework/Pasteboard.h"
#include "Runtime/Core/Utilities/BlockCipher.h"
#include "Runtime/Core/Utilities/Digest.h"
#include "Runtime/Core/Utilities/UUID.h"

#include <limits>
#include <mutex>
#include <optional>

namespace Mirven {
namespace {

using Orvex::ArchiveValue;
using Bytes = ArchiveValue::Data;

constexpr const char* kTimeStampKey = "MVSUUIDTimeStampKey";
constexpr const char* kOwnerKey = "MVSUUIDOwnerKey";
constexpr const char* kOptOutKey = "MVSUUIDOptOutKey";
constexpr const char* kModelHashKey = "MVSUUIDModelHashKey";
constexpr const char* kSchemaVersionKey = "MVSUUIDSchemaVersionKey";
constexpr const char* kLastAccessedKey = "MVSUUIDLastAccessedKey";
constexpr const char* kIdentifierKey = "MVSUUIDIdentifierKey";
constexpr int64_t kSchemaVersion = 1;

std::mutex g_SlotsMutex;

// The domain's sealing: its owner key's first 16 bytes key the cipher, whose vector is all zero.
struct Owner {
    Bytes cipherKey;
    Bytes encryptedDomain;
};

const Bytes& ZeroVector() {
    static const Bytes vector(Orvex::BlockCipher::kBlockLength, 0);
    return vector;
}

std::optional<Owner> OwnerOf(const std::string& domain, const std::string& key) {
    const std::string joined = domain + key;
    const Bytes ownerKey = Orvex::Digest::Compute(Orvex::Digest::Algorithm::SHA1, joined.data(), joined.size());
    if (ownerKey.size() < Orvex::BlockCipher::kKeyLength)
        return std::nullopt;
    Owner owner{Bytes(ownerKey.begin(), ownerKey.begin() + Orvex::BlockCipher::kKeyLength), {}};
    std::optional<Bytes> sealed = Orvex::BlockCipher::Encrypt(owner.cipherKey, ZeroVector(), domain.data(), domain.size());
    if (!sealed)
        return std::nullopt;
    owner.encryptedDomain = std::move(*sealed);
    return owner;
}

bool IsTrue(const ArchiveValue* value) {
    return value != nullptr && value->AsBool() != nullptr && *value->AsBool();
}

int64_t SchemaVersionOf(const ArchiveValue& record) {
    const ArchiveValue* version = record.Find(kSchemaVersionKey);
    return version != nullptr && version->AsInteger() != nullptr ? *version->AsInteger() : 0;
}

bool IsFixedKey(const ArchiveValue& key) {
    const std::string* text = key.AsString();
    if (text == nullptr)
        return false;
    for (const char* fixed : {kTimeStampKey, kOwnerKey, kOptOutKey, kModelHashKey, kSchemaVersionKey}) {
        if (*text == fixed)
            return true;
    }
    return false;
}

bool IsValidRecord(const ArchiveValue& record) {
    const ArchiveValue::Dictionary* entries = record.AsDictionary();
    if (entries == nullptr)
        return false;
    const ArchiveValue* owner = record.Find(kOwnerKey);
    if (record.Find(kTimeStampKey) == nullptr || owner == nullptr)
        return IsTrue(record.Find(kOptOutKey));
    if (record.Find(kOptOutKey) != nullptr || SchemaVersionOf(record) > kSchemaVersion)
        return true;
    if (owner->AsData() == nullptr)
        return false;
    for (const auto& [key, value] : *entries) {
        if (IsFixedKey(key))
            continue;
        if (key.AsData() == nullptr || value.Find(kLastAccessedKey) == nullptr || value.Find(kIdentifierKey) == nullptr)
            return false;
    }
    return true;
}

std::optional<Orvex::Pasteboard> SlotBoard(int slot, bool create) {
    if (slot < 0 || slot >= MVSecureUDID::kSlotCount)
        return std::nullopt;
    return Orvex::Pasteboard::WithName(MVSecureUDID::slotName(slot), create);
}

std::optional<ArchiveValue> ReadSlot(int slot) {
    std::optional<Orvex::Pasteboard> board = SlotBoard(slot, false);
    if (!board)
        return std::nullopt;
    const std::optional<Bytes> item = board->DataForType(MVSecureUDID::kPasteboardType);
    if (!item)
        return std::nullopt;
    std::optional<ArchiveValue> record =
        Orvex::KeyedArchive::Unarchive(std::string_view(reinterpret_cast<const char*>(item->data()), item->size()));
    if (!record || !IsValidRecord(*record)) {
        board->ClearItems();
        return std::nullopt;
    }
    return record;
}

void WriteSlot(int slot, const ArchiveValue& record) {
    std::string bytes;
    if (slot < 0 || slot >= MVSecureUDID::kSlotCount || !IsValidRecord(record) ||
        !Orvex::KeyedArchive::Archive(record, bytes))
        return;
    std::optional<Orvex::Pasteboard> board = SlotBoard(slot, true);
    if (!board)
        return;
    board->SetPersistent(true);
    board->SetData(Bytes(bytes.begin(), bytes.end()), MVSecureUDID::kPasteboardType);
}

void DeleteSlot(int slot) {
    if (std::optional<Orvex::Pasteboard> board = SlotBoard(slot, false)) {
        board->ClearItems();
        Orvex::Pasteboard::Remove(board->GetName());
    }
}

double DateOf(const ArchiveValue& record) {
    const ArchiveValue* stamp = record.Find(kTimeStampKey);
    return stamp != nullptr && stamp->AsDate() != nullptr ? stamp->AsDate()->seconds
                                                          : -std::numeric_limits<double>::infinity();
}

struct FoundSlot {
    int slot = 0;
    ArchiveValue record;
};

FoundSlot FindSlotOf(const Bytes& encryptedDomain) {
    double newestDate = -std::numeric_limits<double>::max();
    double oldestDate = std::numeric_limits<double>::max();
    std::optional<ArchiveValue> newest;
    int oldestSlot = 0;
    int freeSlot = -1;
    int ownerSlot = -1;
    bool optedOut = false;
    const ArchiveValue ownerKey(encryptedDomain);
    for (int i = 0; i < MVSecureUDID::kSlotCount; ++i) {
        std::optional<ArchiveValue> record = ReadSlot(i);
        if (!record) {
            if (freeSlot < 0)
                freeSlot = i;
            continue;
        }
        const double stamp = DateOf(*record);
        optedOut = optedOut || IsTrue(record->Find(kOptOutKey));
        if (stamp < oldestDate) {
            oldestDate = stamp;
            oldestSlot = i;
        }
        const ArchiveValue* owner = record->Find(kOwnerKey);
        if (owner != nullptr && *owner == ownerKey)
            ownerSlot = i;
        if (stamp > newestDate) {
            newestDate = stamp;
            newest = std::move(*record);
        }
    }
    if (ownerSlot < 0)
        ownerSlot = freeSlot >= 0 ? freeSlot : oldestSlot;
    FoundSlot found{ownerSlot, newest ? *newest : ArchiveValue(ArchiveValue::Dictionary())};
    if (optedOut)
        found.record.Set(ArchiveValue(kOptOutKey), ArchiveValue(true));
    if (newest)
        WriteSlot(ownerSlot, *newest);
    return found;
}

// The hardware model text, or "Unknown" where it cannot be read.
Bytes ModelHash() {
    std::string model = Orvex::DeviceRecord::GetCurrent().GetModel();
    if (model.empty())
        model = "Unknown";
    return Orvex::Digest::Compute(Orvex::Digest::Algorithm::SHA1, model.data(), model.size());
}

ArchiveValue::Date Now() {
    return ArchiveValue::Date{MirvenClock::Now() - ArchiveValue::kSecondsFrom1970To2001};
}

std::string NewIdentifier() {
    uint8_t bytes[Orvex::kUUIDByteCount];
    Orvex::CreateUUID(bytes);
    return Orvex::UUIDToCanonicalString(bytes);
}

std::string UDIDLocked(const Owner& owner) {
    FoundSlot found = FindSlotOf(owner.encryptedDomain);
    ArchiveValue& record = found.record;
    const ArchiveValue modelHash(ModelHash());
    const ArchiveValue* storedHash = record.Find(kModelHashKey);
    if (storedHash != nullptr && *storedHash != modelHash)
        record = ArchiveValue(ArchiveValue::Dictionary());
    record.Set(ArchiveValue(kModelHashKey), modelHash);
    if (IsTrue(record.Find(kOptOutKey)) || SchemaVersionOf(record) > kSchemaVersion)
        return MVSecureUDID::kDefaultIdentifier;

    const ArchiveValue ownerKey(owner.encryptedDomain);
    const ArchiveValue* stored = record.Find(ownerKey);
    ArchiveValue entry = stored != nullptr && stored->AsDictionary() != nullptr ? *stored
                                                                               : ArchiveValue(ArchiveValue::Dictionary());
    const ArchiveValue now(Now());
    entry.Set(ArchiveValue(kLastAccessedKey), now);
    record.Set(ArchiveValue(kTimeStampKey), now);
    record.Set(ArchiveValue(kOwnerKey), ownerKey);
    record.Set(ArchiveValue(kSchemaVersionKey), ArchiveValue(kSchemaVersion));

    std::string identifier;
    if (const ArchiveValue* sealed = entry.Find(kIdentifierKey)) {
        const Bytes* bytes = sealed->AsData();
        const std::optional<Bytes> opened =
            bytes ? Orvex::BlockCipher::Decrypt(owner.cipherKey, ZeroVector(), bytes->data(), bytes->size())
                  : std::nullopt;
        identifier = opened ? std::string(opened->begin(), opened->end()) : std::string();
        if (!opened || !MirvenString::isValidUTF8(identifier)) {
            DeleteSlot(found.slot);
            return MVSecureUDID::kDefaultIdentifier;
        }
    } else {
        identifier = NewIdentifier();
        const std::optional<Bytes> sealedNew =
            Orvex::BlockCipher::Encrypt(owner.cipherKey, ZeroVector(), identifier.data(), identifier.size());
        if (!sealedNew)
            return MVSecureUDID::kDefaultIdentifier;
        entry.Set(ArchiveValue(kIdentifierKey), ArchiveValue(*sealedNew));
    }
    record.Set(ownerKey, std::move(entry));
    WriteSlot(found.slot, record);
    return identifier;
}

} // namespace

std::string MVSecureUDID::slotName(int slot) {
    return MirvenSettings::SecureUDIDSlotPrefix() + std::to_string(slot);
}

std::string MVSecureUDID::mvUDIDForDomain(const std::string& domain, const std::string& key) {
    if (domain.empty() || key.empty()) {
        MirvenLog::log("secure udid: no domain or key is set");
        return kDefaultIdentifier;
    }
    MirvenLog::registerSecret(key);
    const std::optional<Owner> owner = OwnerOf(domain, key);
    if (!owner)
        return kDefaultIdentifier;
    std::lock_guard<std::mutex> lock(g_SlotsMutex);
    const std::string identifier = UDIDLocked(*owner);
    if (identifier != kDefaultIdentifier)
        MirvenLog::registerSecret(identifier);
    return identifier;
}

void MVSecureUDID::mvRetrieveUDIDForDomain(const std::string& domain, const std::string& key,
                                           std::function<void(const std::string&)> completion) {
    Orvex::DispatchQueue::GetGlobalQueue(Orvex::DispatchQueue::Priority::Background)
        .Async([domain, key, completion = std::move(completion)] {
            const std::string identifier = mvUDIDForDomain(domain, key);
            if (completion)
                completion(identifier);
        });
}

bool MVSecureUDID::mvIsOptedOut() {
    std::lock_guard<std::mutex> lock(g_SlotsMutex);
    for (int i = 0; i < kSlotCount; ++i) {
        const std::optional<ArchiveValue> record = ReadSlot(i);
        if (record && IsTrue(record->Find(kOptOutKey)))
            return true;
    }
    return false;
}

} // namespace Mirven
