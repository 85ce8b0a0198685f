#include "Runtime/AssetBundles/AssetBundle.h"

#include "Runtime/Core/Utilities/StringUtility.h"

namespace Orvex {

void AssetBundle::AddAsset(const std::string& name, const AssetInfo& info) {
    m_Container.emplace(LowerCaseASCII(name), info);
}

AssetBundle::AssetRange AssetBundle::FindAssetRecords(const std::string& name) const {
    return m_Container.equal_range(LowerCaseASCII(name));
}

} // namespace Orvex
