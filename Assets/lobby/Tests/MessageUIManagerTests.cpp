// The mailbox as a player reaches it: opened by the lobby's message button in the main scene, over
// the loopback peer's mailbox, read, answered and left through the common pop-up.
#include "Assets/clan/UIClanInfoPopup.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/lobby/MessageItemTrigger.h"
#include "Assets/lobby/MessageScrollList.h"
#include "Assets/lobby/MessageUIManager.h"
#include "Assets/lobby/MessageUIScreen.h"
#include "Assets/lobby/Tests/DrawnQuads.h"
#include "Assets/lobby/Tests/LobbyScene.h"
#include "Assets/net/Common/PopupType.h"
#include "Assets/protocol/item/game_item_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/LoadMenuManager.h"
#include "Assets/ui/UIAtlas.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIList.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Assets/ui_common/PopupUIScreen.h"
#include "Assets/ui_common/Tests/PopupReading.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Loading/ResourceManager.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/MessagePrefabs.h"
#include "Tools/ContentBuilder/GameContent/ServedEnglishTexts.h"
#include "Tools/GameServer/ClanAnswers.h"
#include "Tools/GameServer/LobbyListener.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Game {
namespace mailbox_screen_tests {

using C = MessageUIManager;
using Message = Orvex::MailAnswers::Message;
using Type = Common::PopupType;
using prop = brask::prop;

// Keys the message texts are filed under. Mail fills all three for each message it makes, so a
// message without a title has to be put together by hand, as the normal-box test does.
constexpr int16_t kTitle = 576;
constexpr int16_t kSummary = 577;
constexpr int16_t kContents = 574;

// Summary and contents are the same words in each message, so tests tell messages apart by title
// alone. A text message titled "first" therefore reads "first\ncontents" in its pop-up.
Message Mail(int32_t category, const char16_t* title, Orvex::PeerProperties properties = {}) {
    Message message;
    message.category = category;
    message.texts = {{kTitle, title}, {kSummary, u"summary"}, {kContents, u"contents"}};
    message.properties = std::move(properties);
    return message;
}

// A missing label reads "(none)", which keeps it apart from a label that is there but empty: the
// untitled message's row must give "".
std::string Text(const UILabel* label) {
    return label != nullptr ? Orvex::ManagedStringToUTF8(label->text) : "(none)";
}

// Tests seed the peer through m_Scene first, then call Open(), which starts the lobby and brings
// the mailbox up. After that they act through Select() and the Press helpers, and wait with
// AwaitPopup() or AwaitInput() before reading the list, since an answer takes frames to arrive.
class MailboxTest : public testing::Test {
protected:
    // The body runs while m_Scene is still alive, which DropScreens needs to find the camera.
    // Clones go before the content they were built from. The rest are statics that outlive the
    // fixture: left set, a mission path or a car effect of 1 would leak into the next test of the
    // same process.
    ~MailboxTest() override {
        DropScreens();
        m_Prefabs.reset();
        MessageItemTrigger::msgUIManager = nullptr;
        C::messageDataManager = nullptr;
        C::popupUIManager = nullptr;
        GameManager::mDefaultPath = GameManager::DEFAULT_PATH_NONE;
        GarageDataManager::carAnimationEffectType = 0;
    }

    // The lobby shown, its message button pressed, and the mailbox up with its first list built or
    // its pop-up open.
    void Open() {
        // Gives error pop-ups a readable code, so that a failed load with code -1 shows "code -1".
        // Keys without a text here read as themselves.
        m_Scene.Texts({{"ERROR_CODE", "code {0}"}});
        m_Scene.Start();
        // Registered before the button is pressed, as the press sets off the load. The bare
        // mission screen is there for the empty mailbox, whose button may lead to it.
        AddBuiltPrefabs();
        AddScreen("prefabs/uimission/mission", "Mission");
        // The screen can exist before it takes input, so the wait is for both; a press in between
        // would prove nothing.
        ASSERT_TRUE(m_Scene.RunUntil([&] { return m_Scene.Screen() != nullptr && m_Scene.Screen()->enableClick; }))
            << "the lobby never takes input";
        ASSERT_TRUE(m_Scene.Probe().PressButton<&UIMain::onMessageButtonClicked>());
        // PopupOpen() counts as 1 in the sum. Empty boxes pass as 0 + 0 + 1 once their pop-up is
        // up, and three normal messages with one exchange pass as 3 + 1 + 0. A mailbox that takes
        // input but has neither messages nor a pop-up yet keeps waiting.
        ASSERT_TRUE(m_Scene.RunUntil([&] {
            return Mailbox() != nullptr && (Mailbox()->mIsEnableKey || PopupOpen()) &&
                   Mailbox()->msgCount + Mailbox()->msgExchangeCount + PopupOpen() > 0;
        })) << "the mailbox never shows its box";
        // The rows' triggers start in the next frame, before a player's tap.
        m_Scene.RunFrames(1);
    }

    // What the test brought under the main scene's camera goes before the scene does.
    void DropScreens() {
        const OrvexEngine::GameObject camera = m_Scene.Find(LoadMenuManager::kCameraPath);
        // Runs from the last child down, because DestroyImmediate takes the child out at once and
        // would shift the ones after it. Without a camera the index starts at -1 and nothing is
        // done.
        for (int32_t child = camera ? camera.transform().childCount() - 1 : -1; child >= 0; --child) {
            const OrvexEngine::GameObject screen = camera.transform().GetChild(child).gameObject();
            const std::string name = Orvex::ManagedStringToUTF8(screen.name());
            // "Main(Clone)" is the lobby's own screen and is left to the scene, as are objects
            // that are not clones. "Mission(Clone)" or "CarAnimation(Clone)" goes.
            if (name != "Main(Clone)" && name.ends_with("(Clone)"))
                OrvexEngine::Object::DestroyImmediate(screen);
        }
    }
    // Looked up by name at each call, so it is null until the screen has loaded and again once it
    // has gone. Probe(), Rows() and what builds on them dereference it and need an open mailbox.
    C* Mailbox() const {
        const OrvexEngine::GameObject screen = m_Scene.Find(C::kObjectName);
        return screen ? screen.GetComponent<C>() : nullptr;
    }
    ScreenProbe Probe() const { return ScreenProbe(kMessageUIScreen, *Mailbox()); }
    // Dereferences without a check, so waits evaluate PopupOpen() first, which tests both the
    // object and its component.
    PopupUIManager& Popup() const { return *m_Scene.Find("Panel-Popup").GetComponent<PopupUIManager>(); }
    // Either form counts as open: the single form with one button, or the choice with a left and a
    // right one.
    bool PopupOpen() const {
        const OrvexEngine::GameObject popup = m_Scene.Find("Panel-Popup");
        return popup && popup.GetComponent<PopupUIManager>() != nullptr &&
               (PopupReading::SingleShown(Popup()) || PopupReading::ChooseShown(Popup()));
    }
    std::string SingleText() const { return PopupReading::Text(Popup(), PopupUIScreen::kSingleDesc); }
    std::string ChooseText() const { return PopupReading::Text(Popup(), PopupUIScreen::kChooseDesc); }
    // The pop-up's buttons as the player presses them.
    void PressSingle() { ASSERT_TRUE(PopupReading::Probe(Popup()).PressButton<&PopupUIManager::ClickSingleBtn>()); }
    // On an invitation the left button refuses and the right one accepts. A failed assertion in
    // these helpers ends the helper, not the test that called it.
    void PressLeft() { ASSERT_TRUE(PopupReading::Probe(Popup()).PressButton<&PopupUIManager::ClickChooseLeftBtn>()); }
    void PressRight() { ASSERT_TRUE(PopupReading::Probe(Popup()).PressButton<&PopupUIManager::ClickChooseRightBtn>()); }
    // A copy of the shown tab's list at the time of the call. Ask again after a message is removed
    // or the tab changes, since the copy does not follow.
    std::vector<OrvexEngine::GameObject> Rows() const {
        std::vector<OrvexEngine::GameObject> rows;
        ListOf<OrvexEngine::GameObject>* list = Mailbox()->msgScrollList->mScrollList;
        for (int32_t at = 0; at < UIList::Count(list); ++at)
            rows.push_back(UIList::At(list, at));
        return rows;
    }
    std::vector<std::string> Titles() const {
        std::vector<std::string> titles;
        for (const OrvexEngine::GameObject& row : Rows())
            titles.push_back(Text(UITools::FindChildComponent<UILabel>(row, "Label-Title")));
        return titles;
    }
    // Calls the row's trigger directly instead of touching it, so the trigger must have started;
    // that is why a frame is run after a list is built. A row past the end throws from at().
    void Select(size_t row) { Rows().at(row).GetComponent<MessageItemTrigger>()->SelectMessage(); }
    // Frames until the answer's pop-up of that type is open.
    testing::AssertionResult AwaitPopup(int32_t type) {
        // The type is part of the condition because the pop-up just answered may still be open:
        // after an invitation's right button, the choice can be up when the notice is awaited.
        if (m_Scene.RunUntil([&] { return PopupOpen() && Popup().mCurPopupType == type; }))
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "open: " << PopupOpen() << ", type " << Popup().mCurPopupType << ": "
                                           << SingleText();
    }
    // Two exchange messages, the first read from the exchange tab: its summary pop-up is open.
    void ReadFirstExchange() {
        // With this text and the item {315, 20}, the summary gains the line "20 coins" under the
        // title "swap".
        m_Scene.Texts({{"MSG_DESC_COIN", "{0} coins"}});
        Message exchange = Mail(5, u"swap");
        exchange.items = {{315, 20}};
        m_Scene.Peer().Mail().SetMessage(1, exchange);
        // Stays behind when the first message is read, so a test can see that only the read one
        // left the list.
        m_Scene.Peer().Mail().SetMessage(2, Mail(5, u"other"));
        Open();
        Mailbox()->OpenExchangeMessage();
        // Changing the tab makes new rows, and their triggers need a frame to start before
        // Select().
        m_Scene.RunFrames(1);
        Select(0);
        ASSERT_TRUE(AwaitPopup(Type::POPUP_READ_MESSAGE));
    }
    // An invitation from the peer's first seeded clan, message 7, listed first and its choice's
    // right button pressed.
    void AcceptSeededInvitation() {
        // The peer lists by message number and not by the order of seeding, so 7 comes before a
        // message 8 that a test added earlier. Select(0) relies on that.
        m_Scene.Peer().Mail().SetMessage(7, Mail(4, u"Racers"));
        m_Scene.Peer().Clan().SeedStandalone();
        // Ties mail 7 to clan 1. The mail alone is not an invitation to the clan answers, which
        // refuse a reply to a number they do not know.
        m_Scene.Peer().Clan().SetInvitation(7, 1);
        Open();
        Select(0);
        ASSERT_TRUE(AwaitPopup(Type::POPUP_CLAN_INVITE_MESSAGE));
        PressRight();
    }
    // The clan info pop-up the accepted invitation opened, its card filled.
    UIClanInfoPopup* AwaitClanInfo() {
        // Looked up again each frame, because the card appears only after its load. Waiting for
        // enableClick lets callers read its labels and press its buttons straight away; they check
        // for null first.
        UIClanInfoPopup* info = nullptr;
        m_Scene.RunUntil([&] {
            const OrvexEngine::GameObject popup = m_Scene.Find("ClanInfoPopup(Clone)");
            info = popup ? popup.GetComponent<UIClanInfoPopup>() : nullptr;
            return info != nullptr && info->enableClick;
        });
        return info;
    }
    // The invitation answers the peer had, their headers in order.
    std::vector<Orvex::PeerProperties> InviteReplies() {
        std::vector<Orvex::PeerProperties> replies;
        // The peer notes other clan requests too, so only invitation replies are kept. An empty
        // result means the player's answer was never sent.
        for (const Orvex::ClanAnswers::Request& request : m_Scene.Peer().Clan().GetRequests())
            if (request.kind == Orvex::ClanAnswers::Kind::kClanInviteReply)
                replies.push_back(request.header);
        return replies;
    }
    // Needs the mailbox itself, its input flag and no open pop-up, so Titles() can be read and the
    // next row selected as soon as this returns true.
    bool AwaitInput() {
        return m_Scene.RunUntil([&] { return Mailbox() != nullptr && Mailbox()->mIsEnableKey && !PopupOpen(); });
    }
    // A bare screen for the pair, as its bundle would give it.
    void AddScreen(const char* path, const char* name) {
        // The clone a load makes carries the name with "(Clone)" added: "Mission" here becomes the
        // "Mission(Clone)" that Loaded() looks for.
        const OrvexEngine::GameObject screen{OrvexEngine::String(name)};
        screen.transform().SetParent(m_Holder.transform());
        Resources().AddResource(Orvex::EngineString(path), Orvex::PPtr<Orvex::Object>(OrvexEngine::Object(screen).GetInstanceID()));
    }
    // The mailbox's and the clan info pop-up's prefabs as the content builder makes them, below an
    // inactive holder, as their bundles give them.
    void AddBuiltPrefabs() {
        // Kept in a member because the resource manager is given only instance ids; the built
        // objects must still exist whenever a screen is loaded from them.
        m_Prefabs = std::make_unique<Orvex::DemoContent>();
        Orvex::GameObject* holder = m_Prefabs->AddGameObject("Prefabs");
        const struct {
            const char* resource;
            Orvex::GameObject* prefab;
        } prefabs[] = {{"prefabs/message/message", Orvex::AddMessageScreenPrefab(*m_Prefabs)},
                       {"prefabs/uiclan/claninfopopup", Orvex::AddClanInfoPopupPrefab(*m_Prefabs)}};
        for (const auto& built : prefabs) {
            ASSERT_NE(built.prefab, nullptr) << built.resource << " is not built";
            // A prefab left out still stands below the holder: loose, it would start as a shown card.
            built.prefab->GetTransformComponent()->SetParent(holder->GetTransformComponent());
            // Leaving the resource unregistered makes the card's load fail, which is how a test
            // reaches the error pop-up. The string_view compares the characters; two char pointers
            // would compare addresses.
            if (!m_WithClanInfoPopup && std::string_view(built.resource) == "prefabs/uiclan/claninfopopup")
                continue;
            Resources().AddResource(Orvex::EngineString(built.resource), Orvex::PPtr<Orvex::Object>(built.prefab->GetInstanceID()));
        }
    }
    // Works from the scene's construction on, not only after Start: the car animation's screen is
    // added before Open() starts the scene.
    static Orvex::ResourceManager& Resources() {
        return *static_cast<Orvex::ResourceManager*>(Orvex::GetManagerPtrFromContext(Orvex::kResourceManagerSlot));
    }
    // The row's icon, empty when its atlas has no sprite of the name the list gave it.
    static std::string IconOf(const OrvexEngine::GameObject& row) {
        const UISprite* icon = UITools::FindChildComponent<UISprite>(row, "Icon");
        if (icon == nullptr || icon->atlas == nullptr || !icon->atlas->GetSprite(icon->spriteName))
            return "";
        return Orvex::ManagedStringToUTF8(icon->spriteName);
    }
    // Looks among the camera's children only, so the registered originals below their holders are
    // not taken for a loaded screen.
    bool Loaded(const char* name) const {
        const OrvexEngine::GameObject camera = m_Scene.Find(LoadMenuManager::kCameraPath);
        return camera && camera.transform().Find(name);
    }

    // Declared first, so it is made before m_Holder creates an engine object and destroyed after
    // the other members.
    LobbyScene m_Scene;
    std::unique_ptr<Orvex::DemoContent> m_Prefabs;
    // Read by AddBuiltPrefabs inside Open(), so a test must change it before opening the mailbox.
    bool m_WithClanInfoPopup = true;
    // Made inactive before anything is put below it, so the screens it holds are never active in
    // the scene themselves.
    OrvexEngine::GameObject m_Holder = [] {
        const OrvexEngine::GameObject holder{OrvexEngine::String("MailPrefabs")};
        holder.SetActive(false);
        return holder;
    }();
};

// Seeded as 30, 10, 20 to show that the rows follow the message numbers: "present" is 10, the
// untitled one 20 and "notice" 30. Message 40 has category 5 and goes to the exchange tab.
TEST_F(MailboxTest, ListsTheNormalBoxInTheServersOrderWithItsMarksAndReceiveAll) {
    Message untitled;
    untitled.category = 2;
    untitled.properties = {{379, 60}};
    m_Scene.Peer().Mail().SetMessage(30, Mail(3, u"notice", {{379, 3600}}));
    m_Scene.Peer().Mail().SetMessage(10, Mail(21, u"present"));
    m_Scene.Peer().Mail().SetMessage(20, untitled);
    m_Scene.Peer().Mail().SetMessage(40, Mail(5, u"exchange", {{572, 27}}));
    Open();
    // Counts both boxes: three normal messages and one exchange, though the open tab lists three
    // rows.
    EXPECT_EQ(Probe().Text<&C::labelMsgCount>(), "4");
    EXPECT_EQ(Titles(), (std::vector<std::string>{"present", "", "notice"})) << "no sorting; a missing title reads empty";
    const std::vector<OrvexEngine::GameObject> rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(IconOf(rows[2]), "box_list_text");
    EXPECT_EQ(IconOf(rows[0]), "box_list_item");
    const OrvexEngine::GameObject screen = OrvexEngine::ScriptBehaviour(Mailbox()).gameObject();
    EXPECT_TRUE(UITools::FindChild(screen, "Panel-Message/Tab_normal/Icon").activeSelf());
    EXPECT_TRUE(UITools::FindChild(screen, "Panel-Message/Tab_exchange/Icon").activeSelf());
    // Category 21 rewards, but only category 1 opens receive-all.
    EXPECT_TRUE(OrvexEngine::ScriptBehaviour(Mailbox()->btnReceiveAll).gameObject().activeSelf());
    EXPECT_FALSE(Mailbox()->btnReceiveAll->get_isEnabled());

    Mailbox()->OpenExchangeMessage();
    // Read without running a frame: OpenExchangeMessage has the list rebuilt by the time it
    // returns.
    EXPECT_EQ(Titles(), std::vector<std::string>{"exchange"});
    EXPECT_EQ(IconOf(Rows()[0]), "box_exchange_tarvik");
    EXPECT_FALSE(OrvexEngine::ScriptBehaviour(Mailbox()->btnReceiveAll).gameObject().activeSelf())
        << "hidden on the exchange tab";
}

TEST_F(MailboxTest, CountsThousandsWithSeparators) {
    for (int32_t messageNo = 1; messageNo <= 1234; ++messageNo)
        m_Scene.Peer().Mail().SetMessage(messageNo, Mail(messageNo == 1 ? 1 : 5, u"m"));
    Open();
    EXPECT_EQ(Probe().Text<&C::labelMsgCount>(), "1,234");
    EXPECT_TRUE(Mailbox()->btnReceiveAll->get_isEnabled());
}

// The lobby's background, 1024 by 768 about the UI camera's centre, lies in every window; the
// mailbox opens over it.
TEST_F(MailboxTest, DrawsInsideTheLobbysAreaWithItsRowsOverItsBackground) {
    m_Scene.Peer().Mail().SetMessage(1, Mail(1, u"Season reward for the league's top ten racers", {{379, 3600}}));
    m_Scene.Peer().Mail().SetMessage(2, Mail(3, u"Notice", {{379, 604799}}));
    m_Scene.Peer().Mail().SetMessage(3, Mail(5, u"exchange"));
    Open();
    const OrvexEngine::GameObject camera = m_Scene.Find(LoadMenuManager::kCameraPath);
    const OrvexEngine::GameObject screen = OrvexEngine::ScriptBehaviour(Mailbox()).gameObject();
    const std::vector<DrawnQuad> boxes = WidgetBoxesUnder(screen, camera);
    // Guards the loop below, which would pass without checking anything if no boxes were found.
    ASSERT_GT(boxes.size(), 20u) << "the panel, tabs, buttons and two rows";
    for (const DrawnQuad& box : boxes)
        EXPECT_TRUE(box.Inside(-512, -384, 512, 384))
            << "a widget from (" << box.corners[0].x << ", " << box.corners[0].y << ") leaves the lobby's area";
    RunLateUpdates();
    const OrvexEngine::GameObject list = UITools::FindChild(screen, "Panel-Message/ScrollView");
    const std::vector<DrawnQuad> rows = DrawnQuadsOf(list, camera);
    const std::vector<DrawnQuad> ground = DrawnQuadsOf(UITools::FindChild(screen, "Panel-Message"), camera);
    ASSERT_FALSE(rows.empty());
    ASSERT_FALSE(ground.empty());
    // The highest queue of the panel's own quads. A higher queue draws later, so a row above this
    // value lies over the whole panel and not just over part of it.
    int32_t groundTop = 0;
    for (const DrawnQuad& quad : ground)
        groundTop = std::max(groundTop, quad.renderQueue);
    for (const DrawnQuad& row : rows)
        EXPECT_GT(row.renderQueue, groundTop) << "a row's sprite or text under the mailbox's own panel";
}

// Closing by the button and by the back key must each take the read message out: three titles
// become "second" and "third", then "third" alone, and the count ends at 1.
TEST_F(MailboxTest, TextMessageShowsTitleAndContentsAndGoesOnItsButtonOrTheBackKey) {
    m_Scene.Peer().Mail().SetMessage(1, Mail(2, u"first"));
    m_Scene.Peer().Mail().SetMessage(2, Mail(2, u"second"));
    m_Scene.Peer().Mail().SetMessage(3, Mail(2, u"third"));
    Open();
    Select(0);
    ASSERT_TRUE(AwaitPopup(Type::POPUP_READ_MESSAGE));
    EXPECT_EQ(SingleText(), "first\ncontents");
    PressSingle();
    ASSERT_TRUE(AwaitInput());
    EXPECT_EQ(Titles(), (std::vector<std::string>{"second", "third"}));
    Select(0);
    ASSERT_TRUE(AwaitPopup(Type::POPUP_READ_MESSAGE));
    Popup().BackEvent();
    ASSERT_TRUE(AwaitInput());
    EXPECT_EQ(Titles(), std::vector<std::string>{"third"});
    EXPECT_EQ(Probe().Text<&C::labelMsgCount>(), "1");
}

// No pop-up comes for category 9, so nothing the player presses could give input back; the read's
// answer has to do it.
TEST_F(MailboxTest, ReadOfAnUnknownCategoryRemovesItAndGivesInputBack) {
    m_Scene.Peer().Mail().SetMessage(1, Mail(9, u"odd"));
    m_Scene.Peer().Mail().SetMessage(2, Mail(2, u"kept"));
    Open();
    Select(0);
    ASSERT_TRUE(AwaitInput()) << "input stays refused after the read";
    EXPECT_EQ(Titles(), std::vector<std::string>{"kept"});
}

TEST_F(MailboxTest, EmptyBoxesOpenTheNoMessagePopupWhoseButtonGoesToTheMissionsOnThatPath) {
    Open();
    ASSERT_TRUE(AwaitPopup(Type::POPUP_MESSAGE_NONE));
    EXPECT_EQ(Probe().Text<&C::labelMsgCount>(), "0");
    const OrvexEngine::GameObject screen = OrvexEngine::ScriptBehaviour(Mailbox()).gameObject();
    EXPECT_FALSE(UITools::FindChild(screen, "Panel-Message/Tab_normal/Icon").activeSelf());
    EXPECT_FALSE(UITools::FindChild(screen, "Panel-Message/Tab_exchange/Icon").activeSelf());
    // Set only after the pop-up is open, which shows that the path is looked at when the button is
    // pressed and not when the mailbox opens.
    GameManager::mDefaultPath = GameManager::DEFAULT_PATH_MISSION;
    PressSingle();
    EXPECT_TRUE(m_Scene.RunUntil([&] { return Loaded("Mission(Clone)"); })) << "the mission screen never loads";
}

TEST_F(MailboxTest, EmptyBoxesReturnToTheLobbyOnTheDefaultPath) {
    Open();
    ASSERT_TRUE(AwaitPopup(Type::POPUP_MESSAGE_NONE));
    PressSingle();
    // Waits for the mailbox to be gone as well as for a lobby screen, so neither one alone passes
    // for the return.
    EXPECT_TRUE(m_Scene.RunUntil([&] { return Mailbox() == nullptr && m_Scene.Screen() != nullptr; }))
        << "the lobby never comes back";
}

TEST_F(MailboxTest, ExchangeReadStartsTheCarAnimationAndTheListComesBackWithoutIt) {
    AddScreen("prefabs/uicaranimation/caranimation", "CarAnimation");
    ReadFirstExchange();
    EXPECT_EQ(SingleText(), "swap\n20 coins");
    PressSingle();
    ASSERT_TRUE(m_Scene.RunUntil([&] { return Loaded("CarAnimation(Clone)"); })) << "the car animation never starts";
    EXPECT_EQ(GarageDataManager::carAnimationEffectType, 1);
    // Input stays refused while the animation runs, or the player could select a row underneath
    // it.
    EXPECT_FALSE(Mailbox()->mIsEnableKey);
    // Called directly, since the bare "CarAnimation" object has no script that would report its
    // end.
    Mailbox()->CloseCarEffect();
    ASSERT_TRUE(AwaitInput());
    EXPECT_EQ(Titles(), std::vector<std::string>{"other"});
}

// The peer credits a reward mail's coins and cards from its own record; the pop-up tells them under
// the title, one a line, in the served texts: a card of a car the game data lacks by its number.
TEST_F(MailboxTest, RewardReadListsTheCoinsAndCardsThePeerCreditedUnderTheTitle) {
    const ServedEnglishTexts english;
    Message reward = Mail(1, u"Welcome bonus");
    reward.money = {{315, 500}};
    reward.cards = {{1203, 2}};
    m_Scene.Peer().Mail().SetMessage(1, reward);
    m_Scene.Peer().Mail().SetMessage(2, Mail(2, u"kept"));
    Open();
    Select(0);
    ASSERT_TRUE(AwaitPopup(Type::POPUP_READ_MESSAGE));
    // The fixed "contents" text is not shown for a reward: the lines under the title come from
    // what was credited, coins first and then cards.
    EXPECT_EQ(SingleText(), "Welcome bonus\n500 coins\n2 cards of Car No. 1201");
    PressSingle();
    ASSERT_TRUE(AwaitInput());
    EXPECT_EQ(Titles(), std::vector<std::string>{"kept"});
}

// With no "CarAnimation" screen registered, the load fails after the exchange has already been
// read. The message is therefore gone from the list, while the effect type ends at 0 instead of 1.
TEST_F(MailboxTest, ExchangeReadWithoutTheCarAnimationShowsTheErrorAndGivesInputBack) {
    ReadFirstExchange();
    PressSingle();
    ASSERT_TRUE(AwaitPopup(Type::POPUP_ERROR)) << "nothing tells the player";
    EXPECT_EQ(SingleText(), "code -1");
    PressSingle();
    ASSERT_TRUE(AwaitInput());
    EXPECT_EQ(Titles(), std::vector<std::string>{"other"});
    EXPECT_EQ(GarageDataManager::carAnimationEffectType, 0);
}

TEST_F(MailboxTest, InvitationOfAVanishedClanIsTakenOutOnTheNoticesButton) {
    m_Scene.Peer().Mail().SetMessage(7, Mail(4, u"Gone clan"));
    m_Scene.Peer().Mail().SetMessage(8, Mail(2, u"kept"));
    // Clan 999 does not exist at the peer, so accepting brings a notice where the clan's card
    // would otherwise open.
    m_Scene.Peer().Clan().SetInvitation(7, 999);
    Open();
    Select(0);
    ASSERT_TRUE(AwaitPopup(Type::POPUP_CLAN_INVITE_MESSAGE));
    // No text is given for the description's key, so the key itself follows the title, with
    // nothing between them.
    EXPECT_EQ(ChooseText(), "Gone clanCLAN_INVITEMESSAGE_POPUP_DESC");
    PressRight();
    ASSERT_TRUE(AwaitPopup(Type::POPUP_READ_MESSAGE));
    EXPECT_EQ(SingleText(), "CLAN_INVITEMESSAGE_JOINFAIL_DESC4");
    PressSingle();
    ASSERT_TRUE(AwaitInput());
    EXPECT_EQ(Titles(), std::vector<std::string>{"kept"});
}

TEST_F(MailboxTest, RefusedInvitationLeavesTheBoxHereAndAtThePeerEvenWhenRefused) {
    m_Scene.Peer().Mail().SetMessage(7, Mail(4, u"Racers"));
    // Has no SetInvitation, so the peer refuses its reply. The first round answers 7, which leaves
    // 8 at the top for the second round's Select(0).
    m_Scene.Peer().Mail().SetMessage(8, Mail(4, u"No such invitation"));
    m_Scene.Peer().Mail().SetMessage(9, Mail(2, u"kept"));
    m_Scene.Peer().Clan().SetInvitation(7, 1);
    Open();
    for (int round = 0; round < 2; ++round) {
        Select(0);
        ASSERT_TRUE(AwaitPopup(Type::POPUP_CLAN_INVITE_MESSAGE));
        PressLeft();
        ASSERT_TRUE(AwaitInput());
    }
    EXPECT_EQ(Titles(), std::vector<std::string>{"kept"});
    EXPECT_EQ(m_Scene.Peer().Mail().GetMessageNumbers(), std::vector<int32_t>{9}) << "the peer still lists an invitation";
}

TEST_F(MailboxTest, InvitationOpensTheClanInfoPopupWhoseJoinAcceptsItByItsNumber) {
    m_Scene.Peer().Mail().SetMessage(8, Mail(2, u"kept"));
    AcceptSeededInvitation();
    UIClanInfoPopup* info = AwaitClanInfo();
    ASSERT_NE(info, nullptr);
    const OrvexEngine::GameObject popup = OrvexEngine::ScriptBehaviour(info).gameObject();
    EXPECT_EQ(Text(UITools::FindChildComponent<UILabel>(popup, "Panel/ClanName")), "ORVEX RACERS");
    // The card carries the mail's number, as Join has to answer that message and not the clan.
    EXPECT_EQ(info->messageNo, 7);
    ASSERT_TRUE(LobbyScene::Click(popup, "Panel/Join"));
    ASSERT_TRUE(AwaitInput());
    EXPECT_EQ(Titles(), std::vector<std::string>{"kept"});
    EXPECT_EQ(m_Scene.Peer().Mail().GetMessageNumbers(), std::vector<int32_t>{8});
    // Comparing the whole list also proves that exactly one reply went out. The acceptance is
    // message_reply 0 for message 7.
    EXPECT_EQ(InviteReplies(), (std::vector<Orvex::PeerProperties>{{{prop::message_no, 7}, {prop::message_reply, 0}, {prop::compressing, 1}}}));
    EXPECT_TRUE(m_Scene.Peer().Clan().GetClan().has_value()) << "the peer keeps the player out of the clan";
}

TEST_F(MailboxTest, InvitationsClanInfoPopupClosedUnansweredGivesTheMailboxBack) {
    m_Scene.Peer().Mail().SetMessage(8, Mail(2, u"kept"));
    AcceptSeededInvitation();
    UIClanInfoPopup* info = AwaitClanInfo();
    ASSERT_NE(info, nullptr);
    // An engine handle turns false once its object is destroyed, while the raw info pointer would
    // only dangle. That is what lets the wait below see the card go.
    const OrvexEngine::ScriptBehaviour shown(info);
    ASSERT_TRUE(LobbyScene::Click(OrvexEngine::ScriptBehaviour(info).gameObject(), "Panel/Close"));
    ASSERT_TRUE(AwaitInput()) << "the mailbox takes no presses";
    // A wait of its own, since the mailbox may take input again before the card has been
    // destroyed.
    EXPECT_TRUE(m_Scene.RunUntil([&] { return !shown; })) << "the card stays";
    EXPECT_EQ(Titles(), std::vector<std::string>{"kept"});
    // The invitation's row has left the list although no answer was sent, so the list here and the
    // peer's mails need not agree after a plain close.
    EXPECT_TRUE(InviteReplies().empty());
}

// A refused acceptance shows why; its OK closes the card and gives the mailbox back.
TEST_F(MailboxTest, InvitationRefusedOnJoiningClosesItsCardOnOk) {
    m_Scene.Texts({{"CLAN_INVITEMESSAGE_JOINFAIL_DESC5", "in a clan already"}});
    m_Scene.Peer().Mail().SetMessage(8, Mail(2, u"kept"));
    AcceptSeededInvitation();
    UIClanInfoPopup* info = AwaitClanInfo();
    ASSERT_NE(info, nullptr);
    // The player is put into a clan only now, with the card already up, so it is the Join itself
    // that gets refused. The reply still reaches the peer, hence the one counted at the end.
    m_Scene.Peer().Clan().SetClan(m_Scene.Peer().Clan().GetList(Orvex::ClanAnswers::List::kClans).back());
    const OrvexEngine::ScriptBehaviour shown(info);
    ASSERT_TRUE(LobbyScene::Click(OrvexEngine::ScriptBehaviour(info).gameObject(), "Panel/Join"));
    ASSERT_TRUE(AwaitPopup(Type::POPUP_ERROR));
    EXPECT_EQ(SingleText(), "in a clan already");
    PressSingle();
    ASSERT_TRUE(AwaitInput()) << "the mailbox takes no presses";
    EXPECT_TRUE(m_Scene.RunUntil([&] { return !shown; })) << "the card stays";
    EXPECT_EQ(Titles(), std::vector<std::string>{"kept"});
    EXPECT_EQ(InviteReplies().size(), 1u);
}

TEST_F(MailboxTest, InvitationWithoutTheClanInfoPopupShowsTheErrorAndGivesInputBack) {
    m_WithClanInfoPopup = false;
    AcceptSeededInvitation();
    ASSERT_TRUE(AwaitPopup(Type::POPUP_ERROR)) << "nothing tells the player";
    PressSingle();
    ASSERT_TRUE(AwaitInput()) << "input stays refused";
    EXPECT_EQ(Titles(), std::vector<std::string>{"Racers"}) << "the invitation was not answered, so it stays";
    // Exactly one handler: none would leave the mailbox deaf to later pop-ups, and a second would
    // run its answer twice for one press.
    EXPECT_EQ(PopupReading::Handlers(Popup().pushSinglePopupBtn), 1) << "the mailbox no longer hears its pop-ups";
}

TEST_F(MailboxTest, RewardSummaryPutsOneLinePerRewardUnderTheTitle) {
    m_Scene.Texts({{"MSG_DESC_COIN", "{0} coins"},
                   {"AUTO_DRIVE_BATTERY", "Battery"},
                   {"LABEL_EXCHANGE_TARVIK_TICKET", "Tarvik {0}"},
                   {"MSG_DESC_JOKER", "joker {0}: {1}"},
                   {"LABEL_GET_ENABLE_PARTS_TYPE", "{0} part"},
                   {"TITLE_PIPKAR", "Pipkar"},
                   {"MSG_DESC_EXP_1", "exp10000 {0}"},
                   {"MSG_DESC_EXP_5", "exp100 {0}"},
                   {"MSG_DESC_CARD", "{0} cards {1}"}});
    // Only there to give Open() a box to show. The cases call the static RewardSummary directly
    // and need no mail of their own.
    m_Scene.Peer().Mail().SetMessage(1, Mail(2, u"m"));
    Open();
    struct Case {
        std::vector<std::pair<int16_t, int32_t>> items;
        const char* expected;
    };
    // Texts with a place for the count take it there, as in "500 coins"; for the others the
    // summary adds it itself, so "Battery" with 3 reads "Battery X 3". Two items give two lines in
    // order, and no items leave the title alone with no line break after it.
    const Case cases[] = {
        {{{315, 500}}, "T\n500 coins"},
        {{{626, 3}}, "T\nBattery X 3"},
        {{{16024, 2}}, "T\nTarvik 4 X 2"},
        {{{3999, 1}}, "T\njoker 3: 1"},
        {{{22612, 1}}, "T\nPipkar part X 1"},
        {{{4998, 2}, {5998, 1}}, "T\nexp10000 2\nexp100 1"},
        {{{1011, 2}}, "T\nCAR_NAME_1011 cards 2"},
        {{}, "T"},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so no item of an earlier case adds a line to a later one.
        brask::protocol::game_item_info items;
        for (const auto& [key, count] : c.items)
            items.SetItemTable(key, count);
        EXPECT_EQ(C::RewardSummary("T", items), c.expected);
    }
}

} // namespace mailbox_screen_tests
} // namespace Game
