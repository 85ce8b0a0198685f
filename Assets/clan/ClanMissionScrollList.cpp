// Assets/clan/ClanMissionScrollList.cpp
#include "Assets/clan/ClanMissionScrollList.h"

#include "Assets/clan/ClanMissionItemTrigger.h"
#include "Assets/clan/ClanMissionManager.h"
#include "Assets/clan/ClanWidgets.h"
#include "Assets/clan/UIClanMissionScreen.h"
#include "Assets/data/ClanManager.h"
#include "Assets/garage_data/CarDetailInfoScrollItemTrigger.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "Assets/missions/UserInfoPopup.h"
#include "Assets/net/Common/Util.h"
#include "Assets/net/Components/ProtocolText.h"
#include "Assets/protocol/clan/ClanClasses.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/startup/AssetBundleManager.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UIGrid.h"
#include "Assets/ui/UIList.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIScrollView.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui_common/RemainTimeClockManager.h"
#include "OrvexEngine/Api/Material.h"
#include "OrvexEngine/Api/Shader.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <string>
#include <utility>
#include <vector>

namespace Game {
namespace {

using brask::prop;
using OrvexEngine::GameObject;
namespace Rows = UIClanMissionScreen;
using ClanWidgets::Child;
using ClanWidgets::ChildComponent;
using ClanWidgets::SetSprite;
using ClanWidgets::SetText;
using ClanWidgets::Show;

// The rows' pictures come from served bundles; one the server's list lacks is not asked for, as
// the loader's retry dialog would stop the list for a picture.
bool BundleServed(AssetBundleManager& bundles, const char* bundle) {
    // A version of 1 or more counts as served, and anything lower makes the callers leave the load
    // out.
    return bundles.GetLastetVersion(std::string(bundle) + AssetBundleManager::kBundleSuffix) >= 1;
}

// The texture on the widget under the kit's unlit shader, when the widget is still there.
void ShowPicture(const OrvexEngine::ScriptBehaviour& target, OrvexEngine::Texture2D picture) {
    // A load may end without a picture or after its row is gone, and in both cases the widget is
    // left as it is.
    if (!target || !picture)
        return;
    auto& texture = *static_cast<UITexture*>(target.GetLayout());
    // Each picture gets a material of its own, so setting its texture cannot change another row
    // that shares the prefab's material.
    texture.material = OrvexEngine::Material::New(OrvexEngine::Shader::Find(kUIShaderName));
    texture.material.mainTexture(picture);
}

// Wraps a raw widget pointer in a handle that can be tested later. A null widget gives an empty
// handle, so a callback needs just one check for "was never there" and "has been destroyed since".
OrvexEngine::ScriptBehaviour Target(Orvex::ScriptBehaviourLayout* widget) {
    return widget != nullptr ? OrvexEngine::ScriptBehaviour(widget) : OrvexEngine::ScriptBehaviour();
}

// A picture of a served bundle onto the row's texture, run on the list; a car icon's trigger takes
// the car on arrival while the widget stands (carNo 0 for a picture of no car).
void LoadPicture(Orvex::ScriptBehaviourLayout& list, UITexture* widget, const char* bundle,
                 const std::string& name, int16_t carNo = 0, int16_t carLv = 0) {
    AssetBundleManager* bundles = AssetBundleManager::GetInstance();
    // A row without this widget, or a bundle that is not served, ends here and keeps what the
    // prefab shows.
    if (bundles == nullptr || widget == nullptr || !BundleServed(*bundles, bundle))
        return;
    // The callback holds this handle and not the widget pointer, because RemoveScrollList may
    // destroy the row before the picture arrives.
    const OrvexEngine::ScriptBehaviour target = Target(widget);
    OnTextureLoaded* loaded = MakeDelegate<OnTextureLoaded>([target, carNo,
                                                             carLv](OrvexEngine::Texture2D picture) {
        if (!target)
            return;
        // The trigger takes its car before the picture is checked, so a load that ends without a
        // picture still hands the car over. A flag comes with carNo 0 and leaves the trigger
        // alone.
        if (auto* trigger =
                carNo != 0 ? target.gameObject().GetComponent<CarDetailInfoScrollItemTrigger>() : nullptr) {
            trigger->carLv = carLv;
            trigger->carNo = carNo;
        }
        ShowPicture(target, picture);
    });
    // The load is started and not awaited, so the filling of the rows goes on while pictures are
    // still under way.
    OrvexEngine::ScriptBehaviour(&list).StartCoroutine(
        bundles->LoadTexture(OrvexEngine::String(bundle), OrvexEngine::String(name.c_str()), loaded)
            .ToManagedObject());
}

} // namespace

// Drops the row prefab, the list and the handlers. CountPicture tests scrollListComplete for null,
// so a count that comes after this raises nothing.
void ClanMissionScrollList::OnDestroy() {
    Item = GameObject();
    mScrollList = nullptr;
    scrollListComplete = nullptr;
}

void ClanMissionScrollList::InitInstance() {
    // The counter and the build number change together. If build 4 still has loads running when
    // build 5 starts, their CountPicture(4) calls are turned away and cannot add to the new count.
    curScrollItemIndex = 0;
    ++m_build;
    // The list object is made once and reused by later builds; RemoveScrollList only empties it.
    if (mScrollList == nullptr)
        mScrollList = UIList::New<GameObject>();
}

// Clears away the rows of the last build and puts the scroll view back to its start. Both builders
// call it before PlaceList, which then sets the position of the same parent.
void ClanMissionScrollList::RemoveScrollList() {
    if (mScrollList != nullptr) {
        for (int32_t at = 0; at < UIList::Count(mScrollList); ++at) {
            const GameObject row = UIList::At(mScrollList, at);
            // Hiding the row first takes it off the screen at once, whenever the destruction
            // itself takes effect.
            Show(row, false);
            UITools::Destroy(row);
        }
        // Emptying the list also restarts the row names, since AddRow names a row by the current
        // count.
        UIList::Clear(mScrollList);
    }
    const OrvexEngine::Transform parent = OrvexEngine::ScriptBehaviour(this).transform().parent();
    if (UIScrollView* view = parent ? parent.gameObject().GetComponent<UIScrollView>() : nullptr)
        view->ResetPosition();
}

// Fits the scroll view and the grid to the scale of the popup panel, or to 1 when no such panel is
// found. With a scale of 1.5 and the mission layout the clip area is 1710 by 810 and the grid
// stands at 318. parentY is used as given, without the scale.
void ClanMissionScrollList::PlaceList(const Layout& layout) {
    const GameObject popup = GameObject::Find("Panel-Popup");
    const auto scale = popup ? popup.transform().localScale() : OrvexEngine::Vector3{1, 1, 1};
    ratioScaleX = scale.x;
    ratioScaleY = scale.y;
    const OrvexEngine::ScriptBehaviour self(this);
    if (const OrvexEngine::Transform parent = self.transform().parent()) {
        parent.localPosition({ratioScaleX * 10, layout.parentY, 0});
        if (UIPanel* panel = parent.gameObject().GetComponent<UIPanel>())
            panel->clipRange = {0, 0, 1140 * ratioScaleX, layout.clipHeight * ratioScaleY};
    }
    // As the screens lay it, the grid's depth scale is 0.
    self.transform().localScale({ratioScaleX, ratioScaleY, 0});
    self.transform().localPosition({0, layout.gridY * ratioScaleY, 0});
}

// Copies the prefab under this object and appends the copy to mScrollList, which InitInstance must
// have made before. An empty object comes back when no copy could be made, and the callers skip
// that entry.
GameObject ClanMissionScrollList::AddRow() {
    const GameObject row = UITools::AddChild(OrvexEngine::ScriptBehaviour(this).gameObject(), Item);
    if (!row)
        return row;
    row.transform().localScale({1, 1, 1});
    // The prefab keeps its row off; each copy shows, named by its place in the list.
    row.name(Orvex::ManagedStringFromUTF8(std::to_string(UIList::Count(mScrollList)).c_str()));
    row.SetActive(true);
    // Appended only after naming, so the name equals the row's index: the first row is "0", the
    // second "1".
    UIList::Add(mScrollList, row);
    return row;
}

// Builds the mission rows in two passes: the first makes, fills and counts them, the second starts
// one LoadTrack for each. The loads report to CountPicture, and the last one to end raises
// scrollListComplete.
void ClanMissionScrollList::ShowMissionScrollList() {
    InitInstance();
    RemoveScrollList();
    // The values are parentY, clipHeight and gridY; the attempts' list passes a lower clip area of
    // 360.
    PlaceList({-82, 540, 212});
    const ClanMissionManager* missions = ClanMissionManager::get_instance();
    scrollItemCount = 0;
    // The pictures load once every row is counted: a load that ends at once (no picture to fetch)
    // would otherwise find the count still growing and complete the list at each row.
    std::vector<std::pair<UITexture*, int32_t>> pictures;
    // The order of the two lists is the order of the rows. A list that is null adds no rows.
    for (const auto* list :
         {missions->mClanMissionAvailableList.get(), missions->mClanMissionDisableList.get()}) {
        if (list == nullptr)
            continue;
        for (const auto& mission : list->GetListInfo()) {
            if (mission == nullptr)
                continue;
            const GameObject row = AddRow();
            if (!row)
                continue;
            // Counted only once the row exists. A skipped entry starts no load, so counting it
            // would set a total that the finished loads could never reach.
            ++scrollItemCount;
            FillMission(row, *mission);
            pictures.emplace_back(ChildComponent<UITexture>(row, Rows::kRowTrack),
                                  mission->GetPropTable(prop::track_no));
        }
    }
    // The grid is laid out once, after the last row has been added.
    if (UIGrid* grid = OrvexEngine::ScriptBehaviour(this).gameObject().GetComponent<UIGrid>())
        grid->Reposition();
    // With no rows there is no load that could report the end, so the event is raised here;
    // otherwise whoever waits for it would go on waiting.
    if (scrollItemCount == 0)
        InvokeIfSet(scrollListComplete);
    // The loads run side by side. Three open missions and two others start five of them, and the
    // fifth to end completes the list.
    for (const auto& [texture, trackNo] : pictures)
        OrvexEngine::ScriptBehaviour(this).StartCoroutine(LoadTrack(texture, trackNo).ToManagedObject());
}

// Writes one mission into its row: the mission number for the row's trigger, the texts, and then
// one of the states success, timed out or running. The track picture is left to LoadTrack.
void ClanMissionScrollList::FillMission(const GameObject& row,
                                        const brask::protocol::game_clan_mission_summary_info& mission) {
    if (ClanMissionItemTrigger* trigger = row.GetComponent<ClanMissionItemTrigger>())
        trigger->itemNo = mission.GetPropTable(prop::mission_no);
    // Hidden first, so that of the states below only an achieved value of 1 brings the gift box
    // back.
    const GameObject gift = Child(row, Rows::kRowGiftBox);
    Show(gift, false);
    SetText(ChildComponent<UILabel>(row, Rows::kRowLevel),
            "Lv " + std::to_string(mission.GetPropTable(prop::clan_mission_level)));
    SetText(ChildComponent<UILabel>(row, Rows::kRowCount),
            std::to_string(mission.GetPropTable(prop::repeat_count)));
    ClanWidgets::SetPlayerText(
        ChildComponent<UILabel>(row, Rows::kRowName),
        Orvex::ManagedStringFromUTF8(ToUTF8(mission.GetTextTable(prop::nickname)).c_str()));
    SetText(ChildComponent<UILabel>(row, Rows::kRowKeyCount),
            " x" + ClanWidgets::Grouped(mission.GetPropTable(prop::reward_badge)));
    // These two values choose the state. Achieved 1 or 2 is a success whatever the time says;
    // achieved 0 with 0 seconds left is timed out; achieved 0 with 90 seconds left runs a clock
    // from 90. Other pairs leave the result and time widgets untouched.
    const int32_t achieved = mission.GetPropTable(prop::achieve_completed);
    const int32_t expire = mission.GetPropTable(prop::clan_mission_expire_in_sec);
    UILabel* result = ChildComponent<UILabel>(row, Rows::kRowResult);
    const GameObject time = Child(row, Rows::kRowTime);
    if (achieved == 1 || achieved == 2) {
        // Both values show the success text, and the gift box tells them apart: it is shown for 1
        // and hidden for 2.
        Show(gift, achieved == 1);
        SetText(result, Localization::Localize(kAchievedKey));
        UITools::SetActive(time, false);
    } else if (achieved == 0 && expire == 0) {
        SetText(result, Localization::Localize(kTimedOutKey));
        UITools::SetActive(time, false);
    } else if (achieved == 0 && expire >= 1) {
        // Emptied because the remaining time stands in for the result while the mission runs.
        SetText(result, "");
        UITools::SetActive(time, true);
        const GameObject icon = Child(row, Rows::kRowClock);
        // The countdown runs as a coroutine of the list and takes no part in the count that
        // completes it.
        if (RemainTimeClockManager* clock = icon ? icon.GetComponent<RemainTimeClockManager>() : nullptr)
            OrvexEngine::ScriptBehaviour(this).StartCoroutine(
                clock->StartRemainClockAnimation(expire, false).ToManagedObject());
    }
}

// Loads one track picture if it can, waits for the load to end, and then reports to CountPicture.
// When nothing can be loaded it goes straight to the report without waiting.
Orvex::ManagedCoroutine ClanMissionScrollList::LoadTrack(UITexture* trackTexture, int32_t trackNo) {
    // Read before the wait, because another build may raise m_build while the picture loads.
    const int32_t build = m_build;
    // The list itself may be destroyed during the wait, so afterwards it is reached through this
    // handle and no longer through the this pointer.
    const OrvexEngine::ScriptBehaviour self(this);
    AssetBundleManager* bundles = AssetBundleManager::GetInstance();
    if (bundles != nullptr && trackTexture != nullptr && BundleServed(*bundles, "TrackThumbnail")) {
        const OrvexEngine::ScriptBehaviour target = Target(trackTexture);
        OnTextureLoaded* loaded = MakeDelegate<OnTextureLoaded>(
            [target](OrvexEngine::Texture2D picture) { ShowPicture(target, picture); });
        // Track 7 asks for "league_stage_7_s".
        const std::string name = "league_stage_" + std::to_string(trackNo) + "_s";
        co_yield WaitForCoroutine(self, bundles->LoadTexture(OrvexEngine::String("TrackThumbnail"),
                                                             OrvexEngine::String(name.c_str()), loaded));
    }
    // The row counts once its load has ended, picture or not, unless it went with its build.
    if (self && Target(trackTexture))
        static_cast<ClanMissionScrollList*>(self.GetLayout())->CountPicture(build);
}

// Counts one ended load of the current build. With three rows the first two calls bring the index
// to 1 and 2, and the third reaches scrollItemCount and raises the event. Nothing is counted while
// no handler is attached, so handlers must be added before the build starts.
void ClanMissionScrollList::CountPicture(int32_t build) {
    if (build != m_build || scrollListComplete == nullptr)
        return;
    // The test is for equality after the increment, so the event is raised by the load that
    // reaches the total and not by the ones before it.
    if (++curScrollItemIndex == scrollItemCount)
        InvokeIfSet(scrollListComplete);
}

// Builds the attempts' rows on the same grid. It neither counts pictures nor raises
// scrollListComplete, but InitInstance still raises the build number, which shuts out track loads
// left over from a mission build.
void ClanMissionScrollList::ShowMissionHistoryList() {
    InitInstance();
    RemoveScrollList();
    PlaceList({-172, 360, 120});
    const ClanMissionManager* missions = ClanMissionManager::get_instance();
    if (missions->mMissionHistoryList != nullptr) {
        for (const auto& attempt : missions->mMissionHistoryList->GetListInfo()) {
            if (attempt == nullptr)
                continue;
            if (const GameObject row = AddRow())
                FillAttempt(row, *attempt);
        }
    }
    if (UIGrid* grid = OrvexEngine::ScriptBehaviour(this).gameObject().GetComponent<UIGrid>())
        grid->Reposition();
}

// Writes one attempt into its row and starts the loads of its flag and car picture, which arrive
// later on their own.
void ClanMissionScrollList::FillAttempt(const GameObject& row,
                                        const brask::protocol::player_clan_mission_history_info& attempt) {
    const int32_t authority = attempt.GetPropTable(prop::clan_authority);
    // Authority 0 gets the gold mark, every other value the silver one.
    SetSprite(ChildComponent<UISprite>(row, Rows::kAttemptPosition),
              authority == 0 ? "add_clan_member_gold" : "add_clan_member_silver");
    if (auto* user = ChildComponent<UserDetailInfoScrollItemTrigger>(row, Rows::kAttemptUser))
        user->playerNo = attempt.GetPlayerNo();
    ClanWidgets::SetPlayerText(
        ChildComponent<UILabel>(row, Rows::kAttemptName),
        Orvex::ManagedStringFromUTF8(ToUTF8(attempt.GetTextTable(prop::nickname)).c_str()));
    SetText(ChildComponent<UILabel>(row, Rows::kAttemptLevel),
            std::to_string(attempt.GetPropTable(prop::player_lv)));
    SetText(ChildComponent<UILabel>(row, Rows::kAttemptRole), ClanManager::GetClanAuthorityString(authority));
    SetText(ChildComponent<UILabel>(row, Rows::kAttemptTime),
            Common::Util::RaceTimeToString(attempt.GetPropTable(prop::race_time)));
    // Only the value 1 counts as a finished race; anything else shows the lost icon.
    SetSprite(ChildComponent<UISprite>(row, Rows::kAttemptResult),
              attempt.GetPropTable(prop::race_complete) == 1 ? "cn_battle_succ" : "add_clan_icon_lost");
    // Narrowed to 16 bits as LoadPicture takes them, so car numbers and levels must stay within
    // 32767.
    const auto carNo = static_cast<int16_t>(attempt.GetPropTable(prop::car_no));
    const auto carLv = static_cast<int16_t>(attempt.GetPropTable(prop::car_lv));
    SetText(ChildComponent<UILabel>(row, Rows::kAttemptCarLevel), std::to_string(carLv));
    // The sprite names count from one below the grade: grade 3 uses "cup_list_car_c2".
    SetSprite(ChildComponent<UISprite>(row, Rows::kAttemptGrade),
              ("cup_list_car_c" + std::to_string(GarageDataManager::GetCarGrade(carNo) - 1)).c_str());
    // The country code is itself the name of the picture in the flag bundle.
    LoadPicture(*this, ChildComponent<UITexture>(row, Rows::kAttemptFlag), "NationalFlag",
                ToUTF8(attempt.GetTextTable(prop::country_code)));
    // Car 3012 asks for "parts_car_3012", and its trigger receives the number and level when the
    // load ends.
    LoadPicture(*this, ChildComponent<UITexture>(row, Rows::kAttemptCarIcon), "PartsCar",
                "parts_car_" + std::to_string(carNo), carNo, carLv);
}

// Makes the delegate and the class known to the script runtime under these names. Item is the one
// serialized field, so it is filled from the saved object, while the code here sets the others.
ORVEX_SCRIPT_CLASS(ClanMissionScrollList) {
    DefineDelegate<Self::ScrollListComplete>(image, nameSpace, "ClanMissionScrollListComplete");
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "ClanMissionScrollList")
        ORVEX_SERIALIZED_FIELD(Item) ORVEX_FIELD(mScrollList) ORVEX_FIELD(scrollItemCount)
            ORVEX_FIELD(curScrollItemIndex) ORVEX_FIELD(ratioScaleX) ORVEX_FIELD(ratioScaleY)
                ORVEX_FIELD(scrollListComplete) ORVEX_FIELD(m_build)
                    .Method<&Self::add_scrollListComplete>("add_scrollListComplete", kScriptProperty)
                    .Method<&Self::remove_scrollListComplete>("remove_scrollListComplete", kScriptProperty)
                        ORVEX_METHOD(InitInstance) ORVEX_METHOD(RemoveScrollList)
                            ORVEX_METHOD(ShowMissionScrollList) ORVEX_METHOD(ShowMissionHistoryList)
                                ORVEX_METHOD(LoadTrack) ORVEX_METHOD(OnDestroy);
}

} // namespace Game
