// Runtime/Loading/AssetBundleRecord.h
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Orvex {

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
    };
    // Keyed by the name in lower case.
    using Container = std::multimap<std::string, AssetInfo>;
    using AssetRange = std::pair<Container::const_iterator, Container::const_iterator>;

    void AddAsset(const std::string& name, const AssetInfo& info);
    // The records whose name equals the name, compared in lower case.
    AssetRange FindAssetRecords(const std::string& name) const;

    AssetInfo m_MainAsset;
    std::vector<int32_t> m_PreloadTable;

private:
    Container m_Container;
};

} // namespace Orvex
