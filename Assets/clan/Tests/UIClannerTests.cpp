// Assets/clan/Tests/UIClannerTests.cpp
// The clan main screen as a member reaches it from the lobby: the clan as the peer holds it, the
// chest's counts, the battle's phases, the errors the frame turns into pop-ups and the daily reward.
#include "Assets/clan/Tests/ClanScene.h"
#include "Assets/clan/UIClanDailyReward.h"
#include "Assets/clan/UIClanDailyRewardScreen.h"
#include "Assets/clan/UIClanner.h"
#include "Assets/clan/UIClannerScreen.h"
#include "Assets/data/ClanManager.h"
#include "Assets/data/DataManager.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/ui/Tests/DrawnText.h"
#include "Assets/ui/Tests/ScreenProbe.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIProgressBar.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui/UIWidget.h"
#include "OrvexEngine/Api/ParticleSystem.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Tools/ContentBuilder/GameContent/ServedEnglishTexts.h"
#include "Tools/GameServer/ClanAnswers.h"
#include "Tools/GameServer/LobbyListener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Game {
namespace {

namespace S = UIClannerScreen;
using Kind = Orvex::ClanAnswers::Kind;
using prop = brask::prop;

// The configuration key that sets what one chest opening costs in badges. The tests push it with a
// price before the screen opens, as the price label and the opening count are derived from it.
constexpr int16_t kCostClanBadge = 369;

// Looks the screen up afresh at each call and gives null when it is not found. Tests dereference
// the result straight away only after Open has been asserted.
UIClanner* Clanner(ClanScene& scene) {
    return scene.Find<UIClanner>("Clanner");
}

// An empty transform gives an empty object, which tests false, so callers can chain the lookup
// without checking the part first.
OrvexEngine::GameObject Under(const OrvexEngine::Transform& part, const char* path) {
    return part ? UITools::FindChild(part.gameObject(), path) : OrvexEngine::GameObject();
}

// A missing part or label reads as "(none)", so a wrong path fails with a readable difference
// instead of a null dereference.
std::string TextUnder(const OrvexEngine::Transform& part, const char* path) {
    const UILabel* label = part ? UITools::FindChildComponent<UILabel>(part.gameObject(), path) : nullptr;
    return label != nullptr ? Orvex::ManagedStringToUTF8(label->text) : std::string("(none)");
}

// Takes in the parents too: a part that is itself active under a hidden block counts as not shown.
// A part that is not found also gives false.
bool ShownUnder(const OrvexEngine::Transform& part, const char* path) {
    const OrvexEngine::GameObject object = Under(part, path);
    return object && object.activeInHierarchy();
}

// Calls add up: three calls in a row make the next three clan requests fail, one after the other,
// and the request after them is answered normally.
void FailNext(ClanScene& scene, int16_t result) {
    scene.Peer().Clan().FailNext(Kind::kPlayerClan, result);
}

// Counts over everything the peer has logged since the scene began, so a test takes the number
// before an action and compares it with the number after.
size_t ClanRequests(ClanScene& scene) {
    size_t count = 0;
    for (const Orvex::ClanAnswers::Request& request : scene.Peer().Clan().GetRequests())
        count += request.kind == Kind::kPlayerClan ? 1 : 0;
    return count;
}

// The clan as the peer answers it, with the answer's own keys.
void SeedClan(ClanScene& scene, Orvex::PeerProperties properties, Orvex::PeerProperties keys = {},
              std::u16string name = u"[ff0000]Racers") {
    // The list is taken by value, so adding the clan's number leaves the caller's own list as it
    // was. Callers never pass clan_no themselves.
    properties.push_back({prop::clan_no, 7});
    scene.Peer().Clan().SetClan({properties, 0, {{prop::clan_name, name}}, {}, {}});
    // These keys belong to the answer and not to the clan's record: the season's status, the match
    // result and the entry count travel here. They must be set before the screen opens or refills,
    // since it fills from the answer.
    scene.Peer().Clan().SetAnswerKeys(Kind::kPlayerClan, std::move(keys));
}

// The labels show derived values: the grade is stored from 0 and shown from 1, so 2 reads as "3";
// a rank of 0 means unranked and reads as "-"; 12 entries of 30 members read as "12/30".
TEST(UIClanner, ShowsTheClanAsThePeerHoldsItWithItsNameAsTyped) {
    ClanScene scene;
    // With no tip marked as seen the screen opens its first-visit help, which the last expectation
    // of this test looks for.
    scene.Lobby().Player().tipsSeen.clear();
    SeedClan(scene,
             {{prop::clan_grade, 2}, {prop::clan_point, 1200}, {prop::clan_rank, 0}, {prop::clan_win, 4},
              {prop::clan_lose, 3}, {prop::clan_winning_streak, 2}, {prop::clan_member_count, 30}},
             {{prop::clan_entry_count, 12}, {prop::clan_season_status, 5}});
    ASSERT_TRUE(scene.Open(true));
    const UIClanner& screen = *Clanner(scene);
    EXPECT_EQ(TextUnder(screen.trPanel, S::kClanName), "[ff0000]Racers");
    // The name carries a colour tag on purpose. With markup on, the label would swallow "[ff0000]"
    // and colour the rest, though the stored text would still compare equal, so the flag is
    // checked as well.
    EXPECT_FALSE(UITools::FindChildComponent<UILabel>(screen.trPanel.gameObject(), S::kClanName)->markup)
        << "a clan's name is another player's text";
    EXPECT_EQ(TextUnder(screen.trPanel, S::kClanGrade), "3");
    EXPECT_EQ(TextUnder(screen.trPanel, S::kClanPoint), "1200");
    EXPECT_EQ(TextUnder(screen.trPanel, S::kClanRanking), "-");
    // CLAN_WIN and CLAN_LOST are text keys; this test installs no English texts, so the keys
    // themselves stand in the label. The colour tags here come from the screen, not from a player.
    EXPECT_EQ(TextUnder(screen.trPanel, S::kClanRecord), "[ffbc00]4[-][ffffff]CLAN_WIN[-] [ffbc00]3[-][ffffff]CLAN_LOST[-]");
    EXPECT_EQ(TextUnder(screen.trPanel, S::kWinStreak), "2");
    EXPECT_EQ(TextUnder(screen.trPanel, S::kMembers), "12/30");
    EXPECT_FALSE(ShownUnder(screen.trPanel, S::kMatchReady)) << "no battle: no phase text";
    EXPECT_EQ(scene.HelpShown(), static_cast<int32_t>(HELP_TITLE::CLAN_MAIN));
}

// Backing out of the screen under its first help, by the key (whose first press closes only the
// help) or by the button once the help that covers it is closed, brings the lobby without the help.
TEST(UIClanner, BackingOutUnderTheFirstHelpLeavesNoHelpOverTheLobby) {
    // Both ways out run in a scene of their own, as the first one ends in the lobby with its help
    // already closed.
    for (const bool key : {false, true}) {
        ClanScene scene;
        scene.Lobby().Player().tipsSeen.clear();
        SeedClan(scene, {});
        ASSERT_TRUE(scene.Open(true));
        // The help has to be up before leaving; otherwise finding none at the end would prove
        // nothing.
        ASSERT_EQ(scene.HelpShown(), static_cast<int32_t>(HELP_TITLE::CLAN_MAIN));
        if (key) {
            // The first press closes the help alone, the screen kept under it; the second leaves.
            ASSERT_TRUE(scene.PressBackKey());
            // HelpShown gives -1 when no help is up. The wait comes before the second press, so
            // that press meets the screen and not a help still closing.
            ASSERT_TRUE(scene.Lobby().RunUntil([&] { return scene.HelpShown() == -1; }));
            EXPECT_TRUE(scene.Lobby().Find("Clanner(Clone)")) << "the back key left the screen under the help";
            ASSERT_TRUE(scene.PressBackKey());
        } else {
            // The help stands over the back button and takes a finger there: it is closed first.
            ASSERT_TRUE(scene.CloseHelp());
            ASSERT_TRUE(LobbyScene::Click(OrvexEngine::ScriptBehaviour(Clanner(scene)).gameObject(), "Top/Button_back"));
        }
        // Waits for a lobby screen and for a list of exactly one screen: the first alone could
        // hold while the clan screen is still there.
        ASSERT_TRUE(scene.Lobby().RunUntil([&] { return scene.Lobby().Screen() != nullptr && scene.Screens().size() == 1; }))
            << (key ? "the back key" : "the back button");
        EXPECT_EQ(scene.HelpShown(), -1) << (key ? "the back key" : "the back button");
    }
}

// With a price of 50, 250 badges pay for 5 openings, 30 pay for none and fill the bar to 30/50 =
// 0.6, and 5000 would pay for 100, which the counter shows as 99 with the plus sign beside it.
TEST(UIClanner, ChestCountsTheOpeningsItsBadgesPayFor) {
    struct Case {
        int32_t badges;
        const char* top;
        const char* openings;
        bool plus;
        float bar;
        bool rays;
    };
    // The rays play in the cases where at least one opening is paid for, so 30 badges leave them
    // still.
    const Case cases[] = {
        // The bar shows a value of 1 and more as full.
        {250, "250", "5", false, 1.0f, true},
        {30, "30", "0", false, 0.6f, false},
        {5000, "5,000", "99", true, 1.0f, true},
    };
    for (const Case& c : cases) {
        ClanScene scene;
        scene.Lobby().Player().config.push_back({kCostClanBadge, 50});
        SeedClan(scene, {});
        // The badges are the fourth of the shared balances, the place read back elsewhere as index
        // 3.
        scene.Peer().ShareBalances({0, 0, 0, c.badges, 0, 0});
        ASSERT_TRUE(scene.Open(true));
        const UIClanner& screen = *Clanner(scene);
        EXPECT_EQ(TextUnder(screen.trPanelTop, S::kBadges), c.top) << c.badges;
        // The chest's own count has no thousands separator, unlike the one on the top panel: 5000
        // reads "5000" here and "5,000" there.
        EXPECT_EQ(TextUnder(screen.trPanelBox, S::kCurrentKey), std::to_string(c.badges));
        EXPECT_EQ(TextUnder(screen.trPanelBox, S::kPresentPrice), "50");
        EXPECT_EQ(TextUnder(screen.trPanelBox, S::kOpenCount), c.openings) << c.badges;
        EXPECT_EQ(ShownUnder(screen.trPanelBox, S::kPlus), c.plus) << c.badges;
        // The bar's value is read from the component, not the picture: 250/50 gives 5, and the
        // getter is expected to hand back 1.
        const OrvexEngine::GameObject bar = Under(screen.trPanelBox, S::kProgress);
        EXPECT_FLOAT_EQ(bar.GetComponent<UIProgressBar>()->get_value(), c.bar) << c.badges;
        const OrvexEngine::ParticleSystem system = Under(screen.trPanelBox, S::kRays).GetComponent<OrvexEngine::ParticleSystem>();
        ASSERT_TRUE(system);
        // The script-side component is only a handle; whether the particles play is known to the
        // runtime object behind its cached pointer, which is null if none is bound.
        const auto* rays = static_cast<Orvex::ParticleSystem*>(system.GetLayout()->m_OrvexRuntimeReferenceData.cachedPtr);
        ASSERT_NE(rays, nullptr);
        EXPECT_EQ(rays->IsPlaying(), c.rays) << c.badges;
    }
}

// A chest whose cost the configuration leaves at 0 opens nothing: it counts no opening and reads as
// a shortage, whose OK gives input back.
TEST(UIClanner, ChestWithoutACostCountsNothingAndReadsAsAShortage) {
    ClanScene scene;
    const ServedEnglishTexts english;
    // 250 badges over a price of 0 have no quotient, so the price must be checked before dividing.
    // The expected result is no openings and an empty bar, not a full one.
    scene.Lobby().Player().config.push_back({kCostClanBadge, 0});
    SeedClan(scene, {});
    scene.Peer().ShareBalances({0, 0, 0, 250, 0, 0});
    ASSERT_TRUE(scene.Open(true));
    ASSERT_TRUE(scene.CloseHelp());
    UIClanner& screen = *Clanner(scene);
    EXPECT_EQ(TextUnder(screen.trPanelBox, S::kOpenCount), "0");
    EXPECT_FLOAT_EQ(Under(screen.trPanelBox, S::kProgress).GetComponent<UIProgressBar>()->get_value(), 0.0f);
    // The chest still takes the press at a price of 0; the refusal comes as a pop-up and not as a
    // dead button.
    ASSERT_TRUE(LobbyScene::Click(screen.trPanelBox.gameObject(), S::kChest));
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return scene.PopupShown(); }));
    EXPECT_EQ(scene.PopupText(), english.Of("CLAN_GIFTBOX_SHORTAGEKEY"));
    // Counted while the pop-up still waits, so a request sent by its OK would show as a
    // difference.
    const size_t before = ClanRequests(scene);
    ASSERT_TRUE(scene.PressPopupOk());
    EXPECT_TRUE(screen.enableClick) << "the notice's OK gives input back";
    // A few frames give a late request time to be sent before the count is compared.
    scene.Lobby().RunFrames(5);
    EXPECT_EQ(ClanRequests(scene), before) << "a notice asks nothing again";
}

// The chest's answer as its request hands it back: the prize's card, its closing by the back key,
// and an answer without a prize, which gives input back at once.
TEST(UIClanner, ChestAnswerShowsItsPrizeCardAndTheBackKeyPutsItAway) {
    ClanScene scene;
    // Only the ticket's text is installed here, with {0} as the place its number goes; the other
    // two cards expect plain numbers.
    scene.Lobby().Texts({{"LABEL_EXCHANGE_NORMAL_TICKET", "Ticket for {0} stars"}});
    SeedClan(scene, {});
    ASSERT_TRUE(scene.Open(true));
    ASSERT_TRUE(scene.CloseHelp());
    UIClanner& screen = *Clanner(scene);
    struct Case {
        int32_t itemNo;
        int32_t count;
        const char* card;
        const char* label;
        const char* text;
    };
    // The item's number picks the card. The ticket and the experience card take the figure in
    // their text from the item, as both are answered with a count of 1; the coupon shows the
    // answer's count, 1200, with a separator.
    const Case cases[] = {
        {16015, 1, S::kExchange, "Prize/PrizeAnimation/Exchange/Count", "Ticket for 5 stars"},
        {2998, 1, S::kExpCard, "Prize/PrizeAnimation/ExpCard/Label", "1,000"},
        {315, 1200, S::kCoupon, "Prize/PrizeAnimation/Coupon/Count", "X 1,200"},
    };
    for (const Case& c : cases) {
        // The answer is handed to the screen directly, without a press on the chest, so the test
        // sets the blocked state a pending request would have left.
        screen.enableClick = false;
        screen.OnBadgeGachaComplete(1, c.itemNo, c.count);
        ASSERT_TRUE(scene.Lobby().RunUntil([&] { return ShownUnder(screen.trPanelBox, c.card); })) << c.itemNo;
        EXPECT_EQ(TextUnder(screen.trPanelBox, c.label), c.text) << c.itemNo;
        EXPECT_FALSE(screen.enableClick) << "the prize is on show";
        ASSERT_TRUE(scene.PressBackKey());
        // Input comes back only once the card is put away. The card's visibility is checked after
        // this wait, not right after the key.
        ASSERT_TRUE(scene.Lobby().RunUntil([&] { return screen.enableClick; })) << c.itemNo;
        EXPECT_FALSE(ShownUnder(screen.trPanelBox, c.card));
        // The same address means the screen was neither closed nor replaced by the key.
        EXPECT_TRUE(Clanner(scene) == &screen) << "the back key put the prize away, not the screen";
    }
    screen.enableClick = false;
    screen.OnBadgeGachaComplete(1, 0, 0);
    // Checked with no frame run in between: with item 0 there is no card to wait for, so the call
    // itself must give input back.
    EXPECT_TRUE(screen.enableClick) << "an answer without a prize gives input back";
}

// The chest opened at the peer, which charges its own price from the badges it holds and draws the
// prize; a player expelled since the screen filled is refused, keeps the badges and is led back to
// the lobby.
TEST(UIClanner, ChestOpensAtThePeerOnlyForAClansMember) {
    // The badges are the balance expected at the end: 120 less the price of 50 leaves 70 for the
    // member, while the refused player keeps all 120.
    struct Case {
        const char* name;
        bool expelled;
        int32_t badges;
    };
    const Case cases[] = {{"a member", false, 70}, {"expelled", true, 120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClanScene scene;
        const ServedEnglishTexts english;
        // The price the screen goes by. The peer is given its own a few lines below, and that one
        // is charged.
        scene.Lobby().Player().config.push_back({kCostClanBadge, 50});
        SeedClan(scene, {});
        scene.Peer().ShareBalances({0, 0, 0, 120, 0, 0});
        scene.Peer().Items().SetBadgeGacha(50, {{16015, 1}});
        ASSERT_TRUE(scene.Open(true));
        ASSERT_TRUE(scene.CloseHelp());
        UIClanner& screen = *Clanner(scene);
        // The clan is taken away only after the screen has filled, so the screen still offers the
        // chest and the refusal has to come from the peer.
        if (c.expelled)
            scene.Peer().Clan().SetNoClan();
        ASSERT_TRUE(LobbyScene::Click(screen.trPanelBox.gameObject(), S::kChest));
        if (!c.expelled) {
            ASSERT_TRUE(scene.Lobby().RunUntil([&] { return ShownUnder(screen.trPanelBox, S::kExchange); }));
            EXPECT_EQ(TextUnder(screen.trPanelTop, S::kBadges), "70");
            // The count is worked out again from what is left: 70 badges at 50 each pay for one
            // more opening, where 120 paid for two.
            EXPECT_EQ(TextUnder(screen.trPanelBox, S::kOpenCount), "1");
        } else {
            ASSERT_TRUE(scene.Lobby().RunUntil([&] { return scene.PopupShown(); }));
            EXPECT_EQ(scene.PopupText(), english.Of("CLAN_BAN_POPUP_DESC"));
            // A refusal must not show a prize, even though the peer has one set up to draw.
            EXPECT_FALSE(ShownUnder(screen.trPanelBox, S::kExchange));
            ASSERT_TRUE(scene.PressPopupOk());
            EXPECT_TRUE(scene.Lobby().RunUntil([&] { return scene.Lobby().Screen() != nullptr && scene.Screens().size() == 1; }))
                << "OK on the ban leads to the lobby";
        }
        // Read from the peer and not from the label, so a count changed on the screen alone would
        // not pass.
        EXPECT_EQ(scene.Peer().Items().GetBalances()[3], c.badges) << "the badges the peer holds";
    }
}

// A draw the peer answers with no item has no card to put away: the chest takes the next press.
TEST(UIClanner, ABlankDrawLeavesTheChestTakingPresses) {
    ClanScene scene;
    scene.Lobby().Player().config.push_back({kCostClanBadge, 50});
    SeedClan(scene, {});
    scene.Peer().ShareBalances({0, 0, 0, 120, 0, 0});
    // The draw's only entry is item 0 with a count of 0. The price is charged all the same.
    scene.Peer().Items().SetBadgeGacha(50, {{0, 0}});
    ASSERT_TRUE(scene.Open(true));
    ASSERT_TRUE(scene.CloseHelp());
    UIClanner& screen = *Clanner(scene);
    // Two presses take 120 badges to 70 and then to 20. The second one shows that the first left
    // the chest ready, and 70 still covers the price, so no shortage notice is due.
    for (const char* badges : {"70", "20"}) {
        ASSERT_TRUE(LobbyScene::Click(screen.trPanelBox.gameObject(), S::kChest));
        ASSERT_TRUE(scene.Lobby().RunUntil([&] { return TextUnder(screen.trPanelTop, S::kBadges) == badges; }))
            << "the chest did not open for " << badges;
        // The badge count may change before the rest of the answer has been handled, so some
        // frames pass before input and pop-ups are checked.
        scene.Lobby().RunFrames(5);
        EXPECT_TRUE(screen.enableClick) << badges;
        EXPECT_FALSE(scene.PopupShown());
    }
    EXPECT_EQ(scene.Peer().Items().GetBalances()[3], 20);
}

// The text depends on three values together. The first and third cases share status 0 and differ
// in the match result and the entries, so the status alone cannot choose the text.
TEST(UIClanner, PhaseTextFollowsTheBattleAndTheClansMatch) {
    struct Case {
        int32_t status;
        int32_t matchResult;
        int32_t entries;
        const char* text;
        bool dimmed;
    };
    // The expected texts are the text keys, as no English is installed. The race button is dimmed
    // in the two cases with status 2 and clear in the others.
    const Case cases[] = {
        {0, 0, 3, "CLANBATTLE_GHOSTPHASE_DESC1", false},
        {1, 0, 4, "CLANBATTLE_GHOSTPHASE_DESC2", false},
        {0, 10, 4, "CLANBATTLE_GHOSTPHASE_DESC3", false},
        {2, 12, 4, "CLANBATTLE_BATTLEPHASE_DESC3", true},
        {2, 1, 4, "CLANBATTLE_BATTLEPHASE_DESC4", true},
    };
    for (const Case& c : cases) {
        ClanScene scene;
        SeedClan(scene, {},
                 {{prop::clan_season_status, c.status}, {prop::clan_match_result, c.matchResult},
                  {prop::clan_entry_count, c.entries}});
        ASSERT_TRUE(scene.Open(true));
        const UIClanner& screen = *Clanner(scene);
        EXPECT_EQ(TextUnder(screen.trPanel, S::kPhaseText), c.text) << c.status << "/" << c.matchResult;
        EXPECT_TRUE(ShownUnder(screen.trPanel, S::kMatchReady));
        EXPECT_EQ(ShownUnder(screen.trPanelBottom, S::kRaceDim), c.dimmed) << c.status << "/" << c.matchResult;
        EXPECT_FALSE(ShownUnder(screen.trPanel, S::kEnemyClan)) << "no match: no enemy";
    }
}

// A widget's box in the screen's space: its place, its size round it.
struct WidgetBox {
    // Edges in the screen root's own units, with min not above max on either axis.
    float minX, minY, maxX, maxY;
    bool Overlaps(const WidgetBox& other) const {
        // The comparisons are strict, so boxes that only touch do not overlap: one ending at x 10
        // and one starting at x 10 stand clear of each other.
        return minX < other.maxX && other.minX < maxX && minY < other.maxY && other.minY < maxY;
    }
};

// Positions go through world space into the screen root's space, so widgets with different parents
// can be compared. The position is taken as the middle and the size as unscaled: a widget 40 wide
// at x 100 spans 80 to 120.
WidgetBox BoxOf(const OrvexEngine::GameObject& screen, UIWidget& widget) {
    const OrvexEngine::Vector3 at =
        screen.transform().InverseTransformPoint(OrvexEngine::ScriptBehaviour(&widget).transform().position());
    // Dividing by a float keeps the half of an odd size: 25 gives 12.5.
    const float halfWidth = widget.width / 2.0f;
    const float halfHeight = widget.height / 2.0f;
    return {at.x - halfWidth, at.y - halfHeight, at.x + halfWidth, at.y + halfHeight};
}

// The screen in the battle phase, the clan matched against RIVALS, whose record holds the one
// property given beside its number and name.
bool OpenAgainstRivals(ClanScene& scene, int16_t key, int32_t value) {
    // The same status of 2 as in the battle cases above, with a match result of 0. The seeding
    // comes before Open because the screen fills from the first answer.
    SeedClan(scene, {}, {{prop::clan_season_status, 2}, {prop::clan_match_result, 0}, {prop::clan_entry_count, 4}});
    // The enemy is a record of its own with number 2, apart from the player's clan, which SeedClan
    // numbers 7.
    scene.Peer().Clan().SetRecord(Orvex::ClanAnswers::Record::kEnemyClan,
                                  {{{prop::clan_no, 2}, {key, value}}, 0, {{prop::clan_name, u"RIVALS"}}, {}, {}});
    return scene.Open(true);
}

// The enemy's grade is counted like the player's own: a stored 4 reads as "5".
TEST(UIClanner, TheEnemyClansGradeStandsClearOfTheChatButton) {
    ClanScene scene;
    ASSERT_TRUE(OpenAgainstRivals(scene, prop::clan_grade, 4));
    UIClanner& screen = *Clanner(scene);
    const ScreenProbe probe(kClannerScreen, screen);
    constexpr const char* kGrade = "Panel/EnemyClan/ClanName/Grade";
    EXPECT_EQ(probe.PartText(kGrade), "5");
    // A hidden grade could still be measured and found clear, so it has to be on show before its
    // box means anything.
    ASSERT_TRUE(probe.PartShown(kGrade));
    const OrvexEngine::GameObject root = OrvexEngine::ScriptBehaviour(&screen).gameObject();
    const WidgetBox grade = BoxOf(root, *probe.PartAt(kGrade).GetComponent<UIWidget>());
    const OrvexEngine::GameObject chat = probe.PartAt("Bottom/ClanMessage");
    ASSERT_TRUE(chat && chat.activeInHierarchy());
    auto* drawn = static_cast<ArrayOf<UIWidget*>*>(chat.GetComponentsInChildren<UIWidget>());
    // Without this, a button with no widgets would pass, as the loop below would have nothing to
    // compare.
    ASSERT_NE(drawn->begin(), drawn->end()) << "the chat button draws";
    for (UIWidget* widget : *drawn) {
        const WidgetBox part = BoxOf(root, *widget);
        EXPECT_FALSE(grade.Overlaps(part)) << "the grade under the chat button's part at (" << part.minX << ", "
                                           << part.minY << ")";
    }
}

// The drawn widgets under a part of the screen, those shown only.
std::vector<WidgetBox> ShownBoxesUnder(const OrvexEngine::GameObject& screen, const OrvexEngine::GameObject& part) {
    // Hidden widgets are left out because they cover nothing: their boxes could overlap a
    // neighbour without a player seeing it.
    std::vector<WidgetBox> boxes;
    auto* drawn = static_cast<ArrayOf<UIWidget*>*>(part.GetComponentsInChildren<UIWidget>());
    for (UIWidget* widget : *drawn)
        if (OrvexEngine::ScriptBehaviour(widget).gameObject().activeInHierarchy())
            boxes.push_back(BoxOf(screen, *widget));
    return boxes;
}

// In the battle phase every block stands: the chest covers none of the enemy clan's rows nor the
// phase text, and the chat icons stand inside the chat button's ground.
TEST(UIClanner, TheChestAndTheChatIconsCoverNoNeighbour) {
    ClanScene scene;
    // The streak is the property given here, so that the enemy's streak row has a value to draw;
    // the text is checked before any box is measured.
    ASSERT_TRUE(OpenAgainstRivals(scene, prop::clan_winning_streak, 3));
    UIClanner& screen = *Clanner(scene);
    const ScreenProbe probe(kClannerScreen, screen);
    ASSERT_EQ(probe.PartText("Panel/EnemyClan/WinStreak/Value"), "3");
    const OrvexEngine::GameObject root = OrvexEngine::ScriptBehaviour(&screen).gameObject();
    // The chest's boxes are gathered once and compared with those of all four neighbours, every
    // drawn part against every other.
    const std::vector<WidgetBox> chest = ShownBoxesUnder(root, probe.PartAt("PanelBox"));
    ASSERT_FALSE(chest.empty()) << "the chest draws";
    for (const char* neighbour : {"Panel/EnemyClan", "Panel/MatchReady", "Bottom/Center/RemainTime/Hour",
                                  "Bottom/Center/RemainTime/Min"})
        for (const WidgetBox& part : ShownBoxesUnder(root, probe.PartAt(neighbour)))
            for (const WidgetBox& drawn : chest)
                EXPECT_FALSE(drawn.Overlaps(part)) << neighbour << " under the chest's part at (" << drawn.minX << ", "
                                                   << drawn.minY << ")";
    const OrvexEngine::GameObject chat = probe.PartAt("Bottom/ClanMessage");
    // The ground is the background sprite alone. The boxes of the whole button would include the
    // icons and could not show one sticking out.
    const WidgetBox button = BoxOf(root, *UITools::FindChild(chat, "Sprite_bg").GetComponent<UIWidget>());
    for (const char* icon : {"Bottom/ClanMessage/Icon", "Bottom/ClanMessage/NewIcon"}) {
        const WidgetBox drawn = BoxOf(root, *UITools::FindChild(probe.PartAt(icon), "Sprite").GetComponent<UIWidget>());
        // Containment, not overlap: an icon may touch the ground's edge but not pass it on any of
        // the four sides.
        EXPECT_TRUE(drawn.minX >= button.minX && drawn.maxX <= button.maxX && drawn.minY >= button.minY &&
                    drawn.maxY <= button.maxY)
            << icon << " from x " << drawn.minX << " to " << drawn.maxX << ", the button from " << button.minX << " to "
            << button.maxX;
    }
}

// The battle button's caption stands in its middle; the chat button's in what its icons leave.
TEST(UIClanner, TheBattleAndChatCaptionsStandInTheirButtons) {
    // Declared before the scene, so the glyphs are in place when labels are laid out and are
    // removed only after the scene is gone.
    UITests::InstalledGridGlyphs glyphs;
    ClanScene scene;
    const ServedEnglishTexts english;
    ASSERT_TRUE(OpenAgainstRivals(scene, prop::clan_winning_streak, 3));
    const ScreenProbe probe(kClannerScreen, *Clanner(scene));
    EXPECT_TRUE(UITests::TextInTheMiddle(probe.PartAt("Bottom/Center/ClanRaceAttend"), "Label", UITests::kBothWays));
    const OrvexEngine::GameObject chat = probe.PartAt("Bottom/ClanMessage");
    const UIRect caption = UITests::DrawnTextRect(chat, "Label_caption");
    const UIRect button = UITests::BoxOf(chat);
    // An empty rectangle means no text was drawn, and the comparisons below would then say nothing
    // about the caption.
    ASSERT_FALSE(caption.IsEmpty());
    // Only the left, top and bottom edges are held to the button here; the right edge is held to
    // the icons in the loop below, which is the tighter limit.
    EXPECT_TRUE(caption.minX >= button.minX && caption.maxY <= button.maxY && caption.minY >= button.minY);
    for (const char* icon : {"Icon/Sprite", "NewIcon/Sprite"}) {
        const OrvexEngine::Transform sprite = chat.transform().Find(icon);
        const UIWidget* widget = sprite.gameObject().GetComponent<UIWidget>();
        ASSERT_NE(widget, nullptr) << icon;
        // The sprite's position is taken as its middle, so half its width is taken off to get the
        // left edge: at 60 and 40 wide it starts at 40.
        const float iconLeft = sprite.localPosition().x - static_cast<float>(widget->width) / 2;
        EXPECT_LE(caption.maxX, iconLeft) << "under " << icon;
        // The caption's middle must lie within one unit of the middle of the free room. With the
        // button starting at -100 and an icon at 40, that is -30. It is checked against both
        // icons, so they have to start at nearly the same place.
        EXPECT_NEAR((caption.minX + caption.maxX) / 2, (button.minX + iconLeft) / 2, 1) << "off the middle left of " << icon;
    }
}

// The frame's errors as the member meets them: the ban and the season's change move the member
// on; any other code retries once a press, however often it failed before.
TEST(UIClanner, FailedClanAnswersShowTheirTextAndOkActsOnIt) {
    ClanScene scene;
    const ServedEnglishTexts english;
    scene.Lobby().Texts({{"ERROR_CODE", "Error {0}"}});
    // The way in is taken in two steps because the clan has to be gone between the lobby and the
    // press; the press then brings a pop-up in place of the screen.
    ASSERT_TRUE(scene.ShowLobby(true));
    scene.Peer().Clan().SetNoClan();
    ASSERT_TRUE(scene.PressClan());
    EXPECT_TRUE(scene.PopupShown());
    EXPECT_EQ(scene.PopupText(), english.Of("CLAN_BAN_POPUP_DESC"));
    // The refusal also clears the game's own note of having a clan, not just the view.
    EXPECT_FALSE(ClanManager::GetState()->mHasClan);
    ASSERT_TRUE(scene.PressPopupOk());
    EXPECT_TRUE(scene.Lobby().RunUntil([&] { return scene.Lobby().Screen() != nullptr && scene.Screens().size() == 1; }))
        << "OK on the ban leads to the lobby";
}

// A code with no text of its own is shown through the ERROR_CODE template, so 9999 reads "Error
// 9999"; 23513 has its own text, and its OK replaces the screen instead of asking again.
TEST(UIClanner, SeasonChangeReloadsTheScreenAndRepeatedFailuresRetryOnce) {
    ClanScene scene;
    const ServedEnglishTexts english;
    scene.Lobby().Texts({{"ERROR_CODE", "Error {0}"}});
    SeedClan(scene, {});
    ASSERT_TRUE(scene.Open(true));
    ASSERT_TRUE(scene.CloseHelp());
    UIClanner* first = Clanner(scene);

    // Three failures in a row, each answered by OK: the last OK sends one request.
    for (int failure = 0; failure < 3; ++failure)
        FailNext(scene, 9999);
    // Sends the first of the failing requests; the next two are sent by the OK of the pop-up
    // before them.
    first->Refill();
    for (int failure = 0; failure < 3; ++failure) {
        ASSERT_TRUE(scene.Lobby().RunUntil([&] { return scene.PopupShown(); }));
        EXPECT_EQ(scene.PopupText(), "Error 9999");
        // Counted anew for each failure while the pop-up waits. If handlers piled up from one
        // failure to the next, the second OK would send two requests and the third would send
        // three.
        const size_t before = ClanRequests(scene);
        ASSERT_TRUE(scene.PressPopupOk());
        ASSERT_TRUE(scene.Lobby().RunUntil([&] { return ClanRequests(scene) > before; }));
        // The wait above ends at the first new request; these frames leave time for a second one
        // to appear.
        scene.Lobby().RunFrames(10);
        EXPECT_EQ(ClanRequests(scene), before + 1) << "after failure " << failure + 1;
    }
    // The third OK sends the request that is answered normally, so no pop-up may be left and input
    // must be back before the next failure is set up.
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return !scene.PopupShown() && first->enableClick; }));

    FailNext(scene, 23513);
    first->Refill();
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return scene.PopupShown(); }));
    EXPECT_EQ(scene.PopupText(), english.Of("CLAN_CLANBATTLE_PHASECHANGE2"));
    // The object's handle is kept because the screen is about to be destroyed: a handle then tests
    // false, while the plain pointer must not be used any more.
    const OrvexEngine::GameObject firstObject = OrvexEngine::ScriptBehaviour(first).gameObject();
    ASSERT_TRUE(scene.PressPopupOk());
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return !firstObject; })) << "the screen is replaced";
    EXPECT_TRUE(scene.WaitFor("Clanner")) << "by a fresh clan main screen";
}

// The back key over the first visit's help closes the help alone; over the day's reward it closes
// the pop-up and reaches no screen behind it, which hears the key again once the pop-up is gone.
TEST(UIClanner, TheBackKeyClosesTheHelpThenTheDailyRewardAndNoScreenBehind) {
    ClanScene scene;
    // The first visit, whose help stands in front.
    scene.Lobby().Player().tipsSeen.clear();
    SeedClan(scene, {});
    scene.Peer().ShareBalances({0, 0, 0, 0, 0, 0});
    // The peer's clock and the reward are set before the screen opens, since the first clan answer
    // is what brings the reward.
    scene.Peer().Clan().SetClock(1767182400);
    scene.Peer().Clan().SetDailyReward(30);
    ASSERT_TRUE(scene.Open(true));
    UIClanner* screen = Clanner(scene);
    UIClanDailyReward* popup = nullptr;
    // Finding the pop-up is not enough: the wait goes on until its body is active, so that the
    // keys pressed next meet a pop-up that is on show.
    ASSERT_TRUE(scene.Lobby().RunUntil([&] {
        popup = scene.Find<UIClanDailyReward>("ClanDailyRewardPopup");
        return popup != nullptr && bool(UITools::FindChild(OrvexEngine::ScriptBehaviour(popup).gameObject(),
                                                           UIClanDailyRewardScreen::kBody)
                                            .activeInHierarchy());
    }));
    const OrvexEngine::ScriptBehaviour shown(popup);
    ASSERT_TRUE(scene.BackKeyClosesTheHelpThenThePopup(shown));
    // The same address shows that the screen behind was neither closed nor rebuilt by the key
    // presses.
    EXPECT_EQ(Clanner(scene), screen) << "the clan screen went with its pop-up";
    EXPECT_FALSE(screen->isDailyRewardShow);
}

// The reward is paid by the peer and only announced by the pop-up: the balance is already 30 when
// the screen has opened, before OK is pressed.
TEST(UIClanner, DailyRewardOpensItsPopupOnceAndTheStoredRewardDrops) {
    ClanScene scene;
    scene.Lobby().Texts({{"CLAN_TAKEKEY", "{0} badges"}});
    constexpr int32_t kNoon = 1767182400;
    SeedClan(scene, {});
    // Starting from zero badges makes the balances below the sum of the rewards alone.
    scene.Peer().ShareBalances({0, 0, 0, 0, 0, 0});
    scene.Peer().Clan().SetClock(kNoon);
    scene.Peer().Clan().SetDailyReward(30);
    ASSERT_TRUE(scene.Open(true));
    EXPECT_EQ(scene.Peer().Clan().GetBalances()[3], 30) << "the day's badges are paid into the shared balance";
    UIClanner& screen = *Clanner(scene);
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return scene.Find<UIClanDailyReward>("ClanDailyRewardPopup") != nullptr; }));
    UIClanDailyReward& popup = *scene.Find<UIClanDailyReward>("ClanDailyRewardPopup");
    const OrvexEngine::GameObject popupObject = OrvexEngine::ScriptBehaviour(&popup).gameObject();
    EXPECT_EQ(Orvex::ManagedStringToUTF8(
                  UITools::FindChildComponent<UILabel>(popupObject, UIClanDailyRewardScreen::kReward)->text),
              "30 badges");
    EXPECT_TRUE(screen.isDailyRewardShow);
    // The stored amount is cleared while the pop-up still shows its own text, so a later refill
    // the same day finds nothing to announce.
    EXPECT_EQ(ClanManager::GetState()->mClanDailyReward, 0);

    const OrvexEngine::GameObject ok = UITools::FindChild(popupObject, "Panel/Button_ok");
    // The button may exist before it is shown, and the press has to land on an active one.
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return ok && ok.activeInHierarchy(); }));
    ASSERT_TRUE(LobbyScene::Click(ok));
    // A second press after the first finds the pop-up closing and does nothing more.
    LobbyScene::Click(popupObject, "Panel/Button_close");
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return scene.Find<UIClanDailyReward>("ClanDailyRewardPopup") == nullptr; }));
    // The flag drops with the pop-up; left set, it would go on telling the screen that a pop-up
    // stands over it.
    EXPECT_FALSE(screen.isDailyRewardShow);

    const size_t before = ClanRequests(scene);
    screen.Refill();
    // Both conditions are needed: input is still on before the request goes out, so it shows the
    // answer has been handled only together with a higher count.
    ASSERT_TRUE(scene.Lobby().RunUntil([&] { return ClanRequests(scene) > before && screen.enableClick; }));
    scene.Lobby().RunFrames(10);
    EXPECT_EQ(scene.Find<UIClanDailyReward>("ClanDailyRewardPopup"), nullptr) << "the reward comes once a day";
    // The second answer of the day pays nothing: the balance stays at 30.
    EXPECT_EQ(scene.Peer().Clan().GetBalances()[3], 30);

    // 86400 seconds are one day, so the peer's clock now stands at the same time on the following
    // day and a new reward is due.
    scene.Peer().Clan().SetClock(kNoon + 86400);
    screen.Refill();
    EXPECT_TRUE(scene.Lobby().RunUntil([&] { return scene.Find<UIClanDailyReward>("ClanDailyRewardPopup") != nullptr; }))
        << "the next day's reward";
    // Two days' rewards, 30 + 30. The second is paid with the answer, without OK having been
    // pressed on its pop-up.
    EXPECT_EQ(scene.Peer().Clan().GetBalances()[3], 60);
}

} // namespace
} // namespace Game
