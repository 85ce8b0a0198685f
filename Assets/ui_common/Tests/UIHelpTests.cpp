// Assets/ui_common/Tests/UIHelpTests.cpp
// The help window turned page by page as a player reads it: its counter, page text and arrow
// colours, the page indicator of a one-page topic, a new topic over an open one, the close and the
// back key.
#include "Assets/kit/Tests/KitScene.h"
#include "Assets/startup/BackKeyEventHandler.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/ui/UIModal.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui_common/Tests/ClockScene.h"
#include "Assets/ui_common/UICommonScripts.h"
#include "Assets/ui_common/HelpIconEventThrow.h"
#include "Assets/ui_common/UIHelp.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/Api/Transform.h"
#include "Runtime/ObjectModel/GameObject.h"

#include <gtest/gtest.h>

#include <string>

namespace Game::UICommonTests {
namespace {

// Builds a help window from bare widgets, presses its arrows, close and back key, and compares
// what a player would see. The fixture wires the widgets into UIHelp's fields and leaves the
// window hidden; a test then calls Show and reads counter, page key and arrow colours as one
// string. Page turns and the close button take effect within the call, whereas closing along with
// the screen behind is noticed only when a frame runs. The last test stands apart from the fixture
// and places the help icon beside a title.
enum class Arrow { kGrey, kOrange };

// Wraps a script's raw pointer in the engine's behaviour handle. The pointer goes through void*,
// so the compiler cannot check it: pass only objects whose layout begins with
// ScriptBehaviourLayout.
OrvexEngine::ScriptBehaviour Behaviour(void* layout) {
    return OrvexEngine::ScriptBehaviour(static_cast<Orvex::ScriptBehaviourLayout*>(layout));
}

class UIHelpTest : public testing::Test {
protected:
    UIHelpTest() {
        // The key handler is added ahead of the window, whose Start looks it up through
        // GetInstance and subscribes nothing when it gets null.
        m_Scene.AddObject("Keys", {"BackKeyEventHandler"}, "", kStartupAssemblyName);
        m_Help = reinterpret_cast<UIHelp*>(m_Scene.AddObject("Panel-HelpPopup", {"UIHelp"}));
        Behaviour(m_Help).gameObject().AddComponent<UIModal>();
        m_Help->labelTitle = AddLabel("Label_title");
        m_Help->labelContents = AddLabel("Label_contents");
        // The page object must exist before the label "Page/Label_page" is added, because
        // AddWidget looks the parent up by its path.
        m_Help->trPage = Behaviour(AddWidget("Page", "UIPanel")).gameObject();
        m_Help->labelPage = AddLabel("Page/Label_page");
        m_Help->trLeftArrow = AddArrow("Button_left");
        m_Help->trRightArrow = AddArrow("Button_right");
        m_Help->trClose = Behaviour(AddWidget("Button_close", "UIPanel")).gameObject();
        // Hidden before the first frame runs, so that a window seen as shown in a test was opened
        // by Show.
        Behaviour(m_Help).gameObject().SetActive(false);
        m_Scene.RunFrame();
    }

    // Adds a widget under the window at a slash-separated path. The part after the last slash
    // names the new object and the part before it must already be there: "Button_left/Arrow"
    // creates "Arrow" under "Button_left", and a path without a slash goes directly under the
    // window.
    void* AddWidget(const char* path, const char* className) {
        const std::string name(path);
        const size_t slash = name.rfind('/');
        void* widget = m_Scene.AddObject(name.substr(slash + 1).c_str(), {className}, "", kUIAssemblyName);
        const OrvexEngine::Transform parent =
            slash == std::string::npos ? Behaviour(m_Help).transform()
                                       : Behaviour(m_Help).transform().Find(name.substr(0, slash).c_str());
        Behaviour(widget).transform().SetParent(parent, false);
        return widget;
    }
    UILabel* AddLabel(const char* path) { return static_cast<UILabel*>(AddWidget(path, "UILabel")); }
    OrvexEngine::GameObject AddArrow(const char* name) {
        const OrvexEngine::GameObject button = Behaviour(AddWidget(name, "UIPanel")).gameObject();
        // UIHelp paints the child named "Arrow" and not the button, so the sprite has to carry
        // exactly this name.
        AddWidget((std::string(name) + "/Arrow").c_str(), "UISprite");
        return button;
    }

    // Turns a sprite's colour into one of the two expected states. Any third colour records a test
    // failure and then counts as grey, so the caller can still finish its reading.
    Arrow Colour(const OrvexEngine::GameObject& button) const {
        const auto* sprite = button.transform().Find("Arrow").gameObject().GetComponent<UISprite>();
        const Orvex::ColorLayout c = sprite->color;
        // Exact comparison of floats works because UIHelp computes its green part from the same
        // expression, 188.0f / 255.0f. Alpha is not compared.
        if (c.r == 1.0f && c.g == 188.0f / 255.0f && c.b == 0.0f)
            return Arrow::kOrange;
        EXPECT_TRUE(c.r == 0.5f && c.g == 0.5f && c.b == 0.5f) << "an arrow is orange or grey";
        return Arrow::kGrey;
    }
    // The counter, the page's text key and the two arrows, as the player sees them.
    std::string Reading() const {
        // On the middle page of three this gives "2/3", the page's key and "<>"; a grey arrow is
        // written as "-". The page text is the bare localization key here.
        return TextOf(m_Help->labelPage) + " " + TextOf(m_Help->labelContents) + " " +
               (Colour(m_Help->trLeftArrow) == Arrow::kOrange ? "<" : "-") +
               (Colour(m_Help->trRightArrow) == Arrow::kOrange ? ">" : "-");
    }
    bool WindowShown() const { return Behaviour(m_Help).gameObject().activeSelf(); }

    KitScene m_Scene{kUICommonAssemblyName, "", {kUIAssemblyName, kStartupAssemblyName}};
    UIHelp* m_Help = nullptr;
};

TEST_F(UIHelpTest, OnePageTopicHidesItsPageIndicatorAndBothArrowsDoNothing) {
    m_Help->Show(HELP_TITLE::BUY_ITEM);
    EXPECT_TRUE(WindowShown());
    EXPECT_TRUE(m_Help->isShowTip);
    EXPECT_FALSE(m_Help->trPage.activeSelf());
    EXPECT_EQ(TextOf(m_Help->labelTitle), "HELP_BUY_ITEM_TITLE");
    EXPECT_EQ(Reading(), "1/1 HELP_BUY_ITEM_PAGE1 --");
    // Both handlers refuse to act when there is a single page, so the reading must be the same as
    // before the presses.
    m_Help->OnRight();
    m_Help->OnLeft();
    EXPECT_EQ(Reading(), "1/1 HELP_BUY_ITEM_PAGE1 --");
}

TEST_F(UIHelpTest, ArrowsTurnPagesOnlyWhereTheyAreOrange) {
    m_Help->Show(HELP_TITLE::MISSION_RACE_SELECT);
    EXPECT_TRUE(m_Help->trPage.activeSelf());
    // Walks through three pages and presses beyond both ends: the first OnLeft and the third
    // OnRight must change nothing. Every reading pairs the page with its arrows, so a counter that
    // moves without its colours is caught too.
    const struct {
        void (UIHelp::*press)();
        const char* reading;
    } steps[] = {
        {&UIHelp::OnLeft, "1/3 HELP_MISSION_RACE_SELECT_PAGE1 ->"},
        {&UIHelp::OnRight, "2/3 HELP_MISSION_RACE_SELECT_PAGE2 <>"},
        {&UIHelp::OnRight, "3/3 HELP_MISSION_RACE_SELECT_PAGE3 <-"},
        {&UIHelp::OnRight, "3/3 HELP_MISSION_RACE_SELECT_PAGE3 <-"},
        {&UIHelp::OnLeft, "2/3 HELP_MISSION_RACE_SELECT_PAGE2 <>"},
        {&UIHelp::OnLeft, "1/3 HELP_MISSION_RACE_SELECT_PAGE1 ->"},
    };
    int step = 0;
    for (const auto& s : steps) {
        (m_Help->*s.press)();
        EXPECT_EQ(Reading(), s.reading) << "step " << step++;
    }
}

TEST_F(UIHelpTest, ANewTopicOverAnOpenOneStartsAtItsFirstPageAndTheCloseHidesTheWindow) {
    m_Help->Show(HELP_TITLE::GARAGE);
    EXPECT_EQ(Reading(), "1/6 HELP_GARAGE_PAGE1 ->");
    // Two turns bring the garage topic to page 3, so the 1/5 expected below proves that the new
    // topic resets the page and does not carry it over.
    m_Help->OnRight();
    m_Help->OnRight();
    m_Help->Show(HELP_TITLE::CLAN_MAIN);
    EXPECT_EQ(TextOf(m_Help->labelTitle), "HELP_CLAN_MAIN_TITLE");
    EXPECT_EQ(Reading(), "1/5 HELP_CLAN_MAIN_PAGE1 ->");
    // No frame runs between the close and the checks: the closing coroutine has no wait in it and
    // is finished when OnClose returns.
    m_Help->OnClose();
    EXPECT_FALSE(WindowShown());
    EXPECT_FALSE(m_Help->isShowTip);
}

// Shown over a screen, the window goes when that screen hides or is destroyed; shown over none, it
// stays until its close.
TEST_F(UIHelpTest, TheWindowClosesWithTheScreenItShowsOver) {
    // Both rounds use the same window, so the second one also shows that a window closed this way
    // can be opened again.
    for (const bool destroyed : {false, true}) {
        const OrvexEngine::GameObject cup{OrvexEngine::String("Cup")};
        m_Help->Show(HELP_TITLE::CUP_MAIN, cup);
        m_Scene.RunFrame();
        EXPECT_TRUE(WindowShown()) << destroyed;
        if (destroyed)
            OrvexEngine::Object::DestroyImmediate(cup);
        else
            cup.SetActive(false);
        // The window polls the screen behind it in Update, so it needs this frame to notice the
        // change.
        m_Scene.RunFrame();
        EXPECT_FALSE(WindowShown()) << destroyed;
        EXPECT_FALSE(m_Help->isShowTip) << destroyed;
        if (!destroyed)
            OrvexEngine::Object::DestroyImmediate(cup);
    }
    // Without a second argument no screen is recorded, which also replaces the one from the rounds
    // above; the window then has nothing to watch.
    m_Help->Show(HELP_TITLE::CUP_MAIN);
    m_Scene.RunFrames(2);
    EXPECT_TRUE(WindowShown());
}

// The back key closes the shown window and never reaches the screen it shows over; once it is
// closed the screen hears the key again.
TEST_F(UIHelpTest, TheBackKeyClosesTheWindowAndNotTheScreenBehind) {
    int screenHeard = 0;
    BackKeyEventHandler* keys = BackKeyEventHandler::GetInstance();
    ASSERT_NE(keys, nullptr);
    // The screen listens to the ordinary back key event, while the window subscribes to the
    // separate pop-up event. The counter therefore shows which of the two was raised.
    keys->add_onBackKeyEvent(MakeDelegate<OnBackKeyEvent>([heard = &screenHeard] { ++*heard; }));
    m_Help->Show(HELP_TITLE::CLAN_START);
    m_Scene.RunFrame();
    ASSERT_TRUE(WindowShown());
    keys->RaiseBackKey();
    m_Scene.RunFrame();
    EXPECT_FALSE(WindowShown());
    EXPECT_EQ(screenHeard, 0);
    // With the window closed, the same key press has to reach the screen's listener, exactly once.
    keys->RaiseBackKey();
    EXPECT_EQ(screenHeard, 1);
}

TEST(HelpIcon, StandsTenPixelsRightOfTheTitleItIsMovedBeside) {
    KitScene scene{kUICommonAssemblyName, "", {kUIAssemblyName}};
    auto* sprite = static_cast<UISprite*>(scene.AddObject("HelpIcon", {"UISprite"}, "", kUIAssemblyName));
    sprite->width = 41;
    // The icon script goes onto the object that already carries the sprite, so that the icon can
    // take its width from there. AddScripts wants the runtime object, which is resolved from the
    // handle's instance ID.
    scene.AddScripts(*Orvex::PPtr<Orvex::GameObject>::Resolve(Behaviour(sprite).gameObject().GetInstanceID()),
                     {"HelpIconEventThrow"}, "", kUICommonAssemblyName);
    auto* icon = Behaviour(sprite).GetComponent<HelpIconEventThrow>();
    ASSERT_NE(icon, nullptr);
    // The y of 12 and z of 3 differ from the title's 40 and 0, so the checks below can tell
    // whether the icon kept its own height and depth.
    Behaviour(icon).transform().localPosition(Orvex::Vector3Layout{0.0f, 12.0f, 3.0f});
    auto* title = static_cast<UILabel*>(scene.AddObject("Label_title", {"UILabel"}, "", kUIAssemblyName));
    title->width = 200;
    Behaviour(title).transform().localPosition(Orvex::Vector3Layout{100.0f, 40.0f, 0.0f});
    icon->RefreshIconPosition(title);
    const Orvex::Vector3Layout at = Behaviour(icon).transform().localPosition();
    // The label's x and width, half the icon's 41 pixels dropping the half, and the gap.
    EXPECT_EQ(at.x, 100.0f + 200.0f + 20.0f + 10.0f);
    EXPECT_EQ(at.y, 12.0f);
    EXPECT_EQ(at.z, 3.0f);
    EXPECT_EQ(icon->labelTitle, title);
}

} // namespace
} // namespace Game::UICommonTests
