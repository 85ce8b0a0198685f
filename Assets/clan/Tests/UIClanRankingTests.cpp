// Assets/clan/Tests/UIClanRankingTests.cpp
// The clan ranking as a member reaches it from the clan main screen: a page's rows, the paging by
// drags past the list's ends, an empty page, and the rows' order in the grid.
#include "Assets/clan/Tests/ClanScene.h"
#include "Assets/clan/UIClanRanking.h"
#include "Assets/clan/UIClanRankingGrid.h"
#include "Assets/clan/UIClanRankingScreen.h"
#include "Assets/data/ClanManager.h"
#include "Assets/protocol/clan/clan_list_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UITools.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Tools/ContentBuilder/GameContent/MessagePrefabs.h"
#include "Tools/ContentBuilder/GameContent/ServedEnglishTexts.h"
#include "Tools/GameServer/ClanAnswers.h"
#include "Tools/GameServer/LobbyListener.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

namespace Rows = UIClanRankingScreen;
using Kind = Orvex::ClanAnswers::Kind;
using prop = brask::prop;
// Open pairs this config key with 30, and that 30 is the second number of a row's member text: a
// clan of 12 members shows "12/30".
constexpr int16_t kClanMaxPlayerCount = 22801;

// Nearly every value derives from the rank, so a row can be told by its rank alone. Rank 1 gives
// clan number 101, 999 points, an open clan (1 % 2 is 1) and the name "[00ff00]C1"; rank 2 gives a
// closed one. The name takes only the rank's last digit, so ranks 1, 11 and 21 share a name. Its
// leading colour code is there to show whether the label would read it as markup.
Orvex::ClanAnswers::Entry RankedClan(int32_t rank, int32_t members = 12) {
    return {{{prop::clan_no, 100 + rank}, {prop::clan_rank, rank}, {prop::clan_member_count, members},
             {prop::clan_point, 1000 - rank}, {prop::clan_grade, 2}, {prop::clan_public, rank % 2},
             {prop::clan_aggresive, 1}},
            0,
            {{prop::clan_name, u"[00ff00]C" + std::u16string(1, static_cast<char16_t>(u'0' + rank % 10))}},
            {},
            {}};
}

class UIClanRankingTest : public testing::Test {
protected:
    // The config, the clans and the page size go in before the scene opens, because the ranking
    // asks for its first page as soon as it appears. The help is closed before the Ranking button
    // is clicked. The function returns void because ASSERT_TRUE needs it, so tests reach the
    // screen through Screen() instead of a result.
    void Open(std::vector<Orvex::ClanAnswers::Entry> clans, int32_t pageSize) {
        m_Scene.Lobby().Player().config.push_back({kClanMaxPlayerCount, 30});
        m_Scene.Peer().Clan().SetList(Orvex::ClanAnswers::List::kClans, std::move(clans));
        m_Scene.Peer().Clan().SetPageSize(pageSize);
        ASSERT_TRUE(m_Scene.Open(true));
        ASSERT_TRUE(m_Scene.CloseHelp());
        ClanScreenLayout* main = m_Scene.Find<ClanScreenLayout>("Clanner");
        ASSERT_TRUE(LobbyScene::Click(OrvexEngine::ScriptBehaviour(main).gameObject(), "Bottom/Ranking"));
        ASSERT_TRUE(m_Scene.WaitFor("ClanRanking"));
        ASSERT_TRUE(Settled());
    }
    // Dereferences what Find returns, so it may be called only once "ClanRanking" is up, which
    // Open waits for.
    UIClanRanking& Screen() { return *m_Scene.Find<UIClanRanking>("ClanRanking"); }
    // The page's fill over: the list takes drags again.
    bool Settled() {
        // isRequestRank stays set from the asking of a page until its rows stand, so its fall
        // marks the end of both the request and the fill.
        return m_Scene.Lobby().RunUntil([&] { return !Screen().isRequestRank; });
    }
    // The pages in the order the peer heard them, repeats and refused requests included. The page
    // number is the header value under key 380; requests of other kinds are passed over.
    std::vector<int32_t> PagesAsked() {
        std::vector<int32_t> pages;
        for (const Orvex::ClanAnswers::Request& request : m_Scene.Peer().Clan().GetRequests())
            if (request.kind == Kind::kClanRankList)
                for (const auto& [key, value] : request.header)
                    if (key == 380)
                        pages.push_back(value);
        return pages;
    }
    // Rows are named by their place on the page, from "0", not by rank: on a second page of three,
    // rank 4 is row "0". A missing grid or row gives an empty object, which tests as false.
    OrvexEngine::GameObject Row(int32_t index) {
        return Screen().trGrid ? UITools::FindChild(Screen().trGrid.gameObject(), std::to_string(index).c_str())
                               : OrvexEngine::GameObject();
    }
    // A missing label yields "(none)", so a comparison fails with readable text instead of a null
    // access.
    std::string RowText(int32_t index, const char* path) {
        const UILabel* label = UITools::FindChildComponent<UILabel>(Row(index), path);
        return label != nullptr ? Orvex::ManagedStringToUTF8(label->text) : std::string("(none)");
    }
    // The list dragged to that height and let go, as the scroll view's drag-finished event tells.
    void DragTo(float y) {
        // The height is set directly, with no scrolling simulated, and the handler runs within the
        // call. With these short lists, -100 lies before the top and 1300 past the end.
        Screen().goScroll.transform().localPosition({0.0f, y, 0.0f});
        Screen().OnDragFinish();
    }

    ClanScene m_Scene;
};

TEST_F(UIClanRankingTest, RowsShowEachClanWithItsRanksPostfix) {
    // Made before Open, so that the served texts stand when the rows take their words.
    const ServedEnglishTexts english;
    Open({RankedClan(1), RankedClan(2), RankedClan(3), RankedClan(4), RankedClan(11), RankedClan(21)}, 20);
    // The postfix goes by the whole rank, not by its last digit: 1 expects ST, while 11 and 21
    // expect TH.
    const char* postfixes[] = {"ST", "ND", "RD", "TH", "TH", "TH"};
    const char* ranks[] = {"1", "2", "3", "4", "11", "21"};
    for (int32_t row = 0; row < 6; ++row) {
        EXPECT_EQ(RowText(row, Rows::kRank), ranks[row]);
        EXPECT_EQ(RowText(row, Rows::kPostFix), postfixes[row]) << ranks[row];
    }
    EXPECT_EQ(RowText(0, Rows::kMember), "12/30");
    // The grade is shown one above the value sent: clan_grade 2 reads "3".
    EXPECT_EQ(RowText(0, Rows::kGrade), "3");
    EXPECT_EQ(RowText(0, Rows::kPublic), english.Of("CLAN_OPENCLAN"));
    EXPECT_EQ(RowText(1, Rows::kPublic), english.Of("CLAN_CLOSECLAN"));
    EXPECT_EQ(RowText(0, Rows::kName), "[00ff00]C1");
    EXPECT_FALSE(UITools::FindChildComponent<UILabel>(Row(0), Rows::kName)->markup) << "a clan's name is shown as typed";
    EXPECT_FALSE(UITools::FindChild(Screen().trPanel.gameObject(), Rows::kNoRanking).activeSelf());
}

TEST_F(UIClanRankingTest, DragsPastTheEndsPageOnePageAtATime) {
    // Five clans at three a page make two pages: ranks 1 to 3, then 4 and 5.
    Open({RankedClan(1), RankedClan(2), RankedClan(3), RankedClan(4), RankedClan(5)}, 3);
    EXPECT_EQ(PagesAsked(), std::vector<int32_t>{1});
    DragTo(-100.0f);
    EXPECT_EQ(PagesAsked(), std::vector<int32_t>{1}) << "the first page has none before it";

    DragTo(1300.0f);
    // No frame runs between the two drags, so this one meets the first one's request still open
    // and has to be dropped.
    DragTo(1300.0f);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(PagesAsked(), (std::vector<int32_t>{1, 2})) << "two quick drags past the end ask one page";
    EXPECT_EQ(Screen().scrollPage, 2);
    EXPECT_EQ(RowText(0, Rows::kRank), "4");
    EXPECT_EQ(RowText(1, Rows::kRank), "5");
    EXPECT_FALSE(Row(2)) << "the page replaces the list";

    DragTo(1300.0f);
    EXPECT_EQ(PagesAsked().size(), 2u) << "the last page has none after it";
    DragTo(-100.0f);
    ASSERT_TRUE(Settled());
    // The whole history is compared, so a request from the drag on the last page would show here
    // even if it reached the peer late.
    EXPECT_EQ(PagesAsked(), (std::vector<int32_t>{1, 2, 1}));
    EXPECT_EQ(RowText(0, Rows::kRank), "1");
}

TEST_F(UIClanRankingTest, AFailedPageIsAskedAgainByOkAndTheListStaysMeanwhile) {
    Open({RankedClan(1), RankedClan(2), RankedClan(3), RankedClan(4)}, 3);
    m_Scene.Lobby().Texts({{"ERROR_CODE", "Error {0}"}});
    // Set after Open, so that the refusal meets the request for page 2 and not the first page's.
    m_Scene.Peer().Clan().FailNext(Kind::kClanRankList, 9999);
    DragTo(1300.0f);
    ASSERT_TRUE(m_Scene.Lobby().RunUntil([&] { return m_Scene.PopupShown(); }));
    EXPECT_EQ(m_Scene.PopupText(), "Error 9999");
    EXPECT_EQ(RowText(0, Rows::kRank), "1") << "the page shown stays";
    DragTo(1300.0f);
    EXPECT_EQ(PagesAsked(), (std::vector<int32_t>{1, 2})) << "no paging until a page is filled";
    ASSERT_TRUE(m_Scene.PressPopupOk());
    ASSERT_TRUE(Settled());
    // The refused page 2 stays in the history. OK asks for page 1, the one still on screen, and
    // only its fill lets drags ask again.
    EXPECT_EQ(PagesAsked(), (std::vector<int32_t>{1, 2, 1})) << "OK asks for the page shown";
    DragTo(1300.0f);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Screen().scrollPage, 2) << "paging works again";
}

// A row's button whose card does not load, or whose clan the list no longer holds after a shorter
// first page came from the peer, opens nothing and gives the screen its presses back; a held
// row's opens.
TEST_F(UIClanRankingTest, ARowPastAShrunkListOrWithoutItsCardOpensNothingAndGivesInputBack) {
    Open({RankedClan(1), RankedClan(2), RankedClan(3)}, 20);
    // OnClanInfo gets the row's own button object, as a press would hand it over, and has to find
    // the clan from there.
    const auto press = [&](int32_t row) {
        return m_Scene.OpensClanInfo(Screen(), [&] { Screen().OnClanInfo(UITools::FindChild(Row(row), Rows::kSearch)); });
    };
    EXPECT_FALSE(press(0)) << "the card's prefab is not there yet";
    m_Scene.Lobby().AddScreenPrefab("prefabs/uiclan/claninfopopup", &Orvex::AddClanInfoPopupPrefab);
    m_Scene.Peer().Clan().SetList(Orvex::ClanAnswers::List::kClans, {RankedClan(1)});
    bool listed = false;
    // Asked on the clan state and not through the screen: the held list shrinks to one clan while
    // the three old rows stay in the grid. Row 2 then points past the list's end.
    ClanManager::GetState()->RequestPlayerClanRankList([&](int32_t result, int32_t, bool) { listed = result == 1; },
                                                      nullptr, 1);
    ASSERT_TRUE(m_Scene.Lobby().RunUntil([&] { return listed; }));
    ASSERT_EQ(ClanManager::GetState()->mClanRankList->GetClanList().size(), 1u);
    EXPECT_FALSE(press(2)) << "a card opened for a row the list no longer holds";
    EXPECT_TRUE(press(0)) << "the held row's card";
}

TEST_F(UIClanRankingTest, AnEmptyPageShowsItsNotice) {
    Open({}, 20);
    // activeInHierarchy also needs every parent active, so this proves the notice can be seen, not
    // just that it is switched on.
    EXPECT_TRUE(UITools::FindChild(Screen().trPanel.gameObject(), Rows::kNoRanking).activeInHierarchy());
    EXPECT_FALSE(Row(0));
}

TEST_F(UIClanRankingTest, GridOrdersRowsByTheirNumbersWithoutOverflow) {
    Open({}, 20);
    const OrvexEngine::GameObject grid = Screen().trGrid.gameObject();
    // Sorted as text, "10" would come before "9". The two extremes guard the comparison:
    // 2147483647 minus -2147483648 is 4294967295, which does not fit in 32 bits, so comparing by
    // subtraction would give the wrong sign.
    const char* names[] = {"2147483647", "-2147483648", "10", "9"};
    for (const char* name : names) {
        const OrvexEngine::GameObject row{OrvexEngine::String(name)};
        row.transform().SetParent(grid.transform());
    }
    ArrayOf<OrvexEngine::Transform>* children = UIGrid::GetChildren(grid.GetComponent<UIClanRankingGrid>(), false, false);
    grid.GetComponent<UIClanRankingGrid>()->Sort(children);
    std::vector<std::string> order;
    for (const OrvexEngine::Transform child : *children)
        order.push_back(Orvex::ManagedStringToUTF8(child.name()));
    EXPECT_EQ(order, (std::vector<std::string>{"-2147483648", "9", "10", "2147483647"}));
    const OrvexEngine::Transform first = children->begin()[0];
    // A row compared with itself must be equal, or the sort would have no consistent order to work
    // with.
    EXPECT_EQ(UIClanRankingGrid::SortByName(first, first), 0);
}

} // namespace
} // namespace Game
