// Assets/startup/AssetBundleCalls.h
#pragma once
// What the language download asks of the asset-bundle manager, which the start-up fills in:
// whether texts come from the local development files, and the coroutine that reads a language's
// text asset from a bundle and hands the text to its callback (an OnDownloadComplete).
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

namespace Orvex {
struct ManagedDelegate;
struct ManagedString;
} // namespace Orvex

namespace Game {

struct AssetBundleCalls {
    using LoadLanguageTextCall = Orvex::ManagedCoroutine (*)(Orvex::ManagedString* bundleName,
                                                             Orvex::ManagedString* language,
                                                             Orvex::ManagedDelegate* onLoaded);

    static inline bool LocalLoad = false;
    // Until it is set, a language of the bundle branch is skipped with an error.
    static inline LoadLanguageTextCall LoadLanguageText = nullptr;
};

} // namespace Game
