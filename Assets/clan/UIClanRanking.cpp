// Assets/clan/UIClanRanking.cpp
#include "Assets/clan/UIClanRanking.h"

#include "Assets/clan/ClanListRows.h"
#include "Assets/clan/ClanWidgets.h"
#include "Assets/clan/UIClanRankingScreen.h"
#include "Assets/data/ClanManager.h"
#include "Assets/data/DataManager.h"
#include "Assets/kit/HeldBehaviour.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/net/Components/ProtocolText.h"
#include "Assets/protocol/clan/clan_info.h"
#include "Assets/protocol/clan/clan_list_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/startup/AssetBundleManager.h"
#include "Assets/startup/NumberText.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UIButtonMessage.h"
#include "Assets/ui/UIGrid.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIProgressBar.h"
#include "Assets/ui/UIScrollView.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <memory>

namespace Game {
namespace {

namespace RankingPaths = UIClanRankingScreen;
using prop = brask::prop;
using ClanWidgets::Child;
using ClanWidgets::ChildComponent;
using ClanWidgets::SetText;
using OrvexEngine::GameObject;

// SetRankInfo waits these seconds one after another, 0.4 in all, between emptying the grid and
// adding the rows.
constexpr float kFillPauses[] = {0.1f, 0.1f, 0.2f};

const char* PostFixOf(int32_t rank) {
    switch (rank) {
    case 1:
        return "ST";
    case 2:
        return "ND";
    case 3:
        return "RD";
    default:
        return "TH";
    }
}

// Hands out a shared pointer, so a caller's list stays alive even if the clan state takes a new
// one meanwhile. It is null without a clan state or before a list is there, and callers have to
// test for that.
std::shared_ptr<brask::protocol::clan_list_info> RankedClans() {
    const ClanState* clan = ClanManager::GetState();
    return clan != nullptr ? clan->mClanRankList : nullptr;
}

} // namespace

// Looked up afresh at each call, because SetRankInfo replaces goScroll for every page and an older
// pointer would refer to the destroyed view. Null while there is no list.
UIScrollView* UIClanRanking::ScrollView() const {
    return goScroll ? goScroll.GetComponent<UIScrollView>() : nullptr;
}

void UIClanRanking::Start2() {
    clanMgr = ClanManager::get_instance();
    popupUIManager = ClanFrame::FindPopup();
    // Raised before the request goes out, so OnDragFinish asks for nothing until SetRankInfo has
    // finished the first page.
    isRequestRank = true;
    // Pages count from 1, so an unset 0 becomes 1, while a page already stored, say 3, is
    // requested again.
    if (scrollPage < 1)
        scrollPage = 1;
    RequestPage(scrollPage);
}

void UIClanRanking::RequestPage(int32_t page) {
    ClanState* clan = ClanManager::GetState();
    if (clan == nullptr)
        return;
    // The answer can come after the screen is gone. The lambda therefore holds this handle and
    // tests it before the cast, rather than capturing a bare pointer.
    const HeldBehaviour self(this);
    clan->RequestPlayerClanRankList(
        [self](int32_t result, int32_t currentPage, bool more) {
            if (self)
                static_cast<UIClanRanking*>(self.GetLayout())->OnClanRankingList(result, currentPage, more);
        },
        nullptr, page);
}

// Only result 1 brings a page to show. RequestPage does not store the page it asks for; scrollPage
// moves on in SetRankInfo, so a refused request for page 3 does not make 3 the current page.
void UIClanRanking::OnClanRankingList(int32_t result, int32_t currentPage, bool more) {
    if (result == 1) {
        OrvexEngine::ScriptBehaviour(this).StartCoroutine(SetRankInfo(currentPage, more).ToManagedObject());
        enableClick = true;
        AddBackEvent();
        return;
    }
    ShowErrorResult(result, nullptr, nullptr, ClanFrame::kPopupDefault);
    FinishFill();
}

// Builds the list anew from prefScroll for each page instead of refilling the old one, so
// everything attached to the view has to be set up again here. It runs over several frames, and
// isRequestRank stays up until the end to keep further page requests out.
Orvex::ManagedCoroutine UIClanRanking::SetRankInfo(int32_t currentPage, bool more) {
    const GameObject self = OrvexEngine::ScriptBehaviour(this).gameObject();
    const GameObject panel = trPanel ? trPanel.gameObject() : GameObject();
    ClanWidgets::Show(panel, true);
    ClanWidgets::Show(trPanelTop ? trPanelTop.gameObject() : GameObject(), true);
    co_yield WaitForEndOfFrame();
    if (goScroll) {
        // Switched off first, so the old list is out of sight even if its destruction is completed
        // later.
        goScroll.SetActive(false);
        UITools::Destroy(goScroll);
    }
    goScroll = prefScroll ? UITools::AddChild(self, prefScroll) : GameObject();
    if (!goScroll) {
        // This early exit skips the end of the coroutine, so the flag has to be lowered here too,
        // or drags would stay ignored.
        isRequestRank = false;
        co_return;
    }
    goScroll.transform().localPosition({0.0f, kListY, 0.0f});
    UIScrollView* view = ScrollView();
    if (view != nullptr) {
        view->verticalScrollBar = ChildComponent<UIProgressBar>(self, RankingPaths::kScrollBar);
        view->onDragFinished = MakeDelegate<UIScrollView::OnDragNotification>(this, &UIClanRanking::OnDragFinish);
    }
    const OrvexEngine::Transform grid = goScroll.transform().Find(Orvex::ManagedStringFromUTF8(RankingPaths::kGrid));
    trGrid = grid;
    const OrvexEngine::Vector3 scale = trPanel ? trPanel.localScale() : OrvexEngine::Vector3{1, 1, 1};
    if (UIPanel* clip = goScroll.GetComponent<UIPanel>()) {
        // The list hangs under the screen itself, not under trPanel, so it does not inherit the
        // panel's scale and gets it by hand. With scale (0.5, 0.8), a region of (10, 20, 400, 300)
        // becomes (5, 16, 200, 240).
        const Orvex::Vector4Layout region = clip->clipRange;
        clip->clipRange = {region.x * scale.x, region.y * scale.y, region.z * scale.x, region.w * scale.y};
    }
    if (trGrid)
        trGrid.localScale({scale.x, scale.y, 0.0f});
    scrollPage = currentPage;
    viewMore = more;
    goScroll.SetActive(false);
    // Page 1 gives true, page 2 with more to come gives true, and page 2 as the last one gives
    // false.
    if (view != nullptr) {
        // A last page after the first can always be dragged, so the player can pull back to the one before.
        view->disableDragIfFits = scrollPage < 2 || viewMore;
        view->m_Springing = false;
    }
    if (trGrid)
        ClanManager::RemoveChildren(OrvexEngine::Component(trGrid));
    for (const float pause : kFillPauses)
        co_yield WaitForSeconds(pause);
    if (view != nullptr && view->verticalScrollBar != nullptr)
        view->verticalScrollBar->set_value(0.0f);
    int32_t rows = 0;
    // The list is read only now, after the pauses, and the shared pointer holds it through the
    // loop. If it, the grid or the row prefab is absent, rows stays 0 and the no-ranking notice
    // appears.
    if (const std::shared_ptr<brask::protocol::clan_list_info> list = RankedClans(); list != nullptr && trGrid && prefRankingItem) {
        for (size_t at = 0; at < list->GetClanList().size(); ++at) {
            const GameObject row = UITools::AddChild(trGrid.gameObject(), prefRankingItem);
            row.name(Orvex::ManagedStringFromUTF8(std::to_string(at).c_str()));
            FillRow(row, static_cast<int32_t>(at));
            ++rows;
        }
    }
    co_yield WaitForEndOfFrame();
    ClanWidgets::Show(Child(panel, RankingPaths::kNoRanking), rows == 0);
    goScroll.SetActive(true);
    if (UIGrid* layout = trGrid ? trGrid.gameObject().GetComponent<UIGrid>() : nullptr)
        layout->Reposition();
    for (int frame = 0; frame < 3; ++frame)
        co_yield WaitForEndOfFrame();
    ClanFrame::DestroyBeforeMenu(atlasClan);
    co_yield WaitForEndOfFrame();
    // Page requests open again only here, so a drag that ends while the list is being built is
    // dropped.
    isRequestRank = false;
    // The new view gets its normal drag behaviour last, once the rows are laid out and the flag is
    // down.
    if (view != nullptr)
        view->dragEffect = static_cast<int32_t>(UIScrollDragEffect::MomentumAndSpring);
}

// Fetches the entry by index from the current list. A null entry leaves the row with the prefab's
// contents, yet SetRankInfo still counts it.
void UIClanRanking::FillRow(GameObject row, int32_t index) {
    const std::shared_ptr<brask::protocol::clan_list_info> list = RankedClans();
    const std::shared_ptr<brask::protocol::clan_info> clan = list != nullptr ? list->GetClanList(index) : nullptr;
    if (clan == nullptr)
        return;
    const int32_t rank = clan->GetPropTable(prop::clan_rank);
    SetText(ChildComponent<UILabel>(row, RankingPaths::kRank), std::to_string(rank));
    // Rank 2 fills in "2" and "ND". A rank of 0 or less still prints its number but leaves the
    // suffix label untouched.
    if (rank > 0)
        SetText(ChildComponent<UILabel>(row, RankingPaths::kPostFix), PostFixOf(rank));
    ClanListRows::FillFields(row, *clan,
                             {RankingPaths::kName, RankingPaths::kPublic, RankingPaths::kMember, RankingPaths::kPoint,
                              RankingPaths::kGrade, RankingPaths::kAggresive});
    if (const GameObject search = Child(row, RankingPaths::kSearch))
        ClanListRows::WireButton(search, *this, ScriptMethodName<&UIClanRanking::OnClanInfo>());
}

// Turns a pull past either end of the list into a page change. Both limits are multiplied by the
// panel's vertical scale, so a scale of 0.5 halves them. On page 2, a list left below the first
// limit asks for page 1, and one left above the second asks for page 3 if viewMore is set; on page
// 1 the downward pull does nothing.
void UIClanRanking::OnDragFinish() {
    UIScrollView* view = ScrollView();
    if (isRequestRank || view == nullptr)
        return;
    const float y = goScroll.transform().localPosition().y;
    const float s = trPanel ? trPanel.localScale().y : 1.0f;
    if (y < kListY * s) {
        if (scrollPage < 2)
            return;
        // Raised before the request, so a second drag that ends before the answer cannot ask for
        // another page.
        isRequestRank = true;
        view->disableDragIfFits = true;
        view->dragEffect = static_cast<int32_t>(UIScrollDragEffect::None);
        RequestPage(scrollPage - 1);
    } else if (y > kPastEndY * s && viewMore) {
        isRequestRank = true;
        view->dragEffect = static_cast<int32_t>(UIScrollDragEffect::None);
        RequestPage(scrollPage + 1);
    }
}

void UIClanRanking::OnClanInfo(GameObject go) {
    if (!enableClick)
        return;
    // Lowered before the coroutine starts, so a double tap opens one clan only. OnClanInfoClose
    // raises it again, as does a successful ranking answer.
    enableClick = false;
    OrvexEngine::ScriptBehaviour(this).StartCoroutine(ChangeClanInfoButton(go).ToManagedObject());
}

Orvex::ManagedCoroutine UIClanRanking::ChangeClanInfoButton(GameObject goButton) {
    // No coroutine body of its own: it returns the one made by ClanListRows, which receives the
    // list as a shared pointer.
    return ClanListRows::OpenClanInfo(*this, goButton, RankedClans(), RANK_CLAN_INFO);
}

void UIClanRanking::OnClanInfoClose() {
    enableClick = true;
}

void UIClanRanking::OnBack() {
    Gated<&UIClanRanking::ChangeBackButton>();
}

ORVEX_SCRIPT_CLASS(UIClanRanking) {
    // The prefabs and panel transforms are registered as serialized fields, while the state that
    // the methods above set at run time is registered as plain fields. FillRow wires OnClanInfo by
    // its script name, so that method has to stay in this list.
    DefineScriptClass<Self, ClanScreenLayout>(image, nameSpace, "UIClanRanking")
        ORVEX_FIELD(clanMgr)
        ORVEX_FIELD(goScroll)
        ORVEX_SERIALIZED_FIELD(prefRankingItem)
        ORVEX_SERIALIZED_FIELD(trPanel)
        ORVEX_SERIALIZED_FIELD(trPanelTop)
        ORVEX_SERIALIZED_FIELD(prefScroll)
        ORVEX_FIELD(trGrid)
        ORVEX_FIELD(viewMore)
        ORVEX_FIELD(scrollPage)
        ORVEX_FIELD(isRequestRank)
        ORVEX_METHOD(OnBack)
        ORVEX_METHOD(BackEvent)
        ORVEX_METHOD(OnDragFinish)
        ORVEX_METHOD(OnClanInfo)
        ORVEX_METHOD(OnClanInfoClose)
        ORVEX_METHOD(OnClanRankingList);
}

} // namespace Game
