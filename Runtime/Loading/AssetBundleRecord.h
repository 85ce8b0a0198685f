// Runtime/Loading/AssetBundleRecord.h
#pragma once
#include "Runtime/ObjectModel/PPtr.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Orvex {

class Object;

// What a loaded asset bundle tells its loaders: where each named asset's dependencies lie in the
// bundle's preload table, and which asset is its main one. The records come from a downloaded
// file and are not trusted. Declared here, below the asset bundles, because the loading thread
// reads it; the asset bundle is this record.
class AssetBundleRecord {
public:
    struct AssetInfo {
        int32_t preloadIndex = 0;
        int32_t preloadSize = 0;
        int32_t assetInstanceID = 0;

        static const char* GetTypeString() { return "AssetInfo"; }
        template <class TransferFunction>
        void Transfer(TransferFunction& transfer);
    };
    // Keys as stored, in std::string's order (bytes, then length); names may repeat.
    using Container = std::multimap<std::string, AssetInfo>;
    using AssetRange = std::pair<Container::const_iterator, Container::const_iterator>;

    void AddAsset(const std::string& name, const AssetInfo& info) { m_Container.emplace(name, info); }
    // The records whose key equals the name in lower case: a key with capitals is never found.
    AssetRange GetPathRange(const std::string& name) const;
    const Container& GetContainer() const { return m_Container; }

    AssetInfo m_MainAsset;
    std::vector<PPtr<Object>> m_PreloadTable;

protected:
    Container m_Container;
};

template <class TransferFunction>
void AssetBundleRecord::AssetInfo::Transfer(TransferFunction& transfer) {
    transfer.Transfer(preloadIndex, "preloadIndex");
    transfer.Transfer(preloadSize, "preloadSize");
    PPtr<Object> asset(assetInstanceID);
    transfer.Transfer(asset, "asset");
    if (transfer.IsReading())
        assetInstanceID = asset.GetInstanceID();
}

} // namespace Orvex
