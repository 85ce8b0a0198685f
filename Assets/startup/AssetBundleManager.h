// Assets/startup/AssetBundleManager.h
#pragma once
// The one holder of the game's downloadable content, kept across scene loads: the server's bundle
// list, the start-up download of the bundles marked for it, one after another through the engine's
// versioned cache, and the bundles kept loaded for reuse under their reference key (URL and
// version). Screens' prefabs come from the built-in resources, where a bundle only names a folder.
#include "Assets/kit/Delegate.h"
#include "Assets/kit/ManagedRef.h"
#include "Assets/kit/NativeHandle.h"
#include "Assets/kit/PersistentSingleton.h"
#include "OrvexEngine/Api/AssetBundle.h"
#include "OrvexEngine/Api/Texture2D.h"
#include "OrvexEngine/Api/Transform.h"
#include "OrvexEngine/ResourcesClasses.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orvex {
struct ManagedArray;
struct ManagedDelegate;
struct ManagedString;
} // namespace Orvex

namespace Game {

struct BundleState;
struct CarPrefabData;
struct OnDownloadComplete;
// A bundle fetched or null; a one-bundle download's success.
struct OnAssetBundle : Delegate<void(OrvexEngine::AssetBundle)> {};
struct OnBundleDownloaded : Delegate<void(bool)> {};
// The loaders' results: a car model's transform, a car's data, a texture, a sound (the engine's
// clip object) and a resource folder's clips.
struct OnTransformLoaded : Delegate<void(OrvexEngine::Transform)> {};
struct OnCarPrefabDataLoaded : Delegate<void(CarPrefabData*)> {};
struct OnTextureLoaded : Delegate<void(OrvexEngine::Texture2D)> {};
struct OnAudioLoaded : Delegate<void(OrvexEngine::Object)> {};
struct OnObjectsLoaded : Delegate<void(Orvex::ManagedArray*)> {};
// A screen's prefab, or null.
struct OnPrefabLoaded : Delegate<void(Orvex::GameObjectLayout*)> {};

struct AssetBundleManager : PersistentSingleton<AssetBundleManager> {
    static constexpr const char* kBundleSuffix = ".orvex3d";
    static constexpr const char* kProgressPath = "/UI/Camera/Panel/DownloadProgress";
    // A failed start-up fetch waits this long before its retry, doubling each time up to the cap.
    static constexpr float kFirstRetryDelaySeconds = 1.0f;
    static constexpr float kMaximumRetryDelaySeconds = 30.0f;

    bool LocalLoad;
    float mProgress;
    int64_t mTrackLength;
    int32_t m_numOfPendingRequest;
    bool pendingReq;
    float mRetryDelay;
    int32_t mTrackDownloadCompleteCount;
    bool mRequestingStopTrackDownload;
    // A failed track fetch waits this long before it is asked for again.
    float mTrackRetryDelay;
    // What the one-bundle download of the start-up reported last.
    bool m_BundleResult;
    // The bundle a loader's fetch handed back.
    OrvexEngine::AssetBundle m_LoadedBundle;
    NativeHandle<BundleState> m_State;

    static AssetBundleManager* GetInstance() { return PersistentSingleton::GetInstance(); }
    void Awake();
    void OnDestroy();

    // BundleData's asset location directly followed by the file name.
    static std::string GetUrl(const std::string& fileName);
    // 0 without a list, for an empty name or one not listed.
    int32_t GetLastetVersion(const std::string& fileName) const;
    bool Cacheable(const std::string& fileName) const;
    // Nothing for a bundle not listed or whose "crc" is no hexadecimal 32-bit number.
    std::optional<uint32_t> GetCrc(const std::string& fileName) const;
    // False when the key is registered already.
    bool SaveAssetBundleRef(const std::string& url, int32_t version, OrvexEngine::AssetBundle bundle);
    bool IsRegistered(const std::string& key) const;
    void resetPendingReq();
    float GetProgress() { return mProgress; }
    // The listed size of the track bundle the cache fetch asked for last; 0 for any other bundle.
    int64_t trackLength() const { return mTrackLength; }
    // Asks the engine to free the assets nothing uses, waits for it frame by frame, then collects
    // the managed heap.
    Orvex::ManagedCoroutine UnloadUnusedAsset();

    // The bundle at that version (name without the suffix), registered or loaded through the cache.
    Orvex::ManagedCoroutine GetAssetBundle(Orvex::ManagedString* bundleName, int32_t version, OnAssetBundle* result);
    Orvex::ManagedCoroutine ReloadAssetBundle(Orvex::ManagedString* bundleName, int32_t version,
                                              OnAssetBundle* result);
    // The start-up check: every bundle marked for start-up that the cache lacks is downloaded.
    Orvex::ManagedCoroutine DownloadAssetBundle();
    // One listed bundle, by file name; a bundle registered already counts as done.
    Orvex::ManagedCoroutine DownloadAssetBundle(Orvex::ManagedString* fileName, OnBundleDownloaded* success);
    Orvex::ManagedCoroutine StartBundleDownload(int32_t startIndex);
    Orvex::ManagedCoroutine UpdateInitialLoadingValue();

    void StoreBundleResult(bool result) { m_BundleResult = result; }
    void KeepLoadedBundle(OrvexEngine::AssetBundle bundle) { m_LoadedBundle = bundle; }
    // The text asset fileName of the bundle, through the load slot, to onLoaded (an
    // OnDownloadComplete): the empty text when no bundle came, nothing when the bundle is not listed
    // or lacks the asset.
    Orvex::ManagedCoroutine LoadLanguageText(Orvex::ManagedString* bundleName, Orvex::ManagedString* fileName,
                                             OnDownloadComplete* onLoaded);
    // The loaders. Each hands its result to the callback at most once; a load error ends one
    // without it, with the slot free and no load counted in flight.
    Orvex::ManagedCoroutine LoadCarMeshData(Orvex::ManagedString* carNo, OnTransformLoaded* result);
    Orvex::ManagedCoroutine LoadCarMetaData(Orvex::ManagedString* carNo, OnCarPrefabDataLoaded* result);
    Orvex::ManagedCoroutine LoadTexture(Orvex::ManagedString* bundleName, Orvex::ManagedString* resourceName,
                                        OnTextureLoaded* result);
    Orvex::ManagedCoroutine LoadAtlasTexture(Orvex::ManagedString* bundleName, Orvex::ManagedString* resourceName,
                                             OnTextureLoaded* result);
    Orvex::ManagedCoroutine LoadAudio(Orvex::ManagedString* bundleName, Orvex::ManagedString* resourceName,
                                      OnAudioLoaded* result);
    // The track's bundle itself, or null after the track retry pop-up.
    Orvex::ManagedCoroutine LoadTrack(Orvex::ManagedString* bundleName, OnAssetBundle* result);
    Orvex::ManagedCoroutine LoadSoundEffect(Orvex::ManagedString* folderName, OnObjectsLoaded* result);
    // Kept by URL; a failed download is kept as null, which the next call downloads again.
    Orvex::ManagedCoroutine LoadGachaTexture(Orvex::ManagedString* url, OnTextureLoaded* result);
    int32_t numOfPendingRequest() { return m_numOfPendingRequest; }

    int64_t TrackLength(const std::string& bundleName) const;
    // The tracks of the store's track table, in its order, whose listed bundle the cache lacks at
    // the listed version, and the sum of their listed sizes.
    void GetDownloadableTrack(std::vector<int16_t>& tracks, int64_t& totalLength) const;
    // Fetches the tracks one after another into the cache; a failed one is asked for again after
    // the start-up's pause, and a stop request ends the run at its next poll.
    Orvex::ManagedCoroutine DownloadTrackList(std::vector<int16_t> tList);
    int32_t trackDownloadCompleteCount() { return mTrackDownloadCompleteCount; }
    bool requestingStopTrackDownload() { return mRequestingStopTrackDownload; }
    void requestingStopTrackDownload(bool value) { mRequestingStopTrackDownload = value; }
    // The names of the assets being loaded, which the screens read and clear.
    std::vector<std::string>& loadAssetList();
    // Asset numbers the screens keep and clear; the loaders add none.
    std::vector<int32_t>& loadAssetIDList();

    void PendingUserConfirm();
    void StartDownload();
    void UnloadAll();
    void Unload(Orvex::ManagedString* bundleName, bool unloadAllLoadedObjects);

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

    // The bundle-backed loaders' common steps (slot, version, bundle, asset of the type); handBack
    // gives the asset, when there is one, to the result.
    using HandBackAsset = void (*)(Orvex::ManagedDelegate* result, OrvexEngine::Object asset);
    using StartAssetLoad = OrvexEngine::AssetBundleRequest (*)(const OrvexEngine::AssetBundle&, Orvex::ManagedString*);
    Orvex::ManagedCoroutine LoadBundleAsset(Orvex::ManagedString* bundleName, Orvex::ManagedString* resourceName,
                                            StartAssetLoad startLoad, bool waitsForSlot, bool releasesLate,
                                            HandBackAsset handBack, Orvex::ManagedDelegate* result);
    void OnLoadError(Orvex::ManagedString* bundleName, Orvex::ManagedString* resourceName);
    void TakeSlot(const std::string& assetName);
    void EndLoad(const std::string& assetName);

    // A prefab result that keeps what it is handed for the one load that asked.
    static OnPrefabLoaded* KeepPrefabIn(const std::shared_ptr<ManagedRef<OrvexEngine::GameObject>>& kept);

    // "prefabs/" + bundleName + "/" + assetName, a null name counting as empty.
    static Orvex::ManagedString* PrefabPath(Orvex::ManagedString* bundleName,
                                            Orvex::ManagedString* assetName);
};

} // namespace Game
