/*
 * Finds a bundle's records by lower-cased name, returning same-named ones as one range.
 */
#include "Runtime/Loading/AssetBundleRecord.h"

#include "Runtime/Core/Utilities/StringUtility.h"

namespace Orvex {

AssetBundleRecord::AssetRange AssetBundleRecord::GetPathRange(const std::string& name) const {
    return m_Container.equal_range(ToLower(name));
}

} // namespace Orvex
