// Assets/clan/UIClanRace.cpp
#include "Assets/clan/UIClanRace.h"

#include "Assets/clan/ClanRaceParts.h"
#include "Assets/clan/ClanWidgets.h"
#include "Assets/clan/UIClanRaceScreen.h"
#include "Assets/data/ClanManager.h"
#include "Assets/garage_data/CarDetailInfoScrollItemTrigger.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/kit/HeldBehaviour.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/missions/UserInfoPopup.h"
#include "Assets/net/Common/Util.h"
#include "Assets/net/Components/ProtocolText.h"
#include "Assets/protocol/clan/clan_match_attack_info.h"
#include "Assets/protocol/clan/clan_match_attack_list_info.h"
#include "Assets/protocol/clan/clan_match_defence_info.h"
#include "Assets/protocol/clan/clan_match_defence_list_info.h"
#include "Assets/protocol/clan/clan_simple_info.h"
#include "Assets/protocol/clan/game_clan_match_race_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/startup/LoadMenuManager.h"
#include "Assets/startup/MainMenuManager.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UIGrid.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui_common/SendClockManager.h"
#include "OrvexEngine/Api/Object.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <charconv>

namespace Game {
namespace {

using OrvexEngine::GameObject;
using OrvexEngine::Transform;
using prop = brask::prop;
namespace R = UIClanRaceScreen;

// An entry that still has all 3 chances has not been tried yet. SetAttackInfo uses this to find
// the last entry that may be raced.
constexpr int32_t kFullChances = 3;
// Colour of the points on a won attack; points on other rows keep the colour of the prefab.
constexpr Orvex::ColorLayout kWonPoints{1.0f, 0.8f, 0.3529f, 1};

// An unset transform gives an empty object, so the helpers below can be called with serialized
// fields that were never assigned.
GameObject RaceObject(const Transform& transform) {
    return transform ? transform.gameObject() : GameObject();
}

void ShowPart(const Transform& transform, bool on) {
    ClanWidgets::Show(RaceObject(transform), on);
}

// The path is relative to the parent, so the same helper fills the panel, a row and the own
// defence block.
void RaceText(const GameObject& parent, const char* path, const std::string& text) {
    ClanWidgets::SetText(ClanWidgets::ChildComponent<UILabel>(parent, path), text);
}

// Another player's or clan's name, shown as typed.
void NameText(const GameObject& parent, const char* path, const std::u16string& name) {
    // The name goes from UTF-16 through UTF-8 to a managed string, and to SetPlayerText instead of
    // the SetText used for the screen's own texts.
    ClanWidgets::SetPlayerText(ClanWidgets::ChildComponent<UILabel>(parent, path),
                               Orvex::ManagedStringFromUTF8(ToUTF8(name).c_str()));
}

void RaceSprite(const GameObject& parent, const char* path, const char* name) {
    ClanWidgets::SetSprite(ClanWidgets::ChildComponent<UISprite>(parent, path), name);
}

void ShowAt(const GameObject& parent, const char* path, bool on) {
    ClanWidgets::Show(ClanWidgets::Child(parent, path), on);
}

// A missing row, or a row without the trigger, is passed over. The value 0 is used by
// SetAttackInfo for an opponent that is not revealed.
void SetPlayerNo(const GameObject& row, int64_t playerNo) {
    if (auto* trigger = row ? row.GetComponent<UserDetailInfoScrollItemTrigger>() : nullptr)
        trigger->playerNo = playerNo;
}

// The index an entry's object is named by; -1 for a name that is not one.
int32_t IndexOf(const GameObject& object) {
    // An empty object is read as an empty name, which then fails to parse and gives -1.
    const std::string name = object ? Orvex::ManagedStringToUTF8(object.name()) : std::string();
    int32_t index = -1;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
    // The whole name has to be a number: "3" gives 3, while "3a", "Go" and an empty name give -1.
    // A name such as "-2" does parse, so callers still have to reject negative values, as
    // EntryNamed does.
    return error == std::errc() && end == name.data() + name.size() ? index : -1;
}

// The entry a row's object names in a held list; null for a name that names none.
template <class List>
auto EntryNamed(const List* list, const GameObject& row) -> decltype(list->GetInfoList(0)) {
    const int32_t index = IndexOf(row);
    // The sign is tested before the cast, because a negative index cast to size_t would become a
    // huge number. With 5 entries the names "0" to "4" pass and "5" gives null.
    if (list == nullptr || index < 0 || static_cast<size_t>(index) >= list->GetInfoList().size())
        return nullptr;
    return list->GetInfoList(index);
}

// Fills both clan blocks by the same steps. A clan that is null gets an empty name and 0 points,
// so values from the other tab do not stay on screen.
void FillClanHeader(const GameObject& panel, const brask::protocol::clan_simple_info* mine,
                    const brask::protocol::clan_simple_info* enemy) {
    const std::pair<const brask::protocol::clan_simple_info*, const char*> clans[] = {{mine, "ClanInfo/MyClan"},
                                                                                    {enemy, "ClanInfo/EnemyClan"}};
    for (const auto& [clan, block] : clans) {
        // The block's path is copied into a string so that "/Name" and "/Point" can be appended;
        // each joined path lives only until the end of its statement.
        const std::string at(block);
        NameText(panel, (at + "/Name").c_str(), clan != nullptr ? clan->GetTextTable(prop::clan_name) : u"");
        RaceText(panel, (at + "/Point").c_str(), std::to_string(clan != nullptr ? clan->GetPropTable(prop::clan_match_point) : 0));
    }
}

// Loads, one after the other, the car, the flag and (with a track) the thumbnail of an entry.
Orvex::ManagedCoroutine LoadEntryPictures(OrvexEngine::ScriptBehaviour screen, GameObject row, int32_t carNo,
                                          int32_t carLv, std::string country, int32_t trackNo, const char* thumb) {
    // The row, the country and the screen's handle are by-value parameters, so the coroutine owns
    // copies that survive each wait. The country can be moved on because this is its last use.
    co_yield WaitForCoroutine(screen, ClanRaceParts::LoadCarAndFlag(screen, row, carNo, carLv, std::move(country)));
    // A null thumb skips the track's picture. The pointer itself is all that is kept across the
    // wait above, so it has to name a string that outlives the coroutine, such as a literal.
    if (thumb != nullptr)
        co_yield WaitForCoroutine(screen, ClanRaceParts::LoadThumbnail(ClanWidgets::ChildComponent<UITexture>(row, thumb),
                                                                       trackNo));
}

} // namespace

// The two flags are only read here. Start2 still needs the defence flag to choose the tab, so it
// is Start2 that clears them.
void UIClanRace::Start() {
    ClanScreen::Start();
    if (GameManager::isPlayClanMatchAttack || GameManager::isPlayClanMatchDefence)
        if (LoadMenuManager* loader = LoadMenuManager::GetInstance())
            loader->ShowDarkLoadingProgress();
}

// Sets the screen up and opens the first tab. A player who is not entered in the battle gets a
// fixed notice instead, and no request is made.
void UIClanRace::Start2() {
    clanMgr = ClanManager::get_instance();
    popupUIManager = ClanFrame::FindPopup();
    const ClanState* clan = ClanManager::GetState();
    const GameObject panel = RaceObject(trPanel);
    // A missing clan state is treated like a player without an entry, so the code after this block
    // can use the state without testing it again.
    if (clan == nullptr || clan->mClanEntryPlayer == 0) {
        ShowAt(panel, "UnavailablePlayer", true);
        for (const char* group : {"ClanInfo", "DefenceRaceInfo", "RemainTime", "Tab"})
            ShowAt(panel, group, false);
        // The frame is otherwise shown by ShowAnswerFrame when an answer arrives. No request is
        // sent on this path, so it has to be shown here.
        for (const Transform& part : {trPanelTop, trPanel, trPanelBack})
            ShowPart(part, true);
        enableClick = true;
        ClanFrame::DestroyBeforeMenu(atlasClan);
        return;
    }
    // The grid is found by name below goScroll, and stays empty when goScroll is unset. Only the
    // defence tab puts rows into it; attack rows go below trAttackRaceInfo.
    trGrid = goScroll ? goScroll.transform().Find(OrvexEngine::String("UIGrid")) : Transform();
    if (SendClockManager* clock = ClanWidgets::ChildComponent<SendClockManager>(panel, R::kSandGlass)) {
        const int64_t close = Common::Util::GetCloseTimeFromRemainTime(clan->mClanSeasonStatusExpireInSec);
        // The clock is started as its own coroutine and not waited for, so it runs on while the
        // tabs are filled and switched.
        OrvexEngine::ScriptBehaviour(this).StartCoroutine(
            clock->StartSendClockAnimation(static_cast<int32_t>(close)).ToManagedObject());
    }
    // Has to come before OnAttack or OnDefence is called below, since both return at once while
    // clicks are disabled. With the two steps swapped the first tab would never be requested.
    enableClick = true;
    ClanFrame::DestroyBeforeMenu(atlasClan);
    // The defence tab opens first after a defence race or while the race mode is still the defence
    // one; in all other cases the attack tab does.
    if (GameManager::isPlayClanMatchDefence || GameManager::mRaceMode == GameManager::RACE_CLAN_MATCH_DEFENCE) {
        OnDefence();
        // Cleared after use, so that the next opening of the screen does not count as a return
        // from a race.
        GameManager::isPlayClanMatchDefence = false;
    } else {
        OnAttack();
        GameManager::isPlayClanMatchAttack = false;
    }
    AddBackEvent();
}

// Repeats the request of the tab that was opened last, which isRequestAttack remembers. The other
// tab is not asked for.
void UIClanRace::Refill() {
    if (isRequestAttack)
        RequestAttack();
    else
        RequestDefence();
}

// Gives touch back after ChangeBackButton has turned it off for the load.
void UIClanRace::BeforeLeave() {
    MainMenuManager::EnableTouch(true);
}

// Opens the attack tab. enableClick acts as a lock: it is taken here and released when the fill
// ends or the answer is an error, so a quick second tap cannot start another fill that writes to
// the same rows.
void UIClanRace::OnAttack() {
    if (!enableClick)
        return;
    enableClick = false;
    ClanWidgets::Show(goScroll, false);
    // The grid holds the rows of the defence tab. They are removed when either tab is opened, so a
    // switch back to defence starts from an empty grid.
    if (trGrid)
        ClanManager::RemoveChildren(trGrid);
    isRequestAttack = true;
    RequestAttack();
}

// The counterpart of OnAttack, under the same lock: a tap on this tab is ignored while the other
// one is still loading.
void UIClanRace::OnDefence() {
    if (!enableClick)
        return;
    enableClick = false;
    ClanWidgets::Show(goScroll, false);
    if (trGrid)
        ClanManager::RemoveChildren(trGrid);
    // Set before the request so that a Refill made in the meantime already asks for this tab.
    isRequestAttack = false;
    RequestDefence();
}

void UIClanRace::RequestAttack() {
    ClanState* clan = ClanManager::GetState();
    if (clan == nullptr)
        return;
    // The handle goes into the callback by value and is tested there, because the screen may have
    // been closed before the answer comes. The plain this pointer could by then refer to a
    // destroyed screen.
    const HeldBehaviour self(this);
    clan->RequestClanAttackMatch([self](int32_t result) {
        if (self)
            static_cast<UIClanRace*>(self.GetLayout())->OnRequestAttack(result);
    });
}

// Works like RequestAttack, with its answer going to OnRequestDefence; both answers are checked
// against the held handle first.
void UIClanRace::RequestDefence() {
    ClanState* clan = ClanManager::GetState();
    if (clan == nullptr)
        return;
    const HeldBehaviour self(this);
    clan->RequestClanDefenceMatch([self](int32_t result) {
        if (self)
            static_cast<UIClanRace*>(self.GetLayout())->OnRequestDefence(result);
    });
}

// Runs for every answer, successful or not, so that an error message does not appear over an empty
// screen. The tab sprite is red for attack and blue for defence.
void UIClanRace::ShowAnswerFrame(bool attack) {
    const ClanState* clan = ClanManager::GetState();
    const GameObject panel = RaceObject(trPanel);
    RaceText(panel, R::kRemainHour, clan != nullptr ? clan->get_mRemainHour() : std::string());
    RaceText(panel, R::kRemainMinute, clan != nullptr ? clan->get_mRemainMinute() : std::string());
    RaceSprite(panel, R::kTabSprite, attack ? "cn_battle_red" : "cn_battle_blue");
    // The top bar, the panel and the back bar are shown from the first answer on; showing them
    // again for later answers changes nothing.
    for (const Transform& part : {trPanelTop, trPanel, trPanelBack})
        ShowPart(part, true);
}

// On success the clicks stay disabled, because SetAttackInfo is still to run and enables them at
// its end. On an error no fill follows, so they are enabled here.
void UIClanRace::OnRequestAttack(int32_t result) {
    ShowAnswerFrame(true);
    if (result == 1) {
        OrvexEngine::ScriptBehaviour(this).StartCoroutine(SetAttackInfo().ToManagedObject());
        return;
    }
    ShowErrorResult(result, nullptr, nullptr, ClanFrame::kPopupDefault);
    enableClick = true;
}

// Follows the same rule as OnRequestAttack: the lock passes to SetDefenceInfo on success and is
// released here on failure.
void UIClanRace::OnRequestDefence(int32_t result) {
    ShowAnswerFrame(false);
    if (result == 1) {
        OrvexEngine::ScriptBehaviour(this).StartCoroutine(SetDefenceInfo().ToManagedObject());
        return;
    }
    ShowErrorResult(result, nullptr, nullptr, ClanFrame::kPopupDefault);
    enableClick = true;
}

// Results 0, 1 and 2 read the same on both tabs. Result 3 depends on the side: it is a win on the
// attack tab and a loss on the defence tab. An unknown value gives an empty text.
std::string UIClanRace::GetMatchResult(int32_t matchResult, bool attack) {
    switch (matchResult) {
    case 0: return Localization::Localize("CLAN_NOTHISTORY");
    case 1: return Localization::Localize("CLAN_WINNING");
    case 2: return Localization::Localize("CLAN_LOSING");
    case 3: return Localization::Localize(attack ? "CLAN_WINNING" : "CLAN_LOSING");
    default: return std::string();
    }
}

// Builds one row for each entry, waiting for the pictures of each revealed opponent before it goes
// on. The block stays hidden until the last row is done.
Orvex::ManagedCoroutine UIClanRace::SetAttackInfo() {
    const OrvexEngine::ScriptBehaviour self(this);
    // Both blocks are hidden first, so neither the other tab's block nor half-built rows can be
    // seen during the loads.
    ShowPart(trDefenceRaceInfo, false);
    ShowPart(trAttackRaceInfo, false);
    const ClanState* clan = ClanManager::GetState();
    FillClanHeader(RaceObject(trPanel), clan->mAttackClan1.get(), clan->mAttackClan2.get());
    // The tab handlers empty only the grid, so the rows of an earlier attack fill have to be
    // removed here or they would lie under the new ones.
    if (trAttackRaceInfo)
        ClanManager::RemoveChildren(trAttackRaceInfo);
    float offsetY = kAttackFirstY;
    // Decides which unraced entries are open. Take the results 1, 0 and 0, with 3 chances left on
    // both zeros: the first row shows a win, the second gets the button and closes the gate, and
    // the third stays unknown.
    bool enableGo = true;
    int32_t raceNum = 0;
    // The list the answer gave: a later answer replaces the held one, this one stays whole.
    const auto list = clan->mAttackList;
    const size_t count = list != nullptr ? list->GetInfoList().size() : 0;
    // The parent is tested again in each round, since it may have been destroyed while the
    // previous row was loading.
    for (size_t at = 0; at < count && trAttackRaceInfo; ++at) {
        const brask::protocol::clan_match_attack_info& entry = *list->GetInfoList()[at];
        const int32_t carNo = entry.GetPropTable(prop::car_no);
        const int32_t carLv = entry.GetPropTable(prop::car_lv);
        const int32_t points = entry.GetPropTable(prop::clan_match_point);
        const int32_t result = entry.GetPropTable(prop::clan_match_result);
        const int32_t chances = entry.GetPropTable(prop::remain_chance);
        const auto& race = entry.GetRaceInfo();
        // An entry without race info is treated as track, weather and road 0.
        const int32_t trackNo = race != nullptr ? race->GetPropTable(prop::track_no) : 0;
        const int32_t weather = race != nullptr ? race->GetPropTable(prop::weather) : 0;
        const int32_t road = race != nullptr ? race->GetPropTable(prop::road) : 0;

        const GameObject row = UITools::AddChild(trAttackRaceInfo.gameObject(), prefAttackItem);
        if (!row)
            continue;
        // The name is more than a label: ChangeGoButton parses it back through EntryNamed to find
        // the entry that was tapped. Giving rows other names would leave the Go buttons without
        // effect.
        row.name(std::to_string(raceNum++));
        row.SetActive(true);
        // Rows are placed by hand. The first lies at kAttackFirstY and each one after it kItemStep
        // lower, so the third is at kAttackFirstY minus two steps.
        row.transform().localPosition({0, offsetY, 0});
        offsetY -= kItemStep;
        SetPlayerNo(row, entry.GetPlayerNo());

        bool showEnemy = false;
        bool goButton = false;
        // Each case settles two things: whether the opponent is revealed and whether the row gets
        // a Go button. The work for both is done once after the switch.
        switch (result) {
        case 1:
        case 3:
            RaceText(row, "Result/Label", GetMatchResult(result, true));
            RaceSprite(row, "Result/Sprite", "add_clan_icon_won");
            RaceSprite(row, "Result", "add_clan_btn_won");
            ShowAt(row, "Result", true);
            showEnemy = true;
            break;
        case 0:
            if (enableGo) {
                // A fresh entry is the last that gets a button: later ones stay unknown.
                if (chances == kFullChances)
                    enableGo = false;
                showEnemy = true;
                goButton = true;
            } else {
                ShowAt(row, "Go", false);
            }
            break;
        // A loss with chances left can be raced again and shows the button instead of the lost
        // badge. The badge appears only when no chance remains. The opponent is revealed either
        // way.
        case 2:
            if (chances >= 1) {
                goButton = true;
            } else {
                RaceText(row, "Result/Label", GetMatchResult(2, true));
                RaceSprite(row, "Result/Sprite", "add_clan_icon_lost");
                RaceSprite(row, "Result", "add_clan_btn_lost");
                ShowAt(row, "Result", true);
            }
            showEnemy = true;
            break;
        // An unknown result reveals nothing, so the row falls through to the question-mark parts
        // below.
        default:
            break;
        }
        // The handler sits on the child "Go", and that child is what it receives on a click;
        // OnAttackRaceClick climbs to the parent to reach the numbered row.
        if (goButton)
            ClanRaceParts::MakeMessageButton(ClanWidgets::Child(row, "Go"), *this,
                                             ScriptMethodName<&UIClanRace::OnAttackRaceClick>());
        RaceText(row, "RemainCount/Count", std::to_string(chances));
        // The marks count from 1: with 2 chances CountSprite1 and CountSprite2 are shown, and with
        // 0 the loop does not run.
        for (int32_t mark = 1; mark <= chances; ++mark)
            ShowAt(row, ("RemainCount/CountSprite" + std::to_string(mark)).c_str(), true);
        ShowAt(row, "RemainCount", true);
        // Points appear only when there are some, so a row with 0 does not show "+0".
        if (points >= 1) {
            UILabel* label = ClanWidgets::ChildComponent<UILabel>(row, "Point");
            ClanWidgets::SetText(label, "+" + std::to_string(points));
            // The label may be missing, so it is tested before its colour is changed. Results 1
            // and 3 are the two that count as won on this tab.
            if (label != nullptr && (result == 1 || result == 3))
                label->color = kWonPoints;
            ShowAt(row, "Point", true);
        }
        if (showEnemy) {
            NameText(row, "Left/Name", entry.GetTextTable(prop::nickname));
            RaceText(row, "Car/Lv", std::to_string(carLv));
            RaceSprite(row, "Car/Grade", ClanRaceParts::GradeSprite(carNo).c_str());
            for (const char* shown : {"Left/Name", "Car/Lv", "Car/Grade"})
                ShowAt(row, shown, true);
            ClanRaceParts::SetRoadIcons(road, weather, ClanWidgets::ChildComponent<UISprite>(row, "Mid/Road1"),
                                        ClanWidgets::ChildComponent<UISprite>(row, "Mid/Road2"));
            // Waiting here keeps the loads in sequence: the next row is not created before this
            // row's car, flag and thumbnail are done.
            co_yield WaitForCoroutine(self, LoadEntryPictures(self, row, carNo, carLv,
                                                              ToUTF8(entry.GetTextTable(prop::country_code)), trackNo,
                                                              "Mid/Thumb"));
            // The parent may have gone during the wait. Leaving here keeps the code below from
            // working on a row that no longer exists.
            if (!trAttackRaceInfo)
                co_return;
        } else {
            for (const char* unknown : {"Car/Unknown", "Left/Unknown", "Mid/UnknownThumb", "Mid/UnknownRoad1",
                                        "Mid/UnknownRoad2"})
                ShowAt(row, unknown, true);
            // Takes back the number set when the row was made, so that the trigger does not give
            // away who the hidden opponent is.
            SetPlayerNo(row, 0);
        }
    }
    // The finished block is shown first and the lock released last, so a tap cannot reach a row
    // that is still being built.
    ShowPart(trAttackRaceInfo, true);
    enableClick = true;
}

// Fills two areas: the player's own defence, with its car, time and track, and then the list of
// opponents in the scroll grid.
Orvex::ManagedCoroutine UIClanRace::SetDefenceInfo() {
    const OrvexEngine::ScriptBehaviour self(this);
    ShowPart(trAttackRaceInfo, false);
    ShowPart(trDefenceRaceInfo, false);
    const ClanState* clan = ClanManager::GetState();
    FillClanHeader(RaceObject(trPanel), clan->mDefenceClan1.get(), clan->mDefenceClan2.get());
    const GameObject own = RaceObject(trDefenceRaceInfo);
    // Waits for the picture of the own car before any text of the block is set; the block is
    // hidden during that time.
    co_yield WaitForCoroutine(self, ClanRaceParts::LoadCar(ClanWidgets::ChildComponent<UITexture>(own, "Car/CarIcon"),
                                                           clan->mDefenceCarNo, clan->mDefenceCarLv));
    // GetCarName gives a localization key, not the finished name, so its result goes through
    // Localize.
    RaceText(own, "Car/Name", Localization::Localize(GarageDataManager::GetCarName(static_cast<int16_t>(clan->mDefenceCarNo)).c_str()));
    RaceText(own, "Car/Lv", std::to_string(clan->mDefenceCarLv));
    RaceSprite(own, "Car/Grade", ClanRaceParts::GradeSprite(clan->mDefenceCarNo).c_str());
    RaceText(own, "RaceTime", Common::Util::RaceTimeToString(clan->mDefenceRaceTime));
    // Read into a local before the next wait, so that the picture, the laps and the track's name
    // all come from the same race.
    const auto race = clan->mDefenceRaceInfo;
    co_yield WaitForCoroutine(self, ClanRaceParts::LoadThumbnail(ClanWidgets::ChildComponent<UITexture>(own, "Track/Thumb"),
                                                                 ClanRaceParts::RaceValue(race, prop::track_no)));
    RaceText(own, "Track/LapCount", std::to_string(ClanRaceParts::RaceValue(race, prop::lap)));
    RaceText(own, "Track/TrackName", GarageDataManager::GetTrackName(ClanRaceParts::RaceValue(race, prop::track_no), ClanRaceParts::RaceValue(race, prop::direction),
                                                                    ClanRaceParts::RaceValue(race, prop::weather), ClanRaceParts::RaceValue(race, prop::hurdle)));
    ClanRaceParts::SetRoadIcons(ClanRaceParts::RaceValue(race, prop::road), ClanRaceParts::RaceValue(race, prop::weather),
                                ClanWidgets::ChildComponent<UISprite>(own, "Track/Road1"),
                                ClanWidgets::ChildComponent<UISprite>(own, "Track/Road2"));
    float offsetY = kDefenceFirstY;
    int32_t raceNum = 0;
    // The own block becomes visible as soon as it is complete. The list below it stays hidden
    // until all its rows are loaded.
    ShowPart(trDefenceRaceInfo, true);
    // Fits the list to the panel's scale once in the life of the screen, since each step
    // multiplies the current value. With a scale of 0.5 a grid at x 100 moves to 50; running it
    // again would move it to 25.
    if (!initScrollRegion && trGrid && trPanel) {
        const OrvexEngine::Vector3 scale = trPanel.localScale();
        trGrid.localScale({scale.x, scale.y, 0});
        if (UIPanel* clip = goScroll ? goScroll.GetComponent<UIPanel>() : nullptr) {
            // The old region is copied first; x and z take the horizontal scale, y and w the
            // vertical one.
            const Orvex::Vector4Layout region = clip->clipRange;
            clip->clipRange = {region.x * scale.x, region.y * scale.y, region.z * scale.x, region.w * scale.y};
        }
        // The grid's offset is scaled along with its size, so that the rows keep their place
        // within the scaled clip area.
        const OrvexEngine::Vector3 at = trGrid.localPosition();
        trGrid.localPosition({at.x * scale.x, at.y * scale.y, 0});
        initScrollRegion = true;
    }
    // Held in a local so that the loop keeps to the list it started with, although it suspends at
    // every row.
    const auto list = clan->mDefenceList;
    const size_t count = list != nullptr ? list->GetInfoList().size() : 0;
    for (size_t at = 0; at < count && trGrid; ++at) {
        const brask::protocol::clan_match_defence_info& entry = *list->GetInfoList()[at];
        const int32_t carNo = entry.GetPropTable(prop::car_no);
        const int32_t carLv = entry.GetPropTable(prop::car_lv);
        const int32_t result = entry.GetPropTable(prop::clan_match_result);
        // Converted before the branches because an unraced row needs it for the flag alone and a
        // raced one for car and flag together.
        const std::string country = ToUTF8(entry.GetTextTable(prop::country_code));
        const GameObject row = UITools::AddChild(trGrid.gameObject(), prefDefenceItem);
        if (!row)
            continue;
        row.SetActive(true);
        row.transform().localPosition({kDefenceX, offsetY, 0});
        offsetY -= kItemStep;
        // The number is raised later, once on each way through the loop, because the revenge
        // button further down needs the same value. A new branch has to raise it once too.
        row.name(std::to_string(raceNum));
        SetPlayerNo(row, entry.GetPlayerNo());
        // This opponent has not raced yet, so only the flag and the name are filled; the car parts
        // give way to the unknown picture. The row ends here and skips the result code below.
        if (result == 0) {
            RaceSprite(row, "Result", "");
            ShowAt(row, "Result", false);
            co_yield WaitForCoroutine(self, ClanRaceParts::LoadFlag(ClanWidgets::ChildComponent<UITexture>(row, "Left/Flag"),
                                                                    country));
            for (const char* hidden : {"Car/Lv", "Car/CarIcon", "Car/Grade"})
                ShowAt(row, hidden, false);
            ShowAt(row, "Car/Unknown", true);
            NameText(row, "Left/Name", entry.GetTextTable(prop::nickname));
            ShowAt(row, "Left/Name", true);
            ++raceNum;
            // The grid is tested after the wait, as it may have been destroyed while the flag was
            // loading.
            if (!trGrid)
                co_return;
            continue;
        }
        // On this tab the texts are asked for from the defender's side, so result 1 is a win for
        // the player, and both 2 and 3 are losses.
        if (result == 1) {
            RaceSprite(row, "Result", "add_clan_btn_won");
            RaceSprite(row, "Result/Sprite", "add_clan_icon_won");
            RaceText(row, "Result/Label", GetMatchResult(1, false));
        } else if (result == 2 || result == 3) {
            RaceSprite(row, "Result", "add_clan_btn_lost");
            RaceSprite(row, "Result/Sprite", "add_clan_icon_lost");
            RaceText(row, "Result/Label", GetMatchResult(result, false));
            // Result 2 still offers a revenge race and gets the button. Result 3 shows the revenge
            // points instead and gets none.
            if (result == 2) {
                const GameObject revenge = ClanWidgets::Child(row, "RevengeButton");
                // The button takes the number of its row because the click hands over the button
                // itself. Once renamed it can no longer be found as "RevengeButton", so the handle
                // found above is used again for the next call.
                if (revenge)
                    revenge.name(std::to_string(raceNum));
                ClanRaceParts::MakeMessageButton(revenge, *this, ScriptMethodName<&UIClanRace::OnRevengeRaceClick>());
            } else {
                RaceText(row, "RevengeResult/RevengePoint", "+" + std::to_string(entry.GetPropTable(prop::clan_match_point)));
                ShowAt(row, "RevengeResult", true);
            }
        }
        ShowAt(row, "Result", true);
        ++raceNum;
        NameText(row, "Left/Name", entry.GetTextTable(prop::nickname));
        RaceText(row, "Car/Lv", std::to_string(carLv));
        RaceSprite(row, "Car/Grade", ClanRaceParts::GradeSprite(carNo).c_str());
        for (const char* shown : {"Left/Name", "Car/Lv", "Car/Grade"})
            ShowAt(row, shown, true);
        // Waits for both pictures before the next row, and the grid is tested again afterwards
        // because the wait may outlast it.
        co_yield WaitForCoroutine(self, ClanRaceParts::LoadCarAndFlag(self, row, carNo, carLv, country));
        if (!trGrid)
            co_return;
    }
    ClanWidgets::Show(goScroll, true);
    // The layout runs after the list has been shown, so the rows are active when the grid arranges
    // them.
    if (UIGrid* grid = trGrid ? trGrid.gameObject().GetComponent<UIGrid>() : nullptr)
        grid->Reposition();
    enableClick = true;
}

// The clicked object is the "Go" child, so its parent is the row whose name holds the index. The
// parent is tested before the lock is taken, so a click without one does not leave the screen
// disabled.
void UIClanRace::OnAttackRaceClick(GameObject go) {
    const Transform parent = go ? go.transform().parent() : Transform();
    if (!enableClick || !parent)
        return;
    enableClick = false;
    OrvexEngine::ScriptBehaviour(this).StartCoroutine(ChangeGoButton(parent.gameObject()).ToManagedObject());
}

// The button carries the index in its own name and is passed on directly. An empty object names no
// entry, and ChangeRevengeButton then releases the lock again.
void UIClanRace::OnRevengeRaceClick(GameObject go) {
    if (!enableClick)
        return;
    enableClick = false;
    OrvexEngine::ScriptBehaviour(this).StartCoroutine(ChangeRevengeButton(go).ToManagedObject());
}

// Turns the tapped row back into its entry, writes the choice into the shared clan state and opens
// the garage.
Orvex::ManagedCoroutine UIClanRace::ChangeGoButton(GameObject item) {
    ClanState* clan = ClanManager::GetState();
    const auto entry = clan != nullptr ? EntryNamed(clan->mAttackList.get(), item) : nullptr;
    // A name that names no entry of the list held chooses nothing.
    if (entry == nullptr) {
        // The click handler has taken the lock and no panel will be loaded, so it must be released
        // here or the screen would stop reacting.
        enableClick = true;
        co_return;
    }
    // Index, track, match number and race info are all written before SelectRaceCar loads the
    // garage, so that the next panel finds one complete choice and not a mix with an earlier one.
    clan->mAttackIndex = IndexOf(item);
    clan->mSelectTrackUniqueNo = entry->GetPropTable(prop::track_uniq_no);
    clan->mMatchUniqNo = entry->GetPropTable(prop::uniq_no);
    clan->mMatchRaceInfo = entry->GetRaceInfo();
    co_yield WaitForCoroutine(OrvexEngine::ScriptBehaviour(this), SelectRaceCar(GameManager::RACE_CLAN_MATCH_ATTACK));
}

// Follows ChangeGoButton but reads the defence list, and the name it parses belongs to the button
// instead of the row.
Orvex::ManagedCoroutine UIClanRace::ChangeRevengeButton(GameObject button) {
    ClanState* clan = ClanManager::GetState();
    const auto entry = clan != nullptr ? EntryNamed(clan->mDefenceList.get(), button) : nullptr;
    if (entry == nullptr) {
        enableClick = true;
        co_return;
    }
    clan->mDefenceIndex = IndexOf(button);
    // The track and the race info come from the player's own defence, which is the same for every
    // entry of the list. Only the match number is taken from the entry.
    clan->mSelectTrackUniqueNo = clan->mDefenceTrackUniqNo;
    clan->mMatchUniqNo = entry->GetPropTable(prop::uniq_no);
    clan->mMatchRaceInfo = clan->mDefenceRaceInfo;
    co_yield WaitForCoroutine(OrvexEngine::ScriptBehaviour(this), SelectRaceCar(GameManager::RACE_CLAN_MATCH_DEFENCE));
}

// Shared by attack and revenge, which differ only in the race mode. The mode is set before the
// panel loads, and Start2 reads it on a later return to choose the tab.
Orvex::ManagedCoroutine UIClanRace::SelectRaceCar(int32_t raceMode) {
    ClanRaceParts::SetRaceMode(static_cast<GameManager::RaceMode>(raceMode));
    co_yield WaitForCoroutine(OrvexEngine::ScriptBehaviour(this),
                              LoadPanel(ClanRaceParts::kGarageBundle, ClanRaceParts::kGarageAsset));
}

// Leaves "ClanRace" as the opener in the clan state before the detail panel loads. Without a state
// the panel is still loaded, just without that note.
Orvex::ManagedCoroutine UIClanRace::ChangeClanDetailButton() {
    if (ClanState* clan = ClanManager::GetState())
        clan->mDetailOpener = "ClanRace";
    co_yield WaitForCoroutine(OrvexEngine::ScriptBehaviour(this), LoadPanel(kClanBundle, "ClanDetail"));
}

// Touch stays off while the clan panel loads, and BeforeLeave turns it back on.
Orvex::ManagedCoroutine UIClanRace::ChangeBackButton() {
    MainMenuManager::EnableTouch(false);
    co_yield WaitForCoroutine(OrvexEngine::ScriptBehaviour(this), LoadPanel(kClanBundle, kClannerAsset));
}

// Registers fields and methods under the names the script runtime uses. OnAttackRaceClick and
// OnRevengeRaceClick are attached to their buttons by script name, so dropping their entries would
// cut off the clicks although the code still compiled.
ORVEX_SCRIPT_CLASS(UIClanRace) {
    DefineScriptClass<Self, ClanScreenLayout>(image, nameSpace, "UIClanRace")
        ORVEX_FIELD(clanMgr)
        ORVEX_SERIALIZED_FIELD(prefAttackItem)
        ORVEX_SERIALIZED_FIELD(prefDefenceItem)
        ORVEX_SERIALIZED_FIELD(trAttackRaceInfo)
        ORVEX_SERIALIZED_FIELD(trDefenceRaceInfo)
        ORVEX_SERIALIZED_FIELD(trPanel)
        ORVEX_SERIALIZED_FIELD(trPanelTop)
        ORVEX_SERIALIZED_FIELD(trPanelBack)
        ORVEX_FIELD(trGrid)
        ORVEX_SERIALIZED_FIELD(goScroll)
        ORVEX_FIELD(isRequestAttack)
        ORVEX_FIELD(initScrollRegion)
        ORVEX_METHOD(Start2)
        ORVEX_METHOD(OnOkBtn)
        ORVEX_METHOD(OnAttack)
        ORVEX_METHOD(OnDefence)
        ORVEX_METHOD(SetAttackInfo)
        ORVEX_METHOD(SetDefenceInfo)
        ORVEX_METHOD(OnAttackRaceClick)
        ORVEX_METHOD(ChangeGoButton)
        ORVEX_METHOD(OnRevengeRaceClick)
        ORVEX_METHOD(ChangeRevengeButton)
        ORVEX_METHOD(OnClanDetail)
        ORVEX_METHOD(ChangeClanDetailButton)
        ORVEX_METHOD(OnBack)
        ORVEX_METHOD(BackEvent)
        ORVEX_METHOD(ChangeBackButton);
}

} // namespace Game
