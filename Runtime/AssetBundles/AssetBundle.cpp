/*
 * Serializes an asset bundle's table of named assets, finds assets in it by name and type, and
 * reports the names of the files behind it. The transfer methods pass the container through a flat
 * list of entries, which reading turns back into the container. A lookup walks the entries for a
 * name, resolves each object, and loads a match's preload range before handing the object out. The
 * file names come from the source stream, on which the bundle holds a reference, or else from the
 * cached-files record it owns.
 */
#include "Runtime/AssetBundles/AssetBundle.h"

#include "Runtime/Managed/ScriptingComponentQueries.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/Web/FileStream.h"
#include "Runtime/Web/OrvexWebStream.h"

#include <algorithm>

namespace Orvex {

AssetBundle::AssetBundle(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {
    SetHideFlags(kDontSaveHideFlag);
}

// Gives back the reference that SetSourceStream took.
AssetBundle::~AssetBundle() {
    if (m_SourceStream != nullptr)
        m_SourceStream->Release();
}

void AssetBundle::TransferWrite(BinaryTransferWriter& transfer) {
    std::vector<ContainerEntry> entries = ContainerEntries();
    Transfer(transfer, entries);
}

void AssetBundle::TransferRead(BinaryTransferReader& transfer) {
    // A record cut short before its last field must not pass for one built for this runtime.
    m_RuntimeCompatibility = 0;
    std::vector<ContainerEntry> entries;
    Transfer(transfer, entries);
    SetContainer(entries);
}

void AssetBundle::TransferRemap(RemapPPtrTransfer& transfer) {
    std::vector<ContainerEntry> entries = ContainerEntries();
    Transfer(transfer, entries);
    // The transfer works on a copy of the entries, so references it has changed reach the
    // container only through this write-back.
    if (transfer.IsReadingReferences())
        SetContainer(entries);
}

void AssetBundle::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "AssetBundle", this, kMetaNone);
    transfer.SetVersion(kTypeVersion);
    // Left empty: this transfer describes the layout of the fields, not this bundle's contents.
    std::vector<ContainerEntry> entries;
    Transfer(transfer, entries);
    transfer.EndField();
}

std::vector<AssetBundle::ContainerEntry> AssetBundle::ContainerEntries() const {
    std::vector<ContainerEntry> entries;
    entries.reserve(m_Container.size());
    for (const auto& [name, info] : m_Container)
        entries.push_back({name, info});
    return entries;
}

void AssetBundle::SetContainer(const std::vector<ContainerEntry>& entries) {
    // Cleared first so that reading into a bundle that already has entries replaces them.
    m_Container.clear();
    for (const ContainerEntry& entry : entries)
        m_Container.emplace(entry.first, entry.second);
}

// Stops at the first match in the name's range and gives null when there is none.
Object* AssetBundle::FindAsset(const std::string& name, ScriptingClass* type) {
    std::vector<Object*> found;
    CollectAssets(GetPathRange(name), type, found, true);
    return found.empty() ? nullptr : found.front();
}

// An entry can match in two ways: its own object is of the wanted type, or it is a GameObject
// carrying a component of that type, in which case the component is what gets added. Entries whose
// object does not resolve are skipped.
void AssetBundle::CollectAssets(AssetRange range, ScriptingClass* type, std::vector<Object*>& found,
                                bool firstOnly) {
    for (auto entry = range.first; entry != range.second; ++entry) {
        const AssetInfo& info = entry->second;
        Object* object = ResolvePPtr(info.assetInstanceID);
        if (object == nullptr)
            continue;
        ScriptingObject* wrapper = GetOrCreateScriptingObject(object);
        if (wrapper != nullptr && ScriptingClassIsSubclassOf(ScriptingObjectGetClass(wrapper), type)) {
            // Done only once the type has matched, so entries that are passed over do not pull in
            // their preloads.
            LoadPreloadRange(info);
            found.push_back(object);
            if (firstOnly)
                return;
        }
        auto* gameObject = dynamic_cast<GameObject*>(object);
        if (gameObject == nullptr)
            continue;
        ScriptingObject* component =
            GetComponentOfScriptingType(*gameObject, ScriptingClassGetSystemType(type), false);
        if (component == nullptr)
            continue;
        LoadPreloadRange(info);
        found.push_back(ScriptingObjectToObject(component, Object::kObjectClassID));
        if (firstOnly)
            return;
    }
}

void AssetBundle::LoadPreloadRange(const AssetInfo& info) {
    // Both numbers come from a downloaded file: clamp the range to the table in 64 bits rather
    // than walk up to 2^31 indexes past its end.
    const int64_t tableSize = static_cast<int64_t>(m_PreloadTable.size());
    const int64_t begin = std::clamp<int64_t>(info.preloadIndex, 0, tableSize);
    // With a table of 10, index 8 and size 5 give 8 to 10, so two entries are resolved. Using
    // begin as the lower bound makes a negative size an empty range, and an index past the end
    // gives begin = end = 10.
    const int64_t end = std::clamp<int64_t>(int64_t(info.preloadIndex) + info.preloadSize, begin, tableSize);
    for (int64_t i = begin; i < end; ++i)
        ResolvePPtr(m_PreloadTable[static_cast<size_t>(i)].GetInstanceID());
}

void AssetBundle::SetSourceStream(OrvexWebStream* stream) {
    // Retained before the old stream is released: if both are the same stream and this bundle
    // holds its last reference, the other order would destroy it before it is stored again. Null
    // just drops the current stream.
    if (stream != nullptr)
        stream->Retain();
    if (m_SourceStream != nullptr)
        m_SourceStream->Release();
    m_SourceStream = stream;
}

void AssetBundle::SetCachedFiles(std::unique_ptr<AssetBundleCachedFiles> files) {
    m_CachedFiles = std::move(files);
}

bool AssetBundle::GetFileNames(std::vector<std::string>& names) const {
    const FileStream* files = m_SourceStream != nullptr ? m_SourceStream->GetFileStream() : nullptr;
    // Only the two in-memory kinds list their files here; any other kind falls through to the
    // cached files. This branch appends to names, whereas the cached branch replaces its contents,
    // and a false result leaves names untouched.
    if (files != nullptr &&
        (files->GetKind() == FileStream::kCompressedMemory || files->GetKind() == FileStream::kRawMemory)) {
        for (const WebFileEntry& entry : files->GetFiles())
            names.push_back(entry.name);
        return true;
    }
    if (m_CachedFiles != nullptr) {
        names = m_CachedFiles->fileNames;
        return true;
    }
    return false;
}

ORVEX_IMPLEMENT_CLASS(AssetBundle, AssetBundle::kClassID, NamedObject::kClassID)

void RegisterAssetBundleClassUnlessRegistered() {
    // Three cases: nothing registered runs the full class registration, this class's own callback
    // already in place needs no work, and a different callback under the same ID leads to this
    // class's own registration being run.
    const ClassCallback registered = GetRegisteredClassCallback(AssetBundle::kClassID);
    if (registered == nullptr)
        RegisterAssetBundleClassCallbacks();
    // The class's own registration, as ORVEX_IMPLEMENT_CLASS names it.
    else if (registered != &RegisterAssetBundleAssetBundle)
        RegisterAssetBundleAssetBundle();
}

} // namespace Orvex
