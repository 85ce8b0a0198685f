// Assets/startup/AssetBundleCalls.h
#pragma once
// What the language download asks of the asset-bundle manager, which sits above the start-up and
// installs this through the module-interface registry: whether texts come from the local
// development files, and the coroutine that reads a language's text asset from a bundle and hands
// the text to its callback (an OnDownloadComplete). While nothing is installed, a language of the
// bundle branch is skipped with an error.
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

namespace Orvex {
struct ManagedDelegate;
struct ManagedString;
} // namespace Orvex

namespace Game {

class AssetBundleCalls {
public:
    AssetBundleCalls() = default;
    AssetBundleCalls(const AssetBundleCalls&) = delete;
    AssetBundleCalls& operator=(const AssetBundleCalls&) = delete;
    virtual ~AssetBundleCalls() = default;

    virtual bool IsLocalLoad() const = 0;
    virtual Orvex::ManagedCoroutine LoadLanguageText(Orvex::ManagedString* bundleName, Orvex::ManagedString* language,
                                                     Orvex::ManagedDelegate* onLoaded) = 0;
};

} // namespace Game
