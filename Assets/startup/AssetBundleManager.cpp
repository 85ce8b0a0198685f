// Assets/net/Components/AssetBundleManager.cpp
#include "Assets/net/Components/AssetBundleManager.h"

#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <string>

namespace Game {

Orvex::ManagedString* AssetBundleManager::PrefabPath(Orvex::ManagedString* bundleName,
                                                     Orvex::ManagedString* assetName) {
    std::string path = "prefabs/";
    if (bundleName != nullptr)
        path += Orvex::ManagedStringToUTF8(bundleName);
    path += '/';
    if (assetName != nullptr)
        path += Orvex::ManagedStringToUTF8(assetName);
    return Orvex::ManagedStringFromUTF8(path.data(), path.size());
}

} // namespace Game
