// Assets/crew/UICrewSystemMain.cpp
#include "Assets/crew/UICrewSystemMain.h"

#include "Assets/crew/CrewWidgets.h"
#include "Assets/crew/UICrewSystemMainScreen.h"
#include "Assets/data/CrewDataManager.h"
#include "Assets/data/DataManager.h"
#include "Assets/data/PlayerDataManager.h"
#include "Assets/data/RankData.h"
#include "Assets/hub/PartytrackPlugIn.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "Assets/protocol/garage/player_crew_info.h"
#include "Assets/protocol/garage/player_crew_table_info.h"
#include "Assets/startup/LoadMenuManager.h"
#include "Assets/startup/RequestErrorHandler.h"
#include "Assets/startup/ScreenAtlasTexture.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UIButtonMessage.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui/UITools.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace Game {
namespace {

using OrvexEngine::GameObject;
using CrewWidgets::At;
using CrewWidgets::Child;
using CrewWidgets::ChildWidget;
using CrewWidgets::LoadPortrait;
using CrewWidgets::ObjectOf;
using CrewWidgets::SetSprite;
using CrewWidgets::SetText;
using CrewWidgets::Show;


} // namespace

// The parts of a team slot "Sprite_" + job; named, as it lives in the team display's frame.
struct CrewMainTeamSlot {
    // The constructor finds the other parts through slot and card, and C++ initialises members in
    // the order they are declared here. So slot must stay ahead of all the others, and card ahead
    // of the labels, sprites and portrait that are looked up below it.
    GameObject slot;
    GameObject locked;
    GameObject empty;
    GameObject card;
    // This is the sprite on the card object itself, so it is looked up from the slot and not from
    // below the card.
    UISprite* background;
    UILabel* level;
    UILabel* name;
    UISprite* frame;
    UITexture* portrait;
    UISprite* grade;

    // Every lookup runs again at each construction, so a slot is made where it is needed and not
    // kept between passes. Job 3 gives the parts below "Sprite_3".
    CrewMainTeamSlot(const GameObject& teamList, int32_t job)
        : slot(Child(teamList, ("Sprite_" + std::to_string(job)).c_str())),
          locked(Child(slot, "Sprite_locked_bg")),
          empty(Child(slot, "Sprite_empty")),
          card(Child(slot, "Sprite_character_bg")),
          background(ChildWidget<UISprite>(slot, "Sprite_character_bg")),
          level(ChildWidget<UILabel>(card, "Label_character_lv")),
          name(ChildWidget<UILabel>(card, "Label_character_name")),
          frame(ChildWidget<UISprite>(card, "Sprite_character_frame")),
          portrait(ChildWidget<UITexture>(card, "Sprite_character")),
          grade(ChildWidget<UISprite>(card, "Sprite_grad")) {}

    // Switches what lies on the card but not its background, so that an open slot without a member
    // still shows its box.
    void ShowCardParts(bool on) const {
        Show(frame, on);
        Show(grade, on);
        Show(portrait, on);
        Show(name, on);
        Show(level, on);
    }
};

namespace {

// Gives 0 while there is no data manager or player manager, which locks each job whose opening
// level is above 0.
int32_t PlayerLevel() {
    PlayerDataManager* player = DataManager::get_instance() != nullptr ? DataManager::get_instance()->GetPlayerManager()
                                                                       : nullptr;
    return player != nullptr ? player->GetPlayerLevel() : 0;
}

// The crew numbers of the player's crew table, in its order.
std::vector<int16_t> PlayerCrewNumbers(const CrewDataManager& crew) {
    // The numbers are copied so that a caller which waits between members does not hold an
    // iterator into the table. Without a table the list is empty.
    std::vector<int16_t> numbers;
    if (const auto table = crew.playerCrewInfo())
        for (const auto& [crewNo, member] : table->GetCrewTable())
            numbers.push_back(crewNo);
    return numbers;
}

// Guards the index job - 1: jobs 1 to 4 map to entries 0 to 3 of the counters, captions and
// badges, and any other number would fall outside them.
bool IsJob(int32_t job) {
    return job >= 1 && job <= UICrewSystemMain::kJobs;
}

} // namespace

void UICrewSystemMain::Start() {
    ScreenController::Start();
    Game::StartCoroutine<&UICrewSystemMain::LoadAtlas>(*this);
}

// The two panels are hidden in the prefab and are shown only after the atlas texture has loaded,
// so that no sprite is drawn without its picture. Init follows, which hides the team parts again
// until they are filled.
Orvex::ManagedCoroutine UICrewSystemMain::LoadAtlas() {
    co_yield WaitForCoroutine(OrvexEngine::ScriptBehaviour(this),
                              LoadAtalsTexture(atlasCrewSystem, Orvex::ManagedStringFromUTF8(CrewWidgets::kCrewAtlasTexture)));
    const GameObject self = OrvexEngine::ScriptBehaviour(this).gameObject();
    Show(Child(self, "Panel_top"), true);
    Show(Child(self, "Panel_mid"), true);
    Init();
    Orvex::GetModuleInterface<RequestErrorHandler>().SetDisableScreen(false);
    co_yield nullptr;
}

Orvex::ManagedCoroutine UICrewSystemMain::LoadAtalsTexture(UIAtlas* atlas, Orvex::ManagedString* fileName) {
    return LoadScreenAtlasTexture(atlas, fileName);
}

// Hides the team list and the skill box so that no half-filled slot is seen. ShowCurruntTeam
// brings the skill box back at its start and the list at its end.
void UICrewSystemMain::Init() {
    if (crewDataMgr == nullptr)
        crewDataMgr = CrewDataManager::get_instance();
    Show(goTeamList, false);
    Show(goTeamSkill, false);
    Game::StartCoroutine<&UICrewSystemMain::ShowCurruntTeam>(*this);
    PartytrackPlugIn::SendEvent(Activity::FIRST_CREW_ENTER);
}

// Works in two passes. The first sets every slot to locked or empty and writes the captions; the
// second walks the player's members, counts them and lays a card over the slot of each one in the
// team. The list appears and clicks are accepted only after both, so a click cannot start a swap
// while portraits are loading.
Orvex::ManagedCoroutine UICrewSystemMain::ShowCurruntTeam() {
    if (crewDataMgr == nullptr)
        co_return;
    const OrvexEngine::ScriptBehaviour self(this);
    CrewDataManager& crew = *crewDataMgr;
    SetText(ChildWidget<UILabel>(goTeamSkill, "Label_team_skill_detail"),
            crew.IsTeamSkillEnabled() ? crew.GetCurrnetTeamSkillString()
                                      : Localization::Localize("CSUI_TEAMSKILL_GRADE_0"));
    Show(goTeamSkill, true);

    const std::vector<int32_t> openLevels = crew.gameCrewOpenLvTable();
    const int32_t playerLevel = PlayerLevel();
    for (int32_t job = 1; job <= kJobs; ++job) {
        const CrewMainTeamSlot slot(goTeamList, job);
        // A job beyond the end of the table gets opening level 0 and so counts as open. With an
        // opening level of 10, a player at level 9 sees the lock and the number 10, and a player
        // at level 10 sees the empty slot.
        const int32_t openLevel = job - 1 < int32_t(openLevels.size()) ? openLevels[job - 1] : 0;
        if (playerLevel < openLevel) {
            Show(slot.empty, false);
            Show(slot.locked, true);
            SetText(ChildWidget<UILabel>(slot.locked, "Label_crew_info"), CrewDataManager::GetCrewInfoString(job));
            Show(slot.card, false);
            SetText(ChildWidget<UILabel>(slot.locked, "Label_rank_value"), std::to_string(openLevel));
        } else {
            // Here the card object is not hidden as a whole, as it is for a locked slot: only its
            // parts are, and its background becomes the empty box.
            Show(slot.empty, true);
            Show(slot.locked, false);
            SetText(ChildWidget<UILabel>(slot.empty, "Label_crew_info"), CrewDataManager::GetCrewInfoString(job));
            SetSprite(slot.background, "card_box_s");
            slot.ShowCardParts(false);
        }
        // The component is added only when the button has none, so that running this again on the
        // same slots does not make one click send two messages.
        const GameObject button = Child(slot.slot, "Sprite_change_button");
        if (button && button.GetComponent<UIButtonMessage>() == nullptr)
            if (UIButtonMessage* message = button.AddComponent<UIButtonMessage>()) {
                message->target = self.gameObject();
                message->functionName =
                    Orvex::ManagedStringFromUTF8(ScriptMethodName<&UICrewSystemMain::OnChangeButtonClicked>());
            }
    }
    // Every caption starts at zero, because the pass below rewrites only the captions of jobs that
    // have a member.
    for (int32_t k = 0; k < kJobs; ++k)
        SetText(At(labelChange, k), CrewDataManager::GetCrewJobString(k + 1) + " (0)");

    std::array<int32_t, kJobs> counts{};
    // Fetched once ahead of the loop, so that all levels come from the same table even if the
    // manager gets another one during a wait.
    const auto table = crew.playerCrewInfo();
    for (const int16_t crewNo : PlayerCrewNumbers(crew)) {
        const int32_t grade = CrewDataManager::GetCrewGrade(crewNo);
        const int32_t job = CrewDataManager::GetCrewJob(crewNo);
        // A number of no job is neither counted nor shown.
        if (!IsJob(job))
            continue;
        // Counted before the team test, so members outside the team are included. Three members of
        // job 2 take counts[1] through 1, 2 and 3, and the caption ends with "(3)".
        ++counts[job - 1];
        SetText(At(labelChange, job - 1),
                CrewDataManager::GetCrewJobString(job) + " (" + std::to_string(counts[job - 1]) + ")");
        if (!crew.IsThisCrewInMyTeam(crewNo))
            continue;
        const CrewMainTeamSlot slot(goTeamList, job);
        std::shared_ptr<brask::protocol::player_crew_info> member;
        // A member without a record still gets its card, at level 0.
        const int32_t level = table != nullptr && table->GetCrewTable(crewNo, member) && member != nullptr
                                  ? member->GetPropTable(CrewWidgets::kCrewLevelKey)
                                  : 0;
        Show(slot.empty, false);
        SetText(slot.level, std::to_string(level));
        SetText(slot.name, Localization::Localize("CREW_NAME_" + std::to_string(crewNo)));
        crew.SetCrewFrameColor(slot.frame, grade);
        SetSprite(slot.grade, "popup_c" + std::to_string(grade - 1));
        // The card's parts stay hidden during the wait and are shown together afterwards, with the
        // picture in place.
        if (Orvex::ManagedObject* loading = WaitForCoroutine(self, LoadPortrait(self, slot.portrait, crewNo)))
            co_yield loading;
        // The screen can be destroyed while the portrait loads; after that neither the slot's
        // widgets nor the fields may be touched.
        if (!self)
            co_return;
        SetSprite(slot.background, "cw_card_base");
        slot.ShowCardParts(true);
    }
    SetNewCrewBadge();
    Show(goTeamList, true);
    enableClick = true;
    if (LoadMenuManager* loader = LoadMenuManager::GetInstance(); loader != nullptr && atlasCrewSystem != nullptr)
        loader->DestroyBeforeMenu(ObjectOf(atlasCrewSystem).name());
}

// Compares the present crew numbers with the old list and lights the badge of each job with a
// number the old list lacks. With 3 and 7 in the old list and 3, 7 and 9 now, the job of 9 gets
// its badge, whether or not 9 is in the team. It only switches badges on; their hidden start comes
// from the prefab.
void UICrewSystemMain::SetNewCrewBadge() {
    RankData* rank = RankData::get_instance();
    if (rank == nullptr || crewDataMgr == nullptr)
        return;
    const std::vector<int16_t>& old = rank->GetOldPlayerCrewList();
    for (const int16_t crewNo : PlayerCrewNumbers(*crewDataMgr)) {
        const int32_t job = CrewDataManager::GetCrewJob(crewNo);
        // Only the four jobs have a badge.
        if (IsJob(job) && std::find(old.begin(), old.end(), crewNo) == old.end())
            Show(At(m_spChangeButtonNewLabel, job - 1), true);
    }
}

// Goes straight to the lobby without the pressed look. The flag is cleared first, so a second key
// press during the load does nothing.
void UICrewSystemMain::OnBackKey() {
    if (!enableClick)
        return;
    enableClick = false;
    StartLoadUI("UIMain", "Main");
}

void UICrewSystemMain::OnBackButtonClicked() {
    ScreenFlow::Gated<&UICrewSystemMain::BackButtonEffect>(*this, enableClick);
}

void UICrewSystemMain::OnScoutButtonClicked() {
    ScreenFlow::Gated<&UICrewSystemMain::ScoutButtonEffect>(*this, enableClick);
}

// Only the last character counts: "Sprite_3" gives 3, "Sprite_9" and an empty name give 0, but
// "Sprite_12" would give 2. The slot names must therefore keep to a single digit.
int32_t UICrewSystemMain::JobOfSlotName(const std::string& name) {
    if (name.empty())
        return 0;
    const char last = name.back();
    return last >= '1' && last <= '4' ? last - '0' : 0;
}

// The job comes from the name of the button's parent, so the button must stay a direct child of
// its slot.
void UICrewSystemMain::OnChangeButtonClicked(GameObject button) {
    if (!enableClick || !button)
        return;
    const OrvexEngine::Transform slot = button.transform().parent();
    const int32_t job = slot ? JobOfSlotName(slot.gameObject().name() != nullptr
                                                 ? Orvex::ManagedStringToUTF8(slot.gameObject().name())
                                                 : std::string())
                             : 0;
    // Returns before the flag is cleared, so that a click which names no job leaves the screen
    // usable.
    if (job == 0)
        return;
    enableClick = false;
    // Must be stored before the change screen loads, because that screen's card list picks its
    // members by this value.
    if (CrewDataManager* crew = crewDataMgr != nullptr ? crewDataMgr : CrewDataManager::get_instance())
        crew->changeTargetCrewJob = job;
    OrvexEngine::ScriptBehaviour(this).StartCoroutine(ChangeButtonEffect(job).ToManagedObject());
}

// Hands PressThen the pressed sprite and the step that follows it, so the button ends in the same
// load as the back key.
Orvex::ManagedCoroutine UICrewSystemMain::BackButtonEffect() {
    return PressThen<&UICrewSystemMain::StartLoadUIMain>(m_spBackButtonPressed);
}

Orvex::ManagedCoroutine UICrewSystemMain::ScoutButtonEffect() {
    return PressThen<&UICrewSystemMain::StartLoadUIScout>(m_spScoutButtonPressed);
}

// The pressed sprites are indexed from 0, so job 4 uses entry 3; the caller has already ruled out
// job 0.
Orvex::ManagedCoroutine UICrewSystemMain::ChangeButtonEffect(int32_t job) {
    return PressThen<&UICrewSystemMain::StartLoadUIChange>(At(m_spChangeButtonPressed, job - 1));
}

void UICrewSystemMain::StartLoadUI(const char* bundleName, const char* assetName) {
    CrewWidgets::StartSwap(OrvexEngine::ScriptBehaviour(this),
                           LoadUI(Orvex::ManagedStringFromUTF8(bundleName), Orvex::ManagedStringFromUTF8(assetName)));
}

// Not a coroutine itself: the back key is given up at the moment of the call, before the first
// step of the swap that it returns, so the key cannot reach a screen that is being replaced.
Orvex::ManagedCoroutine UICrewSystemMain::LoadUI(Orvex::ManagedString* bundleName, Orvex::ManagedString* assetName) {
    RemoveBackKey();
    return CrewWidgets::SwapScreen(OrvexEngine::ScriptBehaviour(this).gameObject(), atlasCrewSystem, bundleName, assetName);
}

// OnChangeButtonClicked has to be listed here, because the buttons' message components call it by
// name. The serialized fields are filled from the prefab, while crewDataMgr and enableClick are
// set only at run time.
ORVEX_SCRIPT_CLASS(UICrewSystemMain) {
    DefineScriptClass<Self, ScreenControllerLayout>(image, nameSpace, "UICrewSystemMain")
        ORVEX_FIELD(crewDataMgr)
        ORVEX_SERIALIZED_FIELD(goTeamList)
        ORVEX_SERIALIZED_FIELD(goTeamSkill)
        ORVEX_SERIALIZED_FIELD(m_spBackButtonPressed)
        ORVEX_SERIALIZED_FIELD(m_spScoutButtonPressed)
        ORVEX_SERIALIZED_FIELD(m_spChangeButtonPressed)
        ORVEX_SERIALIZED_FIELD(m_spChangeButtonNewLabel)
        ORVEX_SERIALIZED_FIELD(labelChange)
        ORVEX_FIELD(enableClick)
        ORVEX_SERIALIZED_FIELD(atlasCrewSystem)
        ORVEX_METHOD(LoadAtlas)
        ORVEX_METHOD(LoadAtalsTexture)
        ORVEX_METHOD(Init)
        ORVEX_METHOD(ShowCurruntTeam)
        ORVEX_METHOD(SetNewCrewBadge)
        ORVEX_METHOD(OnBackButtonClicked)
        ORVEX_METHOD(OnScoutButtonClicked)
        ORVEX_METHOD(OnChangeButtonClicked)
        ORVEX_METHOD(BackButtonEffect)
        ORVEX_METHOD(ScoutButtonEffect)
        ORVEX_METHOD(ChangeButtonEffect)
        ORVEX_METHOD(LoadUI);
}

} // namespace Game
