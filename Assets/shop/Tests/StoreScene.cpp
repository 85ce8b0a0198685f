// Assets/shop/Tests/StoreScene.cpp
#include "Assets/shop/Tests/StoreScene.h"

#include "Assets/data/DataManager.h"
#include "Assets/data/DataScripts.h"
#include "Assets/data/RankData.h"
#include "Assets/data/Tests/ReleasedDataManagers.h"
#include "Assets/hub/MirvenHubBridge.h"
#include "Assets/hub/MirvenHubEntryPoints.h"
#include "Assets/hub/MirvenHubPlugin.h"
#include "Assets/kit/Tests/KitScene.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/net/Components/NetScripts.h"
#include "Assets/shop/IABManager.h"
#include "Assets/shop/ShopScripts.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/InitialDialogController.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/startup/TransitionManager.h"
#include "Assets/ui/UIScripts.h"
#include "MirvenHub/Common/MVProperties.h"
#include "MirvenHub/Common/MirvenSettings.h"
#include "MirvenHub/store/MVDizuIAPHelper.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/DispatchQueue.h"
#include "Platform/AppFramework/ManualRefreshClock.h"
#include "Platform/AppFramework/RunLoop.h"
#include "Platform/AppFramework/UserDefaultsStore.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/StoreKit/PaymentQueue.h"
#include "Runtime/Core/Utilities/ApplicationFolders.h"
#include "Runtime/Loading/LevelLoading.h"
#include "Runtime/Platform/Notifications/ScriptMessageQueue.h"
#include "Runtime/ScriptBindings/Tests/EngineSceneEnvironment.h"
#include "Runtime/Testing/LoopbackWithoutProxy.h"
#include "Runtime/Testing/TemporaryFolder.h"
#include "Tools/GameServer/ItemAnswers.h"
#include "Tools/GameServer/LobbyListener.h"
#include "Tools/GameServer/StandalonePeer.h"
#include "Tools/GameServer/Tests/SignedReceipt.h"
#include "Tools/HubServer/HubServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace Game {
namespace {

constexpr int32_t kPeerTimeOutMs = 20000;
constexpr const char* kMainMenu = "MainMenu";
constexpr const char* kTitle = "Initial";

// Registers the scripts once for the whole test run, before any scene is built, and finalizes what
// is left on the managed heap at its end.
class StoreSceneEnvironment : public testing::Environment {
public:
    void SetUp() override {
        Tovrel::Components::RegisterNetScripts();
        RegisterStartupScripts();
        RegisterShopScripts();
    }
    void TearDown() override { Orvex::ManagedHeap::FinalizeAll(); }
};
// GoogleTest sets environments up in the order they are added and tears them down in reverse. The
// engine's environment therefore exists before the scripts are registered and is still there when
// StoreSceneEnvironment finalizes the heap. GoogleTest also owns and deletes these objects.
testing::Environment* const g_Scene = testing::AddGlobalTestEnvironment(new Orvex::EngineSceneEnvironment);
testing::Environment* const g_Images = testing::AddGlobalTestEnvironment(new StoreSceneEnvironment);
testing::Environment* const g_Loopback = testing::AddGlobalTestEnvironment(new Orvex::LoopbackWithoutProxy);

template <typename Layout>
Layout* Added(Orvex::ScriptBehaviourLayout* component) {
    // The cast is unchecked: the Layout named by the caller has to be the type of the script class
    // whose name went to AddObject.
    return static_cast<Layout*>(component);
}

} // namespace

// Builds the surroundings first and the game objects last: peer and folders, then the main run
// loop and the store, then the hub's settings, then the scene with its connectors and managers,
// and finally the hub sign-in. The process-wide pointers and paths set on the way are the ones the
// destructor takes back.
StoreScene::StoreScene()
    : LobbyPeers(kPeerTimeOutMs), m_Hub(std::make_unique<Orvex::HubServer>()),
      m_Loop(std::make_unique<Orvex::RunLoop>()), m_HubClock(std::make_unique<Orvex::ManualRefreshClock>()),
      m_App(std::make_unique<Orvex::Application>(*m_Loop, *m_HubClock)),
      m_Defaults(std::make_unique<Orvex::UserDefaultsStore>(m_Folder.Path("defaults.plist"))) {
    Orvex::SetUpStandalone(*m_Lobby);
    // Home, records and Library all lie in the scene's own temporary folder, so one scene's files
    // do not show up in another.
    Orvex::SetApplicationHomeOverride(m_Folder.Path("home"));
    RankData::m_path = m_Folder.Path("records");
    std::filesystem::create_directories(RankData::m_path);
    std::filesystem::create_directories(m_Folder.Path("Library"));
    // The store's queue reports on the main queue, so the run loop is in place before Restart
    // makes the first one.
    Orvex::DispatchQueue::SetMainRunLoop(m_Loop.get());
    // The first start uses the same path as later ones. m_Queue is still null here, so nothing is
    // retired.
    Restart();

    // The trust anchor setting takes a file path, so the hub's certificate is written out before
    // the settings that name it are installed. Both base URLs lead to the same loopback hub.
    Orvex::WriteTestFile(m_Folder.Path("hub.pem"), m_Hub->GetCertificatePEM());
    Mirven::MirvenSettings::Settings().Install(
        {{Mirven::MirvenSettings::kApiBaseUrl, m_Hub->GetURL("")},
         {Mirven::MirvenSettings::kSecondApiBaseUrl, m_Hub->GetURL("")},
         {Mirven::MirvenSettings::kTrustAnchorFile, m_Folder.Path("hub.pem")}});
    Mirven::MVProperties::setStore(m_Defaults.get());

    m_Scene = std::make_unique<KitScene>(
        kShopAssemblyName, "",
        std::initializer_list<const char*>{Tovrel::Components::kNetAssemblyName, kUIAssemblyName,
                                           kDataAssemblyName, kStartupAssemblyName});
    const char* net = Tovrel::Components::kNetAssemblyName;
    Aim(*Added<AuthConnector>(m_Scene->AddObject("AuthConnector", {"AuthConnector"}, "", net)));
    m_Scene->AddObject("LobbyConnector", {"LobbyConnector"}, "", net);
    m_Scene->AddObject("LobbySender", {"LobbySender"}, "", net);
    m_Scene->AddObject("DataManager", {"DataManager"}, "", kDataAssemblyName);
    m_Dialog = Added<InitialDialogController>(
        m_Scene->AddObject("Dialog", {"InitialDialogController"}, "", kStartupAssemblyName));
    // The game manager's start-up is the test's to drive: only its store answers run.
    m_Game = Added<GameManager>(m_Scene->AddObject("Managers", {"GameManager"}, "", kStartupAssemblyName));
    OrvexEngine::ScriptBehaviour(m_Game).enabled(false);
    m_Game->dialog = m_Dialog;
    m_Manager = Added<IABManager>(m_Scene->AddObject("IABManager", {"IABManager"}));
    _mv_initialize("game", "secret", "APPLE", kHubCallbackObject, "1.0.0", 1);
    _mv_login_v2();
    // The sign-in is answered over the loopback connection, so frames have to run before the token
    // appears. EXPECT is used because an ASSERT returns from its function, which a constructor
    // does not allow.
    EXPECT_TRUE(RunUntil([] { return MirvenHubPlugin::HasToken(); })) << "the hub never signs in";
}

// Takes things down from the users to what they use: data managers and scene first, then managed
// garbage, then the statics, then the store and the hub's settings. Members such as the run loop
// and the retired queues go only after this body, in reverse order of declaration.
StoreScene::~StoreScene() {
    ReleaseDataManagers();
    m_Scene.reset();
    // A finalizer can drop the last reference to further objects, so collecting repeats until a
    // pass runs no finalizer at all.
    do
        Orvex::ManagedHeap::Collect();
    while (Orvex::ManagedHeap::RunPendingFinalizers() > 0);
    // These values belong to the process and not to the scene, so they are reset by hand for the
    // next scene.
    Orvex::GetLoadedLevelState().keepAcrossLoads.clear();
    GameManager::InitializeStaticValue();
    AuthConnector::playerID = 0;
    RankData::get_instance()->InitLocalClasses();
    MirvenHubBridge::destroyInstance();
    // Each shared pointer is cleared before its object is destroyed, and the helper goes before
    // the queue because it was built on that queue's raw pointer.
    Mirven::MVDizuIAPHelper::setSharedInstance(nullptr);
    m_Helper.reset();
    Orvex::PaymentQueue::setDefaultQueue(nullptr);
    m_Queue.reset();
    Orvex::DispatchQueue::SetMainRunLoop(nullptr);
    Mirven::MVProperties::setStore(nullptr);
    Mirven::MirvenSettings::Settings().Clear();
    Orvex::GetScriptMessageQueue().DeliverAll();
    Orvex::SetApplicationHomeOverride("");
}

// Writes the purchase through a separate queue over the same Library folder, so the current
// m_Queue is not the one that made it; Restart then builds a store over that folder. An empty
// receiptKey means the test key that Restart also uses, and any other key gives a receipt signed
// differently from the store's own.
void StoreScene::Seed(const std::string& productId, const std::string& receiptKey) {
    auto store = std::make_unique<Orvex::PaymentQueue>(
        m_Folder.Path("Library"), receiptKey.empty() ? Orvex::kTestReceiptKey : receiptKey);
    store->addProduct({productId, productId, "", 0.99, "en_US", "USD"});
    store->addPayment(productId, 1);
    m_Retired.push_back(std::move(store));
}

// A queue goes only with the scene: its reports on the main queue refer to it.
void StoreScene::Restart() {
    // The helper holds a raw pointer to the queue, so it is unpublished and destroyed before the
    // queue is replaced. The new pair is then published in the opposite order, queue first.
    Mirven::MVDizuIAPHelper::setSharedInstance(nullptr);
    m_Helper.reset();
    Orvex::PaymentQueue::setDefaultQueue(nullptr);
    if (m_Queue != nullptr)
        m_Retired.push_back(std::move(m_Queue));
    m_Queue = std::make_unique<Orvex::PaymentQueue>(m_Folder.Path("Library"), Orvex::kTestReceiptKey);
    // The product list is filled in again for each new queue, from the same table of products the
    // standalone peer's header provides.
    for (const Orvex::StandaloneStoreProduct& product : Orvex::StandaloneStoreProducts())
        m_Queue->addProduct({product.storeCode, product.storeCode, "", product.price, "en_US", "USD"});
    Orvex::PaymentQueue::setDefaultQueue(m_Queue.get());
    m_Helper = std::make_unique<Mirven::MVDizuIAPHelper>(std::set<std::string>{}, m_Queue.get());
    Mirven::MVDizuIAPHelper::setSharedInstance(m_Helper.get());
}

std::vector<std::string> StoreScene::Unfinished() const {
    std::vector<std::string> products;
    for (const Orvex::PaymentTransaction& transaction : m_Queue->unfinishedTransactions())
        products.push_back(transaction.productIdentifier);
    return products;
}

Orvex::ItemAnswers& StoreScene::Peer() {
    return m_Lobby->Items();
}

int32_t StoreScene::Stars() {
    // The first balance is the stars.
    return m_Lobby->Items().GetBalances()[0];
}

size_t StoreScene::HandOvers() {
    size_t count = 0;
    for (const Orvex::ItemAnswers::Request& request : m_Lobby->Items().GetRequests())
        count += request.kind == Orvex::ItemAnswers::Kind::kShopProductBuy ? 1 : 0;
    return count;
}

bool StoreScene::ReachedMainMenu() const {
    return TransitionManager::GetCurrentSceneName() == kMainMenu;
}

void StoreScene::BackToTitle() {
    // ReachedMainMenu compares the current scene's name, so recording the title's name lets a test
    // wait for the main menu a second time.
    TransitionManager::RecordSceneChange(kTitle);
}

void StoreScene::RunFrames(int count) {
    for (int frame = 0; frame < count; ++frame) {
        // The order lets work travel within one frame: the run loop's turn comes first, then the
        // queued script messages are delivered, and then the scene's scripts run and can see the
        // result.
        m_Loop->RunOneTurn(10);
        Orvex::GetScriptMessageQueue().DeliverAll();
        m_Scene->RunFrame();
        // The peers answer on their own threads: a frame gives them a moment, as a real frame would.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

bool StoreScene::RunUntil(const std::function<bool()>& condition) {
    // The condition is tested before the first frame, so one that already holds costs none. The
    // loop has no limit of its own, and the condition is evaluated once more for the return value,
    // so it should give the same answer when asked twice.
    while (!condition())
        RunFrames(1);
    return condition();
}

} // namespace Game
