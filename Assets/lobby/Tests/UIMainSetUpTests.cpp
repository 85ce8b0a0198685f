// The lobby's set-up as a player meets it: the prefab the game ships passes its check, the player
// panel's counts, the clan's locked form, the mission's first-time marks, the other log-in button,
// the back key's order, a prefab missing a path, and the subscriptions of a lobby shown again.
#include "Assets/data/FriendDataManager.h"
#include "Assets/hub/PartytrackData.h"
#include "Assets/kit/ScreenCheck.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/lobby/Tests/LobbyScene.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Assets/shop/ShopUIManager.h"
#include "Assets/startup/BackKeyEventHandler.h"
#include "Assets/ui/EventDelegate.h"
#include "Assets/ui/Tests/GridGlyphSource.h"
#include "Assets/ui/UIDrawCall.h"
#include "Assets/ui/UIEventTrigger.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIRect.h"
#include "Assets/ui/UIWidget.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace Game {
namespace {

using C = UIMain;

// Each test gets its own LobbyScene, built but not started, so a test can first set Player()
// values or call UseHub() and then call Show(). Tests that walk a table of cases leave m_Scene
// unstarted and build a LobbyScene of their own in each pass, so no case sees the screen of the
// one before.
class UIMainSetUpTest : public testing::Test {
protected:
    // The lobby shown and its set-up run to the league summary's answer.
    void Show() {
        m_Scene.Start();
        // The screen has to exist before its parts can be probed, so the two waits stand in this
        // order. The coin label serves as the sign that the player panel is up.
        ASSERT_TRUE(m_Scene.RunUntil([&] { return m_Scene.Screen() != nullptr; })) << "the lobby never shows";
        ASSERT_TRUE(m_Scene.RunUntil([&] { return m_Scene.Probe().Shown<&C::labelPlayerCoin>(); }))
            << "the player panel never comes up";
    }
    // A null parent, a missing path and an object without a UILabel all give "(none)", so a broken
    // path fails the comparison with readable text instead of a null access. A label that exists
    // but is blank still gives an empty string.
    static std::string ChildText(const OrvexEngine::GameObject& parent, const char* path) {
        const OrvexEngine::Transform child = parent ? parent.transform().Find(path) : OrvexEngine::Transform();
        UILabel* label = child ? child.gameObject().GetComponent<UILabel>() : nullptr;
        return label != nullptr ? Orvex::ManagedStringToUTF8(label->text) : "(none)";
    }
    // Reads activeInHierarchy, so a child that is on under a switched-off parent counts as hidden.
    // A missing child counts as hidden too.
    static bool ChildShown(const OrvexEngine::GameObject& parent, const char* path) {
        const OrvexEngine::Transform child = parent ? parent.transform().Find(path) : OrvexEngine::Transform();
        return child && child.gameObject().activeInHierarchy();
    }
    // Builds a managed array exactly as long as the list, the form a screen's object-array field
    // takes, and writes the objects straight into its elements.
    static ArrayOf<OrvexEngine::GameObject>* NewObjects(std::initializer_list<OrvexEngine::GameObject> objects) {
        auto* array = static_cast<ArrayOf<OrvexEngine::GameObject>*>(Orvex::ManagedHeap::NewArray(
            ManagedClassFor<OrvexEngine::GameObject>(), static_cast<int32_t>(objects.size())));
        std::copy(objects.begin(), objects.end(), array->begin());
        return array;
    }
    static OrvexEngine::GameObject AddChild(const OrvexEngine::GameObject& parent, const char* name) {
        const OrvexEngine::GameObject child{OrvexEngine::String(name)};
        child.transform().SetParent(parent.transform());
        return child;
    }
    // The timeline panel open, its handle's clicks counted when a count is given.
    static OrvexEngine::GameObject OpenTimeline(int32_t* clicks) {
        // A bare panel with only the parts the back key's tests need: BgPanel, and the handle at
        // the end of its path.
        const OrvexEngine::GameObject timeline{OrvexEngine::String("MainTimeLine(Clone)")};
        AddChild(timeline, "BgPanel");
        OrvexEngine::GameObject at = timeline;
        // Each pass hangs the new object under the last one, so the four names make the path in
        // kHandle and "at" ends on Handle.
        for (const char* name : {"chat_base", "base_mid", "base_side_R", "Handle"})
            at = AddChild(at, name);
        // With a null count the handle gets no UIEventTrigger at all, which is the state
        // BackKeyGivesAMissingTimelineHandleItsTrigger starts from. The handler keeps the caller's
        // pointer, so the counter must live as long as the handle can be clicked.
        if (clicks != nullptr)
            EventDelegate::Add(at.AddComponent<UIEventTrigger>()->onClick,
                               MakeDelegate<EventDelegate::Callback>([clicks] { ++*clicks; }));
        return timeline;
    }
    // The device's back key as the screen's asset raises it: the key held off until the handler,
    // after its wait, has run every subscriber once.
    static bool PressBackKey(LobbyScene& scene) {
        BackKeyEventHandler* keys = BackKeyEventHandler::GetInstance();
        if (keys == nullptr)
            return false;
        // Cleared before the coroutine starts, because the flag coming back on is what ends the
        // wait below. Left on, it could end the wait before any subscriber had run.
        BackKeyEventHandler::isEnableBackKey = false;
        StartCoroutine<&BackKeyEventHandler::BackKeyEvent>(*keys);
        return scene.RunUntil([] { return BackKeyEventHandler::isEnableBackKey; });
    }
    // Counts the subscribers of one event; an event field that is null has none and gives 0.
    template <typename D>
    static int32_t Handlers(D* event) {
        return event != nullptr ? static_cast<int32_t>(event->GetInvocationCount()) : 0;
    }

    LobbyScene m_Scene;
};

constexpr const char* kHandle = "chat_base/base_mid/base_side_R/Handle";
// The hub's list of event pages, which its event pop-up asks for first.
constexpr const char* kEventList = "/account/idp/v1/event/banner/listEx";

TEST_F(UIMainSetUpTest, ShippedPrefabHoldsEveryDescribedPath) {
    Show();
    // CheckScreen returns one message for each path it can't find, so comparing with an empty list
    // makes a failure print the missing paths.
    EXPECT_EQ(CheckScreen(kUIMainScreen, *m_Scene.Screen()), std::vector<std::string>{});
}

// The common pop-up's texts draw after its background: each of its panel's draw calls has a queue
// of its own (at a depth past the queues' range they all shared the last, and the background hid
// the texts).
TEST_F(UIMainSetUpTest, CommonPopUpDrawsItsTextsOverItsBackground) {
    Show();
    const UIPanel* popup = m_Scene.Find("Panel-Popup").GetComponent<UIPanel>();
    ASSERT_NE(popup, nullptr);
    EXPECT_LT(UIDrawCall::RenderQueueOf(popup->depth, 0), UIDrawCall::RenderQueueOf(popup->depth, 1));
}

TEST_F(UIMainSetUpTest, PlayerPanelShowsCountsWithThousandsSeparators) {
    // Set before Show, so the values are there when the lobby first fills its panel. Both 12345
    // and 1234 are long enough to need a separator, and the stars are read from the gem label.
    m_Scene.Player().coins = 12345;
    m_Scene.Player().stars = 1234;
    m_Scene.Player().level = 7;
    m_Scene.Player().nickname = "Speedy";
    Show();
    const ScreenProbe probe = m_Scene.Probe();
    EXPECT_EQ(probe.Text<&C::labelPlayerCoin>(), "12,345");
    EXPECT_EQ(probe.Text<&C::labelPlayerGem>(), "1,234");
    EXPECT_EQ(probe.Text<&C::labelPlayerLv>(), "7");
    EXPECT_EQ(probe.Text<&C::labelPlayerName>(), "Speedy");
}

TEST_F(UIMainSetUpTest, ClanClosedToThePlayerShowsItsOpeningLevel) {
    m_Scene.Player().clanProgress = 0;
    // With no clan progress the clan button gives way to its locked twin, and the value 10 in the
    // config entry comes out on that twin as "LV.10".
    m_Scene.Player().config = {{20073, 10}};
    Show();
    const ScreenProbe probe = m_Scene.Probe();
    EXPECT_FALSE(probe.Shown<&C::m_goClanButton>());
    ASSERT_TRUE(probe.Shown<&C::m_goClanButtonLock>());
    EXPECT_EQ(ChildText(probe.Find<&C::m_goClanButtonLock>(), "Label_openLv"), "LV.10");
}

// A locked button's opening level is read between its icon and its caption, inside the button.
TEST_F(UIMainSetUpTest, LockedButtonsShowTheirOpeningLevelClearOfIconAndCaption) {
    m_Scene.Player().clanProgress = 0;
    m_Scene.Player().config = {{20073, 10}};
    Show();
    const OrvexEngine::GameObject lobby = OrvexEngine::ScriptBehaviour(m_Scene.Screen()).gameObject();
    // A child widget's box in the button's space.
    const auto box = [](const OrvexEngine::GameObject& button, const char* path) {
        // A missing child or one without a widget gives an empty box, which the IsEmpty check in
        // the loop turns into a failure before any edge is compared.
        const OrvexEngine::Transform child = button.transform().Find(path);
        const UIWidget* widget = child ? child.gameObject().GetComponent<UIWidget>() : nullptr;
        if (widget == nullptr)
            return UIRect{};
        const auto at = child.localPosition();
        // The child hangs directly under the button, so its local position is already in the
        // button's space and is taken as the box's centre. A widget 60 by 20 at (0, -20), for
        // example, spans -30 to 30 across and -30 to -10 up.
        return UIRect::FromCenter(at.x, at.y, static_cast<float>(widget->width), static_cast<float>(widget->height));
    };
    for (const char* path : {"PanelBot/League_lock/Button", "PanelBot/Cup_lock/Button", "PanelBot/Clan_lock/Button"}) {
        SCOPED_TRACE(path);
        const OrvexEngine::Transform found = lobby.transform().Find(path);
        ASSERT_TRUE(found);
        const OrvexEngine::GameObject button = found.gameObject();
        const UIRect level = box(button, "Label_openLv");
        const UIRect icon = box(button, "Sprite_icon");
        const UIRect caption = box(button, "Label_caption");
        const UIRect ground = box(button, "Sprite_bg");
        ASSERT_FALSE(level.IsEmpty() || icon.IsEmpty() || caption.IsEmpty() || ground.IsEmpty());
        // Y grows upwards: the level's top may touch the icon's bottom edge, and its bottom the
        // caption's top edge, but neither may cross. Against the background only the left and
        // right edges are compared.
        EXPECT_LE(level.maxY, icon.minY) << "over the icon";
        EXPECT_GE(level.minY, caption.maxY) << "over the caption";
        EXPECT_TRUE(level.minX >= ground.minX && level.maxX <= ground.maxX) << "outside the button";
    }
    const OrvexEngine::GameObject clanLock = lobby.transform().Find("PanelBot/Clan_lock/Button").gameObject();
    UILabel* label = clanLock.transform().Find("Label_openLv").gameObject().GetComponent<UILabel>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(Orvex::ManagedStringToUTF8(label->text), "LV.10");
    // The drawn size is that of the laid-out text, the width and height those of the label's box;
    // text larger than its box would lose its end.
    EXPECT_LE(label->get_drawnWidth(), static_cast<float>(label->width)) << "cut";
    EXPECT_LE(label->get_drawnHeight(), static_cast<float>(label->height)) << "cut";
}

TEST_F(UIMainSetUpTest, ButtonCaptionsStandInTheMiddleOfTheirButtons) {
    // Glyphs of a known width in place of the title's font, which lays nothing here.
    UITests::GridGlyphSource font;
    // Takes the glyph source out again however the test ends, including an ASSERT that returns
    // early. It is declared after the font and so destroyed before it, which keeps the installed
    // pointer from outliving the local object.
    struct Installed {
        explicit Installed(UIGlyphSource& source) { UIGlyphSource::Install(&source); }
        ~Installed() { UIGlyphSource::Install(nullptr); }
    } installed(font);
    Show();
    const OrvexEngine::GameObject lobby = OrvexEngine::ScriptBehaviour(m_Scene.Screen()).gameObject();
    // A caption under its button's icon stands in the middle of its width; one alone, of both.
    const struct {
        const char* path;
        bool alone;
    } buttons[] = {{"PanelBot/Mission", false}, {"PanelBot/More", false}, {"PanelTop/Button_otherLogin", true},
                   {"PanelTop/Button_logout", true}, {"PanelBot/League_lock/Button", false}};
    for (const auto& [path, alone] : buttons) {
        SCOPED_TRACE(path);
        const OrvexEngine::Transform button = lobby.transform().Find(path);
        ASSERT_TRUE(button);
        const OrvexEngine::Transform caption = button.Find("Label_caption");
        ASSERT_TRUE(caption);
        UILabel* label = caption.gameObject().GetComponent<UILabel>();
        ASSERT_NE(label, nullptr);
        // With its own font cleared, the label is laid out afresh by Fill from the installed
        // glyphs, which gives the measures below.
        label->font = {};
        label->Fill();
        // Needed before the middle is checked: an empty rectangle on a caption at 0 would count as
        // perfectly centred.
        ASSERT_GT(label->get_drawnWidth(), 0) << "no caption drawn";
        const UIRect drawn = label->GetDrawnRect();
        // The drawn rectangle is relative to the caption, so the caption's own position is added
        // to reach the button's space, whose middle is 0. A caption at x = 4 with text drawn from
        // -34 to 26 gives 4 + (-34 + 26) / 2 = 0. One unit of difference is allowed for rounding.
        EXPECT_NEAR(caption.localPosition().x + (drawn.minX + drawn.maxX) / 2, 0, 1) << "off the button's middle";
        if (alone) {
            EXPECT_NEAR(caption.localPosition().y + (drawn.minY + drawn.maxY) / 2, 0, 1) << "over or under its middle";
        }
    }
}

TEST_F(UIMainSetUpTest, HubEventPageIsAskedForOncePerRun) {
    m_Scene.UseHub();
    Show();
    ASSERT_TRUE(m_Scene.RunUntil([&] { return m_Scene.HubRequests(kEventList) == 1; })) << "the event page is never asked for";
    m_Scene.ReloadMainScene();
    // The reload replaces the screen, so it is tested for null again before the probe reads it.
    ASSERT_TRUE(m_Scene.RunUntil([&] { return m_Scene.Screen() != nullptr && m_Scene.Probe().Shown<&C::labelPlayerCoin>(); }));
    // Gives a second request time to go out; without these frames the count below would be read
    // too early to show one.
    m_Scene.RunFrames(50);
    EXPECT_EQ(m_Scene.HubRequests(kEventList), 1u) << "asked again on the lobby's return";
}

TEST_F(UIMainSetUpTest, MissionButtonMarksFollowTheTutorialAndTheFirstVisit) {
    struct Case {
        int32_t tutorial;
        bool visited;
        bool shine;
        bool badge;
    };
    // Both marks need tutorial 0 and no earlier visit. The second case changes only the tutorial
    // and the third only the visit, and either change alone hides the shine and the badge.
    const Case cases[] = {{0, false, true, true}, {3, false, false, false}, {0, true, false, false}};
    for (const Case& c : cases) {
        LobbyScene scene;
        scene.Player().tutorial = c.tutorial;
        // Called for its effect, with the answer dropped: asking once uses up the first time, so
        // the lobby, which asks later, no longer counts as a first visit. It therefore has to come
        // before Start.
        if (c.visited)
            Party::PartytrackData::instance().IsFirstTime(Activity::FIRST_MISSION_ENTER);
        scene.Start();
        ASSERT_TRUE(scene.RunUntil([&] { return scene.Screen() != nullptr && scene.Probe().Shown<&C::m_goMissionButton>(); }));
        const OrvexEngine::GameObject mission = scene.Probe().Find<&C::m_goMissionButton>();
        EXPECT_EQ(ChildShown(mission, "shine"), c.shine) << "tutorial " << c.tutorial << " visited " << c.visited;
        EXPECT_EQ(ChildShown(mission, "Sprite_badge"), c.badge) << "tutorial " << c.tutorial << " visited " << c.visited;
    }
}

TEST_F(UIMainSetUpTest, OtherLogInButtonNeverStaysShownForAnotherLoginType) {
    Show();
    const OrvexEngine::GameObject other = m_Scene.Probe().Find<&C::m_goAppleLoginButton>();
    ASSERT_TRUE(other);
    // Reads activeSelf rather than activeInHierarchy, so a hidden parent can't pass for the button
    // itself being switched off.
    EXPECT_FALSE(other.activeSelf()) << "hidden at set-up";
    // As an animation of the asset would.
    other.SetActive(true);
    // One frame is all the lobby gets to hide the button again.
    m_Scene.RunFrames(1);
    EXPECT_FALSE(other.activeSelf());
}

TEST_F(UIMainSetUpTest, BackKeyClosesTheShopForAPackOfferAndGoesOnToCloseTheTimeline) {
    struct Case {
        const char* what;
        bool gateOpen;
        bool popupOpen;
        bool packShown;
        bool shopClosed;
        bool timelineClosed;
    };
    // Every case starts with the shop and the timeline open. A shut gate or an open common pop-up
    // stops the key from closing either, even with a pack on screen. Without a pack the shop stays
    // open but the timeline still closes; with one, a single press closes both.
    const Case cases[] = {
        {"gate shut", false, false, true, false, false},
        {"a common pop-up open", true, true, true, false, false},
        {"no pack offer", true, false, false, false, true},
        {"a pack offer on screen", true, false, true, true, true},
    };
    for (const Case& c : cases) {
        LobbyScene scene;
        scene.Start();
        ASSERT_TRUE(scene.RunUntil([&] { return scene.Screen() != nullptr && scene.Screen()->popupUIManager != nullptr; }));
        UIMain* screen = scene.Screen();
        screen->enableClick = c.gateOpen;
        if (c.popupOpen)
            screen->popupUIManager->OpenSinglePopup("", "", "", 0);
        OrvexEngine::GameObject pack("PackForm");
        pack.SetActive(c.packShown);
        // Replaces the screen's own pack objects with this single one, so its active state alone
        // decides whether an offer is on screen.
        screen->packItemObject = NewObjects({pack});
        UIMain::shopUIManager->isOpenShop = true;
        int32_t clicks = 0;
        screen->goTimeline = OpenTimeline(&clicks);
        ASSERT_TRUE(PressBackKey(scene));
        EXPECT_EQ(!UIMain::shopUIManager->isOpenShop, c.shopClosed) << c.what;
        // Closing is read from the handle's click count: the back key closes the timeline by
        // clicking its handle, and exactly one click is expected.
        EXPECT_EQ(clicks == 1, c.timelineClosed) << c.what;
    }
}

TEST_F(UIMainSetUpTest, BackKeyGivesAMissingTimelineHandleItsTrigger) {
    Show();
    UIMain* screen = m_Scene.Screen();
    screen->enableClick = true;
    // The handle is built without a trigger, so the one found at the end can only have been added
    // during the key press.
    screen->goTimeline = OpenTimeline(nullptr);
    ASSERT_TRUE(PressBackKey(m_Scene));
    const OrvexEngine::Transform handle = screen->goTimeline.transform().Find(kHandle);
    EXPECT_NE(handle.gameObject().GetComponent<UIEventTrigger>(), nullptr);
}

TEST_F(UIMainSetUpTest, PrefabLackingAPathFailsItsCheckNamingThePath) {
    Show();
    const OrvexEngine::GameObject holder(OrvexEngine::String("Holder"));
    // Switched off before the copy goes in, so the copy is never active in the scene beside the
    // lobby already shown. The object is removed from this copy, which leaves the prefab itself
    // whole.
    holder.SetActive(false);
    const OrvexEngine::GameObject copy = UITools::AddChild(holder, m_Scene.Prefab());
    // DestroyImmediate takes the object away at once, so the check on the next line already finds
    // it gone without a frame being run.
    OrvexEngine::Object::DestroyImmediate(copy.transform().Find("PanelTop/Label_coin").gameObject());
    EXPECT_EQ(CheckScreen(kUIMainScreen, *copy.GetComponent<UIMain>()),
              std::vector<std::string>{"UIMain/Main: no object at PanelTop/Label_coin"});
}

TEST_F(UIMainSetUpTest, LobbyShownAgainHoldsOneSubscriptionEachOnTheScenesPanels) {
    Show();
    struct Case {
        const char* how;
        void (LobbyScene::*again)();
    };
    // Both passes work on the same scene one after the other, so handlers left behind would add
    // up: a lobby that kept its subscription when replaced would show as a count of 2.
    for (const Case& c : {Case{"shown again in the scene", &LobbyScene::ShowAgain},
                          Case{"in the main scene loaded again", &LobbyScene::ReloadMainScene}}) {
        (m_Scene.*c.again)();
        ASSERT_TRUE(m_Scene.RunUntil([&] { return m_Scene.Screen() != nullptr && m_Scene.Probe().Shown<&C::labelPlayerCoin>(); }))
            << c.how;
        // Looked up anew in each pass, since loading the main scene again brings a new shop panel,
        // and the static UIMain::shopUIManager must have moved on to it.
        auto* shop = m_Scene.Find("Panel-Shop").GetComponent<ShopUIManager>();
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(UIMain::shopUIManager, shop) << c.how << ": the shop of the scene loaded last";
        const PopupUIManager& popup = *m_Scene.Screen()->popupUIManager;
        // The four events are held through their common base type, so one loop can count them all.
        for (const Orvex::ManagedDelegate* event :
             std::initializer_list<const Orvex::ManagedDelegate*>{popup.pushSinglePopupBtn, popup.pushPopupCloseBtn,
                                                                 popup.pushChoosePopupLeftBtn,
                                                                 popup.pushChoosePopupRightBtn})
            EXPECT_EQ(Handlers(event), 1) << c.how;
        EXPECT_EQ(Handlers(shop->shopBuyItemResult), 1) << c.how;
        EXPECT_EQ(Handlers(shop->shopCloseButtnClicked), 1) << c.how;
        // FriendDataManager is reached through its single instance rather than through a panel of
        // the scene, so its count also covers handlers that replacing the panels would not clear.
        EXPECT_EQ(Handlers(FriendDataManager::instance().loadInvitePlayerMirvenHub), 1) << c.how;
        EXPECT_EQ(Handlers(FriendDataManager::instance().failLoadInvitePlayer), 1) << c.how;
    }
}

} // namespace
} // namespace Game
