// Assets/clan/Tests/UIClanMemberTests.cpp
// The clan member screen as a member reaches it from the clan main screen, against the loopback
// peer: the viewer's role decides whose edit buttons open and whether the invite button shows; an
// invitation the peer refuses for an unknown nickname shows its text; an edit button opens the
// management pop-up for its row; the master pages, accepts and denies the players asking to join.
#include "Assets/clan/Tests/ClanScene.h"
#include "Assets/clan/UIClanInvitePopup.h"
#include "Assets/clan/UIClanMember.h"
#include "Assets/clan/UIClanMemberManage.h"
#include "Assets/clan/UIClanMemberScreen.h"
#include "Assets/clan/UIClanReqJoinTrigger.h"
#include "Assets/clan/UIClanner.h"
#include "Assets/data/ClanManager.h"
#include "Assets/garage_data/CarDetailInfoScrollItemTrigger.h"
#include "Assets/lobby/Tests/LobbyScene.h"
#include "Assets/missions/UserInfoPopup.h"
#include "Assets/net/Common/Util.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/ui/Tests/DrawnText.h"
#include "Assets/ui/Tests/ScreenProbe.h"
#include "Assets/ui/UIButton.h"
#include "Assets/ui/UIButtonMessage.h"
#include "Assets/ui/UIInput.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/Collider.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Loading/ResourceManager.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/ClanPopupPrefabs.h"
#include "Tools/ContentBuilder/GameContent/GarageIcons.h"
#include "Tools/ContentBuilder/GameContent/ServedEnglishTexts.h"
#include "Tools/GameServer/ClanAnswers.h"
#include "Tools/GameServer/LobbyListener.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace Game {
namespace {

using OrvexEngine::GameObject;
using prop = brask::prop;

// Builds one player as the peer's member list holds him: whole-number properties, the player
// number, then the text properties. Level 20 and title car 3011 at car level 7 are the same for
// each member, and ExpectTitleCar later checks the car's two numbers, so a change here has to be
// made there too.
Orvex::ClanAnswers::Entry Member(int64_t playerNo, int32_t authority, const char16_t* nickname) {
    return {{{prop::clan_authority, authority}, {prop::player_lv, 20}, {prop::title_car_no, 3011}, {prop::car_lv, 7}},
            playerNo,
            {{prop::nickname, nickname}, {prop::country_code, u"KR"}},
            {},
            {}};
}

// The title cars' pictures of the resources, beside the screens' prefabs.
Orvex::GameObject* AddPartsIcons(Orvex::DemoContent& content) {
    // A missing resource manager or icons that fail to build give nullptr, and the short circuit
    // means that no "PartsIcons" object is added in either case.
    auto* resources = static_cast<Orvex::ResourceManager*>(Orvex::GetManagerPtrFromContext(Orvex::kResourceManagerSlot));
    return resources != nullptr && Orvex::AddGaragePartsIcons(content, *resources) ? content.AddGameObject("PartsIcons")
                                                                                  : nullptr;
}

// The member screen reached from the clan main screen's button, the viewer of that role.
UIClanMember* OpenMembers(ClanScene& scene, int32_t viewer, bool pictures = false) {
    // The peer's role, known nicknames and member list are set before the lobby shows, so that the
    // requests made while the screens open are answered from them.
    scene.Peer().Clan().SetAuthority(viewer);
    // BO is the one nickname set as known here, which is why an invitation of NOBODY is refused
    // later.
    scene.Peer().Clan().SetKnownPlayers({u"BO"});
    // The order matters to the tests: row n holds role n and player 7001 + n, so row 3 is player
    // 7004 with role 3.
    scene.Peer().Clan().SetList(Orvex::ClanAnswers::List::kMembers, {Member(7001, 0, u"MASTER"), Member(7002, 1, u"SUB"),
                                                                     Member(7003, 2, u"HIGH"), Member(7004, 3, u"NORMAL")});
    EXPECT_TRUE(scene.ShowLobby(true));
    // The picture bundle is needed by the test that looks at the title car's icon; the others
    // leave it out and open the screen without it.
    if (pictures) {
        scene.Lobby().AddObject("AssetBundleManager", {"AssetBundleManager"}, kStartupAssemblyName);
        scene.Lobby().AddScreenPrefab("partscar/icons", &AddPartsIcons);
    }
    // Prefabs are registered under their load paths before the clan button is pressed. The two
    // pop-ups are registered here as well, so a test can open them later without more setup.
    scene.Lobby().AddScreenPrefab("prefabs/uiclan/clanmember", &Orvex::AddClanMemberPrefab);
    scene.Lobby().AddScreenPrefab("prefabs/uiclan/claninvitepopup", &Orvex::AddClanInvitePopupPrefab);
    scene.Lobby().AddScreenPrefab("prefabs/uiclan/clanmembermanagepopup", &Orvex::AddClanMemberManagePrefab);
    EXPECT_TRUE(scene.PressClan());
    UIClanner* clanner = scene.Find<UIClanner>("Clanner");
    // A step that fails from here on returns nullptr rather than failing the test itself, so each
    // caller has to check the result before it uses the screen.
    if (clanner == nullptr || !scene.Lobby().RunUntil([&] { return clanner->enableClick; }))
        return nullptr;
    if (!LobbyScene::Click(OrvexEngine::ScriptBehaviour(clanner).gameObject(), "Bottom/ClanMember") ||
        !scene.WaitFor("ClanMember"))
        return nullptr;
    UIClanMember* members = scene.Find<UIClanMember>("ClanMember");
    // The screen is handed out once it takes presses. A screen that exists but does not reach that
    // state counts as not opened.
    return members != nullptr && scene.Lobby().RunUntil([&] { return members->enableClick; }) ? members : nullptr;
}

// The grid names its rows by their position, "0", "1" and so on, so the index is a place in the
// list and not a player number.
GameObject Row(UIClanMember& screen, int32_t index) {
    return UITools::FindChild(screen.trGrid.gameObject(), std::to_string(index).c_str());
}

// A button counts as open when it carries a UIButtonMessage, the component that passes its press
// on. A missing button reads as closed, the same as one without the component.
bool EditOpens(UIClanMember& screen, int32_t index) {
    const GameObject edit = UITools::FindChild(Row(screen, index), "Edit");
    return edit && edit.GetComponent<UIButtonMessage>() != nullptr;
}

// Reads the dimming object's own switch. Open and dimmed are checked apart because the master's
// own row has a button that is neither open nor dimmed.
bool EditDimmed(UIClanMember& screen, int32_t index) {
    const GameObject dim = UITools::FindChild(Row(screen, index), "Edit/Dim");
    return dim && dim.activeSelf();
}

// The member list stays the same from case to case and the viewer's role changes, so a difference
// between the cases comes from the role alone.
TEST(UIClanMember, TheViewersRoleDecidesWhoseEditButtonsOpenAndTheInvite) {
    struct Case {
        int32_t viewer;
        bool open[4];
        bool dimmed[4];
        bool invite;
        bool tabs;
    };
    // The arrays run over rows 0 to 3, which are also the roles 0 to 3. Viewer 1 opens rows 2 and
    // 3 and finds 0 and 1 dimmed; viewer 0 opens all but his own row; viewer 3 opens none and gets
    // no invite button.
    const Case cases[] = {
        {0, {false, true, true, true}, {false, false, false, false}, true, true},
        {1, {false, false, true, true}, {true, true, false, false}, true, false},
        {3, {false, false, false, false}, {true, true, true, true}, false, false},
    };
    for (const Case& c : cases) {
        // Each case builds a new scene, because the role is given to the peer before the screen
        // opens and the buttons are set up while it fills.
        ClanScene scene;
        UIClanMember* screen = OpenMembers(scene, c.viewer);
        ASSERT_NE(screen, nullptr) << "viewer " << c.viewer << ": the member screen never filled";
        for (int32_t row = 0; row < 4; ++row) {
            EXPECT_EQ(EditOpens(*screen, row), c.open[row]) << "viewer " << c.viewer << " row " << row;
            EXPECT_EQ(EditDimmed(*screen, row), c.dimmed[row]) << "viewer " << c.viewer << " row " << row;
        }
        EXPECT_EQ(UITools::FindChild(screen->goPanelTop, "Invite").activeSelf(), c.invite) << "viewer " << c.viewer;
        // The two tabs share one expectation: both show for the master and both are hidden for
        // viewers 1 and 3, who have no join requests to switch to.
        const GameObject root = OrvexEngine::ScriptBehaviour(screen).gameObject();
        EXPECT_EQ(UITools::FindChild(root, "Tabs/Joins").activeSelf(), c.tabs) << "viewer " << c.viewer;
        EXPECT_EQ(UITools::FindChild(root, "Tabs/Members").activeSelf(), c.tabs) << "viewer " << c.viewer;
    }
}

TEST(UIClanMember, TheTabsCaptionsStandInTheirMiddle) {
    // The glyphs are declared before the scene, so they are in place when the labels are laid out
    // and are destroyed after the scene that draws with them.
    UITests::InstalledGridGlyphs glyphs;
    ClanScene scene;
    UIClanMember* screen = OpenMembers(scene, 0);
    ASSERT_NE(screen, nullptr);
    const GameObject root = OrvexEngine::ScriptBehaviour(screen).gameObject();
    for (const char* tab : UIClanMemberScreen::kTabs)
        EXPECT_TRUE(UITests::TextInTheMiddle(UITools::FindChild(root, tab), "Label", UITests::kBothWays)) << tab;
}

TEST(UIClanMember, AnInvitationOfAnUnknownNicknameShowsItsRefusal) {
    ClanScene scene;
    // The text is given for the exact key the refusal uses, so the pop-up's words prove which
    // message was chosen.
    scene.Lobby().Texts({{"CLAN_INVITE_FAIL_DESC1", "no such player"}});
    // Role 1 is enough to invite, as the table of roles above shows; the master is not needed.
    UIClanMember* screen = OpenMembers(scene, 1);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(LobbyScene::Click(screen->goPanelTop, "Invite"));
    UIClanInvitePopup* invite = nullptr;
    // The lambda looks the pop-up up again each frame and stores it outside. After a successful
    // wait the pointer is set and the pop-up takes input.
    ASSERT_TRUE(scene.Lobby().RunUntil([&] {
        invite = scene.Find<UIClanInvitePopup>("ClanInvitePopup");
        return invite != nullptr && invite->enableClick;
    }));
    invite->inputNickname->set_value(Orvex::ManagedStringFromUTF8("NOBODY"));
    ASSERT_TRUE(LobbyScene::Click(OrvexEngine::ScriptBehaviour(invite).gameObject(), "Panel/Invite"));
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return scene.PopupShown(); }));
    EXPECT_EQ(scene.PopupText(), "no such player");
    ASSERT_TRUE(scene.PressPopupOk());
    // The refusal's OK has to give input back to the member screen underneath, not just close the
    // notice.
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return screen->enableClick; })) << "OK gave no input back";
}

TEST(UIClanMember, AnEditButtonOpensTheManagementPopupForItsRow) {
    ClanScene scene;
    UIClanMember* screen = OpenMembers(scene, 0);
    ASSERT_NE(screen, nullptr);
    // The handler is called directly with row 3's button object, as the button's message would
    // call it. The screen has to find the member from that object alone.
    screen->OnClanMember(UITools::FindChild(Row(*screen, 3), "Edit"));
    UIClanMemberManage* manage = nullptr;
    ASSERT_TRUE(scene.Lobby().RunUntil([&] {
        manage = scene.Find<UIClanMemberManage>("ClanMemberManagePopup");
        return manage != nullptr && manage->enableClick;
    }));
    // Row 3 was seeded as player 7004, so a lookup off by one row would show here as 7003.
    EXPECT_EQ(manage->memberNo, 7004);
    // The pop-up keeps the screen it was opened from, which is the screen that must take presses
    // again after it closes.
    EXPECT_EQ(manage->mClanMemer, screen);
    // This handle is taken while the pop-up is alive and turns false once the object is destroyed.
    // The wait below can therefore see the end of the pop-up without reading through the raw
    // pointer, which would then be dangling.
    const OrvexEngine::ScriptBehaviour shown(manage);
    ASSERT_TRUE(LobbyScene::Click(OrvexEngine::ScriptBehaviour(manage).gameObject(), "Panel/Close"));
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return !shown && screen->enableClick; }));
}

// Counts the member edits the peer has received since the scene began, so zero means that no edit
// left the client at all.
size_t MemberEdits(ClanScene& scene) {
    size_t count = 0;
    for (const Orvex::ClanAnswers::Request& request : scene.Peer().Clan().GetRequests())
        count += request.kind == Orvex::ClanAnswers::Kind::kEditClanMember ? 1 : 0;
    return count;
}

// An edit button whose row the list no longer holds, after a shorter list came from the peer,
// manages nobody and gives the screen its presses back.
TEST(UIClanMember, AnEditPastAShrunkListManagesNobodyAndGivesInputBack) {
    ClanScene scene;
    UIClanMember* screen = OpenMembers(scene, 0);
    ASSERT_NE(screen, nullptr);
    // Row 3 must have an open button at first, otherwise the press below would prove nothing about
    // a list that has shrunk.
    ASSERT_TRUE(EditOpens(*screen, 3));
    // The new list has indexes 0 and 1. It reaches ClanManager through the request below, while
    // the rows already on the screen are left as they were drawn.
    scene.Peer().Clan().SetList(Orvex::ClanAnswers::List::kMembers, {Member(7001, 0, u"MASTER"), Member(7002, 1, u"SUB")});
    bool listed = false;
    // The callback writes to a local variable by reference, so the wait that follows also makes
    // sure the answer has come before the test goes on. Result 1 is the success it looks for.
    ClanManager::GetState()->RequestPlayerClanMemberList([&](int32_t result, int32_t) { listed = result == 1; });
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return listed; }));
    // The button of row 3 is still on the screen, but its index now lies past the end of the
    // two-member list.
    screen->OnClanMember(UITools::FindChild(Row(*screen, 3), "Edit"));
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return screen->enableClick; }));
    // Ten more frames give a pop-up that loads late the time to appear, so that its absence below
    // means something.
    scene.Lobby().RunFrames(10);
    EXPECT_FALSE(scene.Lobby().Find("ClanMemberManagePopup(Clone)")) << "a management pop-up stays";
    EXPECT_TRUE(screen->enableClick);
    EXPECT_EQ(MemberEdits(scene), 0u);
}

// The master's join-request tab over the peer's applicants, the clan holding `maxMembers` at most.
struct JoinPage {
    // The scene is a member of the page and lives as long as it does, so the screen pointer below
    // stays within the scene's lifetime.
    ClanScene scene;
    // Stays null when the screen could not be opened. The helpers read through it without a check,
    // so a test asserts it first.
    UIClanMember* screen = nullptr;

    explicit JoinPage(int32_t applicants, int32_t maxMembers = 30, bool pictures = false) {
        // The limit goes into the player's configuration before the screen opens. With the four
        // seeded members, a limit of 4 makes a full clan and the default of 30 leaves room.
        scene.Lobby().Player().config.push_back({prop::clan_max_player_count, maxMembers});

        std::vector<Orvex::ClanAnswers::Entry> asking;
        // Applicant i is player 8001 + i at level 11 + i, and from the second on the name ends in
        // the letter 'A' + i: number 1 is ASKERB, 6 is ASKERG, 12 is ASKERM. The first has a
        // colour tag in his name, to show that tags in nicknames are not applied.
        for (int32_t i = 0; i < applicants; ++i)
            asking.push_back({{{prop::title_car_no, 3011}, {prop::player_lv, 11 + i}, {prop::car_lv, 4}},
                              8001 + i,
                              {{prop::nickname, i == 0 ? std::u16string(u"[ff0000]ASKER") : u"ASKER" + std::u16string(1, u'A' + i)}},
                              {},
                              {}});
        scene.Peer().Clan().SetList(Orvex::ClanAnswers::List::kJoinRequests, std::move(asking));
        // The viewer is the master because the requests tab is hidden from the other roles tested.
        // The applicants are already with the peer by now, so the tab's badge can show as soon as
        // the screen fills.
        screen = OpenMembers(scene, 0, pictures);
    }
    // The index is a place on the page shown, not an applicant: on the second page row 0 holds the
    // seventh applicant.
    GameObject JoinRow(int32_t index) const {
        return UITools::FindChild(screen->goClanJoin, ("JoinItem_" + std::to_string(index)).c_str());
    }
    // The six row objects are looked up whatever the page holds, and those without an applicant
    // are switched off. A last page with one request therefore counts 1.
    int32_t RowsShown() const {
        int32_t shown = 0;
        for (int32_t index = 0; index < 6; ++index)
            shown += JoinRow(index).activeSelf() ? 1 : 0;
        return shown;
    }
    // A missing label reads "(none)", which keeps it apart from a label that is there but empty.
    std::string RowText(int32_t index, const char* path) const {
        const UILabel* label = UITools::FindChildComponent<UILabel>(JoinRow(index), path);
        return label != nullptr ? Orvex::ManagedStringToUTF8(label->text) : std::string("(none)");
    }
    bool PageButtonOn(const char* path) const {
        const GameObject button = UITools::FindChild(screen->goClanJoin, path);
        return button && button.GetComponent<UIButton>()->get_isEnabled();
    }
    // A press of the screen's own, then frames until it takes presses again.
    bool Press(const GameObject& under, const char* path) {
        // Suits presses that end by themselves, such as a tab, a page button or a denial. An
        // acceptance waits for the OK of its notice, so those tests click directly and handle the
        // pop-up themselves.
        return LobbyScene::Click(under, path) && scene.Lobby().RunUntil([&] { return screen->enableClick; });
    }
    bool OpenTab() { return Press(OrvexEngine::ScriptBehaviour(screen).gameObject(), "Tabs/Joins"); }
    // An acceptance and a denial go to the peer as the same kind of request, so this counts both.
    // The full clan test sees its denial here.
    size_t Decisions() {
        size_t count = 0;
        for (const Orvex::ClanAnswers::Request& request : scene.Peer().Clan().GetRequests())
            count += request.kind == Orvex::ClanAnswers::Kind::kJoinClanAccept ? 1 : 0;
        return count;
    }
};

TEST(UIClanMember, TheMastersJoinRequestsPageSixToAPage) {
    // Thirteen requests make pages of 6, 6 and 1, which covers a first page, a middle page and a
    // last page that is not full.
    JoinPage page(13);
    ASSERT_NE(page.screen, nullptr);
    EXPECT_TRUE(UITools::FindChild(OrvexEngine::ScriptBehaviour(page.screen).gameObject(), "Tabs/Joins/Icon").activeSelf())
        << "requests wait: the tab's badge shows";
    ASSERT_TRUE(page.OpenTab());
    EXPECT_TRUE(page.screen->mIsShowRequestJoinList);
    EXPECT_FALSE(page.screen->goScroll.activeSelf()) << "the member list gives way to the requests";
    // The tag must stay visible as plain characters. The check on markup below holds the reason:
    // with markup on, a player could colour the text of another player's screen.
    EXPECT_EQ(page.RowText(0, "Left/Name"), "[ff0000]ASKER");
    EXPECT_FALSE(UITools::FindChildComponent<UILabel>(page.JoinRow(0), "Left/Name")->markup)
        << "a nickname is another player's text";
    EXPECT_EQ(page.RowText(0, "Left/Rank"), "11");
    EXPECT_EQ(page.JoinRow(0).GetComponent<UIClanReqJoinTrigger>()->selectedPlayerNo, 8001);
    struct Step {
        int32_t rows;
        bool previous;
        bool next;
        const char* firstName;
    };
    // The first row of page p is applicant 6 * p: number 6 is ASKERG and number 12 is ASKERM. Prev
    // is off on the first page and Next on the last.
    const Step steps[] = {{6, false, true, "[ff0000]ASKER"}, {6, true, true, "ASKERG"}, {1, true, false, "ASKERM"}};
    for (size_t at = 0; at < std::size(steps); ++at) {
        const Step& step = steps[at];
        // The first step looks at the page as the tab opened it, so Next is pressed from the
        // second step on.
        if (at > 0) {
            ASSERT_TRUE(page.Press(page.screen->goClanJoin, "Next")) << "page " << at;
        }
        EXPECT_EQ(page.screen->clanJoinPageIndex, static_cast<int32_t>(at));
        EXPECT_EQ(page.RowsShown(), step.rows) << "page " << at;
        EXPECT_EQ(page.PageButtonOn("Prev"), step.previous) << "page " << at;
        EXPECT_EQ(page.PageButtonOn("Next"), step.next) << "page " << at;
        EXPECT_EQ(page.RowText(0, "Left/Name"), step.firstName) << "page " << at;
    }
    // Back on the members the member rows stand again.
    ASSERT_TRUE(page.Press(OrvexEngine::ScriptBehaviour(page.screen).gameObject(), "Tabs/Members"));
    EXPECT_FALSE(page.screen->goClanJoin.activeSelf());
    EXPECT_TRUE(page.screen->goScroll.activeSelf());
    EXPECT_TRUE(Row(*page.screen, 3));
}

// Where a label's box stands among its row's: its left and right edges on the row's own line.
std::pair<float, float> LabelSpan(const GameObject& row, const char* path) {
    // The label's position is taken as the middle of its box, so half the width goes to either
    // side: a label 100 wide standing at -50 spans -100 to 0. Without a label both edges are 0.
    const GameObject label = UITools::FindChild(row, path);
    const UILabel* text = label ? label.GetComponent<UILabel>() : nullptr;
    if (text == nullptr)
        return {0, 0};
    const float x = label.transform().position().x - row.transform().position().x;
    return {x - static_cast<float>(text->width) / 2, x + static_cast<float>(text->width) / 2};
}

TEST(UIClanMember, EachJoinRowsTextsStandInTheirOwnRowTheLevelBeforeTheName) {
    // Six requests fill one page, so each of the row objects is on show and can be measured.
    JoinPage page(6);
    ASSERT_NE(page.screen, nullptr);
    ASSERT_TRUE(page.OpenTab());
    // The pitch is the distance between two neighbouring rows. A text less than half of it away
    // from its row's middle is nearer to that row than to the next.
    const float pitch = std::abs(page.JoinRow(1).transform().position().y - page.JoinRow(0).transform().position().y);
    ASSERT_GT(pitch, 0.0f);
    for (int32_t index = 0; index < 6; ++index) {
        const GameObject row = page.JoinRow(index);
        for (const char* path : {"Left/Rank", "Left/Name", "Left/LastLogin", "Car/Lv"}) {
            const GameObject label = UITools::FindChild(row, path);
            ASSERT_TRUE(label) << path;
            EXPECT_LT(std::abs(label.transform().position().y - row.transform().position().y), pitch / 2)
                << "row " << index << " " << path;
        }
        // The right edge of the level may touch the left edge of the name but not pass it, so the
        // two texts do not overlap.
        EXPECT_LE(LabelSpan(row, "Left/Rank").second, LabelSpan(row, "Left/Name").first) << "row " << index;
    }
    // The member rows are held to the same order, measured while the requests tab is open.
    const GameObject member = Row(*page.screen, 0);
    ASSERT_TRUE(member);
    EXPECT_LE(LabelSpan(member, "Left/Rank").second, LabelSpan(member, "Left/Name").first);
}

// The title car's icon, shown once its picture came, with the car its tap details.
void ExpectTitleCar(const GameObject& row, int16_t carLv, const char* which) {
    // The ASSERT lines leave this helper and not the test that called it, so the checks after the
    // call still run. The last argument names the row in the failure text.
    const GameObject icon = UITools::FindChild(row, "Car/CarIcon");
    ASSERT_TRUE(icon) << which;
    EXPECT_TRUE(icon.activeSelf()) << which;
    const UITexture* picture = icon.GetComponent<UITexture>();
    ASSERT_TRUE(picture != nullptr && picture->mainTexture) << which;
    EXPECT_EQ(Orvex::ManagedStringToUTF8(picture->mainTexture.name()), "parts_car_3011") << which;
    // The component that opens the car's details sits on the icon itself and has to carry the same
    // car as the picture, with the level of this player's car.
    const CarDetailInfoScrollItemTrigger* car = icon.GetComponent<CarDetailInfoScrollItemTrigger>();
    ASSERT_NE(car, nullptr) << which;
    EXPECT_EQ(car->carNo, 3011) << which;
    EXPECT_EQ(car->carLv, carLv) << which;
}

// A tap on a member or a join row opens that player's profile; each row shows the title car.
TEST(UIClanMember, MemberAndJoinRowsNameTheirPlayerAndShowTheTitleCar) {
    // Pictures are asked for here, because the icon's texture is checked and would not load
    // without the bundle.
    JoinPage page(2, 30, true);
    ASSERT_NE(page.screen, nullptr);
    for (int32_t index = 0; index < 4; ++index) {
        const GameObject row = Row(*page.screen, index);
        ASSERT_TRUE(row) << index;
        const UserDetailInfoScrollItemTrigger* user = row.GetComponent<UserDetailInfoScrollItemTrigger>();
        ASSERT_NE(user, nullptr);
        EXPECT_EQ(user->playerNo, 7001 + index);
    }
    // Members were seeded with car level 7 and applicants with 4, so the level shows that each row
    // took its own player's car.
    ExpectTitleCar(Row(*page.screen, 3), 7, "member");
    ASSERT_TRUE(page.OpenTab());
    for (int32_t index = 0; index < 2; ++index) {
        const UserDetailInfoScrollItemTrigger* user = page.JoinRow(index).GetComponent<UserDetailInfoScrollItemTrigger>();
        ASSERT_NE(user, nullptr);
        EXPECT_EQ(user->playerNo, 8001 + index);
    }
    ExpectTitleCar(page.JoinRow(1), 4, "join request");
}

// The main scene's camera shows 400 units above and below the centre, and at the narrowest window
// the game takes, 4:3, 533 to either side: Back stands in its top-left corner, wholly inside.
TEST(UIClanMember, TheBackButtonStandsTopLeftWithinTheScreen) {
    constexpr float kHalfHeight = 400;
    // 400 * 4 / 3 is about 533.3, worked out in floating point so that the third is kept.
    constexpr float kHalfWidth = kHalfHeight * 4 / 3;
    ClanScene scene;
    UIClanMember* screen = OpenMembers(scene, 3);
    ASSERT_NE(screen, nullptr);
    const GameObject back = ScreenProbe(kClanMemberScreen, *screen).PartAt("Top/Back");
    ASSERT_TRUE(back);
    const OrvexEngine::BoxCollider touch = back.GetComponent<OrvexEngine::BoxCollider>();
    ASSERT_TRUE(touch);
    const OrvexEngine::Transform root = OrvexEngine::ScriptBehaviour(screen).transform();
    // The button's world position is turned into the screen root's own units, the same units as
    // the half height and half width.
    const OrvexEngine::Vector3 at = root.InverseTransformPoint(back.transform().position());
    // The touch area is the collider and not the picture: its centre may be shifted from the
    // button, and half its size goes to either side.
    const float left = at.x + touch.center().x - touch.size().x / 2;
    const float right = at.x + touch.center().x + touch.size().x / 2;
    const float top = at.y + touch.center().y + touch.size().y / 2;
    const float bottom = at.y + touch.center().y - touch.size().y / 2;
    EXPECT_GE(left, -kHalfWidth) << "its left edge";
    EXPECT_LT(right, 0) << "its right edge, left of the centre";
    EXPECT_LE(top, kHalfHeight) << "its top edge";
    // The bottom edge must lie above 200, half the way from the centre to the top edge, which
    // leaves the button the top 200 of 800 units.
    EXPECT_GT(bottom, kHalfHeight / 2) << "its bottom edge, in the top quarter";
}

// The requests page as the master opens it: the tab's caption and every row's accept and deny
// captions shown.
TEST(UIClanMember, TheRequestsPageShowsItsTabsAndButtonsCaptions) {
    JoinPage page(6);
    ASSERT_NE(page.screen, nullptr);
    ASSERT_TRUE(page.OpenTab());
    // All six rows have to be showing first, since the loop below goes over each of them and
    // expects its captions to be visible.
    ASSERT_EQ(page.RowsShown(), 6);
    const ScreenProbe probe(kClanMemberScreen, *page.screen);
    EXPECT_EQ(probe.PartText("Tabs/Joins/Label"), "Requests");
    EXPECT_TRUE(probe.PartShown("Tabs/Joins/Label"));
    for (const char* row : UIClanMemberScreen::kJoinRows)
        for (const auto& [button, caption] : {std::pair{"/Accept/Label_caption", "Accept"}, std::pair{"/Deny/Label_caption", "Deny"}}) {
            // The row's path and the button's path are joined as they stand, and the button's part
            // brings its own slash.
            const std::string path = std::string(row) + button;
            EXPECT_EQ(probe.PartText(path.c_str()), caption);
            EXPECT_TRUE(probe.PartShown(path.c_str())) << path;
        }
}

// The applicants the peer holds when it runs as a program asked a day apart, the first an hour
// before the clock the master reads them by.
TEST(UIClanMember, TheStandaloneApplicantsReadHowLongAgoTheyAsked) {
    ClanScene scene;
    scene.Peer().Clan().SeedStandalone();
    // The clan record is replaced after the seeding, so that its member count of 4 agrees with the
    // four members OpenMembers lists. The seeded applicants are left in place.
    scene.Peer().Clan().SetClan({{{prop::clan_member_count, 4}}, 0, {{prop::clan_name, u"ORVEX RACERS"}}, {}, {}});
    UIClanMember* screen = OpenMembers(scene, 0);
    ASSERT_NE(screen, nullptr);
    // The peer's seed clock, 2027-01-01 00:00 UTC, an hour ago.
    const int64_t gap = Common::Util::timeGap;
    // The clock is moved once the member screen is open and before the tab is pressed, so the
    // request rows are the ones written against the new time.
    Common::Util::SetTimeGap(1798761600 + 3600);
    ASSERT_TRUE(LobbyScene::Click(OrvexEngine::ScriptBehaviour(screen).gameObject(), "Tabs/Joins"));
    const auto asked = [&](int32_t row) {
        const GameObject join = UITools::FindChild(screen->goClanJoin, ("JoinItem_" + std::to_string(row)).c_str());
        const UILabel* label = join ? UITools::FindChildComponent<UILabel>(join, "Left/LastLogin") : nullptr;
        return label != nullptr ? Orvex::ManagedStringToUTF8(label->text) : std::string("(none)");
    };
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return screen->enableClick && screen->goClanJoin.activeSelf(); }));
    // The rows' texts are already made, so the shared clock can go back before they are read.
    Common::Util::timeGap = gap;
    // Without a time of asking a row would read thousands of days ago.
    EXPECT_EQ(asked(0), "CLAN_TODAY");
    // No texts are loaded for these keys, so a label shows the key itself. Row n asked n days and
    // one hour ago: row 1 is 25 hours back and no longer today.
    EXPECT_EQ(asked(1), "CLAN_REMAINTIME");
    EXPECT_EQ(asked(5), "CLAN_REMAINTIME");
}

TEST(UIClanMember, AFullClanTakesNobodyButStillDenies) {
    // Two applicants and a limit of 4, which the four seeded members already reach.
    JoinPage page(2, 4);
    const ServedEnglishTexts english;
    ASSERT_NE(page.screen, nullptr);
    ASSERT_TRUE(page.OpenTab());
    ASSERT_TRUE(LobbyScene::Click(page.JoinRow(0), "Accept"));
    ASSERT_TRUE(page.scene.Lobby().RunUntil([&] { return page.scene.PopupShown(); }));
    EXPECT_EQ(page.scene.PopupText(), english.Of("CLAN_JOINING_EXCESS"));
    ASSERT_TRUE(page.scene.PressPopupOk());
    // A few frames let a request that was sent late reach the peer, so that the count of zero
    // below can be relied on.
    page.scene.Lobby().RunFrames(5);
    EXPECT_EQ(page.Decisions(), 0u) << "a full clan asks the server nothing";
    ASSERT_TRUE(page.Press(page.JoinRow(0), "Deny"));
    EXPECT_EQ(page.Decisions(), 1u);
    EXPECT_FALSE(page.scene.PopupShown()) << "a denial shows nothing";
    EXPECT_EQ(page.RowsShown(), 1);
    // The denied applicant was the first, so the second moves up into row 0.
    EXPECT_EQ(page.RowText(0, "Left/Name"), "ASKERB");
    EXPECT_EQ(page.scene.Peer().Clan().GetList(Orvex::ClanAnswers::List::kJoinRequests).size(), 1u);
    EXPECT_EQ(page.scene.Peer().Clan().GetList(Orvex::ClanAnswers::List::kMembers).size(), 4u);
}

// Accepting the only request of the last page, and accepting one its player has withdrawn meanwhile:
// each shows its notice and the page is drawn again from what the answer left.
TEST(UIClanMember, AnAcceptanceShowsItsOutcomeAndTheLastPageMovesBack) {
    struct Case {
        const char* name;
        // Zero lets the peer answer as usual; another value is the result it is made to give to
        // the next decision.
        int16_t forced;
        const char* text;
        int32_t members;
    };
    // An acceptance takes the clan from 4 members to 5, while a withdrawn request leaves it at 4.
    const Case cases[] = {
        {"accepted", 0, "CLAN_JOINING_ACCEPT", 5},
        {"withdrawn", Orvex::ClanAnswers::kNoJoinRequest, "CLAN_JOINING_DENY", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Seven requests put one alone on the second page, so deciding it empties the page the
        // master is looking at.
        JoinPage page(7);
        ASSERT_NE(page.screen, nullptr);
        ASSERT_TRUE(page.OpenTab());
        ASSERT_TRUE(page.Press(page.screen->goClanJoin, "Next"));
        ASSERT_EQ(page.RowsShown(), 1);
        // The forced result is set just before the press and for this kind of request, so opening
        // the screen and paging have already passed and cannot use it up.
        if (c.forced != 0)
            page.scene.Peer().Clan().FailNext(Orvex::ClanAnswers::Kind::kJoinClanAccept, c.forced);
        ASSERT_TRUE(LobbyScene::Click(page.JoinRow(0), "Accept"));
        ASSERT_TRUE(page.scene.Lobby().RunUntil([&] { return page.scene.PopupShown(); }));
        EXPECT_EQ(page.scene.PopupText(), c.text);
        ASSERT_TRUE(page.scene.PressPopupOk());
        // The page's rows come one after the other, each once its pictures came.
        ASSERT_TRUE(page.scene.Lobby().RunUntil([&] { return page.screen->enableClick && page.RowsShown() == 6; }));
        EXPECT_EQ(page.screen->clanJoinPageIndex, 0) << "the emptied last page gives way to the one before";
        // Six requests are left and fill one page exactly, so there must be no empty second page
        // to go to.
        EXPECT_FALSE(page.PageButtonOn("Next"));
        EXPECT_EQ(Orvex::ManagedStringToUTF8(page.screen->labelMemberCount->text), std::to_string(c.members) + "/30");
    }
}

} // namespace
} // namespace Game
