// Assets/lobby/Tests/GameOptionsTests.cpp
// The options screen as a player reaches it from the lobby's option button in the main scene, on the
// loopback peer: the sound page's mutes and late-bound volume handlers, the control type's two
// steps, the controls saved only once shown, the language toggles' texts shown at once, the language
// change and its refusal, the nickname
// rules and the peer's charge, and leaving the game with its retry.
#include "Assets/data/DataManager.h"
#include "Assets/data/PlayerDataManager.h"
#include "Assets/data/RankData.h"
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/lobby/GameOptionsUIManager.h"
#include "Assets/lobby/GameOptionsUIScreen.h"
#include "Assets/lobby/Tests/DrawnQuads.h"
#include "Assets/lobby/Tests/LobbyScene.h"
#include "Assets/lobby/UIMain.h"
#include "Assets/net/Common/PopupType.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/net/Components/LobbySender.h"
#include "Assets/net/Components/LobbySenderExchange.h"
#include "Assets/shop/ShopUIManager.h"
#include "Assets/startup/GameSettings.h"
#include "Assets/startup/LoadMenuManager.h"
#include "Assets/startup/TransitionManager.h"
#include "Assets/ui/EventDelegate.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/Tests/UITouchScreen.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIToggle.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui/UIWidget.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Assets/ui_common/PopupUIScreen.h"
#include "Assets/ui_common/RequestErrorHandlerBehaviour.h"
#include "Assets/ui_common/Tests/PopupReading.h"
#include "OrvexEngine/Api/PlayerPrefs.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Input/InputManager.h"
#include "Tools/ContentBuilder/GameContent/StartupBundles.h"
#include "Tools/GameServer/LobbyListener.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace Game {
namespace options_tests {

using C = GameOptionsUIManager;
using Kind = Orvex::OptionsAnswers::Kind;

// Drives the options screen through a running lobby, mostly by presses, and checks the widgets
// shown, the values held in GameSettings and AuthConnector, and the requests the loopback peer
// recorded. Tests go through Open(), which starts the lobby on its first call, presses the option
// button and waits until the screen takes input; Screen() and Probe() then look the screen up
// afresh on each call. What takes frames is awaited with RunUntil before it is judged. A refusal
// is queued on the peer before the press that sends the request, since the peer answers from what
// was scripted beforehand.
constexpr int32_t kEscape = 27;
// The lobby's answer to the options' nickname price.
constexpr int16_t kNicknameCostKey = 22400;

// GoogleTest builds a new fixture for each test, so the scene is fresh each time. AuthConnector's
// statics are not: they outlive the scene, which is why the language code is set on both sides of
// a test.
class GameOptionsTest : public testing::Test {
protected:
    // Runs before Open() starts the lobby, so the start-up already meets these values. The numbers
    // belong together: 150 stars against a price of 100 pay for one nickname change and leave 50,
    // too few for a second, and the nickname test counts on both. The peer is given the same 150
    // so that its balance and the player's agree.
    void SetUp() override {
        m_Scene.Player().stars = 150;
        m_Scene.Player().nickname = "RACER";
        m_Scene.Player().config = {{kNicknameCostKey, 100}};
        m_Scene.Peer().ShareBalances({150});
        // 15301 is the code of English, the fourth language toggle. Tests that expect no language
        // request rely on starting from it, as a request is sent only when the choice at closing
        // differs from the code held.
        AuthConnector::languageCode = 15301;
        // The player's options, which the start-up's scene would have brought along.
        m_Settings.AddComponent<GameSettings>();
    }
    // Puts the static language code back, since a test may have had another one accepted by the
    // peer. This runs before the members are destroyed, so the scene still exists when the
    // settings object goes.
    void TearDown() override {
        AuthConnector::languageCode = 15301;
        OrvexEngine::Object::DestroyImmediate(m_Settings);
    }

    // The lobby opened, then its option button pressed as a player does.
    C& Open() {
        // Later calls within a test skip the start and only press the option button again, so the
        // options must have been closed, and the lobby be taking presses, before Open() is called
        // a second time.
        if (!m_Started) {
            m_Scene.Start();
            m_Started = true;
            // Waits for two things: no lobby request under way, and a lobby screen that takes
            // clicks.
            EXPECT_TRUE(m_Scene.RunUntil([&] { return Idle() && m_Scene.Screen()->enableClick; }))
                << "the lobby never opens";
        }
        // EXPECT is used here, not ASSERT, because a failing ASSERT returns without a value and
        // this function has to return a reference.
        EXPECT_TRUE(m_Scene.Probe().PressButton<&UIMain::onOptionButtonClicked>());
        EXPECT_TRUE(m_Scene.RunUntil([&] { return Options() != nullptr && Options()->enableClick; }))
            << "the options never open";
        // The screen and its widgets start in the frame after they are shown.
        m_Scene.RunFrames(2);
        return *Options();
    }
    // Null means closed: either the GameOptions object is not below the camera or it is there but
    // inactive. Tests use this as the condition to wait on after a close.
    C* Options() const {
        const OrvexEngine::GameObject camera = m_Scene.Find(LoadMenuManager::kCameraPath);
        const OrvexEngine::Transform options = camera ? camera.transform().Find("GameOptions") : OrvexEngine::Transform();
        return options && options.gameObject().activeInHierarchy() ? options.gameObject().GetComponent<C>() : nullptr;
    }
    // Unlike Options(), this neither checks that the screen is active nor copes with its absence,
    // so it may be called only once Open() has brought the screen up.
    C& Screen() const {
        const OrvexEngine::GameObject camera = m_Scene.Find(LoadMenuManager::kCameraPath);
        return *camera.transform().Find("GameOptions").gameObject().GetComponent<C>();
    }
    ScreenProbe Probe() const { return ScreenProbe(kGameOptionsUIScreen, Screen()); }
    // Whether the toggle at the described path shows its on-mark.
    bool ShowsMark(const char* toggle) const {
        // The mark is judged by its alpha and not by whether its object is active, so a toggle
        // that is off counts as unmarked through an alpha of 0. A missing mark fails the test here
        // and then reads as not shown.
        const OrvexEngine::GameObject object = Probe().PartAt(toggle);
        const UIWidget* mark = object ? UITools::FindChildComponent<UIWidget>(object, "Sprite_on") : nullptr;
        EXPECT_NE(mark, nullptr) << toggle;
        return mark != nullptr && mark->color.a > 0.0f;
    }
    // A missing screen or sender counts as not idle, so a wait on this goes on through the first
    // frames, before the scene has made them. The cast is needed because Exchange() is called
    // through a pointer to const.
    bool Idle() const {
        const OrvexEngine::GameObject object = m_Scene.Find("LobbySender");
        const LobbySender* sender = object ? object.GetComponent<LobbySender>() : nullptr;
        return m_Scene.Screen() != nullptr && sender != nullptr && !sender->isBusy &&
               !const_cast<LobbySender*>(sender)->Exchange().IsPending();
    }
    PopupUIManager& Popup() const { return *C::popupUIManager; }
    // The game's own English and French texts, English shown, as the start-up leaves them.
    void UseGameTexts() {
        // Called before Open(), so that the lobby and the options start with these texts loaded.
        // Tests that skip it and script no texts see the bare keys instead, such as
        // ERROR_NICKNAME_LENGTH.
        Localization& texts = *Localization::instance();
        texts.InitLoadTextAsset({"English", "French"},
                                {{"English", Orvex::GameEnglishText()}, {"French", Orvex::GameFrenchText()}});
        texts.set_currentLanguage("English");
    }
    // The lobby's caption of its more button, which the lobby's texts keep.
    std::string LobbyMoreCaption() const {
        // A missing caption gives a text no language has, so a comparison fails with a readable
        // message instead of going through a null pointer.
        const OrvexEngine::Transform caption =
            OrvexEngine::ScriptBehaviour(m_Scene.Screen()).transform().Find("PanelBot/More/Label_caption");
        const UILabel* label = caption ? caption.gameObject().GetComponent<UILabel>() : nullptr;
        return label != nullptr ? Orvex::ManagedStringToUTF8(label->text) : std::string("(no caption)");
    }
    // Counts over the peer's whole record, refused requests included. A test that sends a refused
    // and an accepted nickname therefore expects 2.
    size_t Requests(Kind kind) {
        size_t count = 0;
        for (const Orvex::OptionsAnswers::Request& request : m_Scene.Peer().Options().GetRequests())
            count += request.kind == kind ? 1 : 0;
        return count;
    }
    // Empties the field first, because Insert adds to what is already there. The text goes in
    // through Insert and not set_value so that it meets the input's character filter: "a#b"
    // arrives as "ab".
    void Type(const std::u16string& text) {
        C& options = Screen();
        options.inputNickName->set_value(Orvex::ManagedHeap::NewString(nullptr, 0));
        options.inputNickName->Insert(
            Orvex::ManagedHeap::NewString(reinterpret_cast<const uint16_t*>(text.data()), static_cast<int32_t>(text.size())));
    }
    // The nickname pop-up opened (it stays up over the nickname button after a refusal), the name
    // typed and its OK pressed.
    void ChangeNickName(const std::u16string& name) {
        // After a refusal the pop-up is still up and covers the button that opens it, so the
        // button is pressed only when the pop-up is down. A failing ASSERT in this helper leaves
        // only the helper; the calling test goes on.
        if (!Probe().Shown<&C::panelNickName>()) {
            ASSERT_TRUE(Probe().Press<&C::btnNickName>());
        }
        ASSERT_TRUE(Probe().Shown<&C::panelNickName>());
        Type(name);
        // Returns right after the press without waiting for an answer. Callers wait themselves
        // when the name goes to the peer, and read the result at once when a local rule stops it.
        ASSERT_TRUE(Probe().PressButton<&C::ChangeNickName>());
    }

    // Declared before the settings object on purpose: members are built in this order and
    // destroyed in reverse, so the scene exists before the first game object is made and after the
    // last is gone.
    LobbyScene m_Scene;
    const OrvexEngine::GameObject m_Settings{OrvexEngine::String("GameSettings")};
    bool m_Started = false;
};

TEST_F(GameOptionsTest, OpenOnThePlayerAndCloseWithoutARequestForTheSameLanguage) {
    C& options = Open();
    const ScreenProbe probe = Probe();
    EXPECT_TRUE(probe.Shown<&C::trCommon>());
    EXPECT_EQ(probe.Text<&C::labelNickname>(), "RACER");
    EXPECT_EQ(probe.Text<&C::labelPlayerID>(), std::to_string(AuthConnector::playerID));
    // The array counts from 0 while the objects' names count from 1, so index 3 here is the object
    // named Toggle_4.
    EXPECT_TRUE(options.toggleLanguage->begin()[3]->get_value()) << "English, the code held";
    EXPECT_EQ(options.ChosenLanguage(), 15301);
    EXPECT_FALSE(probe.Shown<&C::googleObj>());
    ASSERT_TRUE(probe.PressButton<&C::OnClose>());
    // Closing is complete only when the screen is inactive and the lobby has also dropped its
    // reference to it.
    ASSERT_TRUE(m_Scene.RunUntil([&] { return Options() == nullptr && m_Scene.Screen()->gameOptionUIManager == nullptr; }));
    // Gives a request sent late the frames to reach the peer; counting right after the close could
    // miss it.
    m_Scene.RunFrames(10);
    EXPECT_EQ(Requests(Kind::kLanguage), 0u);
}

// The nickname pop-up holds the presses beside it: the options' close and tabs behind it take none;
// its own close takes it down, the options still up.
TEST_F(GameOptionsTest, PressesBesideTheNicknamePopupReachNothingBehindIt) {
    Open();
    ASSERT_TRUE(Probe().Press<&C::btnNickName>());
    ASSERT_TRUE(Probe().Shown<&C::panelNickName>());
    // The press is expected to fail because another widget takes it; TakenBy() names that widget
    // in the message if the press goes through.
    EXPECT_FALSE(Probe().PressButton<&C::OnClose>()) << "taken by " << Probe().TakenBy();
    EXPECT_FALSE(Probe().Press<&C::toggleSound>());
    // A close takes frames to finish, so the screen still being up means something only after a
    // number of them.
    m_Scene.RunFrames(30);
    ASSERT_NE(Options(), nullptr) << "a press behind the pop-up closed the options";
    EXPECT_TRUE(Probe().Shown<&C::panelNickName>());
    ASSERT_TRUE(Probe().PressButton<&C::CloseNicknamePopup>());
    EXPECT_FALSE(Probe().Shown<&C::panelNickName>());
    EXPECT_NE(Options(), nullptr);
}

// Every toggle's caption starts right of its on-mark, and the nickname button says what it opens.
TEST_F(GameOptionsTest, TogglesCaptionsStartRightOfTheirMarksAndTheNicknameButtonHasItsCaption) {
    UseGameTexts();
    C& options = Open();
    const OrvexEngine::GameObject root = OrvexEngine::ScriptBehaviour(&options).gameObject();
    // The argument true includes inactive objects, so the toggles on the sound and controls pages
    // are measured too although the account page is the one shown.
    auto* toggles = static_cast<ArrayOf<UIToggle*>*>(root.GetComponentsInChildren<UIToggle>(true));
    // With an empty array the loop below would pass without checking anything.
    ASSERT_NE(toggles->begin(), toggles->end());
    for (UIToggle* toggle : *toggles) {
        const OrvexEngine::GameObject object = OrvexEngine::ScriptBehaviour(toggle).gameObject();
        const OrvexEngine::GameObject mark = UITools::FindChild(object, "Sprite_on");
        const OrvexEngine::GameObject caption = UITools::FindChild(object, "Label_caption");
        // Toggles lacking either part have nothing to compare and are passed over.
        if (!mark || !caption)
            continue;
        const UIWidget& markWidget = *mark.GetComponent<UIWidget>();
        const UIWidget& captionWidget = *caption.GetComponent<UIWidget>();
        // Both boxes are taken as centred on their local position, so an edge lies half a width
        // away. A mark at x = -40 and 20 wide ends at -30; a caption at x = 20 and 100 wide starts
        // at -30, which just passes, since touching edges are allowed.
        const float markRight = mark.transform().localPosition().x + markWidget.width / 2.0f;
        const float textLeft = caption.transform().localPosition().x - captionWidget.width / 2.0f;
        EXPECT_GE(textLeft, markRight) << Orvex::ManagedStringToUTF8(object.name());
    }
    const OrvexEngine::GameObject button = OrvexEngine::ScriptBehaviour(options.btnNickName).gameObject();
    UILabel* caption = UITools::FindChildComponent<UILabel>(button, "Label_caption");
    ASSERT_NE(caption, nullptr) << "the nickname button has no caption";
    EXPECT_EQ(Orvex::ManagedStringToUTF8(caption->text), "Nickname");
    EXPECT_TRUE(OrvexEngine::ScriptBehaviour(caption).gameObject().activeInHierarchy());
}

// Only the toggles that are on show their mark: the account tab and the language held, then the
// language pressed in the held one's place.
TEST_F(GameOptionsTest, OnlyTheTogglesThatAreOnShowTheirMark) {
    Open();
    constexpr const char* kEnglish = "Panel-Options/Common/Languages/Toggle_4";
    constexpr const char* kFrench = "Panel-Options/Common/Languages/Toggle_5";
    struct Case {
        const char* toggle;
        bool on;
    };
    // The state on opening: one tab on and, among the languages looked at, only English, which
    // follows from the code 15301 set in SetUp.
    const Case opened[] = {
        {"Panel-Options/Tab_common", true},
        {"Panel-Options/Tab_controls", false},
        {"Panel-Options/Tab_sound", false},
        {kEnglish, true},
        {kFrench, false},
        {"Panel-Options/Common/Languages/Toggle_1", false},
    };
    for (const Case& c : opened)
        EXPECT_EQ(ShowsMark(c.toggle), c.on) << c.toggle;
    // Only French is pressed, yet English has to lose its mark as well: the language toggles work
    // as a group in which one turning on turns the held one off.
    ASSERT_TRUE(Probe().PressPart(kFrench));
    EXPECT_TRUE(ShowsMark(kFrench));
    EXPECT_FALSE(ShowsMark(kEnglish));
}

// A language pressed shows its texts at once, the options' and the lobby's, before the server is
// told; a key the language lacks reads as the key. English pressed back shows English again, and
// closing on the language held sends nothing.
TEST_F(GameOptionsTest, ALanguageToggleShowsItsTextsAtOnceAndEnglishBackSendsNothing) {
    UseGameTexts();
    Open();
    const ScreenProbe probe = Probe();
    constexpr const char* kClose = "Panel-Options/Button_close/Label_caption";
    EXPECT_EQ(probe.PartText(kClose), "Close");
    ASSERT_TRUE(probe.PressPart("Panel-Options/Common/Languages/Toggle_5")) << "French";
    EXPECT_EQ(probe.PartText(kClose), "Fermer");
    EXPECT_EQ(LobbyMoreCaption(), "Plus");
    // The key has no French text, so Localize hands back the key itself and does not fall back to
    // the English text.
    EXPECT_EQ(Localization::Localize("TITLE_MISSION"), "TITLE_MISSION") << "the missions' texts are English only";
    ASSERT_TRUE(probe.PressPart("Panel-Options/Common/Languages/Toggle_4")) << "English";
    EXPECT_EQ(probe.PartText(kClose), "Close");
    EXPECT_EQ(LobbyMoreCaption(), "More");
    // Two toggles were pressed, but only the choice standing at the close is compared with the
    // code held. It is 15301 again, so nothing goes to the peer.
    ASSERT_TRUE(probe.PressButton<&C::OnClose>());
    ASSERT_TRUE(m_Scene.RunUntil([&] { return Options() == nullptr; }));
    m_Scene.RunFrames(10);
    EXPECT_EQ(Requests(Kind::kLanguage), 0u);
    EXPECT_EQ(AuthConnector::languageCode, 15301);
}

// A page shown after the language changed reads its captions in that language.
TEST_F(GameOptionsTest, APageShownAfterTheChangeReadsTheNewLanguage) {
    UseGameTexts();
    C& options = Open();
    ASSERT_TRUE(Probe().PressPart("Panel-Options/Common/Languages/Toggle_5"));
    // The sound page was not shown while the language changed; its captions have to pick up French
    // when the page appears.
    ASSERT_TRUE(Probe().Press<&C::toggleSound>());
    const OrvexEngine::Transform mute = options.trToggleBgmMute.Find("Label_caption");
    const UILabel* caption = mute ? mute.gameObject().GetComponent<UILabel>() : nullptr;
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(Orvex::ManagedStringToUTF8(caption->text), "Muet");
}

// A refused change puts the held language's texts back, the lobby's with them.
TEST_F(GameOptionsTest, ARefusedLanguageShowsTheHeldLanguageAgain) {
    UseGameTexts();
    Open();
    // The next options request will be answered with this code. It has to be queued before the
    // close, because closing is what sends the language.
    m_Scene.Peer().Options().ScriptResult(20011);
    ASSERT_TRUE(Probe().PressPart("Panel-Options/Common/Languages/Toggle_5"));
    // Shows that French really was on screen before the refusal; without this the English caption
    // expected at the end would prove nothing.
    EXPECT_EQ(LobbyMoreCaption(), "Plus");
    ASSERT_TRUE(Probe().PressButton<&C::OnClose>());
    ASSERT_TRUE(m_Scene.RunUntil([&] { return PopupReading::SingleShown(Popup()); })) << "the refusal is told";
    EXPECT_EQ(PopupReading::Text(Popup(), PopupUIScreen::kSingleDesc), "Error code 20011");
    EXPECT_EQ(LobbyMoreCaption(), "More");
    EXPECT_EQ(Localization::instance()->currentLanguage(), "English");
}

// The device's back key is the platform's Escape key: a press closes the options as their close
// button does, back to the lobby.
TEST_F(GameOptionsTest, TheBackKeyClosesTheOptions) {
    Open();
    Orvex::InputManager& input = m_Scene.Touch().GetInput();
    // The key is down for a single frame and then released, so the frames in which the options
    // close do not see it held.
    input.SetKeyState(kEscape, true);
    m_Scene.RunFrames(1);
    input.ClearFrameState();
    input.SetKeyState(kEscape, false);
    ASSERT_TRUE(m_Scene.RunUntil([&] { return Options() == nullptr && m_Scene.Screen()->gameOptionUIManager == nullptr; }))
        << "the options stay open";
    // The lobby must also take presses again, not merely be visible, or the player would be stuck
    // after going back.
    EXPECT_TRUE(m_Scene.RunUntil([&] { return m_Scene.Screen()->enableClick; })) << "the lobby takes no presses";
}

TEST_F(GameOptionsTest, AVolumeAtZeroMutesOnlyOnceTheHandlersAreBound) {
    C& options = Open();
    GameSettings& settings = *GameSettings::GetInstance();
    // Changed after the options opened but before the sound page is shown: the sliders take their
    // values from the settings at the moment that page appears.
    settings.user_settings_MusicVolume = 0.8f;
    settings.user_settings_SoundVolume = 0.6f;
    ASSERT_TRUE(Probe().Press<&C::toggleSound>());
    ASSERT_TRUE(Probe().Shown<&C::trSound>());
    EXPECT_FLOAT_EQ(options.bgmSlider->get_value(), 0.8f);
    // The slider has just been given 0.8 from the settings. With no handler bound yet, that first
    // assignment cannot be mistaken for a change by the player.
    EXPECT_EQ(EventDelegate::Count(options.bgmSlider->onChange), 0) << "not before 0.3 s";
    const double opened = m_Scene.Clock().GetSeconds();
    UIToggle* bgmMute = options.trToggleBgmMute.gameObject().GetComponent<UIToggle>();
    UIToggle* soundMute = options.trToggleSoundMute.gameObject().GetComponent<UIToggle>();
    // Still before the binding: the slider moves to 0, but neither the mute nor the stored 0.8
    // follows.
    options.bgmSlider->set_value(0.0f);
    EXPECT_FALSE(bgmMute->get_value());
    EXPECT_FLOAT_EQ(settings.user_settings_MusicVolume, 0.8f);
    ASSERT_TRUE(m_Scene.RunUntil([&] { return EventDelegate::Count(options.bgmSlider->onChange) == 1; }));
    // Measured on the scene's clock, not on real time. The small tolerance absorbs the rounding of
    // adding up frame times.
    EXPECT_GE(m_Scene.Clock().GetSeconds() - opened, 0.3 - 1e-6);
    struct Case {
        UISlider* slider;
        UIToggle* mute;
        float value;
        bool muted;
    };
    // The order matters, as each row is a change from the row before. The music slider stands at 0
    // when the loop starts, so it first goes to 0.5, then to 0, which mutes it, then to 0.4, which
    // lifts the mute. The last value of each slider is what the settings must hold afterwards: 0.4
    // for music and 0.7 for effects.
    const Case cases[] = {
        {options.bgmSlider, bgmMute, 0.5f, false},    {options.bgmSlider, bgmMute, 0.0f, true},
        {options.bgmSlider, bgmMute, 0.4f, false},    {options.soundSlider, soundMute, 0.0f, true},
        {options.soundSlider, soundMute, 0.7f, false},
    };
    for (const Case& c : cases) {
        c.slider->set_value(c.value);
        EXPECT_EQ(c.mute->get_value(), c.muted) << c.value;
    }
    EXPECT_FLOAT_EQ(settings.user_settings_MusicVolume, 0.4f);
    EXPECT_FLOAT_EQ(settings.user_settings_SoundVolume, 0.7f);
    // The link runs one way: a volume of 0 turns the mute on, but turning the mute on by hand
    // leaves the volume at 0.4, ready for when it is lifted.
    bgmMute->set_value(true);
    EXPECT_TRUE(settings.bgmMute);
    EXPECT_FLOAT_EQ(options.bgmSlider->get_value(), 0.4f) << "a mute leaves the slider";
}

// The volume and steering sliders say what they set and show it as their fill's length; a press
// on one sets its value where the finger is, the middle of its track a half.
TEST_F(GameOptionsTest, ASliderShowsItsCaptionAndValueAndTakesThePlayersPress) {
    UseGameTexts();
    C& options = Open();
    GameSettings& settings = *GameSettings::GetInstance();
    // Set before the sound page is shown, which is when the sliders read them. Both differ from a
    // half, so the later press in the middle has a change to show.
    settings.user_settings_MusicVolume = 0.75f;
    settings.user_settings_SoundVolume = 0.25f;
    ASSERT_TRUE(Probe().Press<&C::toggleSound>());
    ASSERT_TRUE(Probe().Shown<&C::trSound>());
    struct Case {
        UISlider* slider;
        const char* caption;
        float value;
    };
    const Case cases[] = {
        {options.bgmSlider, "Music", 0.75f},
        {options.soundSlider, "Effects", 0.25f},
    };
    for (const Case& c : cases) {
        const OrvexEngine::GameObject object = OrvexEngine::ScriptBehaviour(c.slider).gameObject();
        const UILabel* caption = UITools::FindChildComponent<UILabel>(object, "Label_caption");
        ASSERT_NE(caption, nullptr) << c.caption;
        EXPECT_EQ(Orvex::ManagedStringToUTF8(caption->text), c.caption);
        UIWidget* fill = c.slider->foregroundWidget;
        ASSERT_NE(fill, nullptr) << c.caption << " shows no value";
        EXPECT_TRUE(OrvexEngine::ScriptBehaviour(fill).gameObject().activeInHierarchy());
        // A full slider is 240 units wide, so 0.75 gives 180 and 0.25 gives 60. These fractions
        // are exact in binary, so the cast to a whole number cuts nothing off.
        EXPECT_EQ(fill->width, static_cast<int32_t>(240 * c.value)) << c.caption;
    }
    // The probe presses the middle of the slider, which takes the value from 0.75 to 0.5 and the
    // fill from 180 to 120.
    ASSERT_TRUE(Probe().Press<&C::bgmSlider>());
    EXPECT_FLOAT_EQ(options.bgmSlider->get_value(), 0.5f);
    EXPECT_EQ(options.bgmSlider->foregroundWidget->width, 120);

    ASSERT_TRUE(Probe().Press<&C::toggleControl>());
    ASSERT_TRUE(Probe().Shown<&C::sensitivitySlider>());
    const OrvexEngine::GameObject steering = OrvexEngine::ScriptBehaviour(options.sensitivitySlider).gameObject();
    const UILabel* caption = UITools::FindChildComponent<UILabel>(steering, "Label_caption");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(Orvex::ManagedStringToUTF8(caption->text), "Sensitivity");
    ASSERT_TRUE(Probe().Press<&C::sensitivitySlider>());
    EXPECT_FLOAT_EQ(options.sensitivitySlider->get_value(), 0.5f);
}

TEST_F(GameOptionsTest, TheControlTypeStepsOnlyBetweenWheelAndArrow) {
    C& options = Open();
    GameSettings& settings = *GameSettings::GetInstance();
    // View and mode together select the sensitivity the slider edits. The two stored values
    // differ, so the slider's value tells which of them is being shown.
    settings.viewMode = TOP_VIEW;
    settings.controlMode = WHEEL;
    settings.TopWheelSensitivity = 0.2f;
    settings.TopArrowSensitivity = 0.7f;
    ASSERT_TRUE(Probe().Press<&C::toggleControl>());
    ASSERT_TRUE(Probe().Shown<&C::trControls>());
    EXPECT_FLOAT_EQ(options.sensitivitySlider->get_value(), 0.2f);
    struct Case {
        bool next;
        int32_t mode;
    };
    // Stepping stops at both ends instead of wrapping round: back from WHEEL stays at WHEEL, and a
    // second step forward from ARROW stays at ARROW. The list ends on ARROW, which the checks
    // after the loop depend on.
    const Case cases[] = {{false, WHEEL}, {true, ARROW}, {true, ARROW}, {false, WHEEL}, {true, ARROW}};
    for (const Case& c : cases) {
        if (c.next)
            ASSERT_TRUE(Probe().PressButton<&C::OnControlNext>());
        else
            ASSERT_TRUE(Probe().PressButton<&C::OnControlPre>());
        EXPECT_EQ(settings.controlMode, c.mode);
        // One picture is shown for each mode and the other is hidden. The slider's picture stays
        // hidden at every step, as that control type cannot be reached by stepping.
        EXPECT_EQ(Probe().Shown<&C::trTopArrowControl>(), c.mode == ARROW);
        EXPECT_EQ(Probe().Shown<&C::trTopWheelControl>(), c.mode == WHEEL);
        EXPECT_FALSE(Probe().Shown<&C::trTopSliderControl>());
    }
    // The slider moved from the wheel's 0.2 to the arrow's 0.7 along with the mode, and a change
    // now writes only the arrow's value.
    EXPECT_FLOAT_EQ(options.sensitivitySlider->get_value(), 0.7f);
    options.sensitivitySlider->set_value(0.9f);
    EXPECT_FLOAT_EQ(settings.TopArrowSensitivity, 0.9f);
    EXPECT_FLOAT_EQ(settings.TopWheelSensitivity, 0.2f);
}

TEST_F(GameOptionsTest, FlipAndMphAreSavedOnlyAfterTheControlsPageWasShown) {
    C& options = Open();
    GameSettings& settings = *GameSettings::GetInstance();
    settings.flip = false;
    settings.MPH = false;
    // Set directly on the toggles, whose page was never shown. Closing must not store them,
    // because toggles that were never filled from the settings do not tell what the player chose.
    options.toggleFlip->set_value(true);
    options.toggleMPH->set_value(true);
    ASSERT_TRUE(Probe().PressButton<&C::OnClose>());
    ASSERT_TRUE(m_Scene.RunUntil([&] { return Options() == nullptr; }));
    EXPECT_FALSE(settings.flip);
    EXPECT_FALSE(settings.MPH);

    Open();
    // Showing the page fills both toggles from the settings, so the MPH toggle set to true earlier
    // reads false again; only flip is then pressed and saved as changed.
    ASSERT_TRUE(Probe().Press<&C::toggleControl>());
    ASSERT_TRUE(Probe().Press<&C::toggleFlip>());
    ASSERT_TRUE(Probe().PressButton<&C::OnClose>());
    ASSERT_TRUE(m_Scene.RunUntil([&] { return Options() == nullptr; }));
    EXPECT_TRUE(settings.flip);
    EXPECT_FALSE(settings.MPH) << "as the page showed it";
    // The choice also reaches PlayerPrefs, as 1 for true, and not just the settings object in
    // memory.
    EXPECT_EQ(OrvexEngine::PlayerPrefs::GetInt("Flip"), 1);
}

TEST_F(GameOptionsTest, AChangedLanguageGoesToThePeerAndARefusalIsToldThenPressesWork) {
    // Scripted in place of the game's texts so that the pop-up's wording is known: the code fills
    // {0}, giving "code 20011".
    m_Scene.Texts({{"ERROR_CODE", "code {0}"}});
    C& options = Open();
    // Index 4 is the fifth toggle, whose language has the code 15305. The held code changes only
    // with the peer's answer, hence the wait.
    options.toggleLanguage->begin()[4]->set_value(true);
    ASSERT_TRUE(Probe().PressButton<&C::OnClose>());
    ASSERT_TRUE(m_Scene.RunUntil([&] { return AuthConnector::languageCode == 15305; }));
    EXPECT_EQ(m_Scene.Peer().Options().GetLanguage(), 15305);

    m_Scene.Peer().Options().ScriptResult(20011);
    // A third language, different from the 15305 now held; choosing the same one again would send
    // nothing and leave the refusal unused.
    Open().toggleLanguage->begin()[5]->set_value(true);
    ASSERT_TRUE(Probe().PressButton<&C::OnClose>());
    ASSERT_TRUE(m_Scene.RunUntil([&] { return PopupReading::SingleShown(Popup()); })) << "the refusal is told";
    EXPECT_EQ(PopupReading::Text(Popup(), PopupUIScreen::kSingleDesc), "code 20011");
    EXPECT_EQ(AuthConnector::languageCode, 15305);
    // The pop-up has to be answered first; the lobby takes presses again only afterwards, and
    // Open() needs that for its press.
    ASSERT_TRUE(m_Scene.PressPopup(PopupUIScreen::kNormalButton));
    ASSERT_TRUE(m_Scene.RunUntil([&] { return m_Scene.Screen()->enableClick; }));
    EXPECT_TRUE(Open().enableClick) << "the options open again";
    EXPECT_TRUE(Probe().Press<&C::toggleSound>());
    EXPECT_TRUE(Probe().Shown<&C::trSound>());
}

TEST_F(GameOptionsTest, TheNicknameRulesReportInThePopupWithoutARequest) {
    Open();
    struct Case {
        std::u16string typed;
        const char* warning;
    };
    // Each name breaks one rule: 1 and 10 characters are outside the allowed length, a line break
    // counts as a space, and "racer" is the held name RACER in another case. Two characters are
    // enough, as "ab" is accepted in the next test.
    const Case cases[] = {
        {u"a", "ERROR_NICKNAME_LENGTH"},
        {u"abcdefghij", "ERROR_NICKNAME_LENGTH"},
        {u"ab\ncd", "ERROR_NICKNAME_SPACE"},
        {u"racer", "ERROR_NICKNAME_OVERWRITE"},
    };
    for (const Case& c : cases) {
        ChangeNickName(c.typed);
        EXPECT_EQ(Probe().Text<&C::labelNickNameWarning>(), c.warning);
        EXPECT_TRUE(Probe().Shown<&C::panelNickName>());
        // Input stays on because no request was started that would have to be waited for.
        EXPECT_TRUE(Screen().enableClick);
    }
    // Typed without pressing OK: the input's filter works on insertion, before any of the rules
    // above are looked at.
    Type(u"a#b");
    EXPECT_EQ(Probe().Text<&C::labelInputNickName>(), "ab") << "the filter drops what the pattern lacks";
    m_Scene.RunFrames(10);
    EXPECT_EQ(Requests(Kind::kNickname), 0u);
}

TEST_F(GameOptionsTest, ANicknameGoesInUpperCaseAndThePeerChargesItOnce) {
    // The name is stored in upper case while the test types "taken", so a clash also shows that
    // the name was put in upper case on its way.
    m_Scene.Peer().Options().AddTakenNickname("TAKEN");
    Open();
    ChangeNickName(u"taken");
    // Both conditions are needed: the count shows that the request reached the peer, and
    // enableClick that its answer has been handled.
    ASSERT_TRUE(m_Scene.RunUntil([&] { return Screen().enableClick && Requests(Kind::kNickname) == 1; }));
    EXPECT_EQ(Probe().Text<&C::labelNickNameWarning>(), "ERROR_NICKNAME_OVERWRITE");
    EXPECT_TRUE(Probe().Shown<&C::panelNickName>());

    ChangeNickName(u"ab");
    ASSERT_TRUE(m_Scene.RunUntil([&] { return PopupReading::SingleShown(Popup()); }));
    EXPECT_EQ(PopupReading::Text(Popup(), PopupUIScreen::kSingleDesc), "POPUP_NICKNAME_CHANGE_COMPLETE");
    EXPECT_EQ(m_Scene.Peer().Options().GetNickname(), "AB");
    EXPECT_EQ(Probe().Text<&C::labelNickname>(), "AB");
    EXPECT_EQ(DataManager::GetStore()->playerNickName, "AB");
    EXPECT_FALSE(Probe().Shown<&C::panelNickName>());
    // The refused name cost nothing and the accepted one cost 100, so 150 becomes 50, both on the
    // peer and in the player's own data.
    EXPECT_EQ(m_Scene.Peer().Options().GetBalances()[0], 50);
    EXPECT_EQ(PlayerDataManager::get_instance()->GetPlayerStar(), 50);
    ASSERT_TRUE(m_Scene.PressPopup(PopupUIScreen::kNormalButton));

    // 50 stars left for a price of 100: the shop is offered instead.
    ChangeNickName(u"cd");
    // Checked without waiting: the price is compared with the player's stars in the press itself,
    // before anything would be sent.
    ASSERT_TRUE(PopupReading::SingleShown(Popup()));
    EXPECT_EQ(Popup().mCurPopupType, Common::PopupType::POPUP_INSUFFICIENT_GEM);
    ASSERT_TRUE(m_Scene.PressPopup(PopupUIScreen::kNormalButton));
    EXPECT_FALSE(Probe().Shown<&C::panelNickName>());
    ShopUIManager& shop = *UIMain::shopUIManager;
    ASSERT_TRUE(m_Scene.RunUntil([&] { return shop.isOpenShop && shop.IsEnabled(); })) << "the gem shop opens";
    // While the shop is open the options behind it take no presses; closing the shop is what turns
    // them on again.
    EXPECT_FALSE(Screen().enableClick);
    shop.CloseShop();
    EXPECT_TRUE(Screen().enableClick) << "the shop's close gives the input back";
    m_Scene.RunFrames(10);
    // The two are "taken" and "ab". The name "cd" never left, so the balance on the peer is still
    // 50.
    EXPECT_EQ(Requests(Kind::kNickname), 2u);
    EXPECT_EQ(m_Scene.Peer().Options().GetBalances()[0], 50);
}

// A request's pop-up of data the server no longer matches, which holds back every later request
// until it is answered, draws over the options, whose panels lie above the lobby's, and over every
// other panel shown.
TEST_F(GameOptionsTest, AMismatchPopupDrawsOverTheOptionsAndEveryOtherPanel) {
    Open();
    m_Scene.Peer().Options().ScriptResult(LobbySender::kMismatchServerData);
    ChangeNickName(u"ab");
    RequestErrorHandlerBehaviour& errors = *RequestErrorHandlerBehaviour::get_instance();
    ASSERT_TRUE(m_Scene.RunUntil([&] { return errors.m_goReLoginBtn.activeInHierarchy(); })) << "a re-login is offered";
    // Panels refill in late updates, which the scene's frames leave out; without this call the
    // quads read below would not match what is now shown.
    RunLateUpdates();
    const OrvexEngine::GameObject camera = m_Scene.Find(LoadMenuManager::kCameraPath);
    const OrvexEngine::GameObject popup = OrvexEngine::ScriptBehaviour(&errors).gameObject();
    const std::vector<DrawnQuad> drawn = DrawnQuadsOf(popup, camera);
    ASSERT_FALSE(drawn.empty());
    // The pop-up's lowest queue is the bar every other panel must stay strictly below. With pop-up
    // quads at 3010 and 3012, for example, the bar is 3010, and another panel's quad at 3010 would
    // already fail.
    int32_t bottom = drawn.front().renderQueue;
    for (const DrawnQuad& quad : drawn)
        bottom = std::min(bottom, quad.renderQueue);
    auto* panels = static_cast<ArrayOf<UIPanel*>*>(OrvexEngine::Object::FindObjectsOfType<UIPanel>());
    for (UIPanel* panel : *panels) {
        const OrvexEngine::GameObject object = OrvexEngine::ScriptBehaviour(panel).gameObject();
        if (object == popup)
            continue;
        for (const DrawnQuad& quad : DrawnQuadsOf(object, camera))
            EXPECT_LT(quad.renderQueue, bottom) << Orvex::ManagedStringToUTF8(object.name()) << " draws over the pop-up";
    }
    // The content frees the main scene's objects one by one: the draw calls the panels made below
    // them go first, or they would be left below a freed parent.
    for (UIPanel* panel : *panels) {
        const OrvexEngine::Transform root = OrvexEngine::ScriptBehaviour(panel).transform();
        // Counts down because destroying a child moves the later ones up by one index; counting up
        // would skip the neighbour of each child destroyed.
        for (int32_t child = root.childCount() - 1; child >= 0; --child) {
            const OrvexEngine::GameObject object = root.GetChild(child).gameObject();
            if (Orvex::ManagedStringToUTF8(object.name()) == "UIDrawCall")
                OrvexEngine::Object::DestroyImmediate(object);
        }
    }
}

// Runs last: leaving the account ends the log-in for the rest of the process.
TEST_F(GameOptionsTest, AnUnregistrationOutsideTheTableIsToldATimeOutRetriedAndSuccessLogsInAgain) {
    // The process's own: another run of the program may be leaving its account at the same time.
    const std::filesystem::path folder =
        std::filesystem::path(testing::TempDir()) / ("options-unregister-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // RankData's folder is a static that outlives the test, so it is remembered here and put back
    // at the end. Until then the account's clan file is looked for in the temporary folder.
    const std::string keptPath = RankData::m_path;
    RankData::m_path = folder.string();
    const std::filesystem::path record = folder / RankData::clanDataFileName;
    std::ofstream(record) << "kept";
    m_Scene.Texts({{"ERROR_CODE", "code {0}"}});
    Open();
    Orvex::LobbyListener::Scripted refused;
    refused.result = 20011;
    m_Scene.Peer().Script(refused);
    ASSERT_TRUE(Probe().PressButton<&C::Unregister>());
    // Unregistering asks first; the request goes out only after the right button confirms it.
    ASSERT_TRUE(m_Scene.RunUntil([&] { return PopupReading::ChooseShown(Popup()); }));
    ASSERT_TRUE(m_Scene.PressPopup(PopupUIScreen::kRightButton));
    ASSERT_TRUE(m_Scene.RunUntil([&] { return PopupReading::SingleShown(Popup()); })) << "the code is told";
    EXPECT_EQ(PopupReading::Text(Popup(), PopupUIScreen::kSingleDesc), "code 20011");
    ASSERT_TRUE(m_Scene.PressPopup(PopupUIScreen::kNormalButton));
    // After a refusal the account is kept and input is back, which the second attempt below needs.
    EXPECT_TRUE(Screen().enableClick);

    Orvex::LobbyListener::Scripted silent;
    // The peer takes the request but gives no answer, so the client has to run into its own
    // time-out, which offers a retry instead of telling a code.
    silent.silent = true;
    m_Scene.Peer().Script(silent);
    ASSERT_TRUE(Probe().PressButton<&C::Unregister>());
    ASSERT_TRUE(m_Scene.RunUntil([&] { return PopupReading::ChooseShown(Popup()); }));
    ASSERT_TRUE(m_Scene.PressPopup(PopupUIScreen::kRightButton));
    RequestErrorHandlerBehaviour& errors = *RequestErrorHandlerBehaviour::get_instance();
    ASSERT_TRUE(m_Scene.RunUntil([&] { return errors.m_goRetryBtn.activeInHierarchy(); })) << "a retry is offered";
    EXPECT_EQ(errors.m_type, static_cast<int32_t>(errorType::UNREGIST_TIMEOUT));
    const auto unregisters = [&] {
        size_t count = 0;
        for (const Orvex::LobbyListener::Request& request : m_Scene.Peer().GetRequests())
            count += request.kind == Orvex::LobbyListener::Kind::kUnregister ? 1 : 0;
        return count;
    };
    // The refused and the unanswered request are already in the record, so the retry is recognised
    // by the count rising by exactly one.
    const size_t before = unregisters();
    errors.OnRetryBtnClicked();
    ASSERT_TRUE(m_Scene.RunUntil([&] { return unregisters() == before + 1; })) << "the retry unregisters again";
    // The retry meets no script, so it succeeds. A player ID of 0 marks the log-in as ended, and
    // the later tests of the process would have no account to start with.
    ASSERT_TRUE(m_Scene.RunUntil([&] { return AuthConnector::playerID == 0; })) << "the account is left";
    EXPECT_FALSE(std::filesystem::exists(record));
    EXPECT_EQ(TransitionManager::GetCurrentSceneName(), "Initial") << "back to the log-in";
    // Put back before the folder is removed, so the static does not point to a folder that no
    // longer exists.
    RankData::m_path = keptPath;
    std::filesystem::remove_all(folder);
}

} // namespace options_tests
} // namespace Game
