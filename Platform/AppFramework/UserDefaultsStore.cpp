/*
 * Keeps typed preference values in a map and moves them to and from a property-list file. Load
 * parses the file into a fresh map and then puts it in place; Synchronize copies the map into
 * property values, encodes them as XML and writes the result. Setting or removing a value changes
 * memory only. m_Mutex guards the map and m_SyncMutex the file; where both are held, m_SyncMutex
 * is taken first, an order new code must keep to avoid deadlock.
 */
#include "Platform/AppFramework/UserDefaultsStore.h"

#include "Platform/AppFramework/PropertyListFile.h"
#include "Platform/AppFramework/PropertyValue.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"

#include <cerrno>
#include <cstring>
#include <utility>

namespace Orvex {

namespace {

// Preferences are small; a file far larger than this is not the store's.
constexpr size_t kMaxStoreFileSize = 64 * 1024 * 1024;

PropertyValue PropertyFromValue(const UserDefaultsStore::Value& value) {
    switch (value.kind) {
    case UserDefaultsStore::Value::Kind::Integer:
        // The code 'c' marks a flag, so the number is stored as a boolean: a 'c' value of 5
        // becomes true and reads back as 1.
        if (value.typeCode == 'c')
            return PropertyValue(value.integer != 0);
        return PropertyValue(value.integer);
    case UserDefaultsStore::Value::Kind::Real:
        return PropertyValue(value.real);
    case UserDefaultsStore::Value::Kind::Text:
        return PropertyValue(value.text);
    case UserDefaultsStore::Value::Kind::Property:
        return value.property;
    }
    return PropertyValue();
}

// Read-back numbers carry the codes of their stored encodings: a boolean "c", an integer "q", a
// real "d" whatever width it was set with.
bool ValueFromProperty(const PropertyValue& property, UserDefaultsStore::Value& out) {
    if (const bool* flag = property.AsBool())
        out = UserDefaultsStore::Value::Integer(*flag ? 1 : 0, 'c');
    else if (const int64_t* number = property.AsInteger())
        out = UserDefaultsStore::Value::Integer(*number, 'q');
    else if (const double* real = property.AsReal())
        out = UserDefaultsStore::Value::Real(*real, 'd');
    else if (const std::string* text = property.AsString())
        out = UserDefaultsStore::Value::Text(*text);
    else if (property.AsData() || property.AsArray() || property.AsDictionary())
        out = UserDefaultsStore::Value::Property(property);
    else
        return false;
    return true;
}

bool ReadStoreFile(const std::string& bytes, std::map<std::string, UserDefaultsStore::Value>& values) {
    PropertyValue root;
    if (!PropertyListFile::ReadDictionary(bytes, root))
        return false;
    for (const auto& [key, property] : *root.AsDictionary()) {
        // An entry of a type the store cannot hold is skipped, and the others still load.
        UserDefaultsStore::Value value;
        if (ValueFromProperty(property, value))
            values[key] = std::move(value);
    }
    return true;
}

void ReportStoreError(const char* what, const std::string& path) {
    ReportError(0, (std::string(what) + " " + path + ": " + std::strerror(errno)).c_str());
}

} // namespace

UserDefaultsStore::Value UserDefaultsStore::Value::Integer(int64_t value, char typeCode) {
    Value result;
    result.kind = Kind::Integer;
    result.typeCode = typeCode;
    result.integer = value;
    return result;
}

UserDefaultsStore::Value UserDefaultsStore::Value::Real(double value, char typeCode) {
    Value result;
    result.kind = Kind::Real;
    result.typeCode = typeCode;
    result.real = value;
    return result;
}

UserDefaultsStore::Value UserDefaultsStore::Value::Text(std::string value) {
    Value result;
    result.kind = Kind::Text;
    // Clears the default 'q', which would mark the text as an integer encoding.
    result.typeCode = '\0';
    result.text = std::move(value);
    return result;
}

UserDefaultsStore::Value UserDefaultsStore::Value::Property(PropertyValue value) {
    Value result;
    result.kind = Kind::Property;
    result.typeCode = '\0';
    result.property = std::move(value);
    return result;
}

// m_File is built from m_Path because the parameter has been moved from by then. This relies on
// m_Path being declared before m_File.
UserDefaultsStore::UserDefaultsStore(std::string path)
    : m_Path(std::move(path)), m_File(m_Path, "The preferences file", kMaxStoreFileSize) {}

bool UserDefaultsStore::Load() {
    ValueMap values;
    bool readable = true;
    {
        // The file is read and parsed into a local map under the file lock alone, so other threads
        // can go on using the current values meanwhile.
        const std::lock_guard<std::mutex> syncLock(m_SyncMutex);
        std::string bytes;
        // A missing file matches neither branch below, which leaves the map empty and the result
        // true.
        const StoredFile::Found found = m_File.Read(bytes);
        if (found == StoredFile::Found::kUnreadable) {
            readable = false;
        } else if (found == StoredFile::Found::kRead && !ReadStoreFile(bytes, values)) {
            ReportError(0, ("The preferences file " + m_Path + " holds no property-list dictionary").c_str());
            m_File.SetDamaged();
            values.clear();
            readable = false;
        }
    }
    const std::lock_guard<std::mutex> lock(m_Mutex);
    // Replaces the map whole, after a failed read as well, so values set earlier but not
    // synchronized are dropped.
    m_Values = std::move(values);
    return readable;
}

bool UserDefaultsStore::Synchronize() const {
    if (m_Path.empty()) {
        // The exchange returns the earlier flag, so when several threads arrive together just one
        // sees false and logs.
        if (!m_ReportedNoFile.exchange(true))
            ReportError(0, "The preferences have no file to be written to");
        return false;
    }
    // Taken before the values are copied. Otherwise one thread could copy, a second could copy
    // newer values and write them, and the first would then write its older copy over them.
    const std::lock_guard<std::mutex> syncLock(m_SyncMutex);
    PropertyValue::Dictionary entries;
    {
        // Held for the copy alone, so getters and setters do not wait for the encoding or the
        // disk.
        const std::lock_guard<std::mutex> lock(m_Mutex);
        entries.reserve(m_Values.size());
        for (const auto& [key, value] : m_Values)
            entries.emplace_back(key, PropertyFromValue(value));
    }
    std::string xml;
    if (!PropertyListFile::WriteXML(PropertyValue(std::move(entries)), xml)) {
        ReportError(0, ("Could not encode the preferences for " + m_Path).c_str());
        return false;
    }
    // A missing folder is made here; when that fails, the write below fails and says so.
    CreateDirectoryIfMissing(DeleteLastPathNameComponent(m_Path));
    // The file is kept private and replaced whole, so a failed write leaves the last one.
    if (m_File.Write(xml.data(), xml.size()))
        return true;
    // A file being kept gets no message here, only the false result.
    if (!m_File.IsKept())
        ReportStoreError("Could not write the preferences to", m_Path);
    return false;
}

void UserDefaultsStore::SetValue(const std::string& key, Value value) {
    const std::lock_guard<std::mutex> lock(m_Mutex);
    // An existing key gets the new value whole, its kind and type code included.
    m_Values[key] = std::move(value);
}

bool UserDefaultsStore::GetValue(const std::string& key, Value& out) const {
    const std::lock_guard<std::mutex> lock(m_Mutex);
    const auto found = m_Values.find(key);
    if (found == m_Values.end())
        return false;
    // Copied under the lock, so later changes to the store do not reach the caller's value. For an
    // absent key, out keeps what it held.
    out = found->second;
    return true;
}

bool UserDefaultsStore::HasValue(const std::string& key) const {
    const std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Values.count(key) != 0;
}

void UserDefaultsStore::RemoveValue(const std::string& key) {
    const std::lock_guard<std::mutex> lock(m_Mutex);
    // Erasing an absent key does nothing.
    m_Values.erase(key);
}

std::vector<std::string> UserDefaultsStore::Keys() const {
    const std::lock_guard<std::mutex> lock(m_Mutex);
    // The result is a snapshot: another thread may remove a key before the caller looks it up, so
    // GetValue can still return false for it.
    std::vector<std::string> keys;
    keys.reserve(m_Values.size());
    for (const auto& entry : m_Values)
        keys.push_back(entry.first);
    return keys;
}

} // namespace Orvex
