// Assets/league_cup/UICupScrollLists.cpp: the cup class list and the cup rank list.
#include "Assets/data/CupManager.h"
#include "Assets/data/DataManager.h"
#include "Assets/data/ExpertCupManager.h"
#include "Assets/data/RankData.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/league_cup/CupClassScrollItemManager.h"
#include "Assets/league_cup/CupClassScrollItemTriger.h"
#include "Assets/league_cup/CupDetailScrollItemManager.h"
#include "Assets/league_cup/UICupClassScrollManager.h"
#include "Assets/league_cup/UICupDetailScrollManager.h"
#include "Assets/protocol/account/game_config_info.h"
#include "Assets/protocol/cup/CupClasses.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/ui/UIGrid.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIRect.h"
#include "Assets/ui/UIScrollView.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/Camera.h"
#include "OrvexEngine/Api/Screen.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace Game {
namespace {

using brask::prop;
using OrvexEngine::GameObject;

// The screen's UI scale: the local scale of "Panel-Popup"; 1 without it.
OrvexEngine::Vector3 UIScale() {
    // Looked up again on each call, so a changed popup scale is picked up the next time a list is
    // stretched.
    const GameObject popup = GameObject::Find("Panel-Popup");
    return popup ? popup.transform().localScale() : OrvexEngine::Vector3(1, 1, 1);
}

// Both lists reach 600 units right of the screen's centre, the class list as far left: on a screen
// that shows less (4:3 at the UI camera's 800 units high shows 533 either side) their clip regions
// end this far inside its edges, where the band above them ends.
constexpr float kScreenMargin = 20;

// Half the width the UI camera above the object shows, less the margin; none without a camera.
std::optional<float> ShownHalfWidth(const OrvexEngine::Transform& object) {
    const float screenWidth = static_cast<float>(OrvexEngine::Screen::width());
    const float screenHeight = static_cast<float>(OrvexEngine::Screen::height());
    // Guards the division by the height below. Without a size the caller keeps the clip region as
    // the table gives it.
    if (screenWidth <= 0 || screenHeight <= 0)
        return std::nullopt;
    // The search starts at the object itself and the nearest camera above it wins. Its
    // orthographic size is half the height shown, so multiplying by the aspect gives half the
    // width: 400 x 1024 / 768 = 533.3, less 20 leaves 513.3.
    for (OrvexEngine::Transform at = object; at; at = at.parent()) {
        if (const OrvexEngine::Camera camera = at.gameObject().camera())
            return camera.orthographicSize() * screenWidth / screenHeight - kScreenMargin;
    }
    return std::nullopt;
}

// One list's layout in unscaled units: the view's position, the clip region's centre and size, and
// the list's position inside the view. StretchList multiplies the clip and list numbers by the UI
// scale, viewX only on request and viewY never.
struct Stretch {
    float viewX, viewY;
    float clipX, clipY, clipW, clipH;
    float listX, listY;
};

// The clip region as the table gives it, its sides kept on the screen shown: the view stands at
// viewX on the screen's centre line.
Orvex::Vector4Layout ClipOnScreen(const OrvexEngine::Transform& view, float viewX, float x, float y, float width,
                                  float height) {
    // Traced for the rank list at scale 1 and a half width of 513.3: centre 263 and width 826 give
    // -150 to 676. The view stands at -76, so the right limit is 513.3 + 76 = 589.3 and the left
    // one -437.3. The region becomes -150 to 589.3, with centre 219.7 and width 739.3.
    UIRect clip = UIRect::FromCenter(x, y, width, height);
    if (const std::optional<float> half = ShownHalfWidth(view)) {
        // The clip region is measured from the view and the half width from the screen's centre,
        // hence the subtraction of viewX.
        clip.minX = std::max(clip.minX, -*half - viewX);
        clip.maxX = std::min(clip.maxX, *half - viewX);
    }
    // The centre is worked out again because one side may have moved without the other. Height and
    // y pass through unchanged.
    return {(clip.minX + clip.maxX) / 2, y, clip.Width(), height};
}

// Sets absolute values, so calling it again at the same scale changes nothing. The view's own
// scale is left alone, which is why the clip numbers are multiplied here, while the list takes the
// factor as its local scale and passes it on to its items. Without a parent only the list itself
// is placed.
void StretchList(Orvex::ScriptBehaviourLayout& list, const Stretch& at, bool scaleViewX) {
    const OrvexEngine::Vector3 scale = UIScale();
    const float sx = scale.x;
    const float sy = scale.y;
    const OrvexEngine::Transform self = OrvexEngine::ScriptBehaviour(&list).transform();
    const OrvexEngine::Transform view = self.parent();
    if (view) {
        const float viewX = scaleViewX ? at.viewX * sx : at.viewX;
        view.localPosition(OrvexEngine::Vector3(viewX, at.viewY, 0));
        if (UIPanel* panel = view.gameObject().GetComponent<UIPanel>())
            panel->clipRange = ClipOnScreen(view, viewX, at.clipX * sx, at.clipY * sy, at.clipW * sx, at.clipH * sy);
    }
    self.localScale(OrvexEngine::Vector3(sx, sy, 0));
    self.localPosition(OrvexEngine::Vector3(at.listX * sx, at.listY * sy, 0));
}

// Gives null when the list has no parent or the parent has no scroll view, and both callers below
// then do nothing.
UIScrollView* ScrollViewOf(Orvex::ScriptBehaviourLayout& list) {
    const OrvexEngine::Transform view = OrvexEngine::ScriptBehaviour(&list).transform().parent();
    return view ? view.gameObject().GetComponent<UIScrollView>() : nullptr;
}

void EnableScroll(Orvex::ScriptBehaviourLayout& list, bool enabled) {
    if (UIScrollView* view = ScrollViewOf(list))
        OrvexEngine::ScriptBehaviour(view).enabled(enabled);
}

void ResetScroll(Orvex::ScriptBehaviourLayout& list) {
    if (UIScrollView* view = ScrollViewOf(list))
        view->ResetPosition();
}

// With byName the grid is switched to sorted before it lays out its children, and it stays sorted
// afterwards. The rank list relies on this together with the names AddRow gives.
void Reposition(Orvex::ScriptBehaviourLayout& list, bool byName) {
    if (UIGrid* grid = OrvexEngine::ScriptBehaviour(&list).GetComponent<UIGrid>()) {
        if (byName)
            grid->sorted = true;
        grid->Reposition();
    }
}

// An unset template gives an empty object, which AddItem and AddRow test for before they ask for a
// component.
GameObject AddCopy(Orvex::ScriptBehaviourLayout& list, const GameObject& templateObject) {
    if (!templateObject)
        return GameObject();
    return UITools::AddChild(OrvexEngine::ScriptBehaviour(&list).gameObject(), templateObject);
}

// The result still belongs to the data store, so use it at once and do not keep it.
const brask::protocol::game_config_info* GameConfig() {
    const DataStore* store = DataManager::GetStore();
    return store != nullptr ? store->gameConfigInfo.get() : nullptr;
}

} // namespace

// The class list.

void UICupClassScrollManager::StretchScrollView() {
    // The clip region is 1200 wide around 0, which is the 600 units either side that
    // ShownHalfWidth cuts down on narrow screens.
    StretchList(*this, {0, -12, 0, -12, 1200, 624, -410, -13}, false);
}

// Opens a build. While m_building is set, items that report ready are counted but cannot raise the
// event, since the total is still growing: a first item ready at once would otherwise make 1 of 1
// and end the list early.
void UICupClassScrollManager::BeginBuild() {
    totalClassCnt = 0;
    itemReadyCallCnt = 0;
    m_building = true;
}

// The flag is cleared before the check, so items that finish later raise the event themselves. An
// empty build gets 0 of 0 here and raises it at once, so listeners hear of an empty list too.
void UICupClassScrollManager::EndBuild() {
    m_building = false;
    RaiseIfAllReady();
}

// Returns null for a copy that cannot be made or lacks its manager. Such an item is not counted,
// as it would never report ready and the event would wait for it forever.
CupClassScrollItemManager* UICupClassScrollManager::AddItem() {
    const GameObject item = AddCopy(*this, m_goCupClassScrollItem);
    CupClassScrollItemManager* manager = item ? item.GetComponent<CupClassScrollItemManager>() : nullptr;
    if (manager == nullptr) {
        if (item)
            UITools::Destroy(item);
        return nullptr;
    }
    manager->add_onItemReady(MakeDelegate<CupItemReady>(this, &UICupClassScrollManager::OnItemReadyCheck));
    // Counted before its fill starts, so that a fill ready at once meets its own count.
    ++totalClassCnt;
    return manager;
}

void UICupClassScrollManager::ShowCupClass() {
    BeginBuild();
    CupManager* cups = CupManager::get_instance();
    // The conditional yields a copy of the table pointer, which the const reference keeps alive to
    // the end of the method.
    const auto& table = cups != nullptr ? cups->State().m_CupClassInfo : nullptr;
    if (table != nullptr) {
        // The limit tested for class 5 below is read from the cups of class 3. If several cups
        // there are set, the last one read counts; with none it stays 0 and no player level from 0
        // up hides class 5.
        int32_t levelLimit = 0;
        for (const auto& [classNo, cupClass] : table->GetClassTable())
            if (classNo == 3 && cupClass != nullptr)
                for (const auto& [cupNo, cup] : cupClass->GetCupTable())
                    if (cup != nullptr)
                        levelLimit = cup->GetPropTable(prop::level_limit);
        const brask::protocol::game_config_info* config = GameConfig();
        const int32_t couponLimit = config != nullptr ? config->GetPropTable(prop::point_acquire_limit) : 0;
        DataManager* data = DataManager::get_instance();
        PlayerDataManager* player = data != nullptr ? data->GetPlayerManager() : nullptr;
        const int32_t playerLv = player != nullptr ? player->GetPlayerLevel() : 0;
        const OrvexEngine::ScriptBehaviour self(this);
        for (const auto& [classNo, cupClass] : table->GetClassTable()) {
            // Class 1 is left out once its coupons are used up. With a limit of 5, 4 acquired
            // leaves 1 and the class is shown, while 5 leaves 0 and it is skipped. Without a
            // config the limit is 0, so the class is skipped too.
            if (classNo == 1 && couponLimit - cups->State().t1CouponAcquireCnt < 1)
                continue;
            // With a limit of 10, level 9 hides the class and level 10 shows it. A missing player
            // counts as level 0.
            if (classNo == 5 && playerLv < levelLimit)
                continue;
            // The fill runs as a coroutine of the list, not of the item, and may go on after this
            // method returns. The ready count is what tells when all fills are done.
            if (CupClassScrollItemManager* item = AddItem())
                self.StartCoroutine(item->SetCupInfo(classNo, cupClass).ToManagedObject());
        }
    }
    FinishClassBuild();
}

// Takes every class in the expert table, with no coupon or level test.
void UICupClassScrollManager::ShowExpertCupClass() {
    BeginBuild();
    ExpertCupManager* cups = ExpertCupManager::get_instance();
    const auto& table = cups != nullptr ? cups->State().m_CupClassInfo : nullptr;
    const OrvexEngine::ScriptBehaviour self(this);
    if (table != nullptr)
        for (const auto& [classNo, cupClass] : table->GetExpertClassTable())
            if (CupClassScrollItemManager* item = AddItem())
                self.StartCoroutine(item->SetExpertCupInfo(classNo, cupClass).ToManagedObject());
    FinishClassBuild();
}

// The grid has to lay out the items first, because it sets their positions and would undo the 10
// units by which joined items are raised afterwards.
void UICupClassScrollManager::FinishClassBuild() {
    Reposition(*this, false);
    ResetScroll(*this);
    const OrvexEngine::Transform self = OrvexEngine::ScriptBehaviour(this).transform();
    for (int32_t at = 0; at < self.childCount(); ++at) {
        const OrvexEngine::Transform child = self.GetChild(at);
        const CupClassScrollItemTriger* triger = child.gameObject().GetComponent<CupClassScrollItemTriger>();
        if (triger != nullptr && triger->m_state == CupClassScrollItemTriger::JOINED) {
            OrvexEngine::Vector3 position = child.localPosition();
            position.y += 10;
            child.localPosition(position);
        }
    }
    // Three items or fewer do not scroll. The count has to be read before EndBuild, which may
    // raise the event and set it back to 0.
    EnableScroll(*this, totalClassCnt > 3);
    EndBuild();
}

void UICupClassScrollManager::ShowCupHistory(
    const std::shared_ptr<brask::protocol::player_cup_history_rank_summary_table_info>& rankTable) {
    BeginBuild();
    const OrvexEngine::ScriptBehaviour self(this);
    if (rankTable != nullptr) {
        // Numbers run from 1 in table order. An item that could not be made uses up no number, so
        // the ones shown have no gaps.
        int32_t historyNum = 1;
        for (const auto& [key, entry] : rankTable->GetRankTable()) {
            CupClassScrollItemManager* item = AddItem();
            if (item == nullptr)
                continue;
            // Numbered before its fill starts, so that a fill ready at once is already numbered.
            if (item->m_triger != nullptr)
                item->m_triger->m_historyNum = historyNum;
            ++historyNum;
            self.StartCoroutine(item->SetHistoryInfo(entry).ToManagedObject());
        }
    }
    Reposition(*this, false);
    if (totalClassCnt <= 3)
        EnableScroll(*this, false);
    EndBuild();
}

// Called through the delegate AddItem attached. The count works only if each item reports once per
// fill.
void UICupClassScrollManager::OnItemReadyCheck() {
    ++itemReadyCallCnt;
    if (!m_building)
        RaiseIfAllReady();
}

// With three items of which two are ready during the build, EndBuild finds 2 of 3 and returns; the
// third report makes 3 of 3 and raises the event.
void UICupClassScrollManager::RaiseIfAllReady() {
    if (itemReadyCallCnt < totalClassCnt)
        return;
    // The listeners are taken out and the counts cleared before the call, so a listener may add
    // itself again or start a new build without this method wiping that out afterwards. Each
    // subscription therefore hears of one build only.
    OnShowCupClassEnd* listeners = onShowCupClassEnd;
    onShowCupClassEnd = nullptr;
    totalClassCnt = 0;
    itemReadyCallCnt = 0;
    InvokeIfSet(listeners);
}

// The rank list.

void UICupDetailScrollManager::StretchScrollView() {
    // Here the view's x is scaled too. At scale 1 the right edge is -76 + 263 + 413 = 600 units
    // from the screen's centre.
    StretchList(*this, {-76, -472, 263, -175, 826, 538, 169, 47}, true);
}

void UICupDetailScrollManager::BeginBuild() {
    totalRankTableCnt = 0;
    itemReadyCallCnt = 0;
    m_building = true;
}

// The row is named after its rank because the grid sorts by name. The zeros keep text order equal
// to rank order: "0002" comes before "0010", where "2" would come after "10". This holds for ranks
// up to 9999.
CupDetailScrollItemManager* UICupDetailScrollManager::AddRow(int32_t rank) {
    const GameObject row = AddCopy(*this, m_goCupDetailScrollItem);
    CupDetailScrollItemManager* manager = row ? row.GetComponent<CupDetailScrollItemManager>() : nullptr;
    if (manager == nullptr) {
        if (row)
            UITools::Destroy(row);
        return nullptr;
    }
    // Sixteen bytes hold any 32-bit number with its sign and the closing zero.
    char name[16];
    std::snprintf(name, sizeof name, "%04d", rank);
    row.name(OrvexEngine::String(name));
    manager->add_onItemReady(MakeDelegate<CupItemReady>(this, &UICupDetailScrollManager::OnItemReadyCheck));
    ++totalRankTableCnt;
    return manager;
}

// Sorts the rows, then has RankData store its expert or its normal class ranks as the flag says;
// the history list passes false and goes the normal way. Scrolling is on from five rows up, and
// that test has to come before RaiseIfAllReady, which may clear the count.
void UICupDetailScrollManager::EndBuild(bool expert) {
    Reposition(*this, true);
    if (RankData* memory = RankData::get_instance()) {
        if (expert)
            memory->SerializeExpertCupClassRank();
        else
            memory->SerializeCupClassRank();
    }
    ResetScroll(*this);
    EnableScroll(*this, totalRankTableCnt > 4);
    m_building = false;
    RaiseIfAllReady();
}

// A null table adds no rows but still goes through EndBuild, so the waiting listeners are called.
// The whole table goes to each row's fill along with the row's own entry. The expert and history
// versions below work alike and differ in the fill they start.
void UICupDetailScrollManager::ShowDetailRankList(
    const std::shared_ptr<brask::protocol::player_cup_class_rank_table_info>& rankTable) {
    BeginBuild();
    const OrvexEngine::ScriptBehaviour self(this);
    if (rankTable != nullptr)
        for (const auto& [rank, row] : rankTable->GetRankTable())
            if (CupDetailScrollItemManager* item = AddRow(rank))
                self.StartCoroutine(item->SetRankInfo(rank, row, rankTable).ToManagedObject());
    EndBuild(false);
}

void UICupDetailScrollManager::ShowDetailExpertRankList(
    const std::shared_ptr<brask::protocol::player_expert_cup_class_rank_table_info>& rankTable) {
    BeginBuild();
    const OrvexEngine::ScriptBehaviour self(this);
    if (rankTable != nullptr)
        for (const auto& [rank, row] : rankTable->GetRankTable())
            if (CupDetailScrollItemManager* item = AddRow(rank))
                self.StartCoroutine(item->SetExpertRankInfo(rank, row, rankTable).ToManagedObject());
    EndBuild(true);
}

void UICupDetailScrollManager::ShowHistoryDetailRankList(
    const std::shared_ptr<brask::protocol::player_cup_history_rank_table_info>& rankTable) {
    BeginBuild();
    const OrvexEngine::ScriptBehaviour self(this);
    if (rankTable != nullptr)
        for (const auto& [rank, row] : rankTable->GetRankTable())
            if (CupDetailScrollItemManager* item = AddRow(rank))
                self.StartCoroutine(item->SetHistoryRankInfo(rank, row, rankTable).ToManagedObject());
    EndBuild(false);
}

void UICupDetailScrollManager::OnItemReadyCheck() {
    ++itemReadyCallCnt;
    if (!m_building)
        RaiseIfAllReady();
}

// Works as in the class list: one call for each subscription, with the counts cleared before the
// listeners run.
void UICupDetailScrollManager::RaiseIfAllReady() {
    if (itemReadyCallCnt < totalRankTableCnt)
        return;
    OnListReady* listeners = onListReady;
    onListReady = nullptr;
    totalRankTableCnt = 0;
    itemReadyCallCnt = 0;
    InvokeIfSet(listeners);
}

// Registers the class under the names scripts and prefabs know it by, so a renamed member has to
// be matched there. The one serialized field is the template AddItem copies. ShowCupHistory is not
// registered and is reached from C++ only.
ORVEX_SCRIPT_CLASS(UICupClassScrollManager) {
    DefineDelegate<OnShowCupClassEnd>(image, nameSpace, "OnShowCupClassEnd");
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "UICupClassScrollManager")
        ORVEX_SERIALIZED_FIELD(m_goCupClassScrollItem)
        ORVEX_FIELD(totalClassCnt)
        ORVEX_FIELD(itemReadyCallCnt)
        ORVEX_FIELD(onShowCupClassEnd)
        ORVEX_FIELD(m_building)
        ORVEX_METHOD(Start)
        ORVEX_METHOD(Update)
        ORVEX_METHOD(StretchScrollView)
        ORVEX_METHOD(ShowCupClass)
        ORVEX_METHOD(ShowExpertCupClass)
        ORVEX_METHOD(OnItemReadyCheck)
        .Method<&Self::add_onShowCupClassEnd>("add_onShowCupClassEnd", kScriptProperty)
        .Method<&Self::remove_onShowCupClassEnd>("remove_onShowCupClassEnd", kScriptProperty);
}

// None of the three methods that fill the rank list is registered here, so they too are called
// from C++. The serialized field is the row template for AddRow.
ORVEX_SCRIPT_CLASS(UICupDetailScrollManager) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "UICupDetailScrollManager")
        ORVEX_SERIALIZED_FIELD(m_goCupDetailScrollItem)
        ORVEX_FIELD(totalRankTableCnt)
        ORVEX_FIELD(itemReadyCallCnt)
        ORVEX_FIELD(onListReady)
        ORVEX_FIELD(m_building)
        ORVEX_METHOD(Start)
        ORVEX_METHOD(Update)
        ORVEX_METHOD(StretchScrollView)
        ORVEX_METHOD(OnItemReadyCheck)
        .Method<&Self::add_onListReady>("add_onListReady", kScriptProperty)
        .Method<&Self::remove_onListReady>("remove_onListReady", kScriptProperty);
}

} // namespace Game
