// Assets/net/Components/AssetBundleManager.h
#pragma once
// Loads the screens' prefabs from the built-in resources: a bundle only names a folder there.
#include "Assets/kit/Delegate.h"
#include "OrvexEngine/ResourcesClasses.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

namespace Orvex {
struct ManagedDelegate;
struct ManagedString;
} // namespace Orvex

namespace Game {

class AssetBundleManager {
public:
    // A coroutine that, in its first step, loads the T at "prefabs/<bundleName>/<assetName>" and
    // hands it to result, null when there is none; it waits for nothing.
    template <typename T>
    static Orvex::ManagedCoroutine LoadPrefab(Orvex::ManagedString* bundleName,
                                              Orvex::ManagedString* assetName,
                                              Orvex::ManagedDelegate* result) {
        T* prefab = Orvex::ResourcesQueries::Load<T>(PrefabPath(bundleName, assetName));
        Game::InvokeIfSet(static_cast<const Delegate<void(T*)>*>(result), prefab);
        co_return;
    }

    // "prefabs/" + bundleName + "/" + assetName, a null name counting as empty.
    static Orvex::ManagedString* PrefabPath(Orvex::ManagedString* bundleName,
                                            Orvex::ManagedString* assetName);
};

} // namespace Game
