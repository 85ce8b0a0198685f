#include "Runtime/Loading/AssetBundleRecord.h"

#include "Runtime/Core/Utilities/StringUtility.h"

namespace Orvex {

void AssetBundleRecord::AddAsset(const std::string& name, const AssetInfo& info) {
    m_Container.emplace(LowerCaseASCII(name), info);
}

AssetBundleRecord::AssetRange AssetBundleRecord::FindAssetRecords(const std::string& name) const {
    return m_Container.equal_range(LowerCaseASCII(name));
}

} // namespace Orvex
