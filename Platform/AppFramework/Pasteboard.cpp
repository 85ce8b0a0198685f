// Platform/AppFramework/Pasteboard.cpp
#include "Platform/AppFramework/Pasteboard.h"

#include "Platform/AppFramework/PropertyListFile.h"
#include "Platform/AppFramework/PropertyValue.h"
#include "Runtime/Core/Utilities/ApplicationFolders.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Core/Utilities/StoredFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <mutex>

namespace Orvex {
namespace {

using Items = std::map<std::string, Pasteboard::Data>;

// With the 11-byte extension the longest file name is 211 bytes, within the 255 that Linux file
// systems commonly allow.
constexpr size_t kMaxNameBytes = 200;
constexpr const char* kFileExtension = ".pasteboard";

// The state shared by all Pasteboard objects, which themselves hold only a name. The mutex guards
// both members. A name with an entry in inProcess is served from there, and its file is not
// consulted.
struct Store {
    std::mutex mutex;
    std::string folder;
    // The pasteboards that are not persistent, by name.
    std::map<std::string, Items> inProcess;
};

// Created on first use and never destroyed, so it can still be used while other static objects are
// torn down at exit.
Store& TheStore() {
    static Store* const store = new Store;
    return *store;
}

// The rules keep the file directly inside the store folder: a slash or ".." would lead elsewhere,
// and a NUL would cut the path short when it is passed as a C string.
bool IsFileName(const std::string& name) {
    return !name.empty() && name.size() <= kMaxNameBytes && name != "." && name != ".." &&
           name.find('/') == std::string::npos && name.find('\0') == std::string::npos;
}

// Called with the store locked.
std::string FolderLocked() {
    Store& store = TheStore();
    if (!store.folder.empty())
        return store.folder;
    // With a home folder of /data/app the default is /data/named-pasteboards; with no home folder
    // the result is empty.
    const std::string home = GetApplicationHomePath();
    return home.empty() ? std::string() : AppendPathName(DeleteLastPathNameComponent(home), "named-pasteboards");
}

// Empty when there is no folder, which the callers take as having no file. The folder is made on
// the way; if it exists already, mkdir fails and changes nothing.
std::string FilePathLocked(const std::string& name) {
    const std::string folder = FolderLocked();
    if (folder.empty())
        return {};
    ::mkdir(folder.c_str(), 0700);
    return AppendPathName(folder, name + kFileExtension);
}

// Only a regular file counts, so a directory with a pasteboard's name is not taken for one.
bool FileExists(const std::string& path) {
    struct stat status {};
    return !path.empty() && ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// Unreadable, oversized or foreign files read as no items.
Items ReadItems(const std::string& path) {
    Items items;
    struct stat status {};
    std::string bytes;
    PropertyValue dictionary;
    // The size is tested before the read, so an oversized file is never loaded into memory.
    if (::stat(path.c_str(), &status) != 0 || static_cast<size_t>(status.st_size) > Pasteboard::kMaxFileBytes ||
        !ReadFileToString(bytes, path) || !PropertyListFile::ReadDictionary(bytes, dictionary))
        return items;
    // ReadDictionary succeeded, so AsDictionary is not null here. Entries that are not bytes are
    // skipped, and the others are still returned.
    for (const auto& [type, value] : *dictionary.AsDictionary()) {
        if (const PropertyValue::Data* data = value.AsData())
            items[type] = *data;
    }
    return items;
}

// A file the pasteboard cannot read stays as it is, and a damaged one is moved aside first.
bool WriteItems(const std::string& path, const Items& items) {
    PropertyValue dictionary{PropertyValue::Dictionary()};
    for (const auto& [type, data] : items)
        dictionary.Set(type, PropertyValue(data));
    std::string bytes;
    // Encoding comes before the old file is touched, so a failure here leaves that file unchanged.
    if (path.empty() || !PropertyListFile::WriteXML(dictionary, bytes))
        return false;
    StoredFile file(path, "The pasteboard file", Pasteboard::kMaxFileBytes);
    std::string old;
    PropertyValue oldDictionary;
    // Bytes that were read but hold no dictionary mark the file as damaged; this has to happen
    // before Write replaces it.
    if (file.Read(old) == StoredFile::Found::kRead && !PropertyListFile::ReadDictionary(old, oldDictionary))
        file.SetDamaged();
    return file.Write(bytes.data(), bytes.size());
}

// Where the pasteboard's items go: its entry in the process, or its file.
bool StoreItemsLocked(const std::string& name, const Items& items) {
    Store& store = TheStore();
    const auto found = store.inProcess.find(name);
    if (found != store.inProcess.end()) {
        found->second = items;
        return true;
    }
    return WriteItems(FilePathLocked(name), items);
}

} // namespace

void Pasteboard::SetStoreFolder(const std::string& folder) {
    std::lock_guard<std::mutex> lock(TheStore().mutex);
    TheStore().folder = folder;
}

std::optional<Pasteboard> Pasteboard::WithName(const std::string& name, bool create) {
    if (!IsFileName(name))
        return std::nullopt;
    Store& store = TheStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    // Being present is enough; a file's content is not examined until its data is asked for.
    if (store.inProcess.count(name) != 0 || FileExists(FilePathLocked(name)))
        return Pasteboard(name);
    if (!create)
        return std::nullopt;
    // The empty entry is what makes the new pasteboard exist: later lookups find the name before
    // any data is set.
    store.inProcess[name];
    return Pasteboard(name);
}

void Pasteboard::Remove(const std::string& name) {
    if (!IsFileName(name))
        return;
    Store& store = TheStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    store.inProcess.erase(name);
    const std::string path = FilePathLocked(name);
    if (!path.empty())
        ::unlink(path.c_str());
}

bool Pasteboard::IsPersistent() const {
    Store& store = TheStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    return store.inProcess.count(m_Name) == 0 && FileExists(FilePathLocked(m_Name));
}

void Pasteboard::SetPersistent(bool persistent) {
    Store& store = TheStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    const std::string path = FilePathLocked(m_Name);
    const auto found = store.inProcess.find(m_Name);
    // Asking for the state the pasteboard is already in matches neither branch. The entry in the
    // process is erased only after the file has been written, so a failed write keeps the items
    // and the pasteboard stays in the process.
    if (persistent && found != store.inProcess.end()) {
        if (WriteItems(path, found->second))
            store.inProcess.erase(found);
    } else if (!persistent && found == store.inProcess.end() && FileExists(path)) {
        // The items are read into the process before the file is deleted; the reverse order would
        // lose them.
        store.inProcess[m_Name] = ReadItems(path);
        ::unlink(path.c_str());
    }
}

std::optional<Pasteboard::Data> Pasteboard::DataForType(const std::string& type) const {
    Store& store = TheStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    const auto found = store.inProcess.find(m_Name);
    // A file is read afresh at each call and nothing is cached, which is how writes by other
    // applications become visible.
    const Items items = found != store.inProcess.end() ? found->second : ReadItems(FilePathLocked(m_Name));
    const auto item = items.find(type);
    if (item == items.end())
        return std::nullopt;
    return item->second;
}

bool Pasteboard::SetData(const Data& data, const std::string& type) {
    std::lock_guard<std::mutex> lock(TheStore().mutex);
    // The one-item map replaces everything: after setting type "a" and then type "b", only "b" is
    // left.
    return StoreItemsLocked(m_Name, Items{{type, data}});
}

void Pasteboard::ClearItems() {
    std::lock_guard<std::mutex> lock(TheStore().mutex);
    // The pasteboard itself remains, as an empty entry or a file with an empty dictionary, so
    // WithName still finds it.
    StoreItemsLocked(m_Name, Items());
}

} // namespace Orvex
