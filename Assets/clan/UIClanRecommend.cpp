// Assets/clan/UIClanRecommend.cpp
#include "Assets/clan/UIClanRecommend.h"

#include "Assets/clan/ClanListRows.h"
#include "Assets/clan/ClanWidgets.h"
#include "Assets/clan/UIClanRecommendScreen.h"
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
#include "Assets/ui/UIButtonColor.h"
#include "Assets/ui/UIButtonMessage.h"
#include "Assets/ui/UIGrid.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <memory>

namespace Game {
namespace {

namespace SearchPaths = UIClanRecommendScreen;
using prop = brask::prop;
using ClanWidgets::Child;
using ClanWidgets::ChildComponent;
using ClanWidgets::SetText;
using OrvexEngine::GameObject;

constexpr Orvex::ColorLayout kPressedGrey{0.5f, 0.5f, 0.5f, 1.0f};
// Seconds a fill waits between removing the old rows and adding the new ones.
constexpr float kClearPause = 0.1f;

// Null when there is no clan state or no list in it. The caller gets its own share of the list, so
// the list outlives a replacement in the state for as long as the caller holds it.
std::shared_ptr<brask::protocol::clan_list_info> FoundClans() {
    const ClanState* clan = ClanManager::GetState();
    return clan != nullptr ? clan->mClanList : nullptr;
}

} // namespace

// The list is hidden and the grid looked up before the first request goes out, because the
// answer's fill uses both. A null name asks for recommendations rather than a search.
void UIClanRecommend::Start2() {
    clanMgr = ClanManager::get_instance();
    popupUIManager = ClanFrame::FindPopup();
    ClanWidgets::Show(goScroll, false);
    trGrid = goScroll ? goScroll.transform().Find(Orvex::ManagedStringFromUTF8(SearchPaths::kGrid))
                      : OrvexEngine::Transform();
    RequestClans(nullptr);
}

// A null name asks for the server's recommendations, any other for the clans found by that name.
// Both answers arrive in OnRecommendClan, so the two kinds of list are filled the same way.
// Without a clan state nothing is sent and no answer follows.
void UIClanRecommend::RequestClans(const std::u16string* name) {
    ClanState* clan = ClanManager::GetState();
    if (clan == nullptr)
        return;
    const HeldBehaviour self(this);
    clan->RequestPlayerRecommendClan(
        [self](int32_t result) {
            // The answer may come after the screen has gone; the held reference is tested before
            // the layout behind it is touched.
            if (self)
                static_cast<UIClanRecommend*>(self.GetLayout())->OnRecommendClan(result);
        },
        name);
}

// The body is shown and the back button connected before the result is looked at, so a failed
// request still leaves a screen the player can leave. Result 1 leads to the fill; any other opens
// the error pop-up and ends the fill at once, as no coroutine will do it.
void UIClanRecommend::OnRecommendClan(int32_t result) {
    ClanWidgets::Show(goPanel, true);
    AddBackEvent();
    if (result == 1) {
        // Input stays off until the list is filled, so that no second search starts a second fill.
        OrvexEngine::ScriptBehaviour(this).StartCoroutine(SetRankInfo().ToManagedObject());
        return;
    }
    ShowErrorResult(result, nullptr, nullptr, POPUP_ERROR);
    FinishFill();
}

// Rebuilds the rows from the list the clan state holds, without asking the server. It runs after
// each successful answer and again when the clan's card closes. The old rows go first, then comes
// a pause, then the new rows, the layout and the end of the fill.
Orvex::ManagedCoroutine UIClanRecommend::SetRankInfo() {
    co_yield WaitForEndOfFrame();
    // The clip size and the grid take on the panel's scale once. The flag guards the
    // multiplication: a clip width of 800 at scale 1.5 becomes 1200, and a second pass would make
    // it 1800.
    if (!initScrollRegion && goScroll && goPanel) {
        const OrvexEngine::Vector3 scale = goPanel.transform().localScale();
        if (UIPanel* clip = goScroll.GetComponent<UIPanel>()) {
            const Orvex::Vector4Layout region = clip->clipRange;
            clip->clipRange = {region.x, region.y, region.z * scale.x, region.w * scale.y};
        }
        if (trGrid)
            trGrid.localScale({scale.x, scale.y, 0.0f});
        initScrollRegion = true;
    }
    if (trGrid)
        ClanManager::RemoveChildren(OrvexEngine::Component(trGrid));
    co_yield WaitForSeconds(kClearPause);
    // The list is read after the pause, so the rows show what the state holds now, not what it
    // held when the coroutine began. A missing list adds no rows, yet the steps below still run.
    if (const std::shared_ptr<brask::protocol::clan_list_info> list = FoundClans(); list != nullptr && trGrid && prefRecommendItem) {
        for (size_t at = 0; at < list->GetClanList().size(); ++at) {
            const GameObject row = UITools::AddChild(trGrid.gameObject(), prefRecommendItem);
            // The row's name is its position in the list, "0" for the first clan.
            row.name(Orvex::ManagedStringFromUTF8(std::to_string(at).c_str()));
            FillRow(row, static_cast<int32_t>(at));
        }
    }
    ClanWidgets::Show(goScroll, true);
    if (UIGrid* layout = trGrid ? trGrid.gameObject().GetComponent<UIGrid>() : nullptr)
        layout->Reposition();
    FinishFill();
}

// Looks the clan up again by index; if there is none, the row stays as the prefab made it.
void UIClanRecommend::FillRow(GameObject row, int32_t index) {
    const std::shared_ptr<brask::protocol::clan_list_info> list = FoundClans();
    const std::shared_ptr<brask::protocol::clan_info> clan = list != nullptr ? list->GetClanList(index) : nullptr;
    if (clan == nullptr)
        return;
    ClanListRows::FillFields(row, *clan,
                             {SearchPaths::kName, SearchPaths::kPublic, SearchPaths::kMember, SearchPaths::kPoint,
                              SearchPaths::kGrade, SearchPaths::kAggresive});
    // Only the value 1 counts as a pending request. Exactly one of the two marks is switched on,
    // so a row never shows both.
    const bool asked = clan->GetPropTable(prop::clan_join_request) == 1;
    ClanWidgets::Show(Child(row, SearchPaths::kNotAsked), !asked);
    ClanWidgets::Show(Child(row, SearchPaths::kAsked), asked);
    const GameObject detail = Child(row, SearchPaths::kDetail);
    if (!detail)
        return;
    ClanListRows::WireButton(detail, *this, ScriptMethodName<&UIClanRecommend::OnClanInfo>());
    if (UIButtonColor* colour = UITools::AddMissingComponent<UIButtonColor>(detail))
        colour->pressed = kPressedGrey;
}

// The click gate closes before the input is read. An empty or missing name opens it again at once,
// since no request goes out whose answer would end in a fill; otherwise it stays closed while the
// search runs.
void UIClanRecommend::OnSearch() {
    if (!enableClick)
        return;
    enableClick = false;
    Orvex::ManagedString* text = inputClanName != nullptr ? inputClanName->get_value() : nullptr;
    if (text == nullptr || text->m_Length == 0) {
        enableClick = true;
        return;
    }
    OrvexEngine::ScriptBehaviour(this).StartCoroutine(ChangeSearchButton(text).ToManagedObject());
}

// Copies the managed text by its stored length, so the copy doesn't rely on a terminating zero.
// Nothing is awaited: the request goes out in the coroutine's first step, and the co_return is
// what makes this function a coroutine.
Orvex::ManagedCoroutine UIClanRecommend::ChangeSearchButton(Orvex::ManagedString* clanName) {
    const std::u16string name(reinterpret_cast<const char16_t*>(Orvex::ManagedStringGetChars(clanName)),
                              static_cast<size_t>(clanName->m_Length));
    RequestClans(&name);
    co_return;
}

void UIClanRecommend::OnClanInfo(GameObject go) {
    if (!enableClick)
        return;
    enableClick = false;
    OrvexEngine::ScriptBehaviour(this).StartCoroutine(ChangeClanInfoButton(go).ToManagedObject());
}

// Not a coroutine itself: it passes on the one OpenClanInfo makes, with the list as it stands at
// the moment of the press.
Orvex::ManagedCoroutine UIClanRecommend::ChangeClanInfoButton(GameObject goButton) {
    return ClanListRows::OpenClanInfo(*this, goButton, FoundClans(), RECOMMEND_CLAN_INFO);
}

// The rows are redrawn whether or not the player asked to join. The marks come from the list
// already held, so a new request shows only if that list's clan_join_request has become 1.
void UIClanRecommend::OnClanInfoClose(bool isJoinRequested) {
    if (isJoinRequested && popupUIManager != nullptr)
        popupUIManager->OpenSinglePopup(Localization::Localize("CLAN_JOINING_REQUEST"),
                                        Localization::Localize("CLAN_JOINING_COMPLETE"),
                                        Localization::Localize("OK"), ClanFrame::kPopupDefault, this);
    OrvexEngine::ScriptBehaviour(this).StartCoroutine(SetRankInfo().ToManagedObject());
}

void UIClanRecommend::OnBack() {
    Gated<&UIClanRecommend::ChangeBackButton>();
}

// The pop-up delegate and the back key are detached first, so that neither can call into a screen
// that is being torn down.
void UIClanRecommend::Destroy() {
    RemovePopupDelegate();
    RemoveBackKey();
    if (goScroll)
        UITools::Destroy(goScroll);
    OrvexEngine::Object::Destroy(OrvexEngine::ScriptBehaviour(this).gameObject());
    UIClanAtlasLoader::UnloadAtlas(atlasClan);
}

ORVEX_SCRIPT_CLASS(UIClanRecommend) {
    DefineScriptClass<Self, ClanScreenLayout>(image, nameSpace, "UIClanRecommend")
        ORVEX_FIELD(clanMgr)
        ORVEX_FIELD(trGrid)
        ORVEX_SERIALIZED_FIELD(goScroll)
        ORVEX_SERIALIZED_FIELD(prefRecommendItem)
        ORVEX_SERIALIZED_FIELD(goPanel)
        ORVEX_SERIALIZED_FIELD(inputClanName)
        ORVEX_FIELD(initScrollRegion)
        ORVEX_METHOD(OnBack)
        ORVEX_METHOD(BackEvent)
        ORVEX_METHOD(OnSearch)
        ORVEX_METHOD(OnClanInfo)
        ORVEX_METHOD(OnClanInfoClose)
        ORVEX_METHOD(OnRecommendClan)
        ORVEX_METHOD(Destroy);
}

} // namespace Game
