// The lobby's dialogs as a player meets them against the game-server peer: the event-code window
// typed into and sent, its answers, the review prompt and its buttons, the common pop-up's buttons
// by type and the invite list's answers.
#include "Assets/data/DataManager.h"
#include "Assets/data/FriendDataManager.h"
#include "Assets/data/RankData.h"
#include "Assets/hub/MirvenHubPlugin.h"
#include "Assets/hub/VUXMirvenHubListener.h"
#include "Assets/lobby/Tests/BackKeyBehind.h"
#include "Assets/lobby/Tests/LobbyScene.h"
#include "Assets/net/Common/GameSettings.h"
#include "Assets/net/Common/PopupType.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/GameSettings.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/ui/Tests/TypedKeyboard.h"
#include "Assets/ui/Tests/UITouchScreen.h"
#include "Assets/ui/UIButton.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIWidget.h"
#include "Assets/ui_common/Tests/PopupReading.h"
#include "OrvexEngine/Api/PlayerPrefs.h"
#include "OrvexEngine/Api/Texture2D.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/AppFramework/ProcessLauncher.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Testing/TemporaryFolder.h"
#include "Tools/GameServer/LobbyEventAnswers.h"
#include "Tools/GameServer/Tests/SignedReceipt.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Game {
namespace {

using C = UIMain;
using Coupons = Orvex::CouponAnswers;
// A failure the request sender leaves to the screen.
constexpr int16_t kInternalDbError = 20011;

class UIMainDialogsTest : public testing::Test {
protected:
    UIMainDialogsTest() { Orvex::InstallModuleInterface<Orvex::KeyboardOnScreenServices>(&m_Keyboard); }
    ~UIMainDialogsTest() override { Orvex::InstallModuleInterface<Orvex::KeyboardOnScreenServices>(nullptr); }

    // The lobby shown with its gate open, as the end of its opening sequence leaves it.
    void Show() {
        m_Scene.Start();
        ASSERT_TRUE(m_Scene.RunUntil([&] { return m_Scene.Screen() != nullptr; })) << "the lobby never shows";
        ASSERT_TRUE(m_Scene.RunUntil([&] { return m_Scene.Probe().Shown<&C::labelPlayerCoin>(); }));
        Main().enableClick = true;
    }
    // The lobby as its opening sequence leaves it: the set-up's polling answered and the gate it
    // closed open again. The review prompt starts at level 2, so the sequence leaves it closed.
    void ShowOpened() {
        m_Scene.Player().config = {{20011, 2}};
        m_Scene.Start();
        ASSERT_TRUE(m_Scene.RunUntil([&] { return m_Scene.Screen() != nullptr; })) << "the lobby never shows";
        ASSERT_TRUE(m_Scene.RunUntil([&] { return Pollings() >= 1 && Main().enableClick; }))
            << "the opening sequence never gives the screen its presses";
        ASSERT_FALSE(m_Scene.Probe().Shown<&C::m_goEvaluationPopup>());
    }
    size_t Pollings() { return m_Scene.Peer().Events().GetRequests().size(); }
    UIMain& Main() { return *m_Scene.Screen(); }
    PopupUIManager& Popup() { return *Main().popupUIManager; }

    // The event-code window opened from the "more" group, which the menu's button has opened.
    void OpenEventCodeWindow() {
        Main().m_goMoreButtonGroup.SetActive(true);
        ASSERT_TRUE(m_Scene.Probe().PressButton<&C::OnEventCodeButtonClicked>());
        ASSERT_TRUE(m_Scene.Probe().Shown<&C::m_plEventCodePopup>());
    }
    // A finger on the field, the text typed on the keyboard, then its done key.
    template <auto Input>
    void Type(const std::string& text) {
        ASSERT_TRUE(m_Scene.Probe().Press<Input>());
        ASSERT_TRUE(m_Keyboard.active) << "the field opens the keyboard";
        const OrvexEngine::TouchScreenKeyboard opened = (Main().*Input)->m_Keyboard;
        m_Keyboard.text = text;
        m_Scene.RunFrames(1);
        m_Keyboard.done = true;
        m_Keyboard.active = false;
        m_Scene.RunFrames(2);
        // Its native side goes now, as the collector would take it: a stale stack word may hold a
        // collection off.
        Orvex::ManagedObject* keyboard = opened.GetLayout();
        Orvex::ManagedObject* exception = nullptr;
        keyboard->m_Class->FindMethod("Finalize", 0, 0)->Invoke(keyboard, nullptr, &exception);
        EXPECT_EQ(exception, nullptr);
    }
    void TypeCode(const std::string& a, const std::string& b, const std::string& c, const std::string& d) {
        Type<&C::m_ipCodeInput_1>(a);
        Type<&C::m_ipCodeInput_2>(b);
        Type<&C::m_ipCodeInput_3>(c);
        Type<&C::m_ipCodeInput_4>(d);
    }
    size_t CouponRequests() { return m_Scene.Peer().Coupons().GetRequests().size(); }
    // The OK pressed and the answer awaited: the description leaves "LOADING" or a pop-up opens.
    bool SendCode() {
        const size_t before = CouponRequests();
        if (!m_Scene.Probe().PressButton<&C::OnEventCodeOkButtonClicked>())
            return false;
        EXPECT_EQ(m_Scene.Probe().Text<&C::m_lbEventDesc>(), "LOADING");
        EXPECT_FALSE(Main().enableClick) << "the screen waits for the answer";
        // The answer gives the screen its input back, or a refusal's pop-up shows.
        return m_Scene.RunUntil([&] {
            return (CouponRequests() > before && Main().enableClick) || PopupReading::SingleShown(Popup());
        });
    }
    // The review prompt's check after its 0.1 s wait.
    void CheckReview(int32_t dailyRewardCnt) {
        Game::StartCoroutine<&UIMain::ShowEvaluatePopup>(Main(), dailyRewardCnt);
        m_Scene.RunFrames(10);
    }
    static std::pair<bool, bool> Evaluated() {
        bool isEval = false;
        bool isDone = false;
        RankData::get_instance()->GetIsEvaluatedValue(isEval, isDone);
        return {isEval, isDone};
    }

    TypedKeyboard m_Keyboard;
    LobbyScene m_Scene;
};

// The lobby's own windows take the back key while they are in front: it closes the one shown, as
// its close does, and a screen listening behind the lobby hears nothing until none shows.
TEST_F(UIMainDialogsTest, TheBackKeyClosesTheLobbysOwnWindowAndNothingBehind) {
    ShowOpened();
    OpenEventCodeWindow();
    EXPECT_EQ(BackKeyHeardBehind(m_Scene, m_Scene.Touch().GetInput()), 0);
    EXPECT_FALSE(m_Scene.Probe().Shown<&C::m_plEventCodePopup>()) << "the window stays";
    EXPECT_EQ(BackKeyHeardBehind(m_Scene, m_Scene.Touch().GetInput()), 1);
}

TEST_F(UIMainDialogsTest, EventCodeSendsTheFourGroupsJoinedByHyphensAndIsTakenOnce) {
    m_Scene.Peer().Coupons().SetCoupon("ABCD-EFGH--IJKL", {});
    ShowOpened();
    OpenEventCodeWindow();
    EXPECT_EQ(m_Scene.Probe().Text<&C::m_lbEventDesc>(), "EVENT_CODE_DESC");
    TypeCode("ABCD", "EFGH", "", "IJKL");
    ASSERT_TRUE(SendCode());
    ASSERT_EQ(CouponRequests(), 1u);
    EXPECT_EQ(m_Scene.Peer().Coupons().GetRequests()[0].code, "ABCD-EFGH--IJKL");
    ASSERT_TRUE(PopupReading::SingleShown(Popup()));
    EXPECT_EQ(PopupReading::Text(Popup(), PopupUIScreen::kSingleTitle), "EVENT_CODE");
    EXPECT_EQ(PopupReading::Text(Popup(), PopupUIScreen::kSingleDesc), "EVENT_CODE_SUCCESS");
    EXPECT_EQ(Popup().mCurPopupType, 0);
    EXPECT_FALSE(m_Scene.Probe().Shown<&C::m_plEventCodePopup>());
    EXPECT_FALSE(Main().enableClick) << "the pop-up's button gives the screen back";
    ASSERT_TRUE(m_Scene.PressPopup(PopupUIScreen::kNormalButton));
    EXPECT_TRUE(Main().enableClick);

    // The same code again: the window opens empty and keeps the refusal for another try.
    OpenEventCodeWindow();
    EXPECT_EQ(Orvex::ManagedStringToUTF8(Main().m_ipCodeInput_1->get_value()), "");
    TypeCode("ABCD", "EFGH", "", "IJKL");
    ASSERT_TRUE(SendCode());
    EXPECT_EQ(m_Scene.Probe().Text<&C::m_lbEventDesc>(), "EVENT_CODE_ERROR_ALREADY_TAKED");
    EXPECT_TRUE(m_Scene.Probe().Shown<&C::m_plEventCodePopup>());
    EXPECT_FALSE(PopupReading::SingleShown(Popup()));
    ASSERT_TRUE(m_Scene.Probe().PressButton<&C::OnEventCloseButtonClicked>());
    EXPECT_FALSE(m_Scene.Probe().Shown<&C::m_plEventCodePopup>());
}

// A result the table lacks names its code instead of staying on "LOADING".
TEST_F(UIMainDialogsTest, EventCodeRefusalsShowTheirTextAndAnUnknownResultItsCode) {
    m_Scene.Texts({{"ERROR_CODE", "ERROR_CODE {0}"}});
    ShowOpened();
    OpenEventCodeWindow();
    TypeCode("WXYZ", "0000", "1111", "2222");
    struct Case {
        int16_t result;
        const char* shown;
    };
    const Case cases[] = {
        {Coupons::kNotExists, "EVENT_CODE_ERROR_NOT_EXISTS"},
        {Coupons::kExpired, "EVENT_CODE_ERROR_EXPIRED"},
        {Coupons::kEventTaken, "EVENT_CODE_ERROR_ALREADY_TAKED"},
        {Coupons::kUsedUp, "EVENT_CODE_ERROR_ALREADY_USED"},
        {Coupons::kReachedMaxCount, "EVENT_CODE_ERROR_REACH_MAX_CNT"},
        {23700, "ERROR_CODE 23700"},
    };
    for (const Case& c : cases) {
        m_Scene.Peer().Coupons().ScriptResult(c.result);
        ASSERT_TRUE(SendCode()) << c.result;
        EXPECT_EQ(m_Scene.Probe().Text<&C::m_lbEventDesc>(), c.shown);
        EXPECT_TRUE(m_Scene.Probe().Shown<&C::m_plEventCodePopup>()) << c.result;
    }
}

TEST_F(UIMainDialogsTest, AnEventCodeAnsweredAfterTheScreenWentTouchesNothing) {
    m_Scene.Peer().Coupons().SetCoupon("AAAA-BBBB-CCCC-DDDD", {});
    Show();
    OpenEventCodeWindow();
    TypeCode("AAAA", "BBBB", "CCCC", "DDDD");
    PopupUIManager& popup = Popup();
    ASSERT_TRUE(m_Scene.Probe().PressButton<&C::OnEventCodeOkButtonClicked>());
    OrvexEngine::Object::DestroyImmediate(OrvexEngine::ScriptBehaviour(&Main()).gameObject());
    ASSERT_TRUE(m_Scene.RunUntil([&] { return CouponRequests() == 1; }));
    m_Scene.RunFrames(20);
    EXPECT_EQ(m_Scene.Peer().Coupons().GetRequests()[0].answered, 1);
    EXPECT_FALSE(PopupReading::SingleShown(popup)) << "the success pop-up of a screen that is gone";
}

// review_page_open_lv (20011) is 5; the player is at 5, the prompt's flags clear.
TEST_F(UIMainDialogsTest, ReviewPromptShowsFromItsLevelOnlyWithoutADailyRewardAndNeverAfterItsClose) {
    m_Scene.Player().level = 5;
    m_Scene.Player().config = {{20011, 5}};
    Show();
    CheckReview(1);
    EXPECT_FALSE(m_Scene.Probe().Shown<&C::m_goEvaluationPopup>()) << "not in the sequence that granted a reward";
    ValueMap level;
    level.Set(313, 4);
    DataManager::GetStore()->UpdatePlayerLevelInfo(level);
    CheckReview(0);
    EXPECT_FALSE(m_Scene.Probe().Shown<&C::m_goEvaluationPopup>()) << "below the level";
    level.Set(313, 5);
    DataManager::GetStore()->UpdatePlayerLevelInfo(level);
    CheckReview(0);
    ASSERT_TRUE(m_Scene.Probe().Shown<&C::m_goEvaluationPopup>()) << "at exactly the level";
    EXPECT_TRUE(m_Scene.Probe().Shown<&C::m_goEvalAppleOkButton>());
    EXPECT_FALSE(m_Scene.Probe().Shown<&C::m_goEvalGoogleOkButton>());

    ASSERT_TRUE(m_Scene.Probe().PressButton<&C::OnEvaluateCloseButton>());
    EXPECT_FALSE(m_Scene.Probe().Shown<&C::m_goEvaluationPopup>());
    EXPECT_EQ(Evaluated(), std::make_pair(true, false));
    CheckReview(0);
    EXPECT_FALSE(m_Scene.Probe().Shown<&C::m_goEvaluationPopup>()) << "closed once, never again";
}

// A stand-in for the desktop's opener on PATH records the address it was asked to open.
TEST_F(UIMainDialogsTest, ReviewConfirmOpensTheStorePageSetInTheSettingsAndMarksItDone) {
    Orvex::TemporaryFolder folder;
    const std::filesystem::path opened = folder.Path("opened");
    const std::filesystem::path opener = folder.Path("xdg-open");
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s' \"$1\" > \"" << opened.string() << ".part\"\nmv \""
                          << opened.string() << ".part\" \"" << opened.string() << "\"\n";
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    const std::string path = std::getenv("PATH");
    setenv("PATH", (folder.Path("") + ":" + path).c_str(), 1);
    // The peers' link keys stay as the scene installed them.
    Common::GameSettings::Install({{Common::GameSettings::kAuthLinkKey, "0x0123456789ABCDEF"},
                                   {Common::GameSettings::kLobbyLinkKey, "0xFEDCBA9876543210"},
                                   {Common::GameSettings::kStoreReceiptKey, Orvex::kTestReceiptKey},
                                   {Common::GameSettings::kStoreReviewUrl, "https://store.example/pipkar?review=1"}});
    m_Scene.Player().config = {{20011, 1}};
    Show();
    CheckReview(0);
    ASSERT_TRUE(m_Scene.Probe().Shown<&C::m_goEvaluationPopup>());
    ASSERT_TRUE(m_Scene.Probe().PressButton<&C::OnEvaluateOkButton>());
    EXPECT_FALSE(m_Scene.Probe().Shown<&C::m_goEvaluationPopup>());
    EXPECT_TRUE(Main().enableClick);
    EXPECT_EQ(Evaluated(), std::make_pair(true, true));
    for (int wait = 0; wait < 5000 && !std::filesystem::exists(opened); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    setenv("PATH", path.c_str(), 1);
    ASSERT_TRUE(std::filesystem::exists(opened)) << "the opener never ran";
    std::string address;
    std::getline(std::ifstream(opened), address);
    EXPECT_EQ(address, "https://store.example/pipkar?review=1");
}

TEST_F(UIMainDialogsTest, WithoutAStoreAddressTheConfirmOpensNothing) {
    m_Scene.Player().config = {{20011, 1}};
    Show();
    CheckReview(0);
    const int spawned = Orvex::CountSpawnedProcesses();
    ASSERT_TRUE(m_Scene.Probe().PressButton<&C::OnEvaluateOkButton>());
    EXPECT_EQ(Orvex::CountSpawnedProcesses(), spawned);
    EXPECT_EQ(Evaluated(), std::make_pair(true, true));
}

// The reward is paid into the peer's money record once; a second ask is told so.
TEST_F(UIMainDialogsTest, ReviewRewardIsPaidOnceAndASecondAskIsToldSo) {
    m_Scene.Player().stars = 5;
    m_Scene.Peer().ShareBalances({5, 0, 0, 0, 0, 0});
    m_Scene.Peer().Coupons().SetReviewReward(10);
    m_Scene.Player().config = {{20011, 1}};
    Show();
    CheckReview(0);
    ASSERT_TRUE(m_Scene.Probe().Shown<&C::m_goEvaluationPopup>());
    const auto reviews = [&] { return m_Scene.Peer().Coupons().GetRequests().size(); };
    Main().RequestEvaluateReward();
    ASSERT_TRUE(m_Scene.RunUntil([&] { return reviews() == 1 && m_Scene.Probe().Text<&C::labelPlayerGem>() == "15"; }));
    EXPECT_FALSE(m_Scene.Probe().Shown<&C::m_goEvaluationPopup>());
    EXPECT_TRUE(Main().enableClick);
    EXPECT_FALSE(PopupReading::SingleShown(Popup()));

    Main().RequestEvaluateReward();
    ASSERT_TRUE(m_Scene.RunUntil([&] { return PopupReading::SingleShown(Popup()); }));
    EXPECT_EQ(PopupReading::Text(Popup(), PopupUIScreen::kSingleTitle), "EVALUATE_TITLE");
    EXPECT_EQ(PopupReading::Text(Popup(), PopupUIScreen::kSingleDesc), "EVALUATE_ALREADY");
    EXPECT_EQ(Popup().mCurPopupType, 0);
    EXPECT_FALSE(Main().enableClick);
    EXPECT_EQ(m_Scene.Probe().Text<&C::labelPlayerGem>(), "15");
}

TEST_F(UIMainDialogsTest, LogOutAsksFirstAndOnlyWhileTheScreenTakesPresses) {
    Show();
    Main().enableClick = false;
    ASSERT_TRUE(m_Scene.Probe().PressButton<&C::OnGoogleLogOutButtonClicked>());
    EXPECT_FALSE(PopupReading::ChooseShown(Popup())) << "a closed gate ignores the button";
    Main().enableClick = true;
    ASSERT_TRUE(m_Scene.Probe().PressButton<&C::OnGoogleLogOutButtonClicked>());
    ASSERT_TRUE(PopupReading::ChooseShown(Popup()));
    EXPECT_EQ(PopupReading::Text(Popup(), PopupUIScreen::kChooseTitle), "MAIN_ACCOUNT_LOGOUT_TITLE");
    EXPECT_EQ(PopupReading::Text(Popup(), PopupUIScreen::kChooseDesc), "MAIN_ACCOUNT_LOGOUT");
    EXPECT_EQ(PopupReading::Text(Popup(), PopupUIScreen::kLeftCaption), "CANCEL");
    EXPECT_EQ(PopupReading::Text(Popup(), PopupUIScreen::kRightCaption), "OK");
    EXPECT_EQ(Popup().mCurPopupType, 55);
    EXPECT_FALSE(Main().enableClick);
    ASSERT_TRUE(m_Scene.PressPopup(PopupUIScreen::kLeftButton));
    EXPECT_TRUE(Main().enableClick);
}

// Every pop-up's buttons reach the screen with the pop-up's type, whichever screen opened it.
TEST_F(UIMainDialogsTest, PopupButtonsActByTheirPopupType) {
    Show();
    enum class Push { kOk, kClose, kLeft, kRight };
    struct Case {
        const char* what;
        int32_t type;
        Push push;
        bool gateOpens;
        bool quits;
    };
    const Case cases[] = {
        {"force quit's right", 54, Push::kRight, false, true},
        {"a plain pop-up's right", 0, Push::kRight, true, false},
        {"log-out's right", 55, Push::kRight, false, false},
        {"log-out's left", 55, Push::kLeft, true, false},
        {"another screen's clan invitation", 41, Push::kRight, true, false},
        {"another screen's ban, closed", 44, Push::kClose, true, false},
        {"a plain pop-up's one button", 0, Push::kOk, true, false},
        {"a failed polling's retry", 39, Push::kOk, false, false},
    };
    Orvex::InputManager& input = m_Scene.Touch().GetInput();
    for (const Case& c : cases) {
        Main().enableClick = false;
        input.SetShouldQuit(false);
        if (c.push == Push::kOk)
            Popup().OpenSinglePopup("T", "D", "OK", c.type);
        else
            Popup().OpenChoosePopup("T", "D", "L", "R", c.type);
        const char* button = c.push == Push::kOk      ? PopupUIScreen::kNormalButton
                             : c.push == Push::kClose ? PopupUIScreen::kChooseClose
                             : c.push == Push::kLeft  ? PopupUIScreen::kLeftButton
                                                      : PopupUIScreen::kRightButton;
        ASSERT_TRUE(m_Scene.PressPopup(button)) << c.what;
        EXPECT_EQ(Main().enableClick, c.gateOpens) << c.what;
        EXPECT_EQ(input.ShouldQuit(), c.quits) << c.what;
    }
    input.SetShouldQuit(false);
}

TEST_F(UIMainDialogsTest, DailyRewardPopupsButtonShowsTheNewBalances) {
    Show();
    ValueMap money;
    money.Set(314, 1500);
    money.Set(315, 123456);
    DataManager::GetStore()->UpdatePlayerMoneyInfo(money);
    Main().enableClick = false;
    Popup().OpenSinglePopup("T", "D", "OK", 34);
    ASSERT_TRUE(m_Scene.PressPopup(PopupUIScreen::kNormalButton));
    EXPECT_EQ(m_Scene.Probe().Text<&C::labelPlayerGem>(), "1,500");
    EXPECT_EQ(m_Scene.Probe().Text<&C::labelPlayerCoin>(), "123,456");
    EXPECT_TRUE(Main().enableClick);
}

// The one-button pop-up's notice mark stands in the title's row left of the title, whose text
// starts at its box's left: every letter of the title is in sight.
TEST_F(UIMainDialogsTest, PopupsNoticeMarkStandsLeftOfItsTitle) {
    Show();
    PopupUIManager& popup = Popup();
    popup.OpenSinglePopup("Mailbox", "D", "OK", 0);
    const ScreenProbe probe = PopupReading::Probe(popup);
    const OrvexEngine::Transform space = OrvexEngine::ScriptBehaviour(&popup).transform();
    struct Box {
        float left, bottom, right, top;
    };
    const auto boxOf = [&](const char* path) {
        const OrvexEngine::GameObject object = probe.PartAt(path);
        const UIWidget* widget = object ? object.GetComponent<UIWidget>() : nullptr;
        EXPECT_NE(widget, nullptr) << path;
        if (widget == nullptr)
            return Box{};
        const OrvexEngine::Vector3 at = space.InverseTransformPoint(object.transform().position());
        return Box{at.x - widget->width / 2.0f, at.y - widget->height / 2.0f, at.x + widget->width / 2.0f,
                   at.y + widget->height / 2.0f};
    };
    ASSERT_TRUE(PopupReading::Shown(popup, PopupUIScreen::kNoticeMark));
    const Box mark = boxOf(PopupUIScreen::kNoticeMark);
    const Box title = boxOf(PopupUIScreen::kSingleTitle);
    EXPECT_LE(mark.right, title.left) << "the mark reaches " << mark.right << ", the title starts at " << title.left;
    EXPECT_TRUE(mark.bottom < title.top && title.bottom < mark.top) << "the mark stands in the title's row";
}

// A failed set-up's pop-up: its button replaces the screen with a new one and lets the atlas go.
TEST_F(UIMainDialogsTest, ErrorBackPopupsButtonReloadsTheMainScreen) {
    Show();
    const int32_t first = OrvexEngine::ScriptBehaviour(&Main()).GetInstanceID();
    // The texture the atlas bundle would have given it, which the scene's content does not own.
    UIAtlas* atlas = Main().atlasMain;
    atlas->spriteMaterial.mainTexture(OrvexEngine::Texture2D::New(4, 4));
    PopupUIManager& popup = Popup();
    popup.OpenSinglePopup("T", "D", "OK", 15);
    ASSERT_TRUE(m_Scene.PressPopup(PopupUIScreen::kNormalButton));
    EXPECT_FALSE(atlas->spriteMaterial.mainTexture()) << "the main atlas's texture goes with the screen";
    EXPECT_EQ(PopupReading::Handlers(popup.pushSinglePopupBtn), 0) << "the old screen's handlers go at once";
    ASSERT_TRUE(m_Scene.RunUntil([&] {
        return m_Scene.Screen() != nullptr && OrvexEngine::ScriptBehaviour(m_Scene.Screen()).GetInstanceID() != first;
    })) << "the main menu loads the lobby again";
}

class UIMainInviteListTest : public UIMainDialogsTest {
protected:
    UIMainInviteListTest() { GameManager::isEnableInviteFriend = true; }
    ~UIMainInviteListTest() override {
        if (m_Settings)
            OrvexEngine::Object::DestroyImmediate(m_Settings);
        GameManager::isEnableInviteFriend = false;
    }
    // The player's options, which the start-up's scene would have brought along.
    GameSettings& Settings() {
        if (!m_Settings) {
            m_Settings = OrvexEngine::GameObject(OrvexEngine::String("GameSettings"));
            m_Settings.AddComponent<GameSettings>();
        }
        return *GameSettings::GetInstance();
    }

    bool BadgeShown() {
        const OrvexEngine::Transform badge = Main().m_goFriendButton.transform().Find("Sprite_badge");
        return badge && badge.gameObject().activeInHierarchy();
    }

    OrvexEngine::GameObject m_Settings;
};

// The hub's list as the hub listener hands it on: a player not in the previous list is news.
TEST_F(UIMainInviteListTest, TheListsAnswerMarksTheFriendButtonWithItsNews) {
    Show();
    ASSERT_TRUE(m_Scene.Probe().Shown<&C::m_goFriendButton>());
    Settings().isShowFriendNewBtn = false;
    const nlohmann::ordered_json list = {{{"user_id", "501"}, {"channel", "sms"}, {"nick_name", "Ace"}}};
    FriendDataManager::instance().LoadInviteListComplete(list);
    EXPECT_TRUE(BadgeShown()) << "a new invited player";
    FriendDataManager::instance().LoadInviteListComplete(list);
    EXPECT_FALSE(BadgeShown()) << "nobody new";
    Settings().isShowFriendNewBtn = true;
    FriendDataManager::instance().LoadInviteListComplete(list);
    EXPECT_TRUE(BadgeShown()) << "the stored mark holds while the tutorial is done";
}

// The set-up's ask for the list, as the league summary's answer makes it, answered by the hub
// service on loopback through the bridge and the hub listener; only the list's answer polls.
TEST_F(UIMainInviteListTest, TheHubsListAnswerReachesTheScreen) {
    m_Scene.UseHub();
    Show();
    // The game's hub listener, which the start-up's scene made and set listening.
    static_cast<VUXMirvenHubListener*>(
        m_Scene.AddObject("VUXMirvenHubListener", {"VUXMirvenHubListener"}, kStartupAssemblyName))
        ->Init();
    Settings().isShowFriendNewBtn = true;
    ASSERT_FALSE(BadgeShown());
    MirvenHubPlugin::GetInflowFriends();
    bool polledBeforeTheList = false;
    const auto polled = [&] {
        polledBeforeTheList = polledBeforeTheList || (Pollings() > 0 && !BadgeShown());
        return Pollings() > 0;
    };
    ASSERT_TRUE(m_Scene.RunUntil(polled)) << "the hub's answer never sends the polling";
    EXPECT_FALSE(polledBeforeTheList) << "the polling went out before the hub's list reached the screen";
    EXPECT_TRUE(BadgeShown());
    EXPECT_TRUE(Settings().isShowFriendNewBtn) << "an answered list keeps the stored mark";
}

TEST_F(UIMainInviteListTest, AFailedListKeepsTheStoredMarkOnceThenClearsIt) {
    Show();
    Settings().isShowFriendNewBtn = true;
    FriendDataManager::instance().LoadFriendListFail(500);
    EXPECT_TRUE(BadgeShown());
    EXPECT_FALSE(Settings().isShowFriendNewBtn);
    EXPECT_EQ(OrvexEngine::PlayerPrefs::GetInt("FriendNew", 1), 0);
    FriendDataManager::instance().LoadFriendListFail(500);
    EXPECT_FALSE(BadgeShown());
}

} // namespace
} // namespace Game
