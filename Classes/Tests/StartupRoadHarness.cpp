// Classes/Tests/StartupRoadHarness.cpp
#include "Classes/Tests/StartupRoadHarness.h"

#include "Assets/data/DataScripts.h"
#include "Assets/data/RankData.h"
#include "Assets/hub/PartytrackData.h"
#include "Platform/AttributionTracker/AttributionTracker.h"
#include "Assets/net/Common/GameSettings.h"
#include "Assets/net/Common/NetworkErrorCounter.h"
#include "Assets/net/Components/NetScripts.h"
#include "Assets/startup/AssetBundleManager.h"
#include "Assets/startup/BundleData.h"
#include "Assets/startup/DownloadProgressManager.h"
#include "Assets/startup/InitialDialogController.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/ui/Tests/SceneTexts.h"
#include "Assets/ui/UIButton.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/ui/UISprite.h"
#include "Assets/startup/WWWDownloader.h"
#include "OrvexEngine/Api/GameObject.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AssetBundleUnloading.h"
#include "Runtime/AssetBundles/Tests/AssetBundleBuilder.h"
#include "Runtime/Core/Utilities/ApplicationFolders.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/Managed/WorldPlaying.h"
#include "Runtime/ObjectModel/BaseBehaviourManager.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/DelayedCallManager.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Serialize/PersistentManager.h"
#include "Runtime/ObjectModel/TextAsset.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/ScriptBindings/Tests/EngineSceneEnvironment.h"
#include "Runtime/Web/BundleCache.h"
#include "Runtime/Web/CachingManager.h"
#include "Runtime/Web/OrvexWebStream.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <thread>

// As for the connectors' scenes: socket threads, the objects kept across loads and coroutine
// records that a conservative scan may hold live; and the assets a bundle unloaded without its
// objects leaves loaded, as a player keeps them until it unloads unused assets.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer calls this function by its fixed name. Each line is a pattern, and a leak is
    // left out of the report when a function on its allocation stack matches.
    return "leak:Orvex::ManagedThread::Attach\nleak:Orvex::DontDestroyOnLoad\nleak:Orvex::CreateCoroutine\n"
           "leak:Orvex::SerializedAssetFile::ReadObject\nleak:Orvex::SerializedAssetFile::ProduceObject\n";
}

namespace Game {
namespace {

using namespace Orvex;

// Made on first use and kept for the life of the process, so the set-up and tear-down calls work
// on the same environment.
EngineSceneEnvironment& SceneEnvironment() {
    static EngineSceneEnvironment environment;
    return environment;
}

// Records objects in the order they are made. A parent exists before its child, so the harness's
// destructor, which goes backwards, destroys children first.
GameObject* Make(std::vector<GameObject*>& objects, const char* name, GameObject* parent = nullptr) {
    const char* const components[] = {"Transform", nullptr};
    GameObject* made = CreateGameObjectWithComponents(name, components);
    if (parent != nullptr)
        made->GetTransformComponent()->SetParent(parent->GetTransformComponent());
    objects.push_back(made);
    return made;
}

// Script components are added through the object's managed side, so its scripting object is
// created here if it has none yet.
template <typename T>
T* Add(GameObject* gameObject) {
    const OrvexEngine::GameObject wrapper(reinterpret_cast<GameObjectLayout*>(GetOrCreateScriptingObject(gameObject)));
    return wrapper.AddComponent<T>();
}

} // namespace

void SetUpStartupRoadEnvironment() {
    // Before the engine's class list, which lists the bundle class without a factory otherwise.
    RegisterAssetBundleClassUnlessRegistered();
    SceneEnvironment().SetUp();
    Tovrel::Components::RegisterNetScripts();
    RegisterStartupScripts();
}

void TearDownStartupRoadEnvironment() {
    SceneEnvironment().TearDown();
}

// Builds the bytes of a bundle holding one text asset. The tag goes into the inner file's name, so
// bundles with different tags do not share one. Empty contents become "text of " and the tag, and
// the same arguments give the same text.
std::string StartupBundleContainer(const std::string& tag, const std::string& assetName, const std::string& contents,
                                   size_t payloadBytes) {
    std::string text = contents.empty() ? "text of " + tag : contents;
    // Pads the text to payloadBytes with scattered letters rather than one repeated: i = 0 gives
    // 'a', i = 1 gives 324027 % 26 = 15, which is 'p'. A text already long enough is left whole,
    // so the size is a minimum and 0 adds nothing.
    for (size_t i = 0; text.size() < payloadBytes; ++i)
        text.push_back(char('a' + (i * 2654435761u >> 13) % 26));
    auto* asset = static_cast<TextAsset*>(Object::Produce(TextAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    asset->SetName(assetName.c_str());
    asset->SetScript(text);
    AssetBundleBuilder builder("CAB-" + tag);
    std::string listed = assetName;
    // The name in the bundle's list is lower case, while the asset keeps its name as given. The
    // unsigned char matters, as tolower is undefined for negative values.
    std::transform(listed.begin(), listed.end(), listed.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    builder.AddAsset(listed, *asset);
    const std::string container = builder.WriteContainer(false);
    // Destroyed only after the container is written, since the builder works from the live asset.
    DestroyObjectHighLevel(asset, true);
    return container;
}

StartupRoadHarness::StartupRoadHarness()
    : m_Manager(kMemManager, kCreateObjectDefault), m_LoadedBefore(LoadedObjectIDs()) {
    // Requests to the local test host must go straight to it, whatever proxy the machine is set up
    // with.
    setenv("no_proxy", "127.0.0.1", 1);
    SetPersistentManager(&m_Persistent);
    SetApplicationHomeOverride(m_Home.Path());
    GetCachingManager().SetCurrentCache("Shared", BundleCache::kUnlimited);
    // The cache gets ready on its own time after it is chosen, so nothing else starts until it is.
    while (!GetCachingManager().IsReady())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    InstallModuleInterface<WWWConnectionServices>(&m_Services);
    GetModuleInterface<INetworkErrorCounter>().Reset();
    // Each fixture's milestones are recorded in its own persistent folder, from an empty record.
    RankData::m_path.clear();
    Party::PartytrackData::Reset();
    AttributionTracker::Instance().Reset();
    BundleData::Reset();
    ScriptAssemblyManager::AssemblyNameList names;
    names.emplace_back("OrvexEngine.dll");
    names.emplace_back(Tovrel::Components::kNetAssemblyName);
    names.emplace_back(kUIAssemblyName);
    names.emplace_back(kDataAssemblyName);
    names.emplace_back(kStartupAssemblyName);
    // The manager has to know its assemblies before OnLoaded, and sits in its context slot by then
    // so that code run from there can find it.
    m_Manager.SetAssemblyNames(names);
    SetManagerInContext(kScriptingManagerSlot, &m_Manager);
    m_Manager.OnLoaded(0);
    CreateBehaviourManagers();
    SetWorldPlaying(true);
}

// Undoes the constructor in dependency order: scene objects, bundles, managed objects, loaded
// assets, scripts, then the managers. The pointers handed to the engine are cleared here, while
// the members they point to still exist.
StartupRoadHarness::~StartupRoadHarness() {
    // The texts the start-up loaded go with their component, made on first use.
    DestroyLiveTexts();
    for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
        DestroyObjectHighLevel(*it, true);
    UnloadLeftBundles();
    // A finalizer can let go of further objects, so collection repeats until a round runs no
    // finalizer. The assets are destroyed only after that.
    do
        ManagedHeap::Collect();
    while (ManagedHeap::RunPendingFinalizers() > 0);
    DestroyLoadedAssets();
    SetWorldPlaying(false);
    for (const PPtr<ScriptAsset>& script : m_Manager.GetScripts())
        DestroyObjectHighLevel(PPtr<ScriptAsset>::Resolve(script.GetInstanceID()), true);
    DestroyBehaviourManagers();
    SetManagerInContext(kScriptingManagerSlot, nullptr);
    Common::GameSettings::Clear();
    InstallModuleInterface<WWWConnectionServices>(nullptr);
    ReleasePreloadManager();
    GetCachingManager().GetCurrentCache().StopScan();
    SetApplicationHomeOverride(std::string());
    SetPersistentManager(nullptr);
}

// A bundle a case fetched and kept loaded would refuse the next case's bundle of the same files.
void StartupRoadHarness::UnloadLeftBundles() {
    DynamicArray<int32_t> bundles;
    Object::FindAllObjectIDsOfType(AssetBundle::kClassID, &bundles, false);
    // The IDs are gathered first and resolved one by one, so a bundle that is gone by its turn is
    // skipped.
    for (int32_t id : bundles)
        if (auto* bundle = static_cast<AssetBundle*>(ResolvePPtr(id)))
            UnloadAssetBundle(*bundle, true);
}

// The IDs of the objects loaded from files, which are the positive ones, in order.
std::vector<int32_t> StartupRoadHarness::LoadedObjectIDs() {
    DynamicArray<int32_t> ids;
    Object::FindAllObjectIDsOfType(Object::kObjectClassID, &ids, true);
    std::vector<int32_t> loaded;
    std::copy_if(ids.begin(), ids.end(), std::back_inserter(loaded), [](int32_t id) { return id > 0; });
    return loaded;
}

// The assets a case took from its bundles outlive them, as a game keeps them, but not their files'
// IDs: the next case's persistent manager hands those out again, to its own bundles' assets, which
// would then resolve to these. Components go with their game objects.
void StartupRoadHarness::DestroyLoadedAssets() {
    std::vector<int32_t> left;
    const std::vector<int32_t> loaded = LoadedObjectIDs();
    // Both lists must be in ascending order for set_difference. With 3 and 8 loaded before and 3,
    // 8 and 12 now, only 12 is left to destroy.
    std::set_difference(loaded.begin(), loaded.end(), m_LoadedBefore.begin(), m_LoadedBefore.end(),
                        std::back_inserter(left));
    // Game objects go in the first pass and take their components along; the other assets follow
    // in the second. An ID destroyed by an earlier step no longer finds an object and is passed
    // over.
    for (const bool gameObjects : {true, false})
        for (int32_t id : left) {
            // The lock covers the lookup alone and is released before anything is destroyed.
            LockObjectIDMapMutex();
            Object* object = FindObjectInIDMapLocked(id);
            UnlockObjectIDMapMutex();
            if (object == nullptr || Object::IsDerivedFrom(object->GetClassID(), Component::kClassID))
                continue;
            if (object->GetClassID() == GameObject::kClassID)
                DestroyObjectHighLevel(object, true);
            else if (!gameObjects)
                DestroySingleObject(object);
        }
}

// Serves the given server info and builds the title scene around it. It returns false, with no
// scene made, if the file cannot be written. Call it before RunFrame's results, Description or
// DialogText are looked at, as it fills the pointers they read.
bool StartupRoadHarness::StartScene(const Json& serverInfo) {
    std::filesystem::create_directories(m_Served.Path("api/v1"));
    if (!WriteServed("api/v1/ServerInfo", serverInfo.dump()))
        return false;
    // The endpoint points at the local host before any start-up component is added, so none of
    // them can begin with another address.
    Common::GameSettings::Install({{BundleData::kEndpointSetting, m_Host.GetURL("")}});
    GameObject* ui = Make(m_Objects, "UI");
    GameObject* camera = Make(m_Objects, "Camera", ui);
    GameObject* panel = Make(m_Objects, "Panel", camera);
    m_Dialog = Add<InitialDialogController>(Make(m_Objects, "Dialog", panel));
    AddTitleWidgets(*camera, *panel);
    m_Progress = Add<DownloadProgressManager>(Make(m_Objects, "DownloadProgress", panel));
    GameObject* managers = Make(m_Objects, "Managers");
    m_Bundles = Add<AssetBundleManager>(managers);
    Add<WWWDownloader>(managers);
    // Added last, when the dialog, the progress display, the bundle manager and the downloader are
    // already in the scene.
    m_Game = Add<GameManager>(managers);
    // Runs the first frame here, so the caller gets a scene whose scripts have had an update.
    RunFrame();
    return true;
}

// Supplies the widgets by name and place in the tree: the button's label is a child of the button,
// not of the panel. The logos are bare objects with a Transform and no picture.
void StartupRoadHarness::AddTitleWidgets(GameObject& camera, GameObject& panel) {
    Add<UIPanel>(&panel);
    Add<UIPanel>(Make(m_Objects, "PanelTestBed", &camera));
    Add<UILabel>(Make(m_Objects, "Label-Description", &panel));
    Add<UISprite>(Make(m_Objects, "BG-Description", &panel));
    GameObject* start = Make(m_Objects, "Btn-Start", &panel);
    Add<UIButton>(start);
    Add<UILabel>(Make(m_Objects, "Label", start));
    for (const char* logo : {"Texture_logo_cn", "Texture_logo_eng", "Texture_pipkar", "Texture_logo_pipk",
                             "Texture_logo_pipk_eng", "Texture_logo_halvor", "Texture_logo_tarvik"})
        Make(m_Objects, logo, &panel);
}

// Writes a bundle file for each name and returns the server info that lists them, so the files and
// the list agree. The version, checksum text and payload size are shared by all of them; only the
// cache flag is set bundle by bundle.
StartupRoadHarness::Json StartupRoadHarness::ServerInfo(const std::vector<std::pair<std::string, bool>>& bundles,
                                                        int64_t version, const char* crc, size_t payloadBytes) {
    Json list = Json::object();
    for (const auto& [name, cache] : bundles) {
        WriteServed(name, StartupBundleContainer(name, "text", "", payloadBytes));
        // The length is always 1, whatever the payload, so it is not the size of the file served.
        list[name] = {{"ver", version}, {"crc", crc}, {"cache", cache}, {"InitDownload", true}, {"length", 1}};
    }
    return {{"asset_url", m_Host.GetURL("/")}, {"server_name", "local"}, {"record_enable", false},
            {"language_info", {{"Language", Json::array()}}}, {"request_timeout", 5000},
            {"auth_server", {{"ip", "127.0.0.1"}, {"port", 1}}}, {"bundle_list", list}};
}

// The path is relative to the served folder. StartScene makes the api/v1 folder itself before it
// writes there.
bool StartupRoadHarness::WriteServed(const std::string& path, const std::string& bytes) const {
    return WriteBytesToFile(bytes.data(), bytes.size(), m_Served.Path(path));
}

// Plays one frame in a fixed order. The clock moves first, then the loop, the web streams and the
// preloads advance, so what they finish is there for the scripts of the same frame. Time is
// updated before the behaviours that read it, and the delayed calls come last.
void StartupRoadHarness::RunFrame() {
    m_Clock.Step(kFrameSeconds);
    m_Loop.RunOneTurn(2);
    UpdateAllWebStreams();
    GetPreloadManager().UpdateFromPlayerLoop();
    m_Frame.GetTime().Update();
    GetBehaviourManager()->Update();
    // Three separate passes: calls that wait for the end of the frame run after those due at the
    // fixed step or after the update.
    m_Frame.GetDelayedCalls().Update(DelayedCallManager::kRunFixedStep);
    m_Frame.GetDelayedCalls().Update(DelayedCallManager::kRunAfterUpdate);
    m_Frame.GetDelayedCalls().Update(DelayedCallManager::kRunEndOfFrame);
}

// Compares the whole target, so a request with anything added to the path, such as a query, is not
// counted.
size_t StartupRoadHarness::RequestsFor(const std::string& path) const {
    size_t count = 0;
    for (const AssetHostRequest& request : m_Host.GetRequests())
        count += request.target == path ? 1 : 0;
    return count;
}

// Gives a line for each code and detail, such as a detail counted three times ending in " x3".
// Each line starts with a line break, so the text can follow a failure message directly, and it is
// empty when no error was counted.
std::string StartupRoadHarness::NetworkErrors() {
    std::string text;
    for (const auto& [code, details] : GetModuleInterface<INetworkErrorCounter>().NetworkError())
        for (const auto& [detail, count] : details)
            text += "\n" + code + ": " + detail + " x" + std::to_string(count);
    return text;
}

// A description that is not shown reads as empty, even if its text is still held by the manager.
// StartScene must have run.
std::string StartupRoadHarness::Description() const {
    return m_Game->m_DescriptionShown ? ManagedStringToUTF8(m_Game->m_Description) : std::string();
}

// Unlike Description, this gives the message whether or not the dialog is on screen, so a message
// alone does not prove that it is showing.
std::string StartupRoadHarness::DialogText() const {
    return ManagedStringToUTF8(m_Dialog->m_Message);
}

} // namespace Game
