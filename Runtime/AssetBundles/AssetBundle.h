// Runtime/AssetBundles/AssetBundle.h
#pragma once
#include "Runtime/Loading/AssetBundleRecord.h"
#include "Runtime/ObjectModel/NamedObject.h"

#include <memory>
#include <string>
#include <vector>

namespace Orvex {

class OrvexWebStream;
struct ScriptingClass;

// A script class a bundle's data was serialized against, with its serialization hash then.
struct AssetBundleScriptInfo {
    std::string className;
    std::string nameSpace;
    std::string assemblyName;
    uint32_t hash = 0;

    static const char* GetTypeString() { return "AssetBundleScriptInfo"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// An engine class a bundle's data was serialized against, with its serialization hash then.
struct AssetBundleClassInfo {
    int32_t first = 0;
    uint32_t second = 0;

    static const char* GetTypeString() { return "pair"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// The files of a bundle opened from the disk cache, and the version it was cached under.
struct AssetBundleCachedFiles {
    int32_t version = 0;
    std::vector<std::string> fileNames;
};

// The engine object that stands for an opened bundle: its assets by name, what each needs loaded
// first, the compatibility data it was built with, and the origin of its serialized files (the
// web stream it holds a reference on, or the cached files' names).
class AssetBundle : public NamedObject, public AssetBundleRecord {
public:
    static constexpr int32_t kClassID = 142;
    static constexpr int32_t kTypeVersion = 3;

    AssetBundle(MemLabelId label, ObjectCreationMode mode);
    ~AssetBundle() override;

    int32_t GetClassID() const override { return kClassID; }
    bool IsSpecialDependencyClass() const override { return true; }
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    // The first asset of the name that is of the type, or a game object's component of it; null
    // for none. Loads what it finds and its preload range.
    Object* FindAsset(const std::string& name, ScriptingClass* type);
    void CollectAssets(AssetRange range, ScriptingClass* type, std::vector<Object*>& found, bool firstOnly);
    // Loads the elements of the range that lie inside the preload table.
    void LoadPreloadRange(const AssetInfo& info);

    // Takes one reference on the stream.
    void SetSourceStream(OrvexWebStream* stream);
    OrvexWebStream* GetSourceStream() const { return m_SourceStream; }
    void SetCachedFiles(std::unique_ptr<AssetBundleCachedFiles> files);
    const AssetBundleCachedFiles* GetCachedFiles() const { return m_CachedFiles.get(); }
    // The names of the bundle's serialized files from its first origin that has them: the source
    // stream while its files are in memory, then the cached files. False when it has none.
    bool GetFileNames(std::vector<std::string>& names) const;

    // Stored passes' container entry: a name and its asset, an element of "map".
    struct ContainerEntry {
        std::string first;
        AssetInfo second;

        static const char* GetTypeString() { return "pair"; }
        static const char* GetContainerTypeString() { return "map"; }
        template <class TransferFunction>
        void Transfer(TransferFunction& transfer);
    };

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer, std::vector<ContainerEntry>& container);

    uint32_t m_RuntimeCompatibility = 1;
    std::vector<AssetBundleScriptInfo> m_ScriptCompatibility;
    std::vector<AssetBundleClassInfo> m_ClassCompatibility;

private:
    std::vector<ContainerEntry> ContainerEntries() const;
    void SetContainer(const std::vector<ContainerEntry>& entries);

    OrvexWebStream* m_SourceStream = nullptr;
    std::unique_ptr<AssetBundleCachedFiles> m_CachedFiles;
};

template <class TransferFunction>
void AssetBundleScriptInfo::Transfer(TransferFunction& transfer) {
    transfer.Transfer(className, "className");
    transfer.Transfer(nameSpace, "nameSpace");
    transfer.Transfer(assemblyName, "assemblyName");
    transfer.Transfer(hash, "hash");
}

template <class TransferFunction>
void AssetBundleClassInfo::Transfer(TransferFunction& transfer) {
    transfer.Transfer(first, "first");
    transfer.Transfer(second, "second");
}

template <class TransferFunction>
void AssetBundle::ContainerEntry::Transfer(TransferFunction& transfer) {
    transfer.Transfer(first, "first");
    transfer.Transfer(second, "second");
}

template <class TransferFunction>
void AssetBundle::Transfer(TransferFunction& transfer, std::vector<ContainerEntry>& container) {
    NamedObject::Transfer(transfer);
    transfer.Transfer(m_PreloadTable, "m_PreloadTable");
    transfer.Transfer(container, "m_Container");
    transfer.Transfer(m_MainAsset, "m_MainAsset");
    transfer.Transfer(m_ScriptCompatibility, "m_ScriptCompatibility");
    transfer.Transfer(m_ClassCompatibility, "m_ClassCompatibility");
    transfer.Transfer(m_RuntimeCompatibility, "m_RuntimeCompatibility");
}

ORVEX_DECLARE_CLASS(AssetBundle)
// Puts the class in the class callback table unless the table has an entry for it already; run
// before the engine's class list, which would list the class without a factory. Where the list's
// entry stands in for it already (a class list run earlier in the process), the class's own record
// takes the place of the list's, factory and all.
void RegisterAssetBundleClassUnlessRegistered();

} // namespace Orvex
