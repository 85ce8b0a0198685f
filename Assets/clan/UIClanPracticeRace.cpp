// Assets/clan/UIClanPracticeRace.cpp
#include "Assets/clan/UIClanPracticeRace.h"

#include "Assets/clan/ClanRaceParts.h"
#include "Assets/clan/ClanWidgets.h"
#include "Assets/clan/UIClanPracticeRaceScreen.h"
#include "Assets/data/ClanManager.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/kit/HeldBehaviour.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/missions/UserInfoPopup.h"
#include "Assets/net/Common/Util.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/net/Components/ProtocolText.h"
#include "Assets/protocol/clan/clan_match_record_info.h"
#include "Assets/protocol/clan/clan_match_record_list_info.h"
#include "Assets/protocol/clan/game_clan_match_race_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/startup/LoadMenuManager.h"
#include "Assets/startup/MainMenuManager.h"
#include "Assets/ui/EventDelegate.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UIEventTrigger.h"
#include "Assets/ui/UIGrid.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui_common/SendClockManager.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

namespace Game {
namespace {

using OrvexEngine::GameObject;
using OrvexEngine::Transform;
using prop = brask::prop;
namespace P = UIClanPracticeRaceScreen;

// The battle began while the records were open.
constexpr int32_t kMatchStarted = 23521;
// Used on the player's own row for the rank and the name, while the time on that row takes
// colorActiveYellow.
constexpr Orvex::ColorLayout kRecordWhite{1, 1, 1, 1};

// Turns an unset transform into an empty object instead of asking it for its object, so callers
// can pass a serialized field without testing it first.
GameObject PracticeObject(const Transform& transform) {
    return transform ? transform.gameObject() : GameObject();
}

// Takes the label by its path below the parent. The path must match a UILabel entry in
// UIClanPracticeRaceScreen.h, or the text has no label to go to.
void PracticeText(const GameObject& parent, const char* path, const std::string& text) {
    ClanWidgets::SetText(ClanWidgets::ChildComponent<UILabel>(parent, path), text);
}

// A row without a label at this path is left as it is, so a missing label costs the highlight and
// nothing more.
void PracticeColour(const GameObject& parent, const char* path, const Orvex::ColorLayout& colour) {
    if (UILabel* label = ClanWidgets::ChildComponent<UILabel>(parent, path))
        label->color = colour;
}

} // namespace

// The colour is set before the base class starts, so it is in place for any fill that start may
// lead to. It is a plain script field, not a serialized one, so the prefab does not supply it.
void UIClanPracticeRace::Start() {
    colorActiveYellow = kActiveYellow;
    ClanScreen::Start();
    // The flag works once: coming back from a record race shows the dark progress, and the flag is
    // cleared even when there is no loader, so the next normal opening does not show it.
    if (GameManager::isPlayClanMatchRecord) {
        if (LoadMenuManager* loader = LoadMenuManager::GetInstance())
            loader->ShowDarkLoadingProgress();
        GameManager::isPlayClanMatchRecord = false;
    }
}

// Does the part of the setup that needs no answer from the server, then requests the records. The
// rest of the screen is filled by SetMatchItem once the answer arrives.
void UIClanPracticeRace::Start2() {
    clanMgr = ClanManager::get_instance();
    popupUIManager = ClanFrame::FindPopup();
    const ClanState* clan = ClanManager::GetState();
    const GameObject remain = PracticeObject(trRemainTime);
    // Without a clan state both labels get an empty text, so no placeholder from the prefab is
    // left standing.
    PracticeText(remain, "Hour", clan != nullptr ? clan->get_mRemainHour() : std::string());
    PracticeText(remain, "Min", clan != nullptr ? clan->get_mRemainMinute() : std::string());
    // The grid is looked up by name because it is not a serialized field. It stays empty when
    // goScroll is unset, and SetMatchItem tests trGrid before each use for that reason.
    trGrid = goScroll ? goScroll.transform().Find(OrvexEngine::String("UIGrid")) : Transform();
    RequestRecords();
}

// Serves both the first fill from Start2 and later ones through Refill, so whatever follows from
// it has to cope with a screen that is already filled.
void UIClanPracticeRace::RequestRecords() {
    ClanState* clan = ClanManager::GetState();
    // With no state there is nothing to ask, so the fill is ended here; no callback will come to
    // do it.
    if (clan == nullptr) {
        FinishFill();
        return;
    }
    // The answer can arrive after the screen is gone. The lambda holds this handle by value and
    // tests it before the cast, so a late answer is dropped instead of reaching a destroyed
    // screen.
    const HeldBehaviour self(this);
    clan->RequestPlayerClanMatchRecord([self](int32_t result) {
        if (self)
            static_cast<UIClanPracticeRace*>(self.GetLayout())->OnClanMatchRecordList(result);
    });
}

// Undoes the EnableTouch(false) of ChangeBackButton, so that input is not left off for the screen
// that comes next.
void UIClanPracticeRace::BeforeLeave() {
    MainMenuManager::EnableTouch(true);
}

// A result of 1 is success. FinishFill is then left to the end of SetMatchItem, while any other
// result reports the error and finishes here, so each answer path ends the fill in its own place.
void UIClanPracticeRace::OnClanMatchRecordList(int32_t result) {
    if (result == 1) {
        OrvexEngine::ScriptBehaviour(this).StartCoroutine(SetMatchItem().ToManagedObject());
        return;
    }
    ShowErrorResult(result);
    FinishFill();
}

void UIClanPracticeRace::ShowErrorResult(int32_t resultCode) {
    // Code 23521 gets its own text and the popup kind of an expired season; every other code
    // passes no texts and uses the default popup.
    if (resultCode == kMatchStarted) {
        // The localized string is a temporary that lives until the end of this statement, so the
        // pointer from c_str() holds only during the call.
        ClanScreen::ShowErrorResult(resultCode, nullptr, Localization::Localize("CLAN_CLANBATTLE_PHASECHANGE1").c_str(),
                                    ClanFrame::kPopupSeasonExpired);
        return;
    }
    ClanScreen::ShowErrorResult(resultCode, nullptr, nullptr, ClanFrame::kPopupDefault);
}

// Builds the whole screen from the clan state in steps: scale the list once, fill the track block,
// add one row for each record, then show everything. It suspends at every picture, so objects of
// the screen can disappear between two steps.
Orvex::ManagedCoroutine UIClanPracticeRace::SetMatchItem() {
    const OrvexEngine::ScriptBehaviour self(this);
    co_yield WaitForEndOfFrame();
    // The scaling multiplies the current values, so it may run only once, although a refill runs
    // this coroutine again. With a scale of 0.9 a clip width of 1000 becomes 900; a second pass
    // would make it 810.
    if (!initScrollRegion && trPanelDummy && trGrid) {
        const OrvexEngine::Vector3 scale = trPanelDummy.localScale();
        if (UIPanel* clip = goScroll ? goScroll.GetComponent<UIPanel>() : nullptr) {
            // x and z follow the horizontal scale, y and w the vertical one. The region is copied
            // first so that all four products use the old values.
            const Orvex::Vector4Layout region = clip->clipRange;
            clip->clipRange = {region.x * scale.x, region.y * scale.y, region.z * scale.x, region.w * scale.y};
        }
        trGrid.localScale({scale.x, scale.y, 0});
        initScrollRegion = true;
    }
    const ClanState* clan = ClanManager::GetState();
    // A local pointer keeps the rest of the fill on the race it began with, even if the state's
    // field is reassigned during a wait.
    const auto race = clan->mMatchRaceInfo;
    const int32_t trackNo = ClanRaceParts::RaceValue(race, prop::track_no);
    const GameObject panel = PracticeObject(trPanel);
    // The clock runs as a coroutine of its own and is not waited for, so its animation goes on
    // while the rows are being loaded. The remaining seconds are first turned into a closing time,
    // which is what the clock takes.
    if (SendClockManager* clock = ClanWidgets::ChildComponent<SendClockManager>(panel, P::kSandGlass)) {
        const int64_t close = Common::Util::GetCloseTimeFromRemainTime(clan->mClanSeasonStatusExpireInSec);
        self.StartCoroutine(clock->StartSendClockAnimation(static_cast<int32_t>(close)).ToManagedObject());
    }
    const GameObject info = PracticeObject(trRaceInfo);
    // Track number 0 means that no track is set for the battle; the block's parts are then hidden
    // instead of being filled.
    if (trackNo != 0) {
        PracticeText(info, "TrackName", GarageDataManager::GetTrackName(trackNo, ClanRaceParts::RaceValue(race, prop::direction),
                                                                        ClanRaceParts::RaceValue(race, prop::weather), ClanRaceParts::RaceValue(race, prop::hurdle)));
        ClanWidgets::Show(ClanWidgets::Child(info, "TrackName"), true);
        PracticeText(info, "LapCount", std::to_string(ClanRaceParts::RaceValue(race, prop::lap)));
        ClanRaceParts::SetRoadIcons(ClanRaceParts::RaceValue(race, prop::road), ClanRaceParts::RaceValue(race, prop::weather),
                                    ClanWidgets::ChildComponent<UISprite>(info, "Road1"),
                                    ClanWidgets::ChildComponent<UISprite>(info, "Road2"));
        // The fill waits here for the track's picture before it goes on to the records.
        co_yield WaitForCoroutine(self, ClanRaceParts::LoadThumbnail(ClanWidgets::ChildComponent<UITexture>(info, "Thumb"),
                                                                     trackNo));
    } else {
        for (const char* hidden : {"Lap", "TrackName", "Thumb", "Road1", "Road2", "LapCount"})
            ClanWidgets::Show(ClanWidgets::Child(info, hidden), false);
    }
    if (const GameObject start = ClanWidgets::Child(panel, P::kStart)) {
        // The panel shows only once the screen is built: its widgets count though inactive.
        UITools::AddWidgetCollider(start, true);
        // A refill comes through here again; the trigger already on the button is then reused, so
        // the button does not collect a second component.
        if (UIEventTrigger* trigger = UITools::AddMissingComponent<UIEventTrigger>(start))
            EventDelegate::Add(trigger->onClick, self, ScriptMethodName<&UIClanPracticeRace::OnRaceInfo>());
    }
    // The list is hidden and emptied before rows are added. Without this a refill would append the
    // new rows to the old ones and show them half loaded.
    ClanWidgets::Show(goScroll, false);
    if (trGrid)
        ClanManager::RemoveChildren(trGrid);
    // Stays 0 when the player has no record in the list, and the own time below is then the text
    // for 0.
    int32_t myRaceTime = 0;
    int32_t entryCount = 0;
    int32_t count = 0;
    const auto records = clan->mMatchRecordList;
    const size_t total = records != nullptr ? records->GetRecordList().size() : 0;
    // The grid is tested in every round because the loads at the end of the loop suspend, and the
    // grid may have gone by the time they return.
    for (size_t at = 0; at < total && trGrid; ++at) {
        const brask::protocol::clan_match_record_info& record = *records->GetRecordList()[at];
        const int32_t carNo = record.GetPropTable(prop::car_no);
        const int32_t carLv = record.GetPropTable(prop::car_lv);
        const int32_t authority = record.GetPropTable(prop::clan_authority);
        const int32_t raceTime = record.GetPropTable(prop::race_time);
        const GameObject row = UITools::AddChild(trGrid.gameObject(), prefRecordItem);
        if (!row)
            continue;
        // Rows are named "0", "1", "2" in the order they are made. A row that could not be created
        // was skipped above and uses up no number.
        row.name(std::to_string(count++));
        row.SetActive(true);
        // The player's own row is highlighted, and every other row is dimmed instead. The template
        // starts with Dim hidden, so the own row needs no call for it.
        if (record.GetPlayerNo() == AuthConnector::playerID) {
            myRaceTime = raceTime;
            PracticeColour(row, "Left/RaceTime", colorActiveYellow);
            PracticeColour(row, "Left/Rank/Label", kRecordWhite);
            PracticeColour(row, "Left/Name", kRecordWhite);
        } else {
            ClanWidgets::Show(ClanWidgets::Child(row, "Dim"), true);
        }
        PracticeText(row, "Left/RaceTime", Common::Util::RaceTimeToString(raceTime));
        // Rows without a recorded time are still listed but not counted. Three records of which
        // one has an empty time give an entry count of 2.
        if (!Common::Util::IsEmptyRaceTime(raceTime))
            ++entryCount;
        ClanWidgets::SetPlayerText(ClanWidgets::ChildComponent<UILabel>(row, "Left/Name"),
                                   Orvex::ManagedStringFromUTF8(ToUTF8(record.GetTextTable(prop::nickname)).c_str()));
        PracticeText(row, "Left/Authority/Label", ClanManager::GetClanAuthorityString(authority));
        // The sprite distinguishes only zero from non-zero authority, whereas the label above uses
        // the full value.
        ClanWidgets::SetSprite(ClanWidgets::ChildComponent<UISprite>(row, "Left/Authority"),
                               ClanManager::GetClanAuthoritySpriteName(authority != 0).c_str());
        PracticeText(row, "Car/Lv", std::to_string(carLv));
        PracticeText(row, "Left/Rank/Label", std::to_string(record.GetPropTable(prop::player_lv)));
        ClanWidgets::SetSprite(ClanWidgets::ChildComponent<UISprite>(row, "Car/Grade"), ClanRaceParts::GradeSprite(carNo).c_str());
        if (auto* trigger = row.GetComponent<UserDetailInfoScrollItemTrigger>())
            trigger->playerNo = record.GetPlayerNo();
        // Each row waits for its car and flag, and then for its thumbnail, before the next row is
        // made. The list stays hidden meanwhile, so the player does not see it grow.
        co_yield WaitForCoroutine(self, ClanRaceParts::LoadCarAndFlag(self, row, carNo, carLv,
                                                                      ToUTF8(record.GetTextTable(prop::country_code))));
        co_yield WaitForCoroutine(self, ClanRaceParts::LoadThumbnail(
                                            ClanWidgets::ChildComponent<UITexture>(row, "Right/TrackThumb"),
                                            record.GetPropTable(prop::track_no)));
    }
    // Shows members with a time against all members, for example "12/30".
    PracticeText(PracticeObject(trEntryCount), "Value/Label",
                 std::to_string(entryCount) + "/" + std::to_string(clan->mClanMemberCount));
    PracticeText(panel, P::kOwnTime, Common::Util::RaceTimeToString(myRaceTime));
    co_yield WaitForEndOfFrame();
    ClanWidgets::Show(PracticeObject(trPanelTop), true);
    ClanWidgets::Show(goScroll, true);
    // The grid is arranged after goScroll has been shown, so the layout covers the rows while they
    // are active.
    if (UIGrid* grid = trGrid ? trGrid.gameObject().GetComponent<UIGrid>() : nullptr)
        grid->Reposition();
    // The frame between the layout and the main panel lets the list settle before the panel and
    // the back bar appear.
    co_yield WaitForEndOfFrame();
    ClanWidgets::Show(PracticeObject(trPanelBack), true);
    ClanWidgets::Show(panel, true);
    FinishFill();
}

// The race mode and the track's number are written to shared state before the garage panel is
// loaded, so they are already there when that panel opens. Without race info the track number
// becomes 0.
Orvex::ManagedCoroutine UIClanPracticeRace::SelectRaceCar() {
    ClanRaceParts::SetRaceMode(GameManager::RACE_CLAN_MATCH_RECORD);
    if (ClanState* clan = ClanManager::GetState())
        clan->mSelectTrackUniqueNo =
            clan->mMatchRaceInfo != nullptr ? clan->mMatchRaceInfo->GetPropTable(prop::track_uniq_no) : 0;
    co_yield WaitForCoroutine(OrvexEngine::ScriptBehaviour(this),
                              LoadPanel(ClanRaceParts::kGarageBundle, ClanRaceParts::kGarageAsset));
}

// Touch is turned off before the load so that no second tap lands while the panel changes;
// BeforeLeave turns it on again.
Orvex::ManagedCoroutine UIClanPracticeRace::ChangeBackButton() {
    MainMenuManager::EnableTouch(false);
    co_yield WaitForCoroutine(OrvexEngine::ScriptBehaviour(this), LoadPanel(kClanBundle, kClannerAsset));
}

// Makes the fields and methods known to the script runtime under their own names. OnRaceInfo is
// attached to the start button by its script name, so its entry must stay even though no code here
// calls it directly. The fields without the serialized mark are set by this class at run time.
ORVEX_SCRIPT_CLASS(UIClanPracticeRace) {
    DefineScriptClass<Self, ClanScreenLayout>(image, nameSpace, "UIClanPracticeRace")
        ORVEX_FIELD(clanMgr)
        ORVEX_FIELD(trGrid)
        ORVEX_SERIALIZED_FIELD(goScroll)
        ORVEX_SERIALIZED_FIELD(prefRecordItem)
        ORVEX_SERIALIZED_FIELD(trRaceInfo)
        ORVEX_SERIALIZED_FIELD(trRemainTime)
        ORVEX_SERIALIZED_FIELD(trEntryCount)
        ORVEX_SERIALIZED_FIELD(trPanel)
        ORVEX_SERIALIZED_FIELD(trPanelTop)
        ORVEX_SERIALIZED_FIELD(trPanelDummy)
        ORVEX_SERIALIZED_FIELD(trPanelBack)
        ORVEX_FIELD(colorActiveYellow)
        ORVEX_FIELD(initScrollRegion)
        ORVEX_METHOD(Start2)
        ORVEX_METHOD(OnOkBtn)
        ORVEX_METHOD(OnClanMatchRecordList)
        ORVEX_METHOD(SetMatchItem)
        ORVEX_METHOD(OnRaceInfo)
        ORVEX_METHOD(ChangeGoButton)
        ORVEX_METHOD(OnBack)
        ORVEX_METHOD(BackEvent)
        ORVEX_METHOD(ChangeBackButton);
}

} // namespace Game
