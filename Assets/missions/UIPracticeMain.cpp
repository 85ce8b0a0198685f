// Assets/missions/UIPracticeMain.cpp
#include "Assets/missions/UIPracticeMain.h"

#include "Assets/data/PracticeManager.h"
#include "Assets/data/RankData.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "Assets/missions/PracticeMapListItemManager.h"
#include "Assets/missions/PracticeMapListScrollView.h"
#include "Assets/missions/UIPracticeScreen.h"
#include "Assets/net/Common/Util.h"
#include "Assets/race_ui/results/ResultWidgets.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/LoadMenuManager.h"
#include "Assets/startup/RequestErrorHandler.h"
#include "Assets/startup/ScreenAtlasTexture.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UILocalize.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/Collider.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Platform/ManagedRuntime/ManagedStringFormat.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <string>
#include <string_view>

namespace Game {
namespace {

using OrvexEngine::GameObject;
using ResultWidgets::SetLabel;

// The shown list's panel over the others, which are built and kept behind it.
constexpr int32_t kShownDepth = 14;
// Hiding is by depth alone: SetScrollViewDepth does not deactivate a list, so coming back to a tab
// needs no rebuild.
constexpr int32_t kHiddenDepth = -14;

// One tab: the name endings that identify its button and its list, and the road and weather
// numbers its list is built with. A row's position is the tab index used for selectedTab and
// m_svMapList, so the rows must keep the order of the screen's lists.
struct Tab {
    const char* buttonEnding;
    const char* listEnding;
    int32_t road;
    int32_t weather;
};
// The button "Tab_offrain" ends in "offrain", so it is tab 3 and stands for road 2, weather 2. The
// comparison is case-sensitive, which is why buttons and lists have endings of their own. No
// ending in a column is the tail of another, so the order of the search does not matter.
constexpr Tab kTabs[] = {
    {"onroad", "onRoad", 1, 1}, {"offroad", "offRoad", 2, 1}, {"onrain", "onRain", 1, 2}, {"offrain", "offRain", 2, 2}};

// The size test comes first because the subtraction would wrap around for a text shorter than the
// ending.
bool EndsWith(std::string_view text, std::string_view ending) {
    return text.size() >= ending.size() && text.substr(text.size() - ending.size()) == ending;
}

Orvex::ManagedString* PracticeText(const char* text) {
    return Orvex::ManagedStringFromUTF8(text);
}

void SetPracticeSprite(UISprite* sprite, const char* name) {
    if (sprite != nullptr)
        sprite->spriteName = PracticeText(name);
}

// Replaces the localization key and applies it at once. A label without a UILocalize keeps its
// text.
void SetLocalizeKey(UILabel* label, const char* key) {
    if (label == nullptr)
        return;
    if (UILocalize* localize = OrvexEngine::ScriptBehaviour(label).gameObject().GetComponent<UILocalize>()) {
        localize->key = PracticeText(key);
        localize->OnLocalize();
    }
}

// Works beside enableClick: OnTabClicked switches the block on, and OnReady, or PrePareMapList for
// a list already built, switches it off.
void DisableScreen(bool on) {
    Orvex::GetModuleInterface<RequestErrorHandler>().SetDisableScreen(on);
}

} // namespace

void UIPracticeMain::Start() {
    ScreenController::Start();
    Game::StartCoroutine<&UIPracticeMain::LoadAtlas>(*this);
}

void UIPracticeMain::OnDestroy() {
    ScreenController::OnDestroy();
}

// The atlas is waited for before Init builds anything.
Orvex::ManagedCoroutine UIPracticeMain::LoadAtlas() {
    const OrvexEngine::ScriptBehaviour self(this);
    co_yield WaitForCoroutine(self, LoadAtalsTexture(m_atPracticeAtlas, PracticeText("PracticeAtlas")));
    // The screen can be destroyed during a wait, so the handle is tested before the object is used
    // again. The coroutines below follow the same pattern.
    if (!self)
        co_return;
    co_yield WaitForCoroutine(self, static_cast<UIPracticeMain*>(self.GetLayout())->Init());
    co_yield nullptr;
}

Orvex::ManagedCoroutine UIPracticeMain::LoadAtalsTexture(UIAtlas* atlas, Orvex::ManagedString* fileName) {
    return LoadScreenAtlasTexture(atlas, fileName);
}

// Prepares the screen in a fixed order: panels shown, records loaded, texts set, then the first
// tab's list built. The menu before this one is removed only at the end, when that wait is over.
Orvex::ManagedCoroutine UIPracticeMain::Init() {
    const OrvexEngine::ScriptBehaviour self(this);
    LoadMenuManager* loader = LoadMenuManager::GetInstance();
    // The flag is used up here, so the dark loading progress is shown for one entry after a
    // practice race and not for later ones.
    if (GameManager::isPlayPracticeRace) {
        GameManager::isPlayPracticeRace = false;
        if (loader != nullptr)
            loader->ShowDarkLoadingProgress();
    }
    // Both panels are described as hidden in the prefab and appear only now, after the atlas wait.
    for (const char* panel : {"Panel_mid", "Panel_top"})
        if (const OrvexEngine::Transform child = self.transform().Find(PracticeText(panel)))
            child.gameObject().SetActive(true);
    // The records come before the list because OnReady chooses a track, and choosing one reads its
    // best time through LoadRaceTime.
    if (RankData* records = RankData::get_instance()) {
        records->LoadPracticeData();
        records->ConvertALLGhostDataToFile();
    }
    const PracticeManager* practice = PracticeManager::get_instance();
    // In the Bluetooth game the Go button only hands the choice over, so the title and the button
    // get other texts.
    if (practice != nullptr && practice->isBlueToothGame) {
        SetLocalizeKey(m_lbTitle, "TITLE_TRACK_SELECT");
        SetLocalizeKey(m_lbGobutton, "NEXT");
    }
    co_yield WaitForCoroutine(self, PrePareMapList(0));
    if (!self)
        co_return;
    auto* screen = static_cast<UIPracticeMain*>(self.GetLayout());
    // The loader is fetched again, since the pointer taken before the wait may no longer hold.
    if ((loader = LoadMenuManager::GetInstance()) != nullptr && screen->m_atPracticeAtlas != nullptr)
        loader->DestroyBeforeMenu(OrvexEngine::ScriptBehaviour(screen->m_atPracticeAtlas).gameObject().name());
}

// An unassigned array or a negative index gives null too, so callers test only the result.
UIScrollView* UIPracticeMain::List(int32_t index) const {
    if (m_svMapList == nullptr || index < 0 || index >= Orvex::ManagedArrayGetLength(m_svMapList))
        return nullptr;
    return m_svMapList->begin()[index];
}

// The flag chooses which column of the table is compared. "List_onRain" with list set gives 2;
// without it the same name gives -1, because the button ending is "onrain".
int32_t UIPracticeMain::TabOfName(const char* name, bool list) {
    for (int32_t at = 0; at < static_cast<int32_t>(std::size(kTabs)); ++at)
        if (name != nullptr && EndsWith(name, list ? kTabs[at].listEnding : kTabs[at].buttonEnding))
            return at;
    return -1;
}

// Builds the list of a tab the first time and only brings it forward afterwards. A first build
// ends in OnReady, which the list calls through readyToShow; that is where the input reopens.
Orvex::ManagedCoroutine UIPracticeMain::PrePareMapList(int32_t index) {
    const OrvexEngine::ScriptBehaviour self(this);
    // Set before the build starts, because OnReady reads it to know which list to raise and to
    // choose a track from.
    selectedTab = index;
    UIScrollView* list = List(index);
    const GameObject listObject = list != nullptr ? OrvexEngine::ScriptBehaviour(list).gameObject() : GameObject();
    const GameObject grid = listObject ? UITools::FindChild(listObject, "Grid") : GameObject();
    PracticeMapListScrollView* view = grid ? grid.GetComponent<PracticeMapListScrollView>() : nullptr;
    if (view == nullptr)
        co_return;
    // Rows under the grid mean the list was built before. No ready call will follow, so the input
    // is reopened here. The track chosen earlier stays chosen, as OnClickMapListItem is not called
    // on this path.
    if (grid.transform().childCount() > 0) {
        enableClick = true;
        DisableScreen(false);
        SetScrollViewDepth(selectedTab);
        co_return;
    }
    const int32_t tab = TabOfName(Orvex::ManagedStringToUTF8(listObject.name()).c_str(), true);
    if (tab < 0)
        co_return;
    // Made once and shared by the four lists; OnReady tells them apart by selectedTab.
    if (m_onReady == nullptr)
        m_onReady = MakeDelegate<ReadyToShow>(this, &UIPracticeMain::OnReady);
    view->add_readyToShow(m_onReady);
    // Kept behind the shown list while its rows are being filled; OnReady raises it.
    if (UIPanel* panel = listObject.GetComponent<UIPanel>())
        panel->depth = kHiddenDepth;
    // For "List_offRoad" the tab is 1, so the view is asked for road 2, weather 1.
    co_yield WaitForCoroutine(self, view->ShowMapItems(kTabs[tab].road, kTabs[tab].weather));
}

// The order matters: OnClickMapListItem returns at once while enableClick is false, so the gate
// opens first. The screen block is lifted last, after the first track has been clicked.
void UIPracticeMain::OnReady() {
    enableClick = true;
    SetScrollViewDepth(selectedTab);
    OnClickMapListItem();
    DisableScreen(false);
}

// Sets each list's panel, not just the two that change: with index 2, list 2 gets 14 and lists 0,
// 1 and 3 get -14. Null entries and lists without a panel are skipped.
void UIPracticeMain::SetScrollViewDepth(int32_t index) {
    const int32_t lists = m_svMapList != nullptr ? Orvex::ManagedArrayGetLength(m_svMapList) : 0;
    for (int32_t at = 0; at < lists; ++at)
        if (UIScrollView* list = List(at))
            if (UIPanel* panel = OrvexEngine::ScriptBehaviour(list).gameObject().GetComponent<UIPanel>())
                panel->depth = at == index ? kShownDepth : kHiddenDepth;
}

void UIPracticeMain::OnTabClicked(GameObject tab) {
    if (!enableClick)
        return;
    // An object whose name matches no tab is ignored before the gate closes, so such a message
    // changes nothing.
    const int32_t index = tab ? TabOfName(Orvex::ManagedStringToUTF8(tab.name()).c_str(), false) : -1;
    if (index < 0)
        return;
    // Closed until the list is ready, so a second tab cannot change selectedTab while the first is
    // still being built.
    enableClick = false;
    DisableScreen(true);
    OrvexEngine::ScriptBehaviour(this).StartCoroutine(PrePareMapList(index).ToManagedObject());
}

// The call without an item only finds a track and sends it a click; the choice itself is made in
// the call with an item. That second part fills the choice fields, refreshes the texts and icons,
// and leaves the gate closed until ShowChosenTrack ends.
void UIPracticeMain::OnClickMapListItem(PracticeMapListItemManager* item) {
    if (!enableClick)
        return;
    enableClick = false;
    if (item == nullptr) {
        // The first choosable track of the shown list is clicked as a finger would; an empty or
        // wholly new list leaves nothing chosen, the input open.
        enableClick = true;
        UIScrollView* list = List(selectedTab);
        const GameObject grid =
            list != nullptr ? UITools::FindChild(OrvexEngine::ScriptBehaviour(list).gameObject(), "Grid") : GameObject();
        const OrvexEngine::Transform rows = grid ? grid.transform() : OrvexEngine::Transform();
        // Goes row by row, and within a row in child order, so the earliest choosable track wins.
        for (int32_t row = 0; rows && row < rows.childCount(); ++row) {
            const OrvexEngine::Transform line = rows.GetChild(row);
            for (int32_t at = 0; at < line.childCount(); ++at) {
                const GameObject candidate = line.GetChild(at).gameObject();
                const auto* manager = candidate.GetComponent<PracticeMapListItemManager>();
                // Track slots start hidden in the row prefab, so a slot that was never filled is
                // passed over here, as is a track whose button is disabled.
                if (manager == nullptr || !candidate.activeSelf() || manager->m_button == nullptr ||
                    !OrvexEngine::ScriptBehaviour(manager->m_button).enabled())
                    continue;
                // DontRequireReceiver keeps the engine from reporting an error when nothing on the
                // object handles the message.
                candidate.SendMessage(PracticeText("OnClick"), nullptr, OrvexEngine::SendMessageOptions::DontRequireReceiver);
                return;
            }
        }
        return;
    }
    // Copied out of the item, so the reverse toggle and Go can work later without it.
    m_trackNo = item->trackNo;
    m_lapCnt = item->lapCnt;
    m_weather = item->weather;
    m_road = item->road;
    m_obstacle = item->obstacle;
    const GameObject reverse = m_tgRevers != nullptr ? OrvexEngine::ScriptBehaviour(m_tgRevers).gameObject() : GameObject();
    const OrvexEngine::Collider collider = reverse ? reverse.collider() : OrvexEngine::Collider();
    // A track without a reverse course gets its toggle cleared and its collider switched off, so
    // the player cannot turn it on again. This must come before the direction is read from the
    // toggle below.
    if (PracticeManager::IsReveseEnable(m_trackNo)) {
        if (collider)
            collider.enabled(true);
    } else {
        if (m_tgRevers != nullptr)
            m_tgRevers->set_value(false);
        if (collider)
            collider.enabled(false);
    }
    // 2 is reverse and 1 is forward; an unassigned toggle counts as forward.
    m_direction = m_tgRevers != nullptr && m_tgRevers->get_value() ? 2 : 1;
    // Needs the track, weather and direction set above, since all three make up the record's key.
    LoadRaceTime();
    int32_t laps = m_lapCnt;
    // The formatter takes managed objects, so the number is boxed first.
    Orvex::ManagedObject* const arguments[] = {Orvex::ManagedHeap::Box(ManagedClassFor<int32_t>(), &laps)};
    SetLabel(m_lbLap, Orvex::FormatComposite(Localization::Localize("LAP"), arguments));
    SetCarAttrib(m_road, m_weather);
    SetLabel(m_lbRaceTime, Common::Util::RaceTimeToString(m_raceTime));
    const OrvexEngine::ScriptBehaviour self(this);
    // Track 12 asks for the picture "league_stage_12".
    const std::string name = "league_stage_" + std::to_string(m_trackNo);
    // The gate reopens when the load answers, picture or none: a picture that never comes would
    // otherwise leave the screen deaf to every tap.
    self.StartCoroutine(ShowChosenTrack(name).ToManagedObject());
}

// The picture name is taken by value, so the coroutine owns its copy; the caller's string is gone
// by the time the load resumes.
Orvex::ManagedCoroutine UIPracticeMain::ShowChosenTrack(std::string picture) {
    const OrvexEngine::ScriptBehaviour self(this);
    co_yield WaitForCoroutine(self, LoadTrackThumbnail(self, m_txThumnail, picture));
    if (!self)
        co_return;
    auto* screen = static_cast<UIPracticeMain*>(self.GetLayout());
    // The name is built from the fields as they stand after the wait. OnReversClicked does not
    // look at the gate, so a direction toggled during the load is the one used here.
    SetLabel(screen->m_lbMapName, GarageDataManager::GetTrackName(screen->m_trackNo, screen->m_direction,
                                                                  screen->m_weather, screen->m_obstacle));
    screen->enableClick = true;
}

void UIPracticeMain::LoadRaceTime() {
    // Zeroed first, so that the time of the track chosen before is not carried over when there are
    // no records to ask.
    m_raceTime = 0;
    RankData* records = RankData::get_instance();
    if (records == nullptr)
        return;
    // The numbers are joined without a separator: track 12, weather 2, direction 1 gives "1221".
    // The order is part of the key.
    const std::string key = std::to_string(m_trackNo) + std::to_string(m_weather) + std::to_string(m_direction);
    // The car, its level and the driver are filled in by the call as well, but this screen uses
    // only the time.
    int32_t carNo = 0;
    int32_t carLv = 0;
    int32_t driverNo = 0;
    records->LoadRaceData(key, m_raceTime, carNo, carLv, driverNo);
}

// Forward and reverse have separate records, so the best time is read again with the new
// direction.
void UIPracticeMain::OnReversClicked() {
    m_direction = m_tgRevers != nullptr && m_tgRevers->get_value() ? 2 : 1;
    LoadRaceTime();
    SetLabel(m_lbRaceTime, Common::Util::RaceTimeToString(m_raceTime));
}

void UIPracticeMain::OnGoButtonClicked() {
    if (!enableClick)
        return;
    // Nothing chosen yet (every track of the list still new, or none at all): Go would start a
    // practice race on track 0.
    if (m_trackNo <= 0)
        return;
    enableClick = false;
    PracticeManager* practice = PracticeManager::get_instance();
    if (practice != nullptr) {
        // The choice is kept in PracticeManager because this screen goes away before the race is
        // set up.
        practice->trackNo = m_trackNo;
        practice->lapCnt = m_lapCnt;
        practice->weather = m_weather;
        practice->road = m_road;
        practice->obstacle = m_obstacle;
        practice->direction = m_direction;
    }
    // The Bluetooth game ends here: the race mode is left alone and no garage is loaded.
    if (practice != nullptr && practice->isBlueToothGame)
        return;
    // Set before the load begins, so the garage finds the mode in place when it opens.
    GameManager::mRaceMode = GameManager::RACE_PRACTICE;
    GameManager::isGarageMode = false;
    StartLoadUI("UIDualGarage", "DualGarage");
}

void UIPracticeMain::OnBack() {
    if (!enableClick)
        return;
    enableClick = false;
    const PracticeManager* practice = PracticeManager::get_instance();
    if (practice != nullptr && practice->isBlueToothGame) {
        // OnGoButtonClicked refuses to run while the gate is closed, so it is reopened just before
        // the call.
        enableClick = true;
        OnGoButtonClicked();
        return;
    }
    StartLoadUI("UIMain", "Main");
}

// Roads 1 and 2 show their own sprite on the left and a fixed one on the right. Road 3 combines
// them: in weather 2 it takes road 1's "comm_trac_m_info1" on the left and road 2's
// "comm_trac_m_info0" on the right. An unknown road returns early and leaves both sprites as they
// were.
void UIPracticeMain::SetCarAttrib(int32_t road, int32_t weather) {
    const char* left = nullptr;
    const char* right = "comm_trac_m_info6";
    switch (road) {
    case 1:
        left = weather == 2 ? "comm_trac_m_info1" : weather == 1 ? "comm_trac_m_info3" : "comm_trac_m_info6";
        break;
    case 2:
        left = weather == 2 ? "comm_trac_m_info0" : weather == 1 ? "comm_trac_m_info2" : "comm_trac_m_info6";
        break;
    case 3:
        left = weather == 2 ? "comm_trac_m_info1" : weather == 1 ? "comm_trac_m_info3" : "";
        right = weather == 2 ? "comm_trac_m_info0" : weather == 1 ? "comm_trac_m_info2" : "";
        break;
    default:
        return;
    }
    SetPracticeSprite(m_spTrackAttrib_Left, left);
    SetPracticeSprite(m_spTrackAttrib_Right, right);
    // Both sprites start hidden in the prefab, so the first chosen track is what makes them
    // visible.
    ResultWidgets::ShowWidget(m_spTrackAttrib_Left, true);
    ResultWidgets::ShowWidget(m_spTrackAttrib_Right, true);
}

// The coroutines are stopped first, so none resumes while the back key is removed and the object
// destroyed.
void UIPracticeMain::DestorySelf() {
    const OrvexEngine::ScriptBehaviour self(this);
    self.StopAllCoroutines();
    RemoveBackKey();
    UITools::Destroy(self.gameObject());
}

void UIPracticeMain::StartLoadUI(const char* bundleName, const char* assetName) {
    OrvexEngine::ScriptBehaviour(this).StartCoroutine(
        LoadUI(PracticeText(bundleName), PracticeText(assetName)).ToManagedObject());
}

Orvex::ManagedCoroutine UIPracticeMain::LoadUI(Orvex::ManagedString* bundleName, Orvex::ManagedString* assetName) {
    const OrvexEngine::ScriptBehaviour self(this);
    LoadMenuManager* loader = LoadMenuManager::GetInstance();
    if (loader == nullptr)
        co_return;
    // On the loader, so that the swap goes on once this screen is gone.
    co_yield WaitForCoroutine(loader->Script(), loader->LoadUI(bundleName, assetName, self.gameObject(),
                                                               m_atPracticeAtlas, nullptr, true, nullptr));
    // The loader is given this screen's object, which may be gone after the swap; the back key is
    // removed only if the screen is still there.
    if (self)
        static_cast<UIPracticeMain*>(self.GetLayout())->RemoveBackKey();
}

// Widget references are registered as serialized fields, while the current choice, the gate and
// the selected tab are plain fields.
ORVEX_SCRIPT_CLASS(UIPracticeMain) {
    DefineScriptClass<Self, ScreenControllerLayout>(image, nameSpace, "UIPracticeMain")
        ORVEX_SERIALIZED_FIELD(m_lbTitle)
        ORVEX_SERIALIZED_FIELD(m_lbLap)
        ORVEX_SERIALIZED_FIELD(m_lbMapName)
        ORVEX_SERIALIZED_FIELD(m_lbRaceTime)
        ORVEX_SERIALIZED_FIELD(m_tgRevers)
        ORVEX_SERIALIZED_FIELD(m_lbGobutton)
        ORVEX_SERIALIZED_FIELD(m_txThumnail)
        ORVEX_SERIALIZED_FIELD(m_spTrackAttrib_Left)
        ORVEX_SERIALIZED_FIELD(m_spTrackAttrib_Right)
        ORVEX_SERIALIZED_FIELD(m_svMapList)
        ORVEX_SERIALIZED_FIELD(m_atPracticeAtlas)
        ORVEX_FIELD(m_trackNo)
        ORVEX_FIELD(m_lapCnt)
        ORVEX_FIELD(m_weather)
        ORVEX_FIELD(m_road)
        ORVEX_FIELD(m_obstacle)
        ORVEX_FIELD(m_direction)
        ORVEX_FIELD(m_raceTime)
        ORVEX_FIELD(enableClick)
        ORVEX_FIELD(selectedTab)
        ORVEX_FIELD(m_onReady)
        ORVEX_METHOD(LoadAtlas)
        ORVEX_METHOD(LoadAtalsTexture)
        ORVEX_METHOD(Init)
        ORVEX_METHOD(PrePareMapList)
        ORVEX_METHOD(LoadUI)
        ORVEX_METHOD(OnTabClicked)
        ORVEX_METHOD(OnReversClicked)
        ORVEX_METHOD(OnGoButtonClicked)
        ORVEX_METHOD(OnBack)
        ORVEX_METHOD(OnBackKey)
        ORVEX_METHOD(OnReady)
        ORVEX_METHOD(SetScrollViewDepth)
        ORVEX_METHOD(SetCarAttrib)
        ORVEX_METHOD(DestorySelf);
}

} // namespace Game
