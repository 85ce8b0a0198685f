// Assets/crew/Tests/FriendChannelsTests.cpp: the friend screen's invitation channels against the
// hub service on loopback: the channel row, the address book's contact pages, the SMS and iMessage
// flows from contact to sent message, and the channels that hand the invitation to another app.
#include "Assets/crew/FriendUIScreen.h"
#include "Assets/crew/Tests/FriendScene.h"
#include "Assets/data/FriendDataManager.h"
#include "Assets/ui/UIButton.h"
#include "Assets/ui/UIButtonMessage.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Assets/ui_common/Tests/PopupReading.h"
#include "MirvenHub/AddressBook/MVPhoneBookManager.h"
#include "MirvenHub/Common/MVDeviceUtils.h"
#include "MirvenHub/Common/MVProperties.h"
#include "MirvenHub/Common/MirvenString.h"
#include "MirvenHub/Common/MirvenClock.h"
#include "MirvenHub/MVAuth/MVAuth.h"
#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/MessageComposeViewController.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Platform/SocialClients/FacebookSession.h"
#include "Platform/SocialClients/KakaoLinkSession.h"
#include "Platform/SocialClients/WeChatApi.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Tools/HubServer/HubServer.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace Game {
namespace {

using C = FriendUIManager;
using BookJson = nlohmann::json;

// Walks the friend screen's invitation channels from the first press to what leaves the game. A
// test seeds the phone book and the channel rules, opens the channel panel through the lobby,
// presses a channel and waits with RunUntil for the page, composer, pop-up or outside app that
// must follow. The outcome is then read where it lands: the composer, the Kakao, WeChat and
// Facebook sessions, the application's opened URLs or the hub. Much of that state is shared by the
// whole process, so the fixture clears what it touches before and after a test.
constexpr const char* kInvite = "Panel_friend/Button_invite";

// The address book as the hub's phone book holds it, its contacts in the order of their keys.
void SeedContacts(int count, const std::string& email = "") {
    BookJson contacts = BookJson::object();
    BookJson hashes = BookJson::array();
    for (int at = 0; at < count; ++at) {
        // Padded to two digits so the keys sort as text in number order: h09 comes before h10,
        // where an unpadded h10 would come before h2. This holds for up to 100 contacts.
        const std::string key = (at < 10 ? "h0" : "h") + std::to_string(at);
        // Counting from 5000 keeps the last four digits four wide, so contact 0 has 01012345000
        // and contact 10 has 01012345010. Tests work out recipients from this.
        contacts[key] = {{"phone_number", "0101234" + std::to_string(5000 + at)},
                         {"name", "Friend " + std::to_string(at)},
                         {"email", email}};
        // The same keys in the same order, so that each listed hash finds its contact in the
        // object.
        hashes.push_back(key);
    }
    Mirven::MVPhoneBookManager::currentPhoneBook().setPhoneBookData(contacts);
    Mirven::MVPhoneBookManager::currentPhoneBook().setHashPhoneNumberArray(hashes);
    // Dates the list at the present time instead of leaving the date an earlier test set.
    Mirven::MVProperties::sharedProperties().setAddressbookListUpdateAt(Mirven::MirvenClock::Now());
}

// Shared set-up and helpers for the channel tests. The scene member is built before SetUp and
// destroyed after TearDown, so TearDown clears the sessions and the phone book while the screen
// still stands.
class FriendChannelsTest : public testing::Test {
protected:
    void SetUp() override {
        // Set before a screen opens, because the SMS tests need a device that says it can send
        // text.
        Orvex::MessageComposeViewController::SetCanSendText(true);
        Orvex::KakaoLinkSession::Reset();
        // WeChat starts as not installed; the test that needs it turns it on halfway through.
        Orvex::WeChatApi::Shared().SetWXAppInstalled(false);
    }
    void TearDown() override {
        Orvex::KakaoLinkSession::Reset();
        Orvex::WeChatApi::Shared().SetWXAppInstalled(false);
        // SeedContacts fills both the contacts and their hashes, so both are emptied here, or the
        // next test would start with this one's address book.
        Mirven::MVPhoneBookManager::currentPhoneBook().setPhoneBookData(std::nullopt);
        Mirven::MVPhoneBookManager::currentPhoneBook().setHashPhoneNumberArray(std::nullopt);
    }
    // The screen open and its channel panel up.
    void OpenChannels(std::vector<std::pair<int16_t, int32_t>> rules) {
        // Rule 390 goes along with the caller's rules, so a test lists only the channels it wants.
        rules.emplace_back(390, 1);
        m_Scene.Rules(std::move(rules));
        ASSERT_TRUE(m_Scene.Open());
        ASSERT_TRUE(m_Scene.Click(kInvite));
    }
    // Follows the pointer without a check, so it is for use after the screen has opened. The
    // object is looked up anew at each call.
    C& Screen() { return *m_Scene.Screen(); }
    // The index is one of the SNS_ constants, the button's place in the screen's array, and not
    // its place in the row.
    OrvexEngine::GameObject Button(int32_t index) { return Screen().channelButtonObj->begin()[index]; }
    // Waits for the panel and for open input together: a page that is up while input is still shut
    // would not take the test's next press.
    bool PageShown() { return m_Scene.Lobby().RunUntil([&] { return m_Scene.Probe().Shown<&C::panelContent>() && Screen().mIsEnableKey; }); }
    // Reads only the rows that are shown. The rows are a fixed set, and a last page that is not
    // full hides the spare ones: with 11 contacts the third page gives one name.
    std::vector<std::string> PageNames() {
        std::vector<std::string> names;
        for (const char* row : FriendUIScreen::kContentRows)
            if (m_Scene.Probe().PartShown(row))
                names.push_back(m_Scene.Probe().PartText((std::string(row) + "/Label-Name").c_str()));
        return names;
    }
    // Index 0 is the arrow to the previous page and 1 the arrow to the next.
    bool Arrow(int32_t index) { return Screen().btnArrow->begin()[index]->get_isEnabled(); }
    // A contact row's click, as its message hands it to the row's trigger.
    bool ChooseRow(int32_t row) {
        const OrvexEngine::GameObject object = m_Scene.Probe().PartAt(FriendUIScreen::kContentRows[row]);
        UIButtonMessage* message = object ? object.GetComponent<UIButtonMessage>() : nullptr;
        if (message == nullptr)
            return false;
        // Calls the handler itself, with no search for what lies under a pointer, so callers wait
        // for the page first.
        message->OnClick();
        return true;
    }
    // Null while there is no auth object or no composer is up, which lets tests use it both to
    // wait for a composer and to check that none came.
    Orvex::MessageComposeViewController* Composer() {
        Mirven::MVAuth* auth = Mirven::MVAuth::sharedAuth();
        return auth != nullptr ? auth->shownComposer() : nullptr;
    }
    // The game back from another app.
    void Resume() {
        // A pause message with false means the game is active again. The boxing call takes an
        // address, so the value needs a variable.
        const bool paused = false;
        OrvexEngine::ScriptBehaviour(&Screen()).gameObject().SendMessage(
            OrvexEngine::String("OnApplicationPause"), Orvex::ManagedHeap::BoxPrimitive(Orvex::kManagedElementBoolean, &paused));
    }
    std::string PopupDesc() { return PopupReading::Text(m_Scene.Popup(), PopupUIScreen::kSingleDesc); }
    // Pop-ups can come some frames after the press that causes them, so tests wait here before
    // they read a title or description.
    bool PopupUp() { return m_Scene.Lobby().RunUntil([&] { return PopupReading::SingleShown(m_Scene.Popup()); }); }

    // The test framework makes a new fixture for each test, so each one gets its own lobby, hub
    // and screen.
    FriendScene m_Scene;
};

// The channel panel holds the presses beside it: the screen's back and invite behind it take none.
TEST_F(FriendChannelsTest, PressesBesideTheChannelPanelReachNothingBehindIt) {
    OpenChannels({{895, 1}});
    // Input must be open first. Otherwise the refused presses below could come from locked input
    // and would prove nothing about the panel.
    ASSERT_TRUE(m_Scene.Lobby().RunUntil([&] { return m_Scene.Probe().Shown<&C::panelChannel>() && Screen().mIsEnableKey; }));
    EXPECT_FALSE(m_Scene.Probe().PressButton<&C::BackEvent>()) << "taken by " << m_Scene.Probe().TakenBy();
    EXPECT_FALSE(m_Scene.Probe().PressButton<&C::OpenChannel>());
    EXPECT_TRUE(m_Scene.Probe().Shown<&C::panelChannel>()) << "a press behind the panel closed it";
    // The panel's own button does take a press, so the two refusals above come from the panel and
    // not from a screen that refuses everything.
    EXPECT_TRUE(m_Scene.Probe().PressButton<&C::CloseChannel>());
}

// Buttons stand 160 apart, and the first one's place depends on how many there are. One, two or
// three are centred, starting at 0, -80 and -160. Five start at -250 and end at 390, and six start
// at 0 and end at 800.
TEST_F(FriendChannelsTest, ButtonsLieInOneRowInTheServersOrderFromTheirCountsStart) {
    OpenChannels({{891, 1}, {896, 1}, {897, 1}});
    const auto xOf = [&](int32_t index) { return Button(index).transform().localPosition().x; };
    // The rules were given as 891, 896, 897, yet the list comes out as 891, 897, 896, and the row
    // below follows the list.
    EXPECT_EQ(FriendDataManager::instance().inviteChannelList, (std::vector<int16_t>{891, 897, 896}));
    EXPECT_FLOAT_EQ(xOf(SNS_KAKAOTALK), -160);
    EXPECT_FLOAT_EQ(xOf(SNS_WECHAT), 0);
    EXPECT_FLOAT_EQ(xOf(SNS_WHATSAPP), 160);
    EXPECT_FLOAT_EQ(Button(SNS_WHATSAPP).transform().localPosition().y, 30);
    // LINE has no rule here, so its button stays hidden and takes no place in the row.
    EXPECT_FALSE(Button(SNS_LINE).activeSelf());
    const struct {
        std::vector<int16_t> channels;
        float first;
    } cases[] = {{{891, 892, 893, 894, 895}, -250}, {{891, 892, 893, 894, 895, 896}, 0}, {{895}, 0}, {{891, 892}, -80}};
    for (const auto& c : cases) {
        // The row is laid out when the panel opens, so each case closes it, swaps the list and
        // presses invite again.
        Screen().CloseChannel();
        FriendDataManager::instance().inviteChannelList = c.channels;
        ASSERT_TRUE(m_Scene.Click(kInvite));
        for (size_t i = 0; i < c.channels.size(); ++i) {
            const OrvexEngine::GameObject button = Button(FriendUIManager::ChannelButtonOf(c.channels[i]));
            EXPECT_TRUE(button.activeSelf());
            // With five channels the places are -250, -90, 70, 230 and 390.
            EXPECT_FLOAT_EQ(button.transform().localPosition().x, c.first + 160.0f * float(i)) << c.channels.size();
        }
    }
}

TEST_F(FriendChannelsTest, AnSmsGoesFromThePagedAddressBookThroughTheStoreLinkToTheMessage) {
    // Eleven contacts at five to a page make pages of 5, 5 and 1, so two presses of the next arrow
    // reach the last.
    SeedContacts(11);
    OpenChannels({{895, 1}});
    ASSERT_TRUE(m_Scene.Click("Panel_channel/Button_sms"));
    ASSERT_TRUE(PageShown()) << "the address book never reaches the screen";
    EXPECT_EQ(m_Scene.Probe().SpriteName<&C::contentTitleIcon>(), "sms");
    EXPECT_EQ(PageNames(), (std::vector<std::string>{"Friend 0", "Friend 1", "Friend 2", "Friend 3", "Friend 4"}));
    EXPECT_FALSE(Arrow(0));
    EXPECT_TRUE(Arrow(1));
    ASSERT_TRUE(m_Scene.Click("Panel_content/Button_next"));
    ASSERT_TRUE(m_Scene.Click("Panel_content/Button_next"));
    EXPECT_EQ(PageNames(), (std::vector<std::string>{"Friend 10"}));
    EXPECT_TRUE(Arrow(0));
    EXPECT_FALSE(Arrow(1));

    // Row 0 of the third page is contact 10. The recipient below therefore shows that the page's
    // offset is added to the row.
    ASSERT_TRUE(ChooseRow(0));
    // The message carries the store link, so the composer is waited for and not expected at once.
    ASSERT_TRUE(m_Scene.Lobby().RunUntil([&] { return Composer() != nullptr; })) << "no message composer comes up";
    EXPECT_FALSE(m_Scene.Probe().Shown<&C::panelInvitePopup>()) << "an SMS goes without the message pop-up";
    EXPECT_EQ(Composer()->GetRecipients(), (std::vector<std::string>{"01012345010"}));
    const std::string body = Composer()->GetBody();
    // Finding the text at position 0 means the body starts with it. What follows the store address
    // is left open.
    EXPECT_EQ(body.rfind("LABEL_SENDER_COMMENT\n" + m_Scene.Lobby().Hub().GetURL("/store/pipkar"), 0), 0u) << body;
    // The test plays the player's part: the composer stays up until it is finished with a result.
    Composer()->Finish(Orvex::MessageComposeViewController::Result::Sent);
    ASSERT_TRUE(PopupUp());
    EXPECT_EQ(PopupReading::Text(m_Scene.Popup(), PopupUIScreen::kSingleTitle), "POPUP_TITLE_INVITE_SUCCESS");
    EXPECT_EQ(PopupDesc(), "INVITE_SUCCESS_POPUP_DESC");
    // The success pop-up has to be closed before the screen can be used for the next contact.
    ASSERT_TRUE(m_Scene.Lobby().PressPopup(PopupUIScreen::kNormalButton));
    ASSERT_TRUE(m_Scene.Unlocked());

    // The player cancels the next one: nothing to tell, and the screen takes presses.
    ASSERT_TRUE(ChooseRow(0));
    ASSERT_TRUE(m_Scene.Lobby().RunUntil([&] { return Composer() != nullptr; }));
    Composer()->Finish(Orvex::MessageComposeViewController::Result::Cancelled);
    ASSERT_TRUE(m_Scene.Unlocked());
    EXPECT_FALSE(PopupReading::SingleShown(m_Scene.Popup()));
}

TEST_F(FriendChannelsTest, AContactWhoPlaysAlreadyIsToldApart) {
    SeedContacts(1);
    // The hub matches people by the MD5 hash of their number, so this must be contact 0's number
    // exactly as SeedContacts builds it.
    m_Scene.Lobby().Hub().Social().SetPhoneHash("member", Mirven::MVDeviceUtils::getMD5Hash("01012345000"));
    OpenChannels({{895, 1}});
    ASSERT_TRUE(m_Scene.Click("Panel_channel/Button_sms"));
    ASSERT_TRUE(PageShown());
    ASSERT_TRUE(ChooseRow(0));
    ASSERT_TRUE(PopupUp());
    EXPECT_EQ(PopupDesc(), "LABEL_EXIST_PLAY_USER");
    // The flow ends at the pop-up, with no message offered to someone who already plays.
    EXPECT_EQ(Composer(), nullptr);
}

// Everything the program writes to its console, from any of its threads, while a test keeps it.
std::mutex g_ConsoleMutex;
std::string g_Console;
// Formats into a buffer of its own before taking the lock, so threads wait for each other only
// while the text is added. A single text longer than 4095 characters is cut.
int KeepConsoleText(Orvex::ConsoleOutputKind, const char* format, va_list arguments) {
    char text[4096];
    std::vsnprintf(text, sizeof text, format, arguments);
    const std::lock_guard<std::mutex> lock(g_ConsoleMutex);
    g_Console += text;
    return 1;
}

TEST_F(FriendChannelsTest, NoContactsNameOrNumberIsLoggedOnTheWayToAnSmsOrAnIMessage) {
    SeedContacts(2);
    // Emptied before the hook goes in, while nothing else writes to it, so only this test's output
    // is searched.
    g_Console.clear();
    Orvex::SetLogConsoleHook(&KeepConsoleText);
    OpenChannels({{895, 1}});
    ASSERT_TRUE(m_Scene.Click("Panel_channel/Button_sms"));
    ASSERT_TRUE(PageShown());
    ASSERT_TRUE(ChooseRow(0));
    ASSERT_TRUE(m_Scene.Lobby().RunUntil([&] { return Composer() != nullptr; }));
    Composer()->Finish(Orvex::MessageComposeViewController::Result::Sent);
    ASSERT_TRUE(PopupUp());
    ASSERT_TRUE(m_Scene.Lobby().PressPopup(PopupUIScreen::kNormalButton));
    // Closing the contact page leads back to the channels, where the iMessage button can be
    // pressed.
    ASSERT_TRUE(m_Scene.Click("Panel_content/Button_close"));
    ASSERT_TRUE(m_Scene.Click(FriendUIScreen::kIMessageButton));
    ASSERT_TRUE(PageShown());
    ASSERT_TRUE(ChooseRow(1));
    ASSERT_TRUE(m_Scene.Click("Panel_invite_popup/Popup-Single/Button_send"));
    ASSERT_TRUE(PopupUp());
    // Taken out before the search, so nothing written from here on is added to the kept text.
    Orvex::SetLogConsoleHook(nullptr);
    // Shows that the second message really went out. Without it, a flow that stopped early would
    // leave a clean log and pass.
    ASSERT_EQ(m_Scene.Lobby().Hub().Community().Messages().size(), 1u) << "the iMessage went";
    const std::lock_guard<std::mutex> lock(g_ConsoleMutex);
    // Contact 0 got the SMS and contact 1 the iMessage, so the name and number of both are looked
    // for.
    for (const char* contact : {"Friend 0", "Friend 1", "01012345000", "01012345001"})
        EXPECT_EQ(g_Console.find(contact), std::string::npos) << contact << " in the log:\n" << g_Console;
}

TEST_F(FriendChannelsTest, AnIMessageSendsTheTypedCommentInUpperCaseWithTheLinkToTheHub) {
    SeedContacts(2, "");
    OpenChannels({{895, 1}});
    ASSERT_TRUE(m_Scene.Click(FriendUIScreen::kIMessageButton));
    ASSERT_TRUE(PageShown()) << "the store link or the address book never comes";
    EXPECT_EQ(m_Scene.Probe().SpriteName<&C::contentTitleIcon>(), "iMessage");
    // Row 1 of the first page is contact 1, whose number ends in 5001. Unlike an SMS, the choice
    // brings up a pop-up for the comment first.
    ASSERT_TRUE(ChooseRow(1));
    ASSERT_TRUE(m_Scene.Probe().Shown<&C::panelInvitePopup>());
    EXPECT_EQ(m_Scene.Probe().PartSpriteName("Panel_invite_popup/Popup-Single/Icon"), "iMessage");
    EXPECT_EQ(m_Scene.Probe().Text<&C::labelSender>(), "LABEL_SENDER_INPUT_NAME");
    // Typed in lower case so that the upper case in the sent text can only come from the game.
    Screen().inputComment->Insert(Orvex::ManagedStringFromUTF8("come race"));
    ASSERT_TRUE(m_Scene.Click("Panel_invite_popup/Popup-Single/Button_send"));
    ASSERT_TRUE(PopupUp());
    EXPECT_EQ(PopupDesc(), "INVITE_SUCCESS_POPUP_DESC");
    EXPECT_FALSE(m_Scene.Probe().Shown<&C::panelInvitePopup>());
    const std::vector<Orvex::HubCommunity::Message> sent = m_Scene.Lobby().Hub().Community().Messages();
    // Stops the test here if nothing was sent, since the lines below read the first message.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].recipient, "01012345001");
    // The comment, then the store link the hub made for this channel.
    EXPECT_EQ(sent[0].text.rfind("COME RACE\n" + m_Scene.Lobby().Hub().GetURL("/store/pipkar") + "?referrer=", 0), 0u)
        << sent[0].text;
    // The channel's name is somewhere after the referrer mark, so only its presence is checked.
    EXPECT_NE(sent[0].text.find("imessage"), std::string::npos) << sent[0].text;
}

TEST_F(FriendChannelsTest, WeChatGoesAtOnceWithTheCommentAndTheHubHostsImage) {
    OpenChannels({{897, 1}});
    ASSERT_TRUE(m_Scene.Click("Panel_channel/Button_wechat"));
    ASSERT_TRUE(PopupUp());
    EXPECT_EQ(PopupDesc(), "LABEL_ERROR_LAUNCHED") << "WeChat is not on the device";
    ASSERT_TRUE(m_Scene.Lobby().PressPopup(PopupUIScreen::kNormalButton));
    ASSERT_TRUE(m_Scene.Unlocked());
    // The failed try has to give the channel up, so that the press below starts afresh.
    EXPECT_EQ(Screen().mSNSStatus, SNS_NONE);

    Orvex::WeChatApi::Shared().SetWXAppInstalled(true);
    ASSERT_TRUE(m_Scene.Click("Panel_channel/Button_wechat"));
    ASSERT_TRUE(m_Scene.Lobby().RunUntil([] { return !Orvex::WeChatApi::Shared().SentMessages().empty(); }));
    EXPECT_EQ(Orvex::WeChatApi::Shared().SentMessages().back().description, "LABEL_SENDER_COMMENT");
    bool imageAsked = false;
    // Goes through all the requests, because the picture's place among the hub's other traffic is
    // not fixed.
    for (const Orvex::AssetHostRequest& request : m_Scene.Lobby().Hub().GetRequests())
        imageAsked = imageAsked || request.target == "/images/invite/VUX-logo.png";
    EXPECT_TRUE(imageAsked) << "the invitation's picture comes from the hub's host";
    // The hub's own WeChat message asks for the channel's link itself; the screen waits for none.
    EXPECT_EQ(Orvex::ManagedStringToUTF8(Screen().mStoreURL), "") << "no store link for WeChat";
}

TEST_F(FriendChannelsTest, AKakaoLinkCarriesTheCommentAloneAndTheImageAtItsSize) {
    // Set before the panel opens and the button is pressed; SetUp has just reset the session.
    Orvex::KakaoLinkSession::SetKakaoTalkInstalled(true);
    OpenChannels({{891, 1}});
    ASSERT_TRUE(m_Scene.Click("Panel_channel/Button_kakao"));
    ASSERT_TRUE(m_Scene.Lobby().RunUntil([] { return !Orvex::KakaoLinkSender::SentLinks().empty(); }));
    const Orvex::KakaoLinkSender::Link link = Orvex::KakaoLinkSender::SentLinks().back();
    EXPECT_EQ(link.label, "LABEL_SENDER_COMMENT");
    EXPECT_EQ(link.buttonText, "BTN_VUX_START");
    // The picture is optional in a link, so it must be there before its address and size are read.
    ASSERT_TRUE(link.image);
    EXPECT_EQ(link.image->url, m_Scene.Lobby().Hub().GetURL("/images/invite/VUX-logo.png"));
    EXPECT_EQ(link.label->find('\n'), std::string::npos) << "a Kakao link carries its own button, no store link";
    EXPECT_EQ(link.image->width, 138);
    EXPECT_EQ(link.image->height, 81);
    // The game comes back from the other app: input again.
    EXPECT_FALSE(Screen().mIsEnableKey);
    Resume();
    EXPECT_TRUE(Screen().mIsEnableKey);
}

// E-mail, LINE and WhatsApp hand the comment over the channel's store link to their app, and the
// screen takes presses again once the game comes back from it.
TEST_F(FriendChannelsTest, TheAppChannelsOpenTheirAppWithTheCommentOverTheChannelsStoreLink) {
    const struct {
        const char* button;
        const char* opens;
        const char* channel;
    } cases[] = {
        {"Panel_channel/Button_email", "mailto:?subject=LABEL_INVITE_TITLE&body=", "email"},
        {"Panel_channel/Button_line", "line://msg/text/", "line"},
        {"Panel_channel/Button_whatsapp", "whatsapp://send?text=", "whatsapp"},
    };
    Orvex::Application& app = *Orvex::Application::GetShared();
    // The mail scheme is not listed, yet the e-mail case must still open its address.
    app.SetOpenableSchemes({"line", "whatsapp"});
    OpenChannels({{893, 1}, {894, 1}, {896, 1}});
    const std::string link = m_Scene.Lobby().Hub().GetURL("/store/pipkar") + "?referrer=";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.channel);
        // Counted before the press, so the wait ends on a new address and not on the one the
        // previous channel opened.
        const size_t opened = app.GetOpenedURLs().size();
        ASSERT_TRUE(m_Scene.Click(c.button));
        ASSERT_TRUE(m_Scene.Lobby().RunUntil([&] { return app.GetOpenedURLs().size() > opened; }));
        const std::string url = app.GetOpenedURLs().back();
        ASSERT_EQ(url.rfind(c.opens, 0), 0u) << url;
        // Cuts off the app's own prefix and decodes the rest. Text that cannot be decoded becomes
        // empty and fails the check below.
        const std::string text = Mirven::MirvenString::mv_stringByUrlDecoding(url.substr(strlen(c.opens))).value_or("");
        EXPECT_EQ(text.rfind("LABEL_SENDER_COMMENT\n" + link, 0), 0u) << text;
        // The search starts as many characters in as the link is long. That is past the comment
        // and the host, so neither can pass for the channel's name.
        EXPECT_NE(text.find(c.channel, link.size()), std::string::npos) << text;
        EXPECT_FALSE(Screen().mIsEnableKey) << "while the other app is up";
        Resume();
        EXPECT_TRUE(Screen().mIsEnableKey);
        // The channels stay up over the invite button for the next choice.
        ASSERT_TRUE(m_Scene.Probe().Shown<&C::panelChannel>());
    }
    // The application object is shared, so the schemes are cleared for later tests.
    app.SetOpenableSchemes({});
}

// Facebook warns first: closing the warning only opens input again, its button goes on through the
// channel's store link to the Facebook sign-in, and the request's answer opens input again.
TEST_F(FriendChannelsTest, FacebookWarnsFirstAndItsButtonGoesOnToTheSignIn) {
    // A sign-in left by an earlier test would end the wait for Logins at once, so the session
    // starts empty.
    Orvex::FacebookSession::Reset();
    OpenChannels({{892, 1}});
    ASSERT_TRUE(m_Scene.Click("Panel_channel/Button_facebook"));
    ASSERT_TRUE(PopupUp());
    EXPECT_EQ(m_Scene.Popup().mCurPopupType, 66);
    EXPECT_EQ(PopupReading::Text(m_Scene.Popup(), PopupUIScreen::kSingleTitle), "BTN_GAME_INVITE");
    EXPECT_EQ(PopupDesc(), "POPUP_FACEBOOK_WARNING_DESC");
    ASSERT_TRUE(m_Scene.Lobby().PressPopup(PopupUIScreen::kSingleClose));
    ASSERT_TRUE(m_Scene.Unlocked());
    EXPECT_EQ(Screen().mSNSStatus, SNS_NONE) << "closed, the warning chooses no channel";

    ASSERT_TRUE(m_Scene.Click("Panel_channel/Button_facebook"));
    ASSERT_TRUE(PopupUp());
    ASSERT_TRUE(m_Scene.Lobby().PressPopup(PopupUIScreen::kNormalButton));
    ASSERT_TRUE(m_Scene.Lobby().RunUntil([] { return !Orvex::FacebookSession::Logins().empty(); }))
        << "no Facebook sign-in for the invitation";
    EXPECT_EQ(Screen().mSNSStatus, SNS_FACEBOOK);
    bool facebookLink = false;
    // The link request is known by its path at the start and the channel's name anywhere after it.
    for (const Orvex::AssetHostRequest& request : m_Scene.Lobby().Hub().GetRequests())
        facebookLink = facebookLink || (request.target.rfind("/account/idp/v1/reward/url/invitation?", 0) == 0 &&
                                        request.target.find("facebook") != std::string::npos);
    EXPECT_TRUE(facebookLink) << "the channel's store link is asked for";
    // The request's answer, an error the screen does not show, opens input again.
    Screen().mIsEnableKey = false;
    Screen().InviteFBCallBack(Orvex::ManagedStringFromUTF8(R"({"error_message": "cancelled"})"));
    EXPECT_TRUE(Screen().mIsEnableKey);
    EXPECT_FALSE(PopupReading::SingleShown(m_Scene.Popup()));
    Orvex::FacebookSession::Reset();
}

// A store link that comes while no channel waits for it sends nothing: input opens again.
TEST_F(FriendChannelsTest, AStoreLinkNoChannelWaitsForOpensInputAgain) {
    OpenChannels({{895, 1}});
    ASSERT_EQ(Screen().mSNSStatus, SNS_NONE);
    // Shut first, as otherwise input would already be open and the check would pass without the
    // call doing anything.
    Screen().mIsEnableKey = false;
    Screen().GetStoreURL(Orvex::ManagedStringFromUTF8("https://127.0.0.1/store/pipkar"), nullptr);
    EXPECT_TRUE(Screen().mIsEnableKey);
}

// The picture's path goes on the base's scheme, host and port, and the base's own path and query
// are dropped: the second case keeps port 4443 and loses its API path. Plain http, a missing host
// and a user name before the host give no picture address.
TEST(FriendInvitationImage, IsServedOnlyFromAnHttpsOrigin) {
    const struct {
        const char* base;
        const char* image;
    } cases[] = {
        {"https://hub.example.com/", "https://hub.example.com/images/invite/VUX-logo.png"},
        {"https://127.0.0.1:4443/api/v1?x=1", "https://127.0.0.1:4443/images/invite/VUX-logo.png"},
        {"http://hub.example.com/", ""},
        {"https://", ""},
        {"https://user@evil.example/", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FriendUIManager::InvitationImageUrl(c.base), c.image) << c.base;
}

} // namespace
} // namespace Game
