// Assets/shop/Tests/StoreScene.h
#pragma once
// The store's purchases as the title scene holds them, for the store's tests: the object
// "IABManager" with its component, the game manager (its start-up not started) with its dialog,
// the connectors and lobby sender against the loopback game-server peer, the hub's bridge
// initialized and signed in at a hub service on loopback, and the local store over a Library
// folder of the scene's own with its receipt key. Frames never wait on time: RunUntil runs frames
// until its condition holds, at most its cap.
//
//     StoreScene scene;
//     scene.Seed("star_10");                     // an unfinished transaction an earlier run left
//     scene.Restart();                           // the store as the next start finds it
//     scene.Manager().InitStoreItemList();
//     ASSERT_TRUE(scene.RunUntil([&] { return scene.ReachedMainMenu(); }));
#include "Assets/net/Components/Tests/LobbyPeers.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Mirven {
class MVDizuIAPHelper;
}

namespace Orvex {
class Application;
class HubServer;
class ItemAnswers;
class ManualRefreshClock;
class PaymentQueue;
class RunLoop;
class UserDefaultsStore;
struct PaymentTransaction;
} // namespace Orvex

namespace Game {

class KitScene;
struct GameManager;
struct IABManager;
struct InitialDialogController;

class StoreScene : protected Orvex::LobbyPeers {
public:
    // What the peer sells: three star rows and their store codes, with the stars each credits.
    static constexpr int16_t kStarKey = 314;

    StoreScene();
    ~StoreScene();
    StoreScene(const StoreScene&) = delete;
    StoreScene& operator=(const StoreScene&) = delete;

    // An unfinished purchase of the product left in the store's ledger, its receipt signed with
    // that key (the store's own by default).
    void Seed(const std::string& productId, const std::string& receiptKey = "");
    // The store made anew over the same Library folder, as the next start of the game finds it.
    void Restart();
    Orvex::PaymentQueue& Store() { return *m_Queue; }
    // The unfinished transactions' products, in the ledger's order.
    std::vector<std::string> Unfinished() const;

    Orvex::ItemAnswers& Peer();
    // The peer's stars and the store hand-overs it received.
    int32_t Stars();
    size_t HandOvers();

    IABManager& Manager() const { return *m_Manager; }
    GameManager& Game() const { return *m_Game; }
    InitialDialogController& Dialog() const { return *m_Dialog; }
    // Start-up went on to the main menu since the scene was last back at the title.
    bool ReachedMainMenu() const;
    void BackToTitle();

    void RunFrames(int count);
    // Frames until the condition holds; true then. The test run's limit ends a wait that never ends.
    bool RunUntil(const std::function<bool()>& condition);

private:
    std::unique_ptr<Orvex::HubServer> m_Hub;
    std::unique_ptr<Orvex::RunLoop> m_Loop;
    std::unique_ptr<Orvex::ManualRefreshClock> m_HubClock;
    std::unique_ptr<Orvex::Application> m_App;
    std::unique_ptr<Orvex::UserDefaultsStore> m_Defaults;
    std::unique_ptr<Orvex::PaymentQueue> m_Queue;
    // The seeding runs' queues and those before a restart.
    std::vector<std::unique_ptr<Orvex::PaymentQueue>> m_Retired;
    std::unique_ptr<Mirven::MVDizuIAPHelper> m_Helper;
    std::unique_ptr<KitScene> m_Scene;
    IABManager* m_Manager = nullptr;
    GameManager* m_Game = nullptr;
    InitialDialogController* m_Dialog = nullptr;
};

} // namespace Game
