// The common pop-up as a player meets it: its type's look, its buttons pressed by a finger, the
// waits on the game clock before a press reaches the subscribed screens, and the back key.
#include "Assets/kit/Delegate.h"
#include "Assets/net/Common/PopupType.h"
#include "Assets/startup/BackKeyEventHandler.h"
#include "Assets/startup/Tests/ErrorEffectSound.h"
#include "Assets/ui/Tests/GridGlyphSource.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIRect.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UISound.h"
#include "Assets/ui_common/Tests/PopupReading.h"
#include "Assets/ui_common/Tests/PopupScene.h"
#include "OrvexEngine/Api/AudioSource.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/Api/Transform.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

namespace Game::UICommonTests {
namespace {

namespace P = PopupUIScreen;
using Common::PopupType;

// What the screens heard: each event's letter with the type it carried.
struct Heard {
    char event;
    int32_t type;
    bool operator==(const Heard&) const = default;
};

// A listening screen's handlers, as closures recording into a list the test keeps.
struct Listener {
    std::vector<Heard>* heard;

    template <typename Event>
    Event* On(char event) const {
        std::vector<Heard>* into = heard;
        return MakeDelegate<Event>([into, event](int32_t type) { into->push_back({event, type}); });
    }
    void Subscribe(PopupUIManager& popup) const {
        popup.add_pushSinglePopupBtn(On<PushSinglePopupBtn>('s'));
        popup.add_pushChoosePopupLeftBtn(On<PushChoosePopupLeftBtn>('l'));
        popup.add_pushChoosePopupRightBtn(On<PushChoosePopupRightBtn>('r'));
        popup.add_pushPopupCloseBtn(On<PushPopupCloseBtn>('c'));
    }
};

class PopupUIManagerTest : public testing::Test {
protected:
    // Frames of the kit's length on the stepped clock, as many as fit the time.
    void RunFor(double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds / KitScene::kFrameSeconds + 0.5); ++frame)
            m_Scene.RunFrame();
    }

    PopupScene m_Scene;
    PopupUIManager& m_Popup = m_Scene.Popup();
    std::vector<Heard> m_Heard;
};

TEST_F(PopupUIManagerTest, TheOneButtonFormShowsItsTextsAndItsTypesCloseButtonMarkAndButton) {
    struct Case {
        int32_t type;
        bool close;
        const char* mark;
        bool trophy;
    };
    const Case cases[] = {
        {PopupType::POPUP_DEFAULT, true, "comm_popup_notice", false},
        {PopupType::POPUP_ERROR, true, "comm_popup_notice", false},
        {PopupType::POPUP_READ_MESSAGE, false, "comm_popup_notice", false},
        {PopupType::POPUP_MESSAGE_NONE, false, "comm_popup_notice", false},
        {PopupType::POPUP_DAILY_REWARD, true, "comm_popup_non", false},
        {PopupType::POPUP_BUY_SLOT, true, "comm_popup_notice", true},
        {PopupType::POPUP_READ_ALL_MESSAGE, false, "comm_popup_notice", false},
        {PopupType::POPUP_MISSION_SPECIAL_CAR_REWARD, false, "comm_popup_notice", false},
    };
    for (const Case& c : cases) {
        m_Popup.OpenSinglePopup("Title", "Text", "Take", c.type);
        EXPECT_TRUE(PopupReading::SingleShown(m_Popup)) << c.type;
        EXPECT_FALSE(PopupReading::ChooseShown(m_Popup)) << c.type;
        EXPECT_TRUE(m_Popup.isOpenPopup) << c.type;
        EXPECT_EQ(PopupReading::Text(m_Popup, P::kSingleTitle), "Title") << c.type;
        EXPECT_EQ(PopupReading::Text(m_Popup, P::kSingleDesc), "Text") << c.type;
        EXPECT_EQ(PopupReading::Shown(m_Popup, P::kSingleClose), c.close) << c.type;
        EXPECT_FALSE(PopupReading::Shown(m_Popup, P::kSingleCloseNon)) << c.type;
        EXPECT_FALSE(PopupReading::Shown(m_Popup, P::kGiftBox)) << c.type;
        EXPECT_EQ(PopupReading::SpriteName(m_Popup, P::kNoticeMark), c.mark) << c.type;
        EXPECT_EQ(PopupReading::Shown(m_Popup, P::kTrophyButton), c.trophy) << c.type;
        EXPECT_EQ(PopupReading::Shown(m_Popup, P::kNormalButton), !c.trophy) << c.type;
        EXPECT_EQ(PopupReading::Text(m_Popup, c.trophy ? P::kTrophyCaption : P::kNormalCaption), "Take") << c.type;
    }
}

// The forms open with every child active, the pressed looks excepted: a button looks pressed
// only while its press waits.
TEST_F(PopupUIManagerTest, NeitherFormOpensWithAButtonLookingPressed) {
    UISprite* PopupUIManager::* const pressed[] = {
        &PopupUIManager::m_spSingleOkButton_Pressed, &PopupUIManager::m_spSingleCloseButton_Pressed,
        &PopupUIManager::m_spChooseCancleButton_Pressed, &PopupUIManager::m_spChooseOkButton_Pressed,
        &PopupUIManager::m_spChooseCloseButton_Pressed};
    for (const bool choose : {false, true}) {
        if (choose)
            m_Popup.OpenChoosePopup("T", "D", "No", "Yes", PopupType::POPUP_GO_AMA_LEAGUE);
        else
            m_Popup.OpenSinglePopup("T", "D", "OK", PopupType::POPUP_DEFAULT);
        for (size_t at = 0; at < std::size(pressed); ++at) {
            ASSERT_NE(m_Popup.*pressed[at], nullptr) << at;
            EXPECT_FALSE(OrvexEngine::ScriptBehaviour(m_Popup.*pressed[at]).gameObject().activeInHierarchy())
                << (choose ? "two-button form, look " : "one-button form, look ") << at;
        }
    }
}

// A press shows its pressed look for its wait on the game clock, then hides the form and raises
// its event with the open pop-up's type; a second press meanwhile is dropped.
TEST_F(PopupUIManagerTest, EachButtonRaisesItsEventOnceAfterItsWait) {
    struct Case {
        bool choose;
        const char* button;
        UISprite* PopupUIManager::*pressed;
        double seconds;
        char event;
    };
    const Case cases[] = {
        {false, P::kNormalButton, nullptr, 0.1, 's'},
        {false, P::kSingleClose, &PopupUIManager::m_spSingleCloseButton_Pressed, 0.3, 'c'},
        {true, P::kLeftButton, &PopupUIManager::m_spChooseCancleButton_Pressed, 0.3, 'l'},
        {true, P::kRightButton, &PopupUIManager::m_spChooseOkButton_Pressed, 0.3, 'r'},
        {true, P::kChooseClose, &PopupUIManager::m_spChooseCloseButton_Pressed, 0.3, 'c'},
    };
    Listener{&m_Heard}.Subscribe(m_Popup);
    for (const Case& c : cases) {
        m_Heard.clear();
        if (c.choose)
            m_Popup.OpenChoosePopup("T", "D", "No", "Yes", PopupType::POPUP_GO_AMA_LEAGUE);
        else
            m_Popup.OpenSinglePopup("T", "D", "OK", PopupType::POPUP_ERROR);
        ASSERT_TRUE(m_Scene.Press(c.button)) << c.button;
        EXPECT_FALSE(m_Popup.m_enableClick) << c.button;
        if (c.pressed != nullptr) {
            EXPECT_TRUE(OrvexEngine::ScriptBehaviour(m_Popup.*c.pressed).gameObject().activeSelf()) << c.button;
        }
        RunFor(c.seconds - 0.04);
        EXPECT_TRUE(m_Heard.empty()) << c.button << ": not before its wait";
        RunFor(0.06);
        const int32_t type = c.choose ? PopupType::POPUP_GO_AMA_LEAGUE : PopupType::POPUP_ERROR;
        EXPECT_EQ(m_Heard, (std::vector<Heard>{{c.event, type}})) << c.button;
        EXPECT_FALSE(PopupReading::SingleShown(m_Popup) || PopupReading::ChooseShown(m_Popup)) << c.button;
        if (c.pressed != nullptr) {
            EXPECT_FALSE(OrvexEngine::ScriptBehaviour(m_Popup.*c.pressed).gameObject().activeSelf()) << c.button;
        }
        EXPECT_TRUE(m_Popup.m_enableClick && !m_Popup.isOpenPopup) << c.button;
    }
}

TEST_F(PopupUIManagerTest, TwoQuickPressesRaiseOneEvent) {
    Listener{&m_Heard}.Subscribe(m_Popup);
    m_Popup.OpenSinglePopup("T", "D", "OK", PopupType::POPUP_DEFAULT);
    ASSERT_TRUE(m_Scene.Press(P::kNormalButton));
    m_Scene.RunFrame();
    ASSERT_TRUE(m_Scene.Press(P::kNormalButton)) << "the form still shows";
    ASSERT_TRUE(m_Scene.RunUntilPressed());
    RunFor(0.2);
    EXPECT_EQ(m_Heard, (std::vector<Heard>{{'s', PopupType::POPUP_DEFAULT}}));
}

// Every subscribed screen hears every press, in the order they subscribed; one taken off hears
// nothing more, and a press with nobody listening still closes the pop-up.
TEST_F(PopupUIManagerTest, EveryListenerHearsEachPressInSubscriptionOrder) {
    std::vector<Heard> order;
    PushSinglePopupBtn* first = MakeDelegate<PushSinglePopupBtn>([into = &order](int32_t type) { into->push_back({'1', type}); });
    PushSinglePopupBtn* second = MakeDelegate<PushSinglePopupBtn>([into = &order](int32_t type) { into->push_back({'2', type}); });
    m_Popup.add_pushSinglePopupBtn(first);
    m_Popup.add_pushSinglePopupBtn(second);
    m_Popup.OpenSinglePopup("T", "D", "OK", PopupType::POPUP_CLAN_INVITE_MESSAGE);
    ASSERT_TRUE(m_Scene.Press(P::kNormalButton));
    ASSERT_TRUE(m_Scene.RunUntilPressed());
    EXPECT_EQ(order, (std::vector<Heard>{{'1', 41}, {'2', 41}}));

    m_Popup.remove_pushSinglePopupBtn(first);
    m_Popup.remove_pushSinglePopupBtn(first);
    m_Popup.remove_pushSinglePopupBtn(second);
    EXPECT_EQ(PopupReading::Handlers(m_Popup.pushSinglePopupBtn), 0);
    m_Popup.OpenSinglePopup("T", "D", "OK", PopupType::POPUP_DEFAULT);
    ASSERT_TRUE(m_Scene.Press(P::kNormalButton));
    ASSERT_TRUE(m_Scene.RunUntilPressed());
    EXPECT_EQ(order.size(), 2u);
    EXPECT_FALSE(PopupReading::SingleShown(m_Popup));
}

// A screen listens on its own types: the second open replaces the first's texts and type, so the
// first opener hears nothing of it, and only the second acts.
TEST_F(PopupUIManagerTest, ASecondOpenReplacesTheFirstWhoseOpenerHearsNothing) {
    std::vector<Heard> acted;
    const auto screen = [&acted](char name, int32_t own) {
        return MakeDelegate<PushSinglePopupBtn>([into = &acted, name, own](int32_t type) {
            if (type == own)
                into->push_back({name, type});
        });
    };
    m_Popup.add_pushSinglePopupBtn(screen('a', PopupType::POPUP_DAILY_REWARD));
    m_Popup.add_pushSinglePopupBtn(screen('b', PopupType::POPUP_ERROR));
    m_Popup.OpenSinglePopup("Reward", "D", "OK", PopupType::POPUP_DAILY_REWARD);
    m_Popup.OpenSinglePopup("Error", "E", "Retry", PopupType::POPUP_ERROR);
    EXPECT_EQ(PopupReading::Text(m_Popup, P::kSingleTitle), "Error");
    EXPECT_EQ(PopupReading::Text(m_Popup, P::kNormalCaption), "Retry");
    EXPECT_EQ(PopupReading::SpriteName(m_Popup, P::kNoticeMark), "comm_popup_notice");
    ASSERT_TRUE(m_Scene.Press(P::kNormalButton));
    ASSERT_TRUE(m_Scene.RunUntilPressed());
    EXPECT_EQ(acted, (std::vector<Heard>{{'b', PopupType::POPUP_ERROR}}));
}

// The back key closes whichever form shows after 0.1 s, as its close button; with none showing,
// or while a press runs, it does nothing.
TEST_F(PopupUIManagerTest, TheBackKeyClosesTheShownFormOnce) {
    Listener{&m_Heard}.Subscribe(m_Popup);
    m_Scene.BackKey();
    RunFor(0.2);
    EXPECT_TRUE(m_Heard.empty()) << "nothing shows";

    m_Popup.OpenChoosePopup("T", "D", "No", "Yes", PopupType::POPUP_FORCE_QUIT);
    m_Scene.BackKey();
    m_Scene.BackKey();
    RunFor(0.06);
    EXPECT_TRUE(m_Heard.empty());
    RunFor(0.06);
    EXPECT_EQ(m_Heard, (std::vector<Heard>{{'c', PopupType::POPUP_FORCE_QUIT}}));
    EXPECT_FALSE(PopupReading::ChooseShown(m_Popup));
    EXPECT_TRUE(m_Popup.m_enableClick && !m_Popup.isOpenPopup);
}

// While a form shows, the back key closes it and the screen behind never hears the key; with none
// showing, the screen does.
TEST_F(PopupUIManagerTest, TheBackKeyOverAFormClosesItAndNotTheScreenBehind) {
    Listener{&m_Heard}.Subscribe(m_Popup);
    int screenHeard = 0;
    BackKeyEventHandler* keys = BackKeyEventHandler::GetInstance();
    ASSERT_NE(keys, nullptr);
    keys->add_onBackKeyEvent(MakeDelegate<OnBackKeyEvent>([heard = &screenHeard] { ++*heard; }));
    for (const bool choose : {false, true}) {
        if (choose)
            m_Popup.OpenChoosePopup("T", "D", "No", "Yes", PopupType::POPUP_BUILD_CAR);
        else
            m_Popup.OpenSinglePopup("T", "D", "OK", PopupType::POPUP_SHOP_BUY);
        m_Scene.BackKey();
        RunFor(0.2);
        EXPECT_EQ(screenHeard, 0) << choose;
        EXPECT_FALSE(PopupReading::SingleShown(m_Popup) || PopupReading::ChooseShown(m_Popup)) << choose;
    }
    EXPECT_EQ(m_Heard, (std::vector<Heard>{{'c', PopupType::POPUP_SHOP_BUY}, {'c', PopupType::POPUP_BUILD_CAR}}));
    m_Scene.BackKey();
    EXPECT_EQ(screenHeard, 1);
}

// Opened over a screen, the form goes as the back key closes it once that screen hides or is
// destroyed; opened over none, it stays until it is answered.
TEST_F(PopupUIManagerTest, AFormClosesWithTheScreenThatOpenedIt) {
    Listener{&m_Heard}.Subscribe(m_Popup);
    for (const bool destroyed : {false, true}) {
        m_Heard.clear();
        const OrvexEngine::GameObject mailbox{OrvexEngine::String("Message")};
        m_Popup.OpenSinglePopup("Mailbox", "D", "OK", PopupType::POPUP_READ_MESSAGE, mailbox);
        RunFor(0.2);
        EXPECT_TRUE(PopupReading::SingleShown(m_Popup)) << destroyed;
        if (destroyed)
            OrvexEngine::Object::DestroyImmediate(mailbox);
        else
            mailbox.SetActive(false);
        RunFor(0.2);
        EXPECT_FALSE(PopupReading::SingleShown(m_Popup)) << destroyed;
        EXPECT_EQ(m_Heard, (std::vector<Heard>{{'c', PopupType::POPUP_READ_MESSAGE}})) << destroyed;
        EXPECT_TRUE(m_Popup.m_enableClick && !m_Popup.isOpenPopup) << destroyed;
        if (!destroyed)
            OrvexEngine::Object::DestroyImmediate(mailbox);
    }
    m_Popup.OpenChoosePopup("T", "D", "No", "Yes", PopupType::POPUP_BUILD_CAR);
    RunFor(0.2);
    EXPECT_TRUE(PopupReading::ChooseShown(m_Popup));
}

// An answer that comes after its screen hid or went opens a pop-up that stays until answered: it is
// not closed unseen, nor tied to a screen that will never show again.
TEST_F(PopupUIManagerTest, AFormOpenedOverAHiddenScreenStaysUntilAnswered) {
    Listener{&m_Heard}.Subscribe(m_Popup);
    const OrvexEngine::GameObject options{OrvexEngine::String("Options")};
    options.SetActive(false);
    m_Popup.OpenSinglePopup("Error", "D", "OK", PopupType::POPUP_ERROR, options);
    RunFor(0.5);
    EXPECT_TRUE(PopupReading::SingleShown(m_Popup));
    options.SetActive(true);
    options.SetActive(false);
    RunFor(0.5);
    EXPECT_TRUE(PopupReading::SingleShown(m_Popup)) << "tied to the screen it was opened over after all";
    EXPECT_TRUE(m_Heard.empty());
    OrvexEngine::Object::DestroyImmediate(options);
}

// A widget's rectangle in its form's space.
UIRect RectInForm(const UIWidget& widget) {
    const OrvexEngine::ScriptBehaviour behaviour(const_cast<UIWidget*>(&widget));
    const OrvexEngine::Vector3 at = behaviour.transform().localPosition();
    const UIRect own = const_cast<UIWidget&>(widget).GetRect();
    return {at.x + own.minX, at.y + own.minY, at.x + own.maxX, at.y + own.maxY};
}

// Each form as the builder lays it, its texts drawn by a glyph source of fixed cells (12 pixels
// wide and 30 high at the pop-up's size): the ground grows to hold a long title and a text of many
// lines, every label and its drawn text inside it, and is as built again for short ones.
TEST_F(PopupUIManagerTest, AFormGrowsToHoldItsTextsAndShrinksBackForShortOnes) {
    UITests::GridGlyphSource glyphs;
    UIGlyphSource::Install(&glyphs);
    struct Form {
        const OrvexEngine::GameObject& form;
        const char* title;
        const char* text;
    };
    for (const Form& f : {Form{m_Popup.singlePopup, P::kSingleTitle, P::kSingleDesc},
                          Form{m_Popup.choosePopup, P::kChooseTitle, P::kChooseDesc}}) {
        UISprite* ground = m_Scene.AddFormGround(f.form);
        const auto open = [&](const std::string& title, const std::string& text) {
            if (f.form == m_Popup.singlePopup)
                m_Popup.OpenSinglePopup(title, text, "OK", PopupType::POPUP_DEFAULT);
            else
                m_Popup.OpenChoosePopup(title, text, "No", "Yes", PopupType::POPUP_DEFAULT);
        };
        open(std::string(40, 'T'), "one\ntwo\nthree\nfour\nfive\nsix");
        const UIRect panel = RectInForm(*ground);
        EXPECT_GT(panel.Width(), 480) << f.title;
        EXPECT_GT(panel.Height(), 180) << f.title;
        for (const char* path : {f.title, f.text}) {
            UILabel* label = PopupReading::Probe(m_Popup).PartAt(path).GetComponent<UILabel>();
            ASSERT_NE(label, nullptr) << path;
            // The text is drawn from its box's top left.
            const UIRect box = RectInForm(*label);
            const UIRect drawn{box.minX, box.maxY - label->get_drawnHeight(), box.minX + label->get_drawnWidth(),
                               box.maxY};
            for (const UIRect& r : {box, drawn}) {
                EXPECT_TRUE(r.minX >= panel.minX && r.maxX <= panel.maxX && r.minY >= panel.minY &&
                            r.maxY <= panel.maxY)
                    << path << " runs out of its panel";
            }
            EXPECT_LE(label->get_drawnWidth(), box.Width()) << path;
        }
        open("T", "D");
        EXPECT_EQ(ground->width, PopupScene::kGroundWidth) << f.title;
        EXPECT_EQ(ground->height, PopupScene::kGroundHeight) << f.title;
    }
    UIGlyphSource::Install(nullptr);
}

// A screen's handler that opens the next pop-up from inside the event: it shows, and stays open
// for the screens asking whether a pop-up is up.
TEST_F(PopupUIManagerTest, APopupOpenedFromAnEventStaysOpen) {
    PopupUIManager* popup = &m_Popup;
    m_Popup.add_pushSinglePopupBtn(MakeDelegate<PushSinglePopupBtn>([popup](int32_t type) {
        if (type == PopupType::POPUP_DEFAULT)
            popup->OpenSinglePopup("Next", "D", "OK", PopupType::POPUP_ERROR);
    }));
    m_Popup.OpenSinglePopup("First", "D", "OK", PopupType::POPUP_DEFAULT);
    ASSERT_TRUE(m_Scene.Press(P::kNormalButton));
    ASSERT_TRUE(m_Scene.RunUntilPressed());
    EXPECT_TRUE(PopupReading::SingleShown(m_Popup));
    EXPECT_EQ(PopupReading::Text(m_Popup, P::kSingleTitle), "Next");
    EXPECT_TRUE(m_Popup.isOpenPopup);
    EXPECT_TRUE(m_Scene.Press(P::kNormalButton)) << "and takes presses at once";
    EXPECT_FALSE(m_Popup.m_enableClick);
}

// The error sound, clip 4, plays as the one-button error pop-up opens, never for the two-button
// form, whatever its type.
TEST_F(PopupUIManagerTest, OnlyTheOneButtonErrorPopupSoundsTheErrorEffect) {
    Orvex::ResourceManager resources(Orvex::kMemManager, Orvex::kCreateObjectDefault);
    Orvex::SetManagerInContext(Orvex::kResourceManagerSlot, &resources);
    {
        LoopbackAudio audio;
        GameSettings& settings = LoadErrorEffect(m_Scene.Scene(), resources, audio);
        m_Scene.Scene().RunFrames(2);
        settings.soundMute = false;
        settings.user_settings_SoundVolume = 1.0f;
        const auto errorsPlayed = [] {
            const OrvexEngine::GameObject holder = OrvexEngine::GameObject::Find(UISound::kSourceObjectName);
            const auto* source = holder ? Orvex::PPtr<Orvex::AudioSource>::Resolve(
                                              holder.GetComponent<OrvexEngine::AudioSource>().GetInstanceID())
                                        : nullptr;
            return source != nullptr ? source->GetOneShotCount() : 0u;
        };

        m_Popup.OpenChoosePopup("T", "D", "No", "Yes", PopupType::POPUP_ERROR);
        m_Popup.OpenSinglePopup("T", "D", "OK", PopupType::POPUP_DEFAULT);
        EXPECT_EQ(errorsPlayed(), 0u);
        m_Popup.OpenSinglePopup("T", "D", "OK", PopupType::POPUP_ERROR);
        EXPECT_EQ(errorsPlayed(), 1u);
        GameSettings::ClearInstance();
    }
    Orvex::SetManagerInContext(Orvex::kResourceManagerSlot, nullptr);
}

} // namespace
} // namespace Game::UICommonTests
