#include "Runtime/Platform/UserDefaultsStore.h"

#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"

#include <plist/plist.h>

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

namespace Orvex {

namespace {

// Preferences are small; a file far larger than this is not the store's.
constexpr size_t kMaxStoreFileSize = 64 * 1024 * 1024;

struct PlistFree {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistHolder = std::unique_ptr<void, PlistFree>;

plist_t NodeFromValue(const UserDefaultsStore::Value& value) {
    switch (value.kind) {
    case UserDefaultsStore::Value::Kind::Integer:
        if (value.typeCode == 'c')
            return plist_new_bool(value.integer != 0);
        return plist_new_uint(static_cast<uint64_t>(value.integer));
    case UserDefaultsStore::Value::Kind::Real:
        return plist_new_real(value.real);
    case UserDefaultsStore::Value::Kind::Text:
        // The file's strings end at a NUL, so a text holding one is stored up to it.
        return plist_new_string(value.text.c_str());
    }
    return nullptr;
}

// Read-back numbers carry the codes of their stored encodings: a boolean "c", an integer "q", a
// real "d" whatever width it was set with.
bool ValueFromNode(plist_t node, UserDefaultsStore::Value& out) {
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t flag = 0;
        plist_get_bool_val(node, &flag);
        out = UserDefaultsStore::Value::Integer(flag != 0 ? 1 : 0, 'c');
        return true;
    }
    case PLIST_UINT: {
        uint64_t number = 0;
        plist_get_uint_val(node, &number);
        out = UserDefaultsStore::Value::Integer(static_cast<int64_t>(number), 'q');
        return true;
    }
    case PLIST_REAL: {
        double number = 0.0;
        plist_get_real_val(node, &number);
        out = UserDefaultsStore::Value::Real(number, 'd');
        return true;
    }
    case PLIST_STRING: {
        uint64_t length = 0;
        const char* text = plist_get_string_ptr(node, &length);
        if (text == nullptr)
            return false;
        out = UserDefaultsStore::Value::Text(std::string(text, static_cast<size_t>(length)));
        return true;
    }
    default:
        return false;
    }
}

bool ReadStoreFile(const std::string& path, std::map<std::string, UserDefaultsStore::Value>& values) {
    std::string bytes;
    if (!ReadFileToString(bytes, path) || bytes.empty() || bytes.size() > kMaxStoreFileSize)
        return false;
    plist_t root = nullptr;
    plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
    const PlistHolder holder(root);
    if (root == nullptr || plist_get_node_type(root) != PLIST_DICT)
        return false;
    plist_dict_iter iterator = nullptr;
    plist_dict_new_iter(root, &iterator);
    for (;;) {
        char* key = nullptr;
        plist_t node = nullptr;
        plist_dict_next_item(root, iterator, &key, &node);
        if (key == nullptr)
            break;
        UserDefaultsStore::Value value;
        if (ValueFromNode(node, value))
            values[key] = std::move(value);
        std::free(key);
    }
    std::free(iterator);
    return true;
}

void ReportStoreError(const char* what, const std::string& path) {
    ReportError(0, (std::string(what) + " " + path + ": " + std::strerror(errno)).c_str());
}

bool WriteAll(int descriptor, const char* bytes, size_t length) {
    while (length > 0) {
        const ssize_t written = write(descriptor, bytes, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        length -= static_cast<size_t>(written);
    }
    return true;
}

// The temporary file is flushed to the disk before the rename, so the name never points at a file
// whose bytes are not all there.
bool ReplaceFile(const std::string& path, const char* bytes, size_t length) {
    std::string temporary = path + ".XXXXXX";
    const int descriptor = mkstemp(temporary.data());
    if (descriptor < 0) {
        ReportStoreError("Could not create a temporary file for the preferences", path);
        return false;
    }
    const bool written = WriteAll(descriptor, bytes, length) && fsync(descriptor) == 0;
    if (!written)
        ReportStoreError("Could not write the preferences", temporary);
    const bool closed = close(descriptor) == 0;
    if (written && closed && std::rename(temporary.c_str(), path.c_str()) == 0)
        return true;
    if (written && closed)
        ReportStoreError("Could not move the preferences into place at", path);
    unlink(temporary.c_str());
    return false;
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
    result.typeCode = '\0';
    result.text = std::move(value);
    return result;
}

UserDefaultsStore::UserDefaultsStore(std::string path) : m_Path(std::move(path)) {}

bool UserDefaultsStore::Load() {
    ValueMap values;
    const bool readable = !IsRegularFile(m_Path) || ReadStoreFile(m_Path, values);
    if (!readable)
        ReportError(0, ("The preferences file " + m_Path + " holds no property-list dictionary").c_str());
    const std::lock_guard<std::mutex> lock(m_Mutex);
    m_Values = std::move(values);
    return readable;
}

bool UserDefaultsStore::Synchronize() const {
    if (m_Path.empty()) {
        if (!m_ReportedNoFile.exchange(true))
            ReportError(0, "The preferences have no file to be written to");
        return false;
    }
    const std::lock_guard<std::mutex> syncLock(m_SyncMutex);
    char* xml = nullptr;
    uint32_t length = 0;
    {
        const std::lock_guard<std::mutex> lock(m_Mutex);
        const PlistHolder root(plist_new_dict());
        for (const auto& [key, value] : m_Values)
            plist_dict_set_item(static_cast<plist_t>(root.get()), key.c_str(), NodeFromValue(value));
        plist_to_xml(static_cast<plist_t>(root.get()), &xml, &length);
    }
    if (xml == nullptr) {
        ReportError(0, ("Could not encode the preferences for " + m_Path).c_str());
        return false;
    }
    // A missing folder is made here; when that fails, creating the temporary file reports it.
    CreateDirectoryIfMissing(DeleteLastPathNameComponent(m_Path));
    const bool stored = ReplaceFile(m_Path, xml, length);
    plist_to_xml_free(xml);
    return stored;
}

void UserDefaultsStore::SetValue(const std::string& key, Value value) {
    const std::lock_guard<std::mutex> lock(m_Mutex);
    m_Values[key] = std::move(value);
}

bool UserDefaultsStore::GetValue(const std::string& key, Value& out) const {
    const std::lock_guard<std::mutex> lock(m_Mutex);
    const auto found = m_Values.find(key);
    if (found == m_Values.end())
        return false;
    out = found->second;
    return true;
}

bool UserDefaultsStore::HasValue(const std::string& key) const {
    const std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Values.count(key) != 0;
}

void UserDefaultsStore::RemoveValue(const std::string& key) {
    const std::lock_guard<std::mutex> lock(m_Mutex);
    m_Values.erase(key);
}

} // namespace Orvex
