#include "Platform/AppFramework/Bundle.h"

#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"

#include <plist/plist.h>

namespace Orvex {

namespace {

// Information dictionaries are a few kilobytes; anything far larger is not one.
constexpr size_t kMaxInfoFileSize = 16 * 1024 * 1024;

bool TextOf(plist_t node, std::string& out) {
    if (plist_get_node_type(node) != PLIST_STRING)
        return false;
    uint64_t length = 0;
    const char* text = plist_get_string_ptr(node, &length);
    if (text == nullptr)
        return false;
    out.assign(text, static_cast<size_t>(length));
    return true;
}

plist_t ParseInfoFile(const std::string& path) {
    std::string bytes;
    if (!ReadFileToString(bytes, path)) {
        ReportError(0, ("Could not read the bundle information file " + path).c_str());
        return nullptr;
    }
    plist_t root = nullptr;
    if (!bytes.empty() && bytes.size() <= kMaxInfoFileSize)
        plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
    if (root != nullptr && plist_get_node_type(root) == PLIST_DICT)
        return root;
    if (root != nullptr)
        plist_free(root);
    ReportError(0, ("The bundle information file " + path + " holds no property-list dictionary").c_str());
    return nullptr;
}

} // namespace

Bundle::~Bundle() {
    Close();
}

void Bundle::Close() {
    if (m_Info != nullptr)
        plist_free(static_cast<plist_t>(m_Info));
    m_Info = nullptr;
}

bool Bundle::Open(const std::string& folder) {
    Close();
    m_Path = folder;
    m_Info = ParseInfoFile(AppendPathName(folder, "Info.plist"));
    return m_Info != nullptr;
}

void* Bundle::Find(const char* key) const {
    if (m_Info == nullptr || key == nullptr)
        return nullptr;
    return plist_dict_get_item(static_cast<plist_t>(m_Info), key);
}

std::string Bundle::GetIdentifier() const {
    std::string identifier;
    GetString("CFBundleIdentifier", identifier);
    return identifier;
}

std::string Bundle::GetVersion() const {
    std::string version;
    GetString("CFBundleVersion", version);
    return version;
}

bool Bundle::HasKey(const char* key) const {
    return Find(key) != nullptr;
}

bool Bundle::GetString(const char* key, std::string& out) const {
    const plist_t node = Find(key);
    return node != nullptr && TextOf(node, out);
}

bool Bundle::GetBool(const char* key, bool& out) const {
    const plist_t node = Find(key);
    if (node == nullptr || plist_get_node_type(node) != PLIST_BOOLEAN)
        return false;
    uint8_t value = 0;
    plist_get_bool_val(node, &value);
    out = value != 0;
    return true;
}

bool Bundle::GetInteger(const char* key, int64_t& out) const {
    const plist_t node = Find(key);
    if (node == nullptr || plist_get_node_type(node) != PLIST_UINT)
        return false;
    uint64_t value = 0;
    plist_get_uint_val(node, &value);
    out = static_cast<int64_t>(value);
    return true;
}

bool Bundle::GetReal(const char* key, double& out) const {
    const plist_t node = Find(key);
    if (node == nullptr || plist_get_node_type(node) != PLIST_REAL)
        return false;
    plist_get_real_val(node, &out);
    return true;
}

bool Bundle::GetStringArray(const char* key, std::vector<std::string>& out) const {
    const plist_t node = Find(key);
    if (node == nullptr || plist_get_node_type(node) != PLIST_ARRAY)
        return false;
    std::vector<std::string> texts(plist_array_get_size(node));
    for (uint32_t i = 0; i < texts.size(); ++i) {
        if (!TextOf(plist_array_get_item(node, i), texts[i]))
            return false;
    }
    out = std::move(texts);
    return true;
}

} // namespace Orvex
