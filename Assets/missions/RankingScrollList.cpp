// Assets/missions/RankingScrollList.cpp
#include "Assets/missions/RankingScrollList.h"

#include "Assets/garage_data/CarDetailInfoScrollItemTrigger.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "Assets/missions/UserInfoPopup.h"
#include "Assets/net/Common/Util.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/net/Components/ProtocolText.h"
#include "Assets/protocol/league/player_world_rank_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/race_ui/results/ResultWidgets.h"
#include "Assets/startup/AssetBundleManager.h"
#include "Assets/ui/UICenterOnChild.h"
#include "Assets/ui/UIGrid.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIList.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIScrollView.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/Shader.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "OrvexEngine/Api/Transform.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <cctype>

namespace Game {
namespace {

using brask::prop;
using brask::protocol::player_world_rank_info;
using OrvexEngine::GameObject;
using OrvexEngine::Transform;
using ResultWidgets::SetLabel;
using ResultWidgets::Show;

// Fills a ranking grid from a rank table, in two layouts that share one build path. A door call
// finds the list on the named grid; TakeRows stores the records and raises the build number, then
// Build clears the grid, places the scroll view and makes the rows in turn, waiting for each row's
// pictures. Builds share m_rows, m_buildNo and mScrollList, so after each wait Build compares its
// own number with m_buildNo before it goes on. FinishBuild lays the grid out and sets scrolling
// once the last row is filled.
constexpr size_t kLongestFlagName = 8;

GameObject ChildOf(const GameObject& parent, const char* path) {
    return UITools::FindChild(parent, path);
}

template <typename Widget>
Widget* WidgetAt(const GameObject& parent, const char* path) {
    return UITools::FindChildComponent<Widget>(parent, path);
}

// A null sprite is passed over, so a row template that lacks the widget still gets its other parts
// filled.
void SetSprite(UISprite* sprite, const char* name) {
    if (sprite != nullptr)
        sprite->spriteName = Orvex::ManagedStringFromUTF8(name);
}

// The texture on the widget under the kit's unlit shader, when the widget is still there.
OnTextureLoaded* ShowOn(UITexture* widget) {
    const OrvexEngine::ScriptBehaviour target = widget != nullptr ? OrvexEngine::ScriptBehaviour(widget)
                                                                  : OrvexEngine::ScriptBehaviour();
    // The callback captures the behaviour handle, not the raw widget pointer: a row can be
    // destroyed while its picture loads, and the handle can then be tested where the pointer would
    // dangle.
    return MakeDelegate<OnTextureLoaded>([target](OrvexEngine::Texture2D picture) {
        if (!target)
            return;
        UITexture& texture = *static_cast<UITexture*>(target.GetLayout());
        // Each widget gets a material of its own; with a shared one, setting the texture would
        // change the picture of other rows too.
        texture.material = OrvexEngine::Material::New(OrvexEngine::Shader::Find(kUIShaderName));
        texture.material.mainTexture(picture);
    });
}

// The loader's routine for the texture, run on the owner and waited for; none without the manager
// or, for a served bundle, when the server's list lacks it: the loader's retry dialog would stop
// the list for a picture.
Orvex::ManagedObject* LoadOnto(OrvexEngine::ScriptBehaviour owner, UITexture* widget, const char* bundle,
                               const std::string& name, bool served) {
    AssetBundleManager* bundles = AssetBundleManager::GetInstance();
    // The version is looked up under the bundle's name plus the suffix, and a result below 1
    // counts as not listed. Flags are asked for with served true and go through this test; car
    // icons pass false and skip it. Callers must test for the null result before they yield it.
    if (bundles == nullptr || (served && bundles->GetLastetVersion(std::string(bundle) + AssetBundleManager::kBundleSuffix) < 1))
        return nullptr;
    return WaitForCoroutine(owner, bundles->LoadTexture(OrvexEngine::String(bundle), OrvexEngine::String(name),
                                                        ShowOn(widget)));
}

// The results area's calls, forwarded to the list on the grid they name.
class RankingListDoor : public WorldRankingScrollList {
public:
    // A grid without a RankingScrollList falls back to the base class's routine, so the caller
    // gets a coroutine to run either way.
    Orvex::ManagedCoroutine ShowWorldRankingScrollList(GameObject grid, const RankTable& rankDic) override {
        if (RankingScrollList* list = RankingScrollList::Of(grid))
            return list->ShowWorldRankingScrollList(rankDic);
        return WorldRankingScrollList::ShowWorldRankingScrollList(grid, rankDic);
    }
    Orvex::ManagedCoroutine ShowPlayerRankingScrollList(GameObject grid, const RankTable& rankDic) override {
        if (RankingScrollList* list = RankingScrollList::Of(grid))
            return list->ShowPlayerRankingScrollList(rankDic);
        return WorldRankingScrollList::ShowPlayerRankingScrollList(grid, rankDic);
    }
    void RemoveScrollList(GameObject grid) override {
        if (RankingScrollList* list = RankingScrollList::Of(grid))
            list->RemoveScrollList();
    }
};

} // namespace

// Creates the managed list on the first call and keeps it afterwards: it holds the rows of the
// previous build, which RemoveScrollList has yet to destroy.
void RankingScrollList::InitInstance() {
    if (mScrollList == nullptr)
        mScrollList = UIList::New<GameObject>();
}

// Twelve units for each digit, tested from the largest rank down: 7 gives 12, 42 gives 24, 350
// gives 36, and 1000 to 5000 give 48. A rank below 10 gives 12, zero and negative numbers
// included.
float RankingScrollList::SuffixOffset(int32_t playerRank) {
    if (playerRank > 5000)
        return 0;
    if (playerRank >= 1000)
        return 48;
    if (playerRank >= 100)
        return 36;
    if (playerRank >= 10)
        return 24;
    return 12;
}

int64_t RankingScrollList::PlayerNoOf(const player_world_rank_info& record) {
    // Both words go through uint32_t before they are widened. Without that a negative low word
    // would be sign-extended and overwrite the high word: high 1 and low -1 give 8589934591 here,
    // but would give -1.
    const auto high = static_cast<uint64_t>(static_cast<uint32_t>(record.GetPropTable(prop::player_no_high)));
    const auto low = static_cast<uint64_t>(static_cast<uint32_t>(record.GetPropTable(prop::player_no_low)));
    return static_cast<int64_t>((high << 32) | low);
}

// The code becomes an asset name in the flag bundle, so Build asks here before it requests a load.
// "KR" passes; an empty code, "K-R" or one of nine characters does not, and the row then goes on
// without waiting for a flag.
bool RankingScrollList::IsFlagName(const std::string& countryCode) {
    if (countryCode.empty() || countryCode.size() > kLongestFlagName)
        return false;
    // Bytes from 0x80 up are refused before isalnum, whose answer for them depends on the locale.
    // The cast is needed because isalnum is undefined for a negative char.
    for (const char c : countryCode)
        if (static_cast<unsigned char>(c) >= 0x80 || !std::isalnum(static_cast<unsigned char>(c)))
            return false;
    return true;
}

RankingScrollList* RankingScrollList::Of(const GameObject& grid) {
    return grid ? grid.GetComponent<RankingScrollList>() : nullptr;
}

void RankingScrollList::InstallDoor() {
    // The registry is given the door's address, so the door is a static that outlives this call; a
    // second call installs the same object again.
    static RankingListDoor door;
    Orvex::InstallModuleInterface<WorldRankingScrollList>(&door);
}

int32_t RankingScrollList::TakeRows(const RankTable& rankDic) {
    // Without the release, the new records would be added behind those of the previous build.
    m_rows.Release();
    Rows& rows = m_rows.Get();
    rows.reserve(rankDic.Count());
    // The table's key is dropped, since AddRow reads the rank from the record itself; the rows
    // keep the table's order. Copying the shared pointers keeps the records alive once the
    // caller's table is gone.
    for (const auto& [rank, record] : rankDic)
        rows.push_back(record);
    // The raised number is both stored and returned: if the field was 4, this build gets 5, and a
    // build still holding 4 finds the mismatch after its wait and stops.
    return ++m_buildNo;
}

// A plain function and not a coroutine, so that the table is read during the call. A coroutine's
// body can run later, when the reference to rankDic may no longer be valid.
Orvex::ManagedCoroutine RankingScrollList::ShowWorldRankingScrollList(const RankTable& rankDic) {
    return Build(TakeRows(rankDic), false);
}

Orvex::ManagedCoroutine RankingScrollList::ShowPlayerRankingScrollList(const RankTable& rankDic) {
    return Build(TakeRows(rankDic), true);
}

bool RankingScrollList::PlaceList(bool playerList) {
    const GameObject popup = GameObject::Find("Panel-Popup");
    const Transform grid = OrvexEngine::ScriptBehaviour(this).transform();
    const Transform parent = grid.parent();
    UIPanel* panel = parent ? parent.gameObject().GetComponent<UIPanel>() : nullptr;
    // Tested before anything is moved, so a failed call leaves the panel and grid where they were.
    if (!popup || panel == nullptr)
        return false;
    const OrvexEngine::Vector3 scale = popup.transform().localScale();
    ratioScaleX = scale.x;
    ratioScaleY = scale.y;
    // Only the x offset follows the scale here, and the clip's own y offset below is fixed too.
    // With a pop-up scale of 1.5 both ways, the player list's panel goes to x 48 and y -220, its
    // clip measures 1800 by 354, and its grid sits at y 90.36.
    parent.localPosition({ratioScaleX * (playerList ? 32.0f : 8.0f), playerList ? -220.0f : 57.0f, 0});
    panel->clipRange = {0, playerList ? -18.0f : 21.0f, ratioScaleX * 1200, ratioScaleY * 236};
    // The z scale is 0 as the lists have always had it.
    grid.localScale({ratioScaleX, ratioScaleY, 0});
    grid.localPosition(playerList ? OrvexEngine::Vector3{0, ratioScaleY * 60.24f, 0}
                                  : OrvexEngine::Vector3{ratioScaleX * 21, ratioScaleY * 97, 0});
    return true;
}

// Clones the template under the grid and fills all that needs no loading. An empty result means
// the clone failed, and Build then stops.
GameObject RankingScrollList::AddRow(const player_world_rank_info& record) {
    const GameObject row = UITools::AddChild(OrvexEngine::ScriptBehaviour(this).gameObject(), Item);
    if (!row)
        return row;
    // Another player's nickname and country show as typed.
    for (const char* path : {"Label-NickName", "Label_country"})
        if (UILabel* label = WidgetAt<UILabel>(row, path))
            label->markup = false;
    SetLabel(WidgetAt<UILabel>(row, "Label-NickName"), ToUTF8(record.GetTextTable(prop::nickname)));
    const GameObject normal = ChildOf(row, "ForNormal");
    const GameObject top = ChildOf(row, "ForTop123");
    const int32_t playerRank = record.GetPropTable(prop::world_rank);
    // Ranks below 4 use the block with the trophy, the others the plain one. A rank of 0 or less
    // also lands here: its number is shown, but the trophy and suffix stay as in the template,
    // since playerRank - 1 would point before the start of the arrays.
    if (playerRank < 4) {
        SetLabel(WidgetAt<UILabel>(top, "Label-Ranking_top123"), std::to_string(playerRank));
        static constexpr const char* kTrophies[] = {"lque_record_list_1st", "lque_record_list_2nd", "lque_record_list_3rd"};
        static constexpr const char* kSuffixes[] = {"ST", "ND", "RD"};
        if (playerRank >= 1) {
            SetSprite(WidgetAt<UISprite>(top, "Sprite_top_trophy"), kTrophies[playerRank - 1]);
            SetLabel(WidgetAt<UILabel>(top, "Label_th"), kSuffixes[playerRank - 1]);
        }
        Show(top, true);
        Show(normal, false);
    } else {
        UILabel* rank = WidgetAt<UILabel>(normal, "Label_rank_normal");
        SetLabel(rank, std::to_string(playerRank));
        const GameObject suffix = ChildOf(normal, "Label_th");
        if (rank != nullptr && suffix) {
            OrvexEngine::Vector3 at = suffix.transform().localPosition();
            // The suffix follows the number's width: rank 42 with its label at x 100 puts the
            // suffix at 100 + 24 + 5 = 129. Its y and z stay as in the template.
            at.x = OrvexEngine::ScriptBehaviour(rank).transform().localPosition().x + SuffixOffset(playerRank) + 5;
            suffix.transform().localPosition(at);
        }
        // Both blocks are set in either branch, so the result does not depend on which one the
        // template left switched on.
        Show(top, false);
        Show(normal, true);
    }
    SetLabel(WidgetAt<UILabel>(row, "Label-Time"), Common::Util::RaceTimeToString(record.GetPropTable(prop::race_time)));
    SetLabel(WidgetAt<UILabel>(row, "Label_country"), ToUTF8(record.GetTextTable(prop::country_code)));
    // Switched on once filled, so the copy's widgets find their panel once.
    Show(row, true);
    return row;
}

// The number is passed in, not read here, because another call may have raised m_buildNo before
// this routine's first step. Each early end skips FinishBuild, so the grid is not laid out and
// onListReady is not told.
Orvex::ManagedCoroutine RankingScrollList::Build(int32_t buildNo, bool playerList) {
    const OrvexEngine::ScriptBehaviour self(this);
    // A build started before this one ran ends it at once.
    if (m_buildNo != buildNo)
        co_return;
    // The last player build's row is about to be destroyed, and the new table may hold no row of
    // the player's own; FinishBuild must not centre on the old one.
    if (playerList) {
        targetObj = GameObject();
        targetObjRank = 0;
    }
    // The list must exist before it is emptied, and it is emptied before the placing can fail, so
    // a build that cannot be placed leaves no old rows behind.
    InitInstance();
    RemoveScrollList();
    if (!PlaceList(playerList) || !Item)
        co_return;
    int32_t cnt = 0;
    // By place, the record looked up again after each wait: a later build replaces the rows.
    for (size_t at = 0; at < m_rows.Get().size(); ++at) {
        // A null record makes no row and is not counted in cnt, which later decides whether the
        // list scrolls.
        if (m_rows.Get()[at] == nullptr)
            continue;
        const GameObject row = AddRow(*m_rows.Get()[at]);
        if (!row)
            co_return;
        // Listed at once, so that a build started while this row waits for its pictures removes it.
        UIList::Add(mScrollList, row);
        Orvex::ManagedObject* flag = nullptr;
        {
            // Gone before the wait: a frame the collector frees runs no destructors.
            const std::string country = ToUTF8(m_rows.Get()[at]->GetTextTable(prop::country_code));
            if (IsFlagName(country))
                flag = LoadOnto(self, WidgetAt<UITexture>(row, "Texture-Flag"), "NationalFlag", country, true);
        }
        // There is nothing to wait for when the code names no flag, the manager is missing or the
        // bundle is not listed; the row then goes straight on to its car.
        if (flag != nullptr)
            co_yield flag;
        // A build started meanwhile destroyed this one's rows.
        if (!self || m_buildNo != buildNo || !row)
            co_return;
        // An unchanged build number means that m_rows has not been refilled, so the same index
        // still names this row's record. The reference is used only up to the next wait; after it
        // the record is fetched anew.
        const player_world_rank_info& record = *m_rows.Get()[at];
        const int64_t playerNo = PlayerNoOf(record);
        const bool own = playerNo == AuthConnector::playerID;
        // One of the two backgrounds is switched on and the other off, in both kinds of list; only
        // the player list also remembers the own row for centring.
        Show(ChildOf(row, "Background2"), own);
        Show(ChildOf(row, "Background1"), !own);
        if (own && playerList) {
            targetObj = row;
            targetObjRank = record.GetPropTable(prop::world_rank);
        }
        const int32_t carNo = record.GetPropTable(prop::car_no);
        // Car number 0 has no icon to load, so the wait is skipped, but FillCar below still runs.
        if (carNo != 0) {
            co_yield WaitForCoroutine(self, LoadPartsIcon(WidgetAt<UITexture>(ChildOf(row, "CarInfo"), "Texture-CarIcon"),
                                                          Orvex::ManagedStringFromUTF8(("parts_car_" + std::to_string(carNo)).c_str())));
            // The same test as after the flag: the icon's wait is another point where a new build,
            // or the list's end, can take the row away.
            if (!self || m_buildNo != buildNo || !row)
                co_return;
        }
        FillCar(row, *m_rows.Get()[at]);
        ++cnt;
    }
    FinishBuild(playerList, cnt);
}

// The grade is the car number's thousands: 3012 / 1000 = 3 switches Type3 on and the other five
// off. A number below 1000, such as 0, or one from 7000 up switches all six off.
void RankingScrollList::FillCar(const GameObject& row, const player_world_rank_info& record) {
    const GameObject car = ChildOf(row, "CarInfo");
    const int32_t carNo = record.GetPropTable(prop::car_no);
    const int32_t carGrade = carNo / 1000;
    for (int32_t grade = 1; grade <= 6; ++grade)
        Show(ChildOf(car, ("Type" + std::to_string(grade)).c_str()), grade == carGrade);
    const int32_t carLv = record.GetPropTable(prop::car_lv);
    UILabel* level = WidgetAt<UILabel>(car, "Label-Lv");
    SetLabel(level, std::to_string(carLv));
    // Hidden after the text is set, so a level of 0 is not shown as a number.
    if (carLv == 0)
        ResultWidgets::ShowWidget(level, false);
    // Either trigger may be absent from the template. The values are narrowed to 16 bits; car
    // numbers of grades 1 to 6 end at 6999 and fit.
    if (CarDetailInfoScrollItemTrigger* trigger = row.GetComponent<CarDetailInfoScrollItemTrigger>()) {
        trigger->carLv = static_cast<int16_t>(carLv);
        trigger->carNo = static_cast<int16_t>(carNo);
    }
    if (UserDetailInfoScrollItemTrigger* trigger = row.GetComponent<UserDetailInfoScrollItemTrigger>())
        trigger->playerNo = PlayerNoOf(record);
}

// Runs once the last row is filled. Without the grid's layout or the scroll view it returns before
// the handlers are called, and they stay subscribed.
void RankingScrollList::FinishBuild(bool playerList, int32_t count) {
    const GameObject grid = OrvexEngine::ScriptBehaviour(this).gameObject();
    const Transform parent = grid.transform().parent();
    UIScrollView* view = parent ? parent.gameObject().GetComponent<UIScrollView>() : nullptr;
    UIGrid* layout = grid.GetComponent<UIGrid>();
    if (layout == nullptr || view == nullptr)
        return;
    if (playerList) {
        UICenterOnChild* center = grid.GetComponent<UICenterOnChild>();
        if (center == nullptr)
            return;
        // The rows get their final places first, because the centring below depends on where the
        // own row lies.
        layout->Reposition();
        // No centring is asked for when the player holds rank 1 or has no row in the table; the
        // view then stays at the position RemoveScrollList reset it to.
        if (targetObj && targetObjRank != 1)
            center->CenterOn(targetObj.transform());
        OrvexEngine::ScriptBehaviour(center).enabled(false);
        // Two rows or fewer do not scroll; from the third on the view is enabled. The player list
        // then returns without calling onListReady.
        OrvexEngine::ScriptBehaviour(view).enabled(count > 2);
        return;
    }
    layout->Reposition();
    OrvexEngine::ScriptBehaviour(view).enabled(count > 2);
    // Each subscription serves one build: the handlers go before they run.
    OnListReady* ready = onListReady;
    // Cleared before the call, so a handler that subscribes again while it runs is kept for the
    // next build; clearing afterwards would drop it.
    onListReady = nullptr;
    InvokeIfSet(ready);
}

// Does not raise m_buildNo. When it is called on its own while a build waits for a picture, that
// build stops because its current row is gone, not because its number is out of date.
void RankingScrollList::RemoveScrollList() {
    for (int32_t at = 0; at < UIList::Count(mScrollList); ++at) {
        const GameObject row = UIList::At(mScrollList, at);
        // Hidden first, so the row leaves the screen even if its destruction takes effect later.
        Show(row, false);
        UITools::Destroy(row);
    }
    // Emptied after the walk, since removing entries inside it would shift the indices still to
    // come.
    UIList::Clear(mScrollList);
    const Transform parent = OrvexEngine::ScriptBehaviour(this).transform().parent();
    if (UIScrollView* view = parent ? parent.gameObject().GetComponent<UIScrollView>() : nullptr)
        view->ResetPosition();
}

// Ends at once when LoadOnto gives nothing to wait for, and the row keeps its template picture.
// The icon's bundle is not checked against the server's list.
Orvex::ManagedCoroutine RankingScrollList::LoadPartsIcon(UITexture* carTexture, Orvex::ManagedString* fileName) {
    if (Orvex::ManagedObject* loading = LoadOnto(OrvexEngine::ScriptBehaviour(this), carTexture, "PartsCar",
                                                 Orvex::ManagedStringToUTF8(fileName), false))
        co_yield loading;
}

ORVEX_SCRIPT_CLASS(RankingScrollList) {
    // Defined before the class, whose onListReady field is of this type.
    DefineDelegate<OnListReady>(image, nameSpace, "OnListReady");
    // The finalizer releases m_rows as OnDestroy does: the rows are native memory, which the
    // collector does not free by itself, and OnDestroy may not have run.
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "WorldRankingScrollList")
        .Finalizer<&Self::Finalize>()
        ORVEX_SERIALIZED_FIELD(Item)
        ORVEX_FIELD(mScrollList)
        ORVEX_FIELD(ratioScaleX)
        ORVEX_FIELD(ratioScaleY)
        ORVEX_FIELD(onListReady)
        ORVEX_FIELD(targetObj)
        ORVEX_FIELD(targetObjRank)
        ORVEX_FIELD(m_buildNo)
        ORVEX_FIELD(m_rows)
        ORVEX_METHOD(InitInstance)
        ORVEX_METHOD(RemoveScrollList)
        ORVEX_METHOD(LoadPartsIcon)
        ORVEX_METHOD(add_onListReady)
        ORVEX_METHOD(remove_onListReady);
}

} // namespace Game
