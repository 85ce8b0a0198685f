// Assets/startup/Tests/ReceptionAgainstPeerTests.cpp
// The reception's 21 requests through the data store, the two connectors and the lobby sender on a
// stepped game clock, against the loopback game-server peer: their order on the wire, the player
// information's header, and its answer copied into the store.
#include "Assets/data/CrewDataManager.h"
#include "Assets/data/DataManager.h"
#include "Assets/data/DataScripts.h"
#include "Assets/data/LeagueManager.h"
#include "Assets/data/PlayerDataManager.h"
#include "Assets/data/RankData.h"
#include "Assets/data/StageManager.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/net/Components/Tests/ConnectorScene.h"
#include "Assets/net/Components/Tests/LobbyPeers.h"
#include "Assets/net/Network/MemStream.h"
#include "Assets/protocol/account/gc_ls_game_config_req.h"
#include "Assets/protocol/account/gc_ls_game_const_table_req.h"
#include "Assets/protocol/account/game_answer_info.h"
#include "Assets/protocol/account/gc_ls_game_invite_gift_reward_table_ans.h"
#include "Assets/protocol/account/gc_ls_game_invite_gift_reward_table_req.h"
#include "Assets/protocol/account/gc_ls_game_store_code_req.h"
#include "Assets/startup/IIABManager.h"
#include "Assets/protocol/account/gc_ls_player_info_ans.h"
#include "Assets/protocol/account/gc_ls_player_info_req.h"
#include "Assets/protocol/account/player_answer_info.h"
#include "Assets/protocol/account/player_money_info.h"
#include "Assets/protocol/cup/gc_ls_game_expert_cup_v2_req.h"
#include "Assets/protocol/garage/player_car_info.h"
#include "Assets/protocol/garage/player_car_table_info.h"
#include "Assets/protocol/item/gc_ls_game_gacha_table_req.h"
#include "Assets/protocol/item/gc_ls_player_coin_shop_item_req.h"
#include "Assets/protocol/league/gc_ls_game_league_req.h"
#include "Assets/protocol/league/gc_ls_player_league_race_rank_summary_v2_req.h"
#include "Assets/protocol/stage/gc_ls_game_stage_reward_table_req.h"
#include "Assets/protocol/stage/gc_ls_game_track_pool_req.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/PlayerDataReception.h"
#include "Assets/startup/PlayerDataRequests.h"
#include "Assets/startup/InitialPlayerInfo.h"
#include "Assets/startup/RequestErrorHandler.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/net/Common/GameSettings.h"
#include "OrvexEngine/Api/Material.h"
#include "Assets/ui/UIInput.h"
#include "Assets/ui/UIScripts.h"
#include "Tools/GameServer/StandalonePeer.h"
#include "OrvexEngine/Api/Material.h"
#include "Assets/ui/UILabel.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/Core/Utilities/ApplicationFolders.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ScriptBindings/Tests/EngineSceneEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <thread>

namespace Game {
namespace {

using namespace brask::protocol;

// Registers the script images and the startup scripts that the fixtures below look up by class
// name, so it has to run before the first fixture is built.
class ReceptionSceneEnvironment : public testing::Environment {
public:
    void SetUp() override {
        Orvex::RegisterConnectorSceneImages();
        RegisterStartupScripts();
    }
};
// GoogleTest sets environments up in the order they were added, so the engine scene exists before
// the images are registered. It also owns and deletes them.
testing::Environment* const g_Scene = testing::AddGlobalTestEnvironment(new Orvex::EngineSceneEnvironment);
testing::Environment* const g_Images = testing::AddGlobalTestEnvironment(new ReceptionSceneEnvironment);

std::vector<uint8_t> Encode(const Tovrel::Wave::IObjectBase& record) {
    // The record's own size gives the stream its capacity, but the bytes copied out are those
    // actually written, up to the stream's length.
    Tovrel::Network::MemStream stream(record.Size());
    record.Serialize(stream);
    return std::vector<uint8_t>(stream.GetBuffer(), stream.GetBuffer() + stream.Length());
}

// The peers are a base class, so they are constructed before the scene whose connectors are aimed
// at them. The constructor then builds the store and runs one frame, which means a test body
// starts with the scene already running.
class ReceptionAgainstPeer : public testing::Test, protected Orvex::LobbyPeers {
protected:
    ReceptionAgainstPeer()
        : LobbyPeers(20000),
          m_Scene(std::vector<std::pair<const char*, const char*>>{
                      {"", "AuthConnector"}, {"", "LobbyConnector"}, {"", "LobbySender"}},
                  0.01) {
        // Anything kept under the application's home goes to this test's folder from here on. The
        // destructor ends the override.
        Orvex::SetApplicationHomeOverride(m_Folder.Path("home"));
        // Instance 0 is the authentication connector because it comes first in the scene's list,
        // so reordering that list would break this cast. It is aimed before the first frame runs.
        Aim(*static_cast<AuthConnector*>(m_Scene.Instance(0)));
        m_Store = AddStoreObject();
        m_Scene.RunFrame();
        // The path is static, so it is pointed at the folder of the current test before anything
        // reads or writes records there.
        RankData::m_path = m_Folder.Path("records");
        std::filesystem::create_directories(RankData::m_path);
    }
    ~ReceptionAgainstPeer() override {
        if (Orvex::PPtr<Orvex::GameObject>::Resolve(m_Store->GetInstanceID()) != nullptr)
            Orvex::DestroyObjectHighLevel(m_Store, true);
        // These managers are static and would carry one test's player into the next, so they are
        // dropped once the store object is gone.
        DataManager::ClearInstance();
        PlayerDataManager::ReleaseInstance();
        StageManager::ReleaseInstance();
        LeagueManager::ReleaseInstance();
        // It keeps the store it found, which goes with this test.
        CrewDataManager::ReleaseInstance();
        // The rank data is not released like the others. The instance stays, and its contents are
        // set up afresh.
        RankData::get_instance()->InitLocalClasses();
        Orvex::SetApplicationHomeOverride("");
    }

    // An inactive object with script components of the (assembly, class) pairs; their layouts.
    static Orvex::GameObject* AddObject(const char* name,
                                        std::initializer_list<std::pair<const char*, const char*>> classes,
                                        std::vector<void*>* layouts = nullptr) {
        // The null ends the list of component names.
        const char* const engineComponents[] = {"Transform", nullptr};
        Orvex::GameObject* object = Orvex::CreateGameObjectWithHideFlags(name, false, 0, engineComponents);
        for (const auto& [assembly, className] : classes) {
            Orvex::ManagedClass* klass = Orvex::ManagedRuntime::GetDomain()->OpenAssembly(assembly)->FindClass("", className);
            // A script component is made in three steps whose order matters: the bare component is
            // produced, it is given its managed class, and then it is attached. Its instance is
            // read after that, since the class decides what the instance is.
            auto* script = static_cast<Orvex::ScriptBehaviour*>(Orvex::Object::Produce(
                Orvex::ScriptBehaviour::kClassID, 0, Orvex::kMemBaseObject, Orvex::kCreateObjectDefault));
            script->SetClass(reinterpret_cast<Orvex::ScriptingClass*>(klass), nullptr);
            object->AttachComponent(*script);
            // Layouts are added in the order of the class list, so a caller finds the instance of
            // the first pair at index 0, of the second at index 1, and so on.
            if (layouts != nullptr)
                layouts->push_back(script->GetInstance());
        }
        return object;
    }
    // The data store and the cup manager, the two components among the reception's managers.
    static Orvex::GameObject* AddStoreObject() {
        Orvex::GameObject* object = AddObject("Store", {{kDataAssemblyName, "DataManager"}, {kDataAssemblyName, "CupManager"}});
        // Nothing has to be wired on these two, so the object is activated at once. The nickname
        // panel below first fills its fields.
        object->Activate();
        return object;
    }

    // Polls the reception each frame, as its coroutine does, until every request reported success.
    bool Receive(PlayerDataReception& reception) {
        // The frame limit turns a request that is never answered into a failed test instead of a
        // hang. With at least 1 ms of sleep per frame, 20000 frames give the peer 20 seconds or
        // more of real time.
        for (int frame = 0; frame < 20000 && !reception.IsFinished(); ++frame) {
            reception.Poll();
            m_Scene.RunFrame();
            // The game clock is stepped and does not wait for the network, so the sleep gives the
            // peer real time to answer between frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return reception.IsFinished();
    }

    Orvex::ConnectorScene m_Scene;
    Orvex::GameObject* m_Store = nullptr;
};

TEST_F(ReceptionAgainstPeer, TheRequestsGoOutInTheirOrderAndTheirAnswersFillTheStore) {
    // The login's answer as the peer gives it, then a player in the league with a nickname, coins
    // and one car.
    m_Lobby->Script({});
    gc_ls_player_info_ans answer;
    answer.SetResult(1);
    // Each value set here is read back from the store or the player data at the end: the text 403
    // as the nickname, 315 as the 1200 coins, 761 as the tutorial step 3 and 623 as the league
    // progress 2.
    answer.SetTextTable(403, u"RACER");
    answer.GetMoneyInfo()->SetPropTable(315, 1200);
    answer.GetAnswerInfo()->SetPropTable(761, 3);
    answer.GetAnswerInfo()->SetPropTable(623, 2);
    answer.GetAnswerInfo()->SetPropTable(794, 1); // in the normal league: both league requests go out
    auto car = player_car_info::New();
    car->SetPropTable(316, 4);
    // The car table is keyed, and the same key 4232 finds the car in the store's dictionary at the
    // end.
    answer.GetCarTableInfo()->SetCarTable(4232, car);
    Orvex::LobbyListener::Scripted info;
    info.answer = Encode(answer);
    // Scripted answers are matched to requests by order. One for the login, one for the player
    // information, nine plain ones and the invitation's make 12, which is the login and the 11
    // lobby requests expected below. A request added or moved in the reception means changing this
    // script too.
    m_Lobby->Script(info);
    // The nine table requests between as the peer answers them, then an invitation that earns 5.
    for (int request = 0; request < 9; ++request)
        m_Lobby->Script({});
    gc_ls_game_invite_gift_reward_table_ans invite;
    invite.SetResult(1);
    invite.GetAnswerInfo()->SetPropTable(390, 5);
    Orvex::LobbyListener::Scripted rewards;
    rewards.answer = Encode(invite);
    m_Lobby->Script(rewards);
    // Cleared beforehand, so that finding it true at the end proves the invitation's answer set
    // it. It is static and is therefore cleared again after the check.
    GameManager::isEnableInviteFriend = false;
    // The peer holds the same balances, which every player request's money record must show.
    const std::vector<int32_t> balances = {0, 1200, 0, 0, 0, 0};
    // The 1200 at index 1 is the coin balance given in the player information. If the peer held
    // another figure, a later answer with a money record could replace the coins that are checked
    // at the end.
    m_Lobby->League().SetBalances(balances);
    m_Lobby->Items().SetBalances(balances);
    m_Lobby->Stage().SetBalances(balances);
    // This differs from RACER, so by the nickname rule the hub user is due for a rename. The exact
    // list of lobby requests below shows that this puts no further request on the lobby's wire.
    GameManager::mirvenHubNickName = "local";

    std::vector<float> progress;
    // The answer report may be null, and the next test leaves both reports out.
    auto reception = std::make_shared<PlayerDataReception>(
        PlayerDataReception::Reports{nullptr, [&progress](float p) { progress.push_back(p); }});
    // The request for the player information is handed in by the caller, while the other requests
    // are added by AddTo itself. The completion is moved through, so it is called by whoever
    // answers that request.
    PlayerDataRequests::AddTo(*reception, [](PlayerDataReception::Completion done) {
        PlayerDataRequests::RequestPlayerInfoForMain(std::move(done));
    });
    // The count is checked before anything is sent, because the messages and progress fractions
    // below rest on 21.
    ASSERT_EQ(reception->GetNumOfRequest(), 21);
    // The number of successes is also the zero-based index of the request that is stuck: after 4
    // successes, index 4 names the fifth. The message is built when the assertion fails, so the
    // name is not looked up at index 21 after a full run.
    ASSERT_TRUE(Receive(*reception)) << "stopped after " << reception->GetSuccessReqCount() << " of 21 at "
                                     << reception->NameAt(size_t(reception->GetSuccessReqCount()));

    std::vector<uint32_t> sent;
    for (const Orvex::PeerFrame& frame : LobbyFrames())
        sent.push_back(frame.id);
    ASSERT_FALSE(sent.empty());
    // The login is sent by the connection and not by the reception, so it is taken off before
    // comparing. The check above keeps this from erasing out of an empty list.
    sent.erase(sent.begin()); // the lobby login
    // 11 of the 21 requests reach the lobby's wire. The other 10 still report success and progress
    // but leave no frame here.
    const std::vector<uint32_t> lobbyRequests = {
        gc_ls_player_info_req::kMessageId, gc_ls_game_config_req::kMessageId,
        gc_ls_game_expert_cup_v2_req::kMessageId, gc_ls_game_gacha_table_req::kMessageId,
        gc_ls_game_league_req::kMessageId, gc_ls_player_league_race_rank_summary_v2_req::kMessageId,
        gc_ls_game_const_table_req::kMessageId, gc_ls_game_stage_reward_table_req::kMessageId,
        gc_ls_game_track_pool_req::kMessageId, gc_ls_player_coin_shop_item_req::kMessageId,
        gc_ls_game_invite_gift_reward_table_req::kMessageId,
    };
    EXPECT_EQ(sent, lobbyRequests);
    ASSERT_EQ(progress.size(), 21u);
    // Progress is reported after a success, so it starts at 1/21 and not at 0, and it ends at
    // exactly 1.
    EXPECT_FLOAT_EQ(progress.front(), 1.0f / 21.0f);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);

    const std::vector<Orvex::LobbyListener::Request> requests = m_Lobby->GetRequests();
    // Index 0 is the login and index 1 the player information, so at least two requests must be
    // there before the second is read.
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(requests[1].fault, "");
    // The header's pairs are compared in order, so swapping the two fields fails as much as a
    // wrong value does.
    EXPECT_EQ(requests[1].header, (std::vector<std::pair<int16_t, int32_t>>{{855, 0}, {5, 1}}));

    DataStore& store = *DataManager::GetStore();
    EXPECT_EQ(store.playerNickName, "RACER");
    EXPECT_EQ(store.playerCoin(), 1200);
    EXPECT_EQ(store.tutorial, 3);
    EXPECT_EQ(PlayerDataManager::get_instance()->game_league_progress, 2);
    const std::shared_ptr<player_car_info>* kept = store.playerCarDictionary.Find(4232);
    // The lookup gives null for a key that is absent, so this must stop the test before the
    // pointer is followed.
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ((*kept)->GetPropTable(316), 4);
    EXPECT_NE(*kept, car) << "the store keeps copies, not the answer's records";
    EXPECT_TRUE(GameManager::isEnableInviteFriend) << "an invitation that earns a reward is offered";
    GameManager::isEnableInviteFriend = false;
}

// The standalone player of a level that opens the league, the cup and the clan, whose families
// share one money record: every request of the reception, the league's among them, is answered.
TEST_F(ReceptionAgainstPeer, TheStandalonePlayerWhoseLevelOpensTheLeagueIsReceivedWhole) {
    // One set of balances serves the families together, so money records in the answers of
    // different families agree with one another.
    m_Lobby->ShareBalances({20, 5000, 0, 0, 0, 0});
    // The level is set before the reception starts, since the player information is the first
    // request and its answer decides what the league requests do.
    Orvex::SetStandaloneLevel(*m_Lobby, 12);
    GameManager::mirvenHubNickName = "local";
    auto reception = std::make_shared<PlayerDataReception>(PlayerDataReception::Reports{});
    PlayerDataRequests::AddTo(*reception, [](PlayerDataReception::Completion done) {
        PlayerDataRequests::RequestPlayerInfoForMain(std::move(done));
    });
    // Nothing is scripted here: the peer's own answers for that level have to satisfy the whole
    // reception.
    ASSERT_TRUE(Receive(*reception)) << "stopped after " << reception->GetSuccessReqCount() << " of "
                                     << reception->GetNumOfRequest() << " at "
                                     << reception->NameAt(size_t(reception->GetSuccessReqCount()));
    EXPECT_EQ(PlayerDataManager::get_instance()->game_league_progress, 1);
    EXPECT_EQ(PlayerDataManager::get_instance()->game_cup_progress, 1);
    EXPECT_EQ(PlayerDataManager::get_instance()->game_clan_progress, 1);
}

TEST_F(ReceptionAgainstPeer, TheStoreCodesAreAskedForAndTheirAnswersCodeReported) {
    m_Lobby->Script({});
    // An optional tells "no answer yet" from any result code, 0 included, so the loop below can
    // wait on it.
    std::optional<int32_t> answered;
    IIABManager::RequestStoreCode([&answered](int32_t result) { answered = result; });
    for (int frame = 0; frame < 20000 && !answered; ++frame) {
        m_Scene.RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(answered.has_value());
    EXPECT_EQ(*answered, 1);
    std::vector<uint32_t> sent;
    for (const Orvex::PeerFrame& frame : LobbyFrames())
        sent.push_back(frame.id);
    ASSERT_FALSE(sent.empty());
    // The login may precede it on the wire, so the last frame is the one compared.
    EXPECT_EQ(sent.back(), gc_ls_game_store_code_req::kMessageId);
}

// The nickname panel's pop-ups as the screens' area would show them.
struct RecordedPopups : RequestErrorHandler {
    std::vector<std::string> shown;
    void SetDisableScreen(bool show) override { shown.push_back(show ? "blocker on" : "blocker off"); }
    void ShowSystemErrorPopup(const std::string& key, bool) override { shown.push_back("terminate:" + key); }
    void ShowInitialPlayerInfoRetryPopup(InitialPlayerInfo*, int32_t type, const std::string& text) override {
        // The type and the text key are joined, so type 11 with the key ERROR_DESERIALIZE_FAIL is
        // recorded as "retry 11:ERROR_DESERIALIZE_FAIL".
        shown.push_back("retry " + std::to_string(type) + ":" + text);
    }
};

// Adds the nickname panel to the running scene. A test scripts the authentication peer first, then
// opens the panel, which submits the typed nickname without a click once it starts.
class NicknamePanelAgainstPeer : public ReceptionAgainstPeer {
protected:
    ~NicknamePanelAgainstPeer() override {
        // The recorder is a member of this fixture, so the registered pointer is withdrawn before
        // the recorder is destroyed. This body runs before the base class takes down the store and
        // the scene.
        Orvex::InstallModuleInterface<RequestErrorHandler>(nullptr);
        if (m_Panel != nullptr && Orvex::PPtr<Orvex::GameObject>::Resolve(m_Panel->GetInstanceID()) != nullptr)
            Orvex::DestroyObjectHighLevel(m_Panel, true);
    }
    // The panel with its input, whose label shows the nickname, and the hint line; the nickname is
    // typed as the settings give it once the panel starts.
    InitialPlayerInfo& OpenPanel(const char* typed) {
        // The handler is installed before the panel wakes, so the panel's first report already
        // reaches the recorder.
        Orvex::InstallModuleInterface<RequestErrorHandler>(&m_Popups);
        using Common::GameSettings;
        // The two links are read back and passed in again beside the nickname, so the connectors
        // still find the peers after the settings are installed. The old values are read before
        // the call replaces them.
        GameSettings::Install({{GameSettings::kAuthLinkKey, GameSettings::Get(GameSettings::kAuthLinkKey)},
                               {GameSettings::kLobbyLinkKey, GameSettings::Get(GameSettings::kLobbyLinkKey)},
                               {GameSettings::kFirstRunNickName, typed}});
        std::vector<void*> layouts;
        m_Panel = AddObject("Panel-PlayerInfo",
                            {{kStartupAssemblyName, "InitialPlayerInfo"}, {kUIAssemblyName, "UIInput"},
                             {kUIAssemblyName, "UILabel"}, {kUIAssemblyName, "UILabel"}},
                            &layouts);
        // The indices follow the class list above: panel, input, then two labels, of which the
        // first shows the nickname and the second the hint. Changing that list means changing
        // these casts.
        auto* panel = static_cast<InitialPlayerInfo*>(layouts[0]);
        auto* input = static_cast<UIInput*>(layouts[1]);
        panel->inputNickName = input;
        panel->labelNickName = static_cast<UILabel*>(layouts[2]);
        panel->labelNickNameWarning = static_cast<UILabel*>(layouts[3]);
        input->label = panel->labelNickName;
        // Activation comes last because it lets the panel start, and the panel needs its input and
        // both labels by then.
        m_Panel->Activate();
        return *panel;
    }
    std::string Warning(InitialPlayerInfo& panel) { return Orvex::ManagedStringToUTF8(panel.labelNickNameWarning->text); }
    // The authentication requests the peer has answered.
    bool AwaitRequests(size_t count) {
        // This waits for at least that many requests, so a test that cares about extra ones has to
        // check the exact count itself.
        return m_Scene.RunFramesUntil([&] { return m_Auth->GetRequests().size() >= count; });
    }

    RecordedPopups m_Popups;
    Orvex::GameObject* m_Panel = nullptr;
};

TEST_F(NicknamePanelAgainstPeer, ALocalCheckSendsNothingAndKeepsTheConfirmOpen) {
    // The space in the middle is what the local check refuses.
    InitialPlayerInfo& panel = OpenPanel("a b");
    m_Scene.RunFrame();
    EXPECT_EQ(Warning(panel), "ERROR_NICKNAME_SPACE");
    EXPECT_TRUE(panel.enabledClick);
    // The further frames give a request that was wrongly started time to arrive, so an empty list
    // means that none was sent.
    for (int frame = 0; frame < 20; ++frame)
        m_Scene.RunFrame();
    EXPECT_TRUE(m_Auth->GetRequests().empty());
}

TEST_F(NicknamePanelAgainstPeer, TheUpperCaseNicknameIsRegisteredAndAnUnlistedRegistrationCodeOffersARetry) {
    Orvex::AuthListener::Scripted registration;
    registration.result = 21099;
    // The first answer, a plain one, accepts the nickname check. The second gives the registration
    // the code 21099. The peer uses them in this order.
    m_Auth->Script({});
    m_Auth->Script(registration);
    // "racer$" goes out and is kept as "RACER": it is put in upper case and the $ is dropped
    // before the nickname request is sent.
    InitialPlayerInfo& panel = OpenPanel("racer$");
    ASSERT_TRUE(AwaitRequests(2));
    // The peer having answered does not mean that the panel has seen the answer. More frames are
    // run until both entries are recorded.
    ASSERT_TRUE(m_Scene.RunFramesUntil([&] { return m_Popups.shown.size() >= 2; }));
    const std::vector<Orvex::AuthListener::Request> requests = m_Auth->GetRequests();
    EXPECT_EQ(requests[0].kind, Orvex::AuthListener::Kind::kNickname);
    EXPECT_EQ(requests[0].texts, (std::vector<std::pair<int16_t, std::string>>{{403, "RACER"}}));
    EXPECT_EQ(requests[1].kind, Orvex::AuthListener::Kind::kRegister);
    // The screen blocker is taken away before the retry is offered. A code without an entry of its
    // own falls to the general key.
    EXPECT_EQ(m_Popups.shown, (std::vector<std::string>{"blocker off", "retry 11:ERROR_DESERIALIZE_FAIL"}));
    EXPECT_EQ(Orvex::ManagedStringToUTF8(panel.nickNameText), "RACER");
}

TEST_F(NicknamePanelAgainstPeer, ARefusedNicknameReopensTheInputWithTheOverwriteHint) {
    Orvex::AuthListener::Scripted refusal;
    refusal.result = 23003;
    m_Auth->Script(refusal);
    InitialPlayerInfo& panel = OpenPanel("taken");
    ASSERT_TRUE(AwaitRequests(1));
    // The confirm opening again is the sign that the panel has taken in the refusal, so the hint
    // is read after it.
    ASSERT_TRUE(m_Scene.RunFramesUntil([&] { return panel.enabledClick; }));
    EXPECT_EQ(Warning(panel), "ERROR_NICKNAME_OVERWRITE");
    // A refused nickname is told in the hint line, so the blocker's removal is recorded but no
    // retry pop-up.
    EXPECT_EQ(m_Popups.shown, std::vector<std::string>{"blocker off"});
    for (int frame = 0; frame < 20; ++frame)
        m_Scene.RunFrame();
    EXPECT_EQ(m_Auth->GetRequests().size(), 1u) << "no registration follows a refusal";
}

} // namespace
} // namespace Game
