// Platform/AppFramework/UserDefaultsStore.h
#pragma once
#include "Platform/AppFramework/PropertyValue.h"
#include "Runtime/Core/Utilities/StoredFile.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace Orvex {

// The application's user-defaults dictionary: typed values under text keys, shared by every thread,
// held in memory and written as a property-list file when synchronized.
class UserDefaultsStore {
public:
    // A number keeps the type code of its encoding ("c" for a boolean, "q", "i", ... for integers,
    // "f" or "d" for reals); a text has none. Bytes, arrays and dictionaries are property values;
    // a date is a real of seconds since 1970.
    struct Value {
        enum class Kind : uint8_t { Integer, Real, Text, Property };
        Kind kind = Kind::Integer;
        char typeCode = 'q';
        int64_t integer = 0;
        double real = 0.0;
        std::string text;
        PropertyValue property;

        static Value Integer(int64_t value, char typeCode);
        static Value Real(double value, char typeCode);
        static Value Text(std::string value);
        static Value Boolean(bool value) { return Integer(value ? 1 : 0, 'c'); }
        // Bytes, an array or a dictionary; a text, number or flag inside it keeps its type.
        static Value Property(PropertyValue value);
    };

    explicit UserDefaultsStore(std::string path);
    UserDefaultsStore(const UserDefaultsStore&) = delete;
    UserDefaultsStore& operator=(const UserDefaultsStore&) = delete;

    // Replaces the values with the file's; a missing file is an empty store. False, logged, when the
    // file is there but cannot be read as a dictionary: the store is then empty, and the file is
    // kept (unreadable) or moved aside (damaged) before the next write replaces it.
    bool Load();
    // Writes every value to a temporary file beside the store's and renames it into place, so a
    // failed write leaves the previous file whole. False, logged, on any failure.
    bool Synchronize() const;

    void SetValue(const std::string& key, Value value);
    bool GetValue(const std::string& key, Value& out) const;
    bool HasValue(const std::string& key) const;
    void RemoveValue(const std::string& key);
    // Every key, in sorted order.
    std::vector<std::string> Keys() const;

    const std::string& GetPath() const { return m_Path; }

private:
    using ValueMap = std::map<std::string, Value>;

    std::string m_Path;
    // Written under m_SyncMutex.
    mutable StoredFile m_File;
    mutable std::mutex m_Mutex;
    // Held through a whole synchronization, so files reach the disk in the order their values were
    // taken and an older one never replaces a newer.
    mutable std::mutex m_SyncMutex;
    // A store without a file says so once, not at every sync.
    mutable std::atomic<bool> m_ReportedNoFile{false};
    ValueMap m_Values;
};

} // namespace Orvex
