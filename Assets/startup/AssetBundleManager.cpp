// Assets/startup/AssetBundleManager.cpp
#include "Assets/startup/AssetBundleManager.h"

#include "Assets/kit/ManagedRef.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "Assets/net/Common/NetworkErrorCounter.h"
#include "Assets/data/CarPrefabData.h"
#include "Assets/data/DataDoors.h"
#include "Assets/data/DataManager.h"
#include "Assets/data/DataStore.h"
#include "Assets/protocol/stage/game_track_table_info.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/startup/AssetBundleCalls.h"
#include "Assets/startup/CarAssetPaths.h"
#include "Assets/startup/GameSettings.h"
#include "Assets/startup/RequestErrorHandler.h"
#include "Assets/startup/BundleData.h"
#include "Assets/startup/BundleList.h"
#include "Assets/startup/DownloadProgressManager.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/RequiredObject.h"
#include "Assets/startup/StartupScripts.h"
#include "OrvexEngine/Api/Debug.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Resources.h"
#include "OrvexEngine/Api/ScriptableObject.h"
#include "OrvexEngine/Api/WWW.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Game {

// A registered bundle: loaded, and kept so until it is unloaded.
struct AssetBundleRef {
    ManagedRef<OrvexEngine::AssetBundle> assetBundle;
    int32_t version = 0;
    std::string url;
};

struct BundleState {
    // Known once the start-up check has read a well-formed list.
    std::optional<BundleList> bundleVersionList;
    // File names the start-up check found missing from the cache, in the order they will be
    // downloaded.
    std::vector<std::string> progressList;
    // Keyed by KeyOf, URL and version together. An entry keeps its bundle loaded until Unload or
    // UnloadAll removes it.
    std::map<std::string, AssetBundleRef> dictAssetBundleRefs;
    // Names of the assets being loaded: TakeSlot adds one and EndLoad removes one, so a name may
    // stand here twice when two loads ask for it.
    std::vector<std::string> loadAssetList;
    std::vector<int32_t> loadAssetIDList;
    // Downloaded pictures by URL. An entry may hold a null texture after a failed fetch, so
    // finding the key is not enough.
    std::map<std::string, ManagedRef<OrvexEngine::Texture2D>> gachaBGDic;
};

namespace {

// The two codes tell the paths apart in the error count: this one is for the start-up download,
// the next for a bundle fetched later on demand.
constexpr int16_t kStartupFetchError = 10031;
constexpr int16_t kLoaderFetchError = 10032;
constexpr const char* kBundleListMissing = "Can not find asset bundle list.";

GameManager& Manager() {
    return RequiredObject(GameManager::GetInstance());
}

DownloadProgressManager& ProgressScreen() {
    // Looked up by path on each call, so no pointer to the screen is kept from one step of a
    // download to the next.
    const OrvexEngine::GameObject screen = OrvexEngine::GameObject::Find(AssetBundleManager::kProgressPath);
    return RequiredObject(screen ? screen.GetComponent<DownloadProgressManager>() : nullptr);
}

void CountNetworkError(int16_t code, const std::string& url, Orvex::ManagedString* error) {
    Orvex::GetModuleInterface<INetworkErrorCounter>().CountNetworkError(code, url,
                                                                        Orvex::ManagedStringToUTF8(error));
}

// The version is appended straight to the URL, so version 12 of a URL ending in "car" is kept
// under "car12". A new version therefore makes a new key and does not match the bundle of the old
// one.
std::string KeyOf(const std::string& url, int32_t version) {
    return url + std::to_string(version);
}

// A null name counts as empty and gives the suffix alone.
std::string FileNameOf(Orvex::ManagedString* bundleName) {
    return (bundleName != nullptr ? Orvex::ManagedStringToUTF8(bundleName) : std::string()) +
           AssetBundleManager::kBundleSuffix;
}

constexpr const char* kTrackResourceName = "Track";
constexpr float kTrackPollSeconds = 0.1f;
constexpr const char* kTrackDownloadFailKey = "ERROR_TRACK_DOWN_FAIL";

// Built afresh for each lookup, so a change of country or settings takes effect with the next
// load.
CarAssetPaths::Context CarContext() {
    CarAssetPaths::Context context;
    context.countryCode = AuthConnector::countryCode;
    context.countryGroup = GameManager::mirvenCountryGroup;
    const GameSettings* settings = GameSettings::GetInstance();
    // Without a settings object the test bed counts as not launched.
    context.testBedLaunched = settings != nullptr && settings->testBedLaunched;
    // Both callbacks capture nothing and look up their manager or store when they are called.
    // Without a store no car counts as known.
    context.isValidCarCard = [](int32_t car) {
        return Orvex::GetModuleInterface<IGarageDataManager>().IsValidCarCard(car);
    };
    context.isKnownCar = [](int32_t car) {
        const DataStore* store = DataManager::GetStore();
        return store != nullptr &&
               std::find(store->allCarList.begin(), store->allCarList.end(), car) != store->allCarList.end();
    };
    return context;
}

OrvexEngine::GameObject LoadCarObject(Orvex::ManagedString* carNo, const char* part) {
    // A car without a path and a path without a resource both end in a null object, and the car
    // loaders then skip their callback.
    const std::optional<std::string> path =
        CarAssetPaths::CarResource(Orvex::ManagedStringToUTF8(carNo), part, CarContext());
    return path ? OrvexEngine::Resources::Load<OrvexEngine::GameObject>(*path) : OrvexEngine::GameObject();
}

void RemoveName(std::vector<std::string>& names, const std::string& name) {
    // Removes only the first match, so of two loads with the same name each takes out one entry. A
    // name that is not listed is ignored.
    const auto found = std::find(names.begin(), names.end(), name);
    if (found != names.end())
        names.erase(found);
}

// Turns the asset type into a plain function, so LoadBundleAsset can take the typed load as an
// ordinary argument.
template <typename T>
OrvexEngine::AssetBundleRequest StartLoad(const OrvexEngine::AssetBundle& bundle, Orvex::ManagedString* name) {
    return bundle.template LoadAsync<T>(name);
}

// The delegate arrives untyped and is cast without a check, so this function may only be paired
// with an OnTextureLoaded. HandBackAudio has the same rule for OnAudioLoaded.
void HandBackTexture(Orvex::ManagedDelegate* result, OrvexEngine::Object asset) {
    InvokeIfSet(static_cast<OnTextureLoaded*>(result), OrvexEngine::Texture2D(asset.GetLayout()));
}

void HandBackAudio(Orvex::ManagedDelegate* result, OrvexEngine::Object asset) {
    InvokeIfSet(static_cast<OnAudioLoaded*>(result), asset);
}

// Keeps what a fetch handed back for the one load that asked.
OnAssetBundle* KeepBundleIn(const std::shared_ptr<ManagedRef<OrvexEngine::AssetBundle>>& kept) {
    // The delegate shares ownership of the holder, so the holder stays valid for as long as either
    // the waiting load or the fetch needs it. Each load has its own, so loads that overlap do not
    // overwrite each other's bundle.
    return MakeDelegate<OnAssetBundle>(kept, [](ManagedRef<OrvexEngine::AssetBundle>& into,
                                                 OrvexEngine::AssetBundle bundle) { into.Reset(bundle); });
}

} // namespace

// The language download's door to the manager of the moment.
class ManagerBundleCalls : public AssetBundleCalls {
public:
    // Without a manager the answer is no, which leaves the caller on the bundle path.
    bool IsLocalLoad() const override {
        const AssetBundleManager* manager = AssetBundleManager::GetInstance();
        return manager != nullptr && manager->LocalLoad;
    }
    Orvex::ManagedCoroutine LoadLanguageText(Orvex::ManagedString* bundleName, Orvex::ManagedString* language,
                                             Orvex::ManagedDelegate* onLoaded) override {
        return RequiredObject(AssetBundleManager::GetInstance())
            .LoadLanguageText(bundleName, language, static_cast<OnDownloadComplete*>(onLoaded));
    }
};

// It lives as long as the program and holds no state: each call looks the manager up again, so the
// installed pointer stays valid when the manager changes.
ManagerBundleCalls g_BundleCalls;

void AssetBundleManager::Awake() {
    // An object that does not get the claim stops here and touches neither the installed door nor
    // its own fields.
    if (!ClaimInstance())
        return;
    Orvex::InstallModuleInterface<AssetBundleCalls>(&g_BundleCalls);
    m_State.Get();
    // LocalLoad is a serialized field, but this assignment replaces whatever value the scene
    // stored for it.
    LocalLoad = false;
    mRetryDelay = kFirstRetryDelaySeconds;
    mTrackRetryDelay = kFirstRetryDelaySeconds;
}

void AssetBundleManager::OnDestroy() {
    // The bundle references live in the state, so they are unloaded before it is released. When no
    // state was made there is nothing to unload.
    if (m_State.IsMade())
        UnloadAll();
    m_State.Release();
    // The claim is given up first in any case. The door is removed only by the object that held
    // the claim, and only while it is still this one, so a door installed by someone else stays.
    if (ReleaseInstance() && Orvex::FindModuleInterface<AssetBundleCalls>() == &g_BundleCalls)
        Orvex::InstallModuleInterface<AssetBundleCalls>(nullptr);
}

// Without an asset URL the result is the bare file name.
std::string AssetBundleManager::GetUrl(const std::string& fileName) {
    return BundleData::AssetUrl().value_or(std::string()) + fileName;
}

// 0 stands for a missing list, an empty name or an unlisted file. The loaders take a version below
// 1 as a bundle they cannot load.
int32_t AssetBundleManager::GetLastetVersion(const std::string& fileName) const {
    const std::optional<BundleList>& list = m_State.Share()->bundleVersionList;
    const BundleEntry* entry = list && !fileName.empty() ? list->Find(fileName) : nullptr;
    return entry != nullptr ? entry->version : 0;
}

// An unlisted file counts as not cacheable, so its bundle is not registered and whoever loaded it
// has to unload it.
bool AssetBundleManager::Cacheable(const std::string& fileName) const {
    const std::optional<BundleList>& list = m_State.Share()->bundleVersionList;
    const BundleEntry* entry = list ? list->Find(fileName) : nullptr;
    return entry != nullptr && entry->cache;
}

// An empty result means the file is not listed, which a plain 0 could not say, since a listed
// entry may hold any number.
std::optional<uint32_t> AssetBundleManager::GetCrc(const std::string& fileName) const {
    const std::optional<BundleList>& list = m_State.Share()->bundleVersionList;
    const BundleEntry* entry = list ? list->Find(fileName) : nullptr;
    return entry != nullptr ? std::optional<uint32_t>(entry->crc) : std::nullopt;
}

// An entry already under the key stays as it is and the result is false. A true result means the
// bundle is now held by the dictionary.
bool AssetBundleManager::SaveAssetBundleRef(const std::string& url, int32_t version,
                                            OrvexEngine::AssetBundle bundle) {
    AssetBundleRef ref;
    ref.assetBundle.Reset(bundle);
    ref.version = version;
    ref.url = url;
    return m_State.Share()->dictAssetBundleRefs.try_emplace(KeyOf(url, version), std::move(ref)).second;
}

bool AssetBundleManager::IsRegistered(const std::string& key) const {
    return m_State.Share()->dictAssetBundleRefs.contains(key);
}

// Clears the slot and the count together, whatever loads are still running. OnLoadError uses it so
// that a failed load does not keep the waiting ones blocked.
void AssetBundleManager::resetPendingReq() {
    m_numOfPendingRequest = 0;
    pendingReq = false;
}

// A registered bundle is handed over at once, without waiting a frame, and the callback runs
// inside this call's first step. Otherwise the coroutine waits for ReloadAssetBundle, which calls
// back itself.
Orvex::ManagedCoroutine AssetBundleManager::GetAssetBundle(Orvex::ManagedString* bundleName, int32_t version,
                                                           OnAssetBundle* result) {
    const std::string key = KeyOf(GetUrl(FileNameOf(bundleName)), version);
    const auto& refs = m_State.Share()->dictAssetBundleRefs;
    if (const auto found = refs.find(key); found != refs.end()) {
        InvokeIfSet(result, found->second.assetBundle.Get());
        co_return;
    }
    co_yield WaitForCoroutine(Script(), ReloadAssetBundle(bundleName, version, result));
}

Orvex::ManagedCoroutine AssetBundleManager::ReloadAssetBundle(Orvex::ManagedString* bundleName, int32_t version,
                                                              OnAssetBundle* result) {
    // Set to 0 before the first yield, so the size of an earlier track is not shown for this
    // bundle.
    mTrackLength = 0;
    const std::string fileName = FileNameOf(bundleName);
    const std::string url = GetUrl(fileName);
    co_yield nullptr;
    // Asked again after the yielded frame, because another load may have registered the same
    // bundle in the meantime.
    if (IsRegistered(KeyOf(url, version)))
        co_return;
    const std::optional<uint32_t> crc = GetCrc(fileName);
    // A file outside the list is refused before any request is made: the callback gets a null
    // bundle, and the error is counted with a text of its own.
    if (!crc) {
        InvokeIfSet(result, OrvexEngine::AssetBundle());
        CountNetworkError(kLoaderFetchError, url, Orvex::ManagedStringFromUTF8("not in the bundle list"));
        co_return;
    }
    const OrvexEngine::WWW fetch = OrvexEngine::WWW::LoadFromCacheOrDownload(url, version, *crc);
    // Stays 0 unless the name is a listed track, so only tracks report a size beside their
    // progress.
    mTrackLength = TrackLength(Orvex::ManagedStringToUTF8(bundleName));
    while (!fetch.isDone()) {
        mProgress = fetch.progress();
        co_yield nullptr;
    }
    if (Orvex::ManagedString* error = fetch.error()) {
        InvokeIfSet(result, OrvexEngine::AssetBundle());
        CountNetworkError(kLoaderFetchError, url, error);
    } else {
        // The screen is freed before the callback, so whatever the callback shows comes after
        // that.
        Orvex::GetModuleInterface<RequestErrorHandler>().SetDisableScreen(false);
        const OrvexEngine::AssetBundle bundle = fetch.assetBundle();
        InvokeIfSet(result, bundle);
        // Only a cacheable bundle is registered, and so found by the next GetAssetBundle. Any
        // other belongs to the receiver, as in LoadBundleAsset, which unloads it after use.
        if (Cacheable(fileName))
            SaveAssetBundleRef(url, version, bundle);
    }
    fetch.Dispose();
    mProgress = 0.0f;
}

// A name that is a whole 16-bit number, a track of the store's track table, listed with its size.
int64_t AssetBundleManager::TrackLength(const std::string& bundleName) const {
    // from_chars has to consume the whole name within 16 bits: "12" is track 12, while "12a" stops
    // early and "70000" is out of range, so both give 0. An empty name, a missing store or list,
    // or a number outside the track table gives 0 too.
    int16_t track = 0;
    const char* end = bundleName.data() + bundleName.size();
    const auto [at, failure] = std::from_chars(bundleName.data(), end, track);
    const DataStore* store = DataManager::GetStore();
    const std::optional<BundleList>& list = m_State.Share()->bundleVersionList;
    if (bundleName.empty() || failure != std::errc() || at != end || store == nullptr ||
        store->trackTableDic == nullptr || store->trackTableDic->GetTrackTable().Find(track) == nullptr || !list)
        return 0;
    const BundleEntry* entry = list->Find(bundleName + kBundleSuffix);
    return entry != nullptr ? entry->length : 0;
}

Orvex::ManagedCoroutine AssetBundleManager::UnloadUnusedAsset() {
    const OrvexEngine::AsyncOperation unloading = OrvexEngine::Resources::UnloadUnusedAssets();
    // The managed heap is collected only once the engine reports its own unloading done, so the
    // two passes do not overlap.
    while (!unloading.isDone())
        co_yield WaitForEndOfFrame();
    Orvex::ManagedHeap::Collect();
}

// The start-up check. It reads the bundle list, loads cached bundles that are to stay in memory
// and queues those missing from the cache. An empty queue completes the check here; otherwise the
// download takes over and reports through ShowDownloadComplete.
Orvex::ManagedCoroutine AssetBundleManager::DownloadAssetBundle() {
    // Bundles left from an earlier check are unloaded first, so the registry starts empty and
    // matches the list about to be read.
    UnloadAll();
    // The shared pointer keeps the state alive across the yields below, even if OnDestroy releases
    // the manager's own hold meanwhile.
    const std::shared_ptr<BundleState> held = m_State.Share();
    BundleState& state = *held;
    state.progressList.clear();
    state.bundleVersionList = BundleList::Read(BundleData::GetBundleList());
    // Local files need no bundle list, so this case completes before a missing list could count as
    // a failure.
    if (LocalLoad) {
        Manager().OnCheckAssetBundleCompleted();
        co_return;
    }
    if (!state.bundleVersionList) {
        Manager().OnCheckAssetBundleFailed(Orvex::ManagedStringFromUTF8(kBundleListMissing));
        co_return;
    }
    for (const BundleEntry& entry : state.bundleVersionList->Entries()) {
        // Bundles without this flag are left for the loaders to fetch when something asks for
        // them.
        if (!entry.initDownload)
            continue;
        const std::string url = GetUrl(entry.fileName);
        // Three cases follow: a version missing from the cache is queued for download, a cached
        // one marked to stay is loaded now, and a cached one without that mark needs nothing until
        // it is used.
        if (!OrvexEngine::Caching::IsVersionCached(url, entry.version)) {
            state.progressList.push_back(entry.fileName);
        } else if (entry.cache) {
            Manager().SetDescription(Orvex::ManagedStringFromUTF8("loading resources..."));
            // No success callback is passed, so a failure here is counted as a network error and
            // the check goes on with the next entry.
            co_yield WaitForCoroutine(
                Script(), DownloadAssetBundle(Orvex::ManagedStringFromUTF8(entry.fileName.c_str()), nullptr));
        }
    }
    // Only one of the two branches runs, so with a queued download the check does not report
    // completion itself.
    if (!state.progressList.empty())
        PendingUserConfirm();
    else
        Manager().OnCheckAssetBundleCompleted();
}

// Asks nothing: a queue that is not empty starts downloading at once.
void AssetBundleManager::PendingUserConfirm() {
    if (!m_State.Share()->progressList.empty())
        StartDownload();
}

void AssetBundleManager::StartDownload() {
    Game::StartCoroutine<&AssetBundleManager::StartBundleDownload>(*this, int32_t(0));
}

// Downloads the queued bundles one after another from startIndex. A failure waits and starts a new
// run at the same index, so bundles already fetched are not asked for again.
Orvex::ManagedCoroutine AssetBundleManager::StartBundleDownload(int32_t startIndex) {
    // A copy, because the coroutine yields many times and a new start-up check clears the shared
    // list.
    const std::vector<std::string> progressList = m_State.Share()->progressList;
    const int32_t length = int32_t(progressList.size());
    for (int32_t i = startIndex; i < length; ++i) {
        mProgress = 0.0f;
        // Set to false before each attempt: only the callback can make it true, so a download that
        // ends without calling back counts as failed.
        m_BundleResult = false;
        Manager().ShowDownloadList();
        // The screen counts from 1, so index 0 of three bundles shows as 1 of 3.
        ProgressScreen().ShowAssetBundleCntProgress(i + 1, length);
        Game::StartCoroutine<&AssetBundleManager::UpdateInitialLoadingValue>(*this);
        co_yield WaitForCoroutine(Script(),
                                  DownloadAssetBundle(Orvex::ManagedStringFromUTF8(progressList[size_t(i)].c_str()),
                                                      MakeDelegate<OnBundleDownloaded>(
                                                          this, &AssetBundleManager::StoreBundleResult)));
        if (!m_BundleResult) {
            // The host is given time before the same bundle is asked for again.
            const float delay = mRetryDelay;
            // The next wait is prepared before this one begins. With a first delay of d the waits
            // are d, 2d, 4d and so on, up to the maximum.
            mRetryDelay = std::min(mRetryDelay * 2.0f, kMaximumRetryDelaySeconds);
            co_yield WaitForSeconds(delay);
            // The new coroutine takes over from index i and this one ends, so only one of them
            // walks the list.
            Game::StartCoroutine<&AssetBundleManager::StartBundleDownload>(*this, i);
            co_return;
        }
        // A success ends the growing delay, so the next failure waits the short first time again.
        mRetryDelay = kFirstRetryDelaySeconds;
        if (i == length - 1) {
            // The single download sets mProgress back to 0 when it ends, and the updater would
            // draw that. It is therefore stopped before the bar is set to full.
            Game::StopCoroutine<&AssetBundleManager::UpdateInitialLoadingValue>(*this);
            ProgressScreen().ShowInitialLoadingProgress(1.0f);
            ProgressScreen().StopShowInitialLoadingTips();
            Manager().ShowDownloadComplete();
        }
        co_yield WaitForEndOfFrame();
    }
}

Orvex::ManagedCoroutine AssetBundleManager::UpdateInitialLoadingValue() {
    // Has no end of its own: StartBundleDownload stops it after the last bundle.
    for (;;) {
        co_yield WaitForEndOfFrame();
        ProgressScreen().ShowInitialLoadingProgress(mProgress);
    }
}

// Fetches one listed bundle into the cache and reports true or false through the callback, which
// may be null. It does not retry; that is left to StartBundleDownload.
Orvex::ManagedCoroutine AssetBundleManager::DownloadAssetBundle(Orvex::ManagedString* fileName,
                                                                OnBundleDownloaded* success) {
    // IsVersionCached and the cached load depend on the cache, so nothing is fetched until it
    // reports ready.
    while (!OrvexEngine::Caching::ready())
        co_yield nullptr;
    const std::string name = Orvex::ManagedStringToUTF8(fileName);
    const std::optional<BundleList>& list = m_State.Share()->bundleVersionList;
    // The name has to be in the current list, because version, checksum and cache flag are all
    // taken from its entry.
    const BundleEntry& entry = RequiredObject(list ? list->Find(name) : nullptr);
    const std::string url = GetUrl(name);
    // A bundle already registered counts as a success without another fetch.
    if (IsRegistered(KeyOf(url, entry.version))) {
        InvokeIfSet(success, true);
        co_return;
    }
    const OrvexEngine::WWW fetch = OrvexEngine::WWW::LoadFromCacheOrDownload(url, entry.version, entry.crc);
    while (!fetch.isDone()) {
        mProgress = fetch.progress();
        co_yield nullptr;
    }
    if (Orvex::ManagedString* error = fetch.error()) {
        CountNetworkError(kStartupFetchError, url, error);
        // The fetch is released before the callback, so the failed request is gone when the caller
        // goes on to its retry.
        fetch.Dispose();
        InvokeIfSet(success, false);
        co_return;
    }
    const OrvexEngine::AssetBundle bundle = fetch.assetBundle();
    // A cacheable bundle stays loaded in the registry. For any other the fetch was only meant to
    // fill the cache, so the bundle is unloaded again and read back from there when needed.
    if (entry.cache)
        SaveAssetBundleRef(url, entry.version, bundle);
    else if (bundle)
        bundle.Unload(false);
    InvokeIfSet(success, true);
    co_yield nullptr;
    fetch.Dispose();
    mProgress = 0.0f;
}

// Reads one text asset out of a language bundle. It holds the loading slot only while the bundle
// is fetched, so the next load may begin before the text is handed back.
Orvex::ManagedCoroutine AssetBundleManager::LoadLanguageText(Orvex::ManagedString* bundleName,
                                                             Orvex::ManagedString* fileName,
                                                             OnDownloadComplete* result) {
    // Waits for its turn, because m_LoadedBundle is a single field that another language load
    // would overwrite.
    while (pendingReq)
        co_yield nullptr;
    pendingReq = true;
    ++m_numOfPendingRequest;
    const std::string file = FileNameOf(bundleName);
    const int32_t version = GetLastetVersion(file);
    // An unlisted bundle gives the slot back and ends without calling the callback.
    if (version < 1) {
        m_numOfPendingRequest = 0;
        pendingReq = false;
        co_return;
    }
    // Cleared first, so a fetch that brings nothing cannot pass off the bundle of an earlier load
    // as its own.
    m_LoadedBundle = OrvexEngine::AssetBundle();
    co_yield WaitForCoroutine(Script(), GetAssetBundle(bundleName, version,
                                                       MakeDelegate<OnAssetBundle>(
                                                           this, &AssetBundleManager::KeepLoadedBundle)));
    pendingReq = false;
    --m_numOfPendingRequest;
    const OrvexEngine::AssetBundle bundle = m_LoadedBundle;
    // A failed bundle hands back an empty text, whereas a bundle that lacks the asset ends below
    // without a callback. A caller that waits has to tell the two apart.
    if (!bundle) {
        InvokeIfSet(result, Orvex::ManagedStringFromUTF8(""));
        co_return;
    }
    const OrvexEngine::TextAsset text = bundle.Load<OrvexEngine::TextAsset>(fileName);
    if (!text)
        co_return;
    // The text is handed over before the bundle is unloaded. Only an uncached bundle is unloaded,
    // since a cacheable one is shared through the registry.
    InvokeIfSet(result, text.text());
    if (!Cacheable(file))
        bundle.Unload(false);
}

std::vector<std::string>& AssetBundleManager::loadAssetList() {
    return m_State.Share()->loadAssetList;
}

std::vector<int32_t>& AssetBundleManager::loadAssetIDList() {
    return m_State.Share()->loadAssetIDList;
}

void AssetBundleManager::OnLoadError(Orvex::ManagedString* bundleName, Orvex::ManagedString* resourceName) {
    // Done first, so that loads waiting for the slot can go on whether or not the retry dialog is
    // shown.
    resetPendingReq();
    const std::string text = "Resource Load Error " + Orvex::ManagedStringToUTF8(bundleName) + " " +
                             Orvex::ManagedStringToUTF8(resourceName);
    OrvexEngine::Debug::LogWarning(Orvex::ManagedStringFromUTF8(text.c_str()));
    // The retry dialog is the title's; past it a screen's load ends without its callback, and the
    // screen's set-up goes on without that picture.
    GameManager* game = GameManager::GetInstance();
    if (game != nullptr && game->HasTitleDialog())
        game->OnAssetBundleLoadError(bundleName, resourceName);
}

// Does not wait by itself. A caller that needs the slot alone loops on pendingReq first, and with
// no yield between that loop and this call two waiting loads cannot both get through.
void AssetBundleManager::TakeSlot(const std::string& assetName) {
    pendingReq = true;
    ++m_numOfPendingRequest;
    m_State.Share()->loadAssetList.push_back(assetName);
}

// Leaves pendingReq alone, because the loaders give the slot back at different moments.
void AssetBundleManager::EndLoad(const std::string& assetName) {
    --m_numOfPendingRequest;
    RemoveName(m_State.Share()->loadAssetList, assetName);
}

Orvex::ManagedCoroutine AssetBundleManager::LoadCarMeshData(Orvex::ManagedString* carNo, OnTransformLoaded* result) {
    // A missing model ends the coroutine without a callback. There is no yield, so the result
    // arrives in the first step.
    if (const OrvexEngine::GameObject model = LoadCarObject(carNo, "Model"))
        InvokeIfSet(result, model.transform());
    co_return;
}

Orvex::ManagedCoroutine AssetBundleManager::LoadCarMetaData(Orvex::ManagedString* carNo,
                                                            OnCarPrefabDataLoaded* result) {
    if (const OrvexEngine::GameObject data = LoadCarObject(carNo, "Data"))
        InvokeIfSet(result, data.GetComponent<CarPrefabData>());
    co_return;
}

// The shared path of textures, atlases and audio: take the slot, get the bundle, start the typed
// load, hand the asset back. LoadTexture waits for the slot and keeps it to the end,
// LoadAtlasTexture does neither, and LoadAudio waits but frees it once the bundle is there. Each
// failure goes through OnLoadError, and the result callback is then not called.
Orvex::ManagedCoroutine AssetBundleManager::LoadBundleAsset(Orvex::ManagedString* bundleName,
                                                            Orvex::ManagedString* resourceName,
                                                            StartAssetLoad startLoad, bool waitsForSlot,
                                                            bool releasesLate, HandBackAsset handBack,
                                                            Orvex::ManagedDelegate* result) {
    // With waitsForSlot false the loop ends at once, and the load runs beside whichever one holds
    // the slot.
    while (waitsForSlot && pendingReq)
        co_yield nullptr;
    const std::string assetName = Orvex::ManagedStringToUTF8(resourceName);
    TakeSlot(assetName);
    const std::string file = FileNameOf(bundleName);
    const int32_t version = GetLastetVersion(file);
    // A version of 0 means the file is not in the list, so no fetch is tried.
    if (version < 1) {
        OnLoadError(bundleName, resourceName);
        co_return;
    }
    const auto kept = std::make_shared<ManagedRef<OrvexEngine::AssetBundle>>();
    co_yield WaitForCoroutine(Script(), GetAssetBundle(bundleName, version, KeepBundleIn(kept)));
    // An early release lets the next load start while this one is still reading its asset out of
    // the bundle.
    if (!releasesLate)
        pendingReq = false;
    const OrvexEngine::AssetBundle bundle = kept->Get();
    if (!bundle) {
        OnLoadError(bundleName, resourceName);
        co_return;
    }
    const OrvexEngine::AssetBundleRequest request = startLoad(bundle, resourceName);
    // Yielding the request suspends the coroutine until the asset is read, so asset() is asked for
    // only afterwards.
    co_yield request.ToManagedObject();
    const OrvexEngine::Object asset = request.asset();
    // The count and the name are settled before the asset is tested, so both outcomes leave the
    // books in order.
    EndLoad(assetName);
    if (!asset) {
        OnLoadError(bundleName, resourceName);
        co_return;
    }
    handBack(result, asset);
    // Comes after handBack and passes false, so the asset just handed over stays loaded while its
    // uncached bundle is let go.
    if (!Cacheable(file))
        bundle.Unload(false);
    if (releasesLate)
        pendingReq = false;
}

Orvex::ManagedCoroutine AssetBundleManager::LoadTexture(Orvex::ManagedString* bundleName,
                                                        Orvex::ManagedString* resourceName, OnTextureLoaded* result) {
    // The lookup names one of three cases: the asset is in a bundle, it is a built-in resource, or
    // there is no source at all.
    const CarAssetPaths::TextureSource source = CarAssetPaths::ForTexture(
        Orvex::ManagedStringToUTF8(bundleName), Orvex::ManagedStringToUTF8(resourceName), CarContext());
    if (source.fromBundle) {
        co_yield WaitForCoroutine(
            Script(), LoadBundleAsset(bundleName, resourceName, &StartLoad<OrvexEngine::Texture2D>, true,
                                      true, &HandBackTexture, result));
        co_return;
    }
    // Without a source, or with a path that holds no texture, the coroutine ends without a
    // callback.
    if (!source.resource)
        co_return;
    if (const OrvexEngine::Texture2D texture = OrvexEngine::Resources::Load<OrvexEngine::Texture2D>(*source.resource))
        InvokeIfSet(result, texture);
}

Orvex::ManagedCoroutine AssetBundleManager::LoadAtlasTexture(Orvex::ManagedString* bundleName,
                                                             Orvex::ManagedString* resourceName,
                                                             OnTextureLoaded* result) {
    co_yield WaitForCoroutine(
        Script(), LoadBundleAsset(bundleName, resourceName, &StartLoad<OrvexEngine::Texture2D>, false,
                                  false, &HandBackTexture, result));
}

Orvex::ManagedCoroutine AssetBundleManager::LoadAudio(Orvex::ManagedString* bundleName,
                                                      Orvex::ManagedString* resourceName, OnAudioLoaded* result) {
    // Loads the asset as a plain Object, so no particular audio type is demanded here and the
    // receiver gets it as it is.
    co_yield WaitForCoroutine(
        Script(), LoadBundleAsset(bundleName, resourceName, &StartLoad<OrvexEngine::Object>, true, false,
                                  &HandBackAudio, result));
}

// Hands over the whole bundle instead of one asset, and so does not unload it: an uncached one is
// the receiver's to release. An unlisted track ends through OnLoadError without a callback,
// whereas a failed fetch shows the retry popup and still calls back with a null bundle.
Orvex::ManagedCoroutine AssetBundleManager::LoadTrack(Orvex::ManagedString* bundleName, OnAssetBundle* result) {
    while (pendingReq)
        co_yield nullptr;
    const std::string name = Orvex::ManagedStringToUTF8(bundleName);
    TakeSlot(name);
    const int32_t version = GetLastetVersion(FileNameOf(bundleName));
    if (version < 1) {
        OnLoadError(bundleName, Orvex::ManagedStringFromUTF8(kTrackResourceName));
        // Only the name is removed here. OnLoadError has already set the count to 0, and EndLoad
        // would take it on to -1.
        RemoveName(m_State.Share()->loadAssetList, name);
        co_return;
    }
    const auto kept = std::make_shared<ManagedRef<OrvexEngine::AssetBundle>>();
    co_yield WaitForCoroutine(Script(), GetAssetBundle(bundleName, version, KeepBundleIn(kept)));
    // The slot is freed before the popup and the callback, so a load started from either does not
    // have to wait for this one.
    pendingReq = false;
    EndLoad(name);
    const OrvexEngine::AssetBundle bundle = kept->Get();
    if (!bundle)
        Orvex::GetModuleInterface<RequestErrorHandler>().ShowAssetBundleRetryPopup(kTrackDownloadFailKey);
    InvokeIfSet(result, bundle);
}

Orvex::ManagedCoroutine AssetBundleManager::LoadSoundEffect(Orvex::ManagedString* folderName, OnObjectsLoaded* result) {
    // Loads everything in the folder in one step without yielding, so the callback runs before the
    // coroutine first returns.
    InvokeIfSet(result, OrvexEngine::Resources::LoadAll<OrvexEngine::Object>(folderName));
    co_return;
}

Orvex::ManagedCoroutine AssetBundleManager::LoadGachaTexture(Orvex::ManagedString* url, OnTextureLoaded* result) {
    const std::string key = Orvex::ManagedStringToUTF8(url);
    auto& stored = m_State.Share()->gachaBGDic;
    // An entry with a null texture is passed over, so a picture whose download failed is fetched
    // again on the next request.
    if (const auto found = stored.find(key); found != stored.end() && found->second.Get()) {
        pendingReq = false;
        InvokeIfSet(result, found->second.Get());
        co_yield nullptr;
        co_return;
    }
    pendingReq = true;
    ++m_numOfPendingRequest;
    // A plain request, with no version or checksum: these pictures are not in the bundle list and
    // are kept only in gachaBGDic.
    const OrvexEngine::WWW fetch = OrvexEngine::WWW::New(url);
    while (!fetch.isDone())
        co_yield nullptr;
    Orvex::ManagedString* error = fetch.error();
    // An error string of length 0 counts as no error. With a real error the texture stays null,
    // and that null is handed to the callback.
    const OrvexEngine::Texture2D texture =
        error != nullptr && error->m_Length > 0 ? OrvexEngine::Texture2D() : fetch.texture();
    fetch.Dispose();
    --m_numOfPendingRequest;
    pendingReq = false;
    InvokeIfSet(result, texture);
    // Stored even when null, which does no harm because the lookup above tests the texture as well
    // as the key.
    m_State.Share()->gachaBGDic[key].Reset(texture);
    co_yield nullptr;
}

void AssetBundleManager::GetDownloadableTrack(std::vector<int16_t>& tracks, int64_t& totalLength) const {
    // Both results are cleared first, so a missing store, track table or list leaves no tracks and
    // a length of 0.
    tracks.clear();
    totalLength = 0;
    const DataStore* store = DataManager::GetStore();
    const std::optional<BundleList>& list = m_State.Share()->bundleVersionList;
    if (store == nullptr || store->trackTableDic == nullptr || !list)
        return;
    for (const auto& [track, info] : store->trackTableDic->GetTrackTable()) {
        const std::string fileName = std::to_string(track) + kBundleSuffix;
        const BundleEntry* entry = list->Find(fileName);
        // Tracks that are unlisted or already cached at the listed version are left out. With
        // lengths 10, 20 and 30 and the second one cached, the result is two tracks and 40.
        if (entry == nullptr || OrvexEngine::Caching::IsVersionCached(GetUrl(fileName), entry->version))
            continue;
        tracks.push_back(track);
        totalLength += entry->length;
    }
}

// The list is taken by value because the coroutine goes on long after the caller's vector may be
// gone. Tracks are fetched one at a time, and the completed count grows only with a success.
Orvex::ManagedCoroutine AssetBundleManager::DownloadTrackList(std::vector<int16_t> tList) {
    mTrackDownloadCompleteCount = 0;
    mRequestingStopTrackDownload = false;
    mTrackRetryDelay = kFirstRetryDelaySeconds;
    // The loop header does not advance i. Only a success does, so a failed track is tried again
    // until it succeeds or a stop is requested.
    for (size_t i = 0; i < tList.size();) {
        const std::string fileName = std::to_string(tList[i]) + kBundleSuffix;
        const OrvexEngine::WWW fetch = OrvexEngine::WWW::LoadFromCacheOrDownload(
            GetUrl(fileName), GetLastetVersion(fileName), GetCrc(fileName).value_or(0));
        while (!fetch.isDone()) {
            // The stop flag is looked at on each poll, 0.1 seconds apart, and the running fetch is
            // disposed before leaving.
            if (mRequestingStopTrackDownload) {
                fetch.Dispose();
                co_return;
            }
            mProgress = fetch.progress();
            co_yield WaitForSeconds(kTrackPollSeconds);
        }
        // The error is read before Dispose, after which the request should no longer be asked.
        const bool failed = fetch.error() != nullptr;
        mProgress = 0.0f;
        fetch.Dispose();
        if (!failed) {
            ++mTrackDownloadCompleteCount;
            mTrackRetryDelay = kFirstRetryDelaySeconds;
            ++i;
            continue;
        }
        // The asset host is given time before the same track is asked for again.
        const float delay = mTrackRetryDelay;
        // Doubles up to the maximum, as the start-up download does, but in a field of its own, so
        // the two delays do not affect each other.
        mTrackRetryDelay = std::min(mTrackRetryDelay * 2.0f, kMaximumRetryDelaySeconds);
        // The wait is cut into polls of 0.1 seconds, so a stop request is noticed within about one
        // poll instead of after the whole delay.
        for (float waited = 0.0f; waited < delay; waited += kTrackPollSeconds) {
            if (mRequestingStopTrackDownload)
                co_return;
            co_yield WaitForSeconds(kTrackPollSeconds);
        }
    }
}

// Passes true, so objects loaded from the bundles are destroyed with them, even if something still
// shows them. It is meant for a fresh start-up check or the end of the manager.
void AssetBundleManager::UnloadAll() {
    auto& refs = m_State.Share()->dictAssetBundleRefs;
    for (auto& [key, ref] : refs) {
        // A reference may already be null, for instance when the fetch brought no bundle, and then
        // there is nothing to unload.
        if (const OrvexEngine::AssetBundle bundle = ref.assetBundle.Get())
            bundle.Unload(true);
        ref.assetBundle.Reset();
    }
    refs.clear();
}

void AssetBundleManager::Unload(Orvex::ManagedString* bundleName, bool unloadAllLoadedObjects) {
    const std::string fileName = FileNameOf(bundleName);
    auto& refs = m_State.Share()->dictAssetBundleRefs;
    // The key uses the version in the current list, so a bundle registered under another version
    // is not found and stays loaded.
    const auto found = refs.find(KeyOf(GetUrl(fileName), GetLastetVersion(fileName)));
    if (found == refs.end())
        return;
    if (const OrvexEngine::AssetBundle bundle = found->second.assetBundle.Get())
        bundle.Unload(unloadAllLoadedObjects);
    // The entry goes even if its bundle was already null, so the next GetAssetBundle fetches it
    // afresh.
    refs.erase(found);
}

// Like KeepBundleIn, but for a prefab: the delegate shares the holder, and the layout is wrapped
// as a GameObject before it is kept.
OnPrefabLoaded* AssetBundleManager::KeepPrefabIn(const std::shared_ptr<ManagedRef<OrvexEngine::GameObject>>& kept) {
    return MakeDelegate<OnPrefabLoaded>(kept, [](ManagedRef<OrvexEngine::GameObject>& into,
                                                 Orvex::GameObjectLayout* prefab) {
        into.Reset(OrvexEngine::GameObject(prefab));
    });
}

// Joins the two names under "prefabs/", so "ui" and "Button" give "prefabs/ui/Button". A null name
// is left empty while both slashes stay, so two nulls give "prefabs//".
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

// DownloadAssetBundle and requestingStopTrackDownload are overloaded, so each is cast to one exact
// signature. The two downloads share a script name and differ only in their parameters.
ORVEX_SCRIPT_CLASS(AssetBundleManager) {
    using StartupCheck = Orvex::ManagedCoroutine (Self::*)();
    using OneBundle = Orvex::ManagedCoroutine (Self::*)(Orvex::ManagedString*, OnBundleDownloaded*);
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "AssetBundleManager")
        ORVEX_SERIALIZED_FIELD(LocalLoad)
        ORVEX_FIELD(mProgress)
        ORVEX_FIELD(mTrackLength)
        ORVEX_FIELD(m_numOfPendingRequest)
        ORVEX_FIELD(pendingReq)
        ORVEX_FIELD(mRetryDelay)
        ORVEX_FIELD(mTrackDownloadCompleteCount)
        ORVEX_FIELD(mRequestingStopTrackDownload)
        ORVEX_FIELD(mTrackRetryDelay)
        ORVEX_FIELD(m_BundleResult)
        ORVEX_FIELD(m_LoadedBundle)
        ORVEX_FIELD(m_State)
        .Method<&Self::GetInstance>("get_instance", kStaticScriptProperty)
        .Method<&Self::GetProgress>("get_progress", kScriptProperty)
        ORVEX_METHOD(GetAssetBundle)
        ORVEX_METHOD(ReloadAssetBundle)
        .Method<static_cast<StartupCheck>(&Self::DownloadAssetBundle)>("DownloadAssetBundle")
        .Method<static_cast<OneBundle>(&Self::DownloadAssetBundle)>("DownloadAssetBundle")
        ORVEX_METHOD(StartBundleDownload)
        ORVEX_METHOD(UpdateInitialLoadingValue)
        ORVEX_METHOD(StoreBundleResult)
        ORVEX_METHOD(KeepLoadedBundle)
        ORVEX_METHOD(LoadLanguageText)
        ORVEX_METHOD(LoadCarMeshData)
        ORVEX_METHOD(LoadCarMetaData)
        ORVEX_METHOD(LoadTexture)
        ORVEX_METHOD(LoadAtlasTexture)
        ORVEX_METHOD(LoadAudio)
        ORVEX_METHOD(LoadTrack)
        ORVEX_METHOD(LoadSoundEffect)
        ORVEX_METHOD(LoadGachaTexture)
        .Method<&Self::numOfPendingRequest>("get_numOfPendingRequest", kScriptProperty)
        .Method<&Self::trackDownloadCompleteCount>("get_trackDownloadCompleteCount", kScriptProperty)
        .Method<static_cast<bool (Self::*)()>(&Self::requestingStopTrackDownload)>(
            "get_requestingStopTrackDownload", kScriptProperty)
        .Method<static_cast<void (Self::*)(bool)>(&Self::requestingStopTrackDownload)>(
            "set_requestingStopTrackDownload", kScriptProperty)
        ORVEX_METHOD(PendingUserConfirm)
        ORVEX_METHOD(StartDownload)
        ORVEX_METHOD(UnloadAll)
        ORVEX_METHOD(Unload)
        ORVEX_METHOD(resetPendingReq);
}

} // namespace Game
