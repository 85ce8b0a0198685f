// Assets/crew/UICrewSystemChange.cpp
#include "Assets/crew/UICrewSystemChange.h"

#include "Assets/crew/CrewAttribValue.h"
#include "Assets/crew/CrewWidgets.h"
#include "Assets/crew/UICrewSystemChangeScreen.h"
#include "Assets/data/CrewDataManager.h"
#include "Assets/data/DataManager.h"
#include "Assets/data/PlayerDataManager.h"
#include "Assets/data/RankData.h"
#include "Assets/kit/HeldBehaviour.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "Assets/protocol/garage/game_crew_level_stat_info.h"
#include "Assets/protocol/garage/player_crew_info.h"
#include "Assets/protocol/garage/player_crew_table_info.h"
#include "Assets/startup/GameSettings.h"
#include "Assets/startup/LoadMenuManager.h"
#include "Assets/startup/ScreenAtlasTexture.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Platform/ManagedRuntime/ManagedStringFormat.h"

#include <span>
#include <string>
#include <vector>

namespace Game {
namespace {

using OrvexEngine::GameObject;
using CrewWidgets::Child;
using CrewWidgets::ChildWidget;
using CrewWidgets::ObjectOf;
using CrewWidgets::SetSprite;
using CrewWidgets::SetText;
using CrewWidgets::Show;

// Runs the screen on which a crew member of one job is replaced or sold. Start loads the atlas
// texture, then Init fills the current panel, empties the select panel and starts the card list;
// OnListReady opens the click gate enableClick. A picked card fills the select panel with
// differences from the row values held in CrewChangeState. A button closes the gate, plays its
// pressed look in a coroutine and then goes on to a popup, a request or a screen swap; popup
// answers and failed requests open the gate again.
constexpr int16_t kStartingCrew[] = {11101, 11102, 11201, 11202};

// The localized name of an attribute row of the job.
std::string RowName(int32_t job, int32_t row) {
    // An empty key means the job has no such row, and it is returned as it is so that Localize is
    // never asked for an empty key.
    const std::string key = CrewAttribValue::RowKey(job, row);
    return key.empty() ? key : Localization::Localize(key);
}

// The button's pressed look for its 0.3 s.
Orvex::ManagedCoroutine ShowPressed(UISprite* pressed) {
    // The button coroutines wait for this one to end, so the popup, request or swap comes only
    // after the pressed sprite is hidden again.
    Show(pressed, true);
    co_yield WaitForSeconds(ScreenFlow::kPressSeconds);
    Show(pressed, false);
}

std::string L(const char* key) {
    return Localization::Localize(key);
}

// The values take their places in the format by their order in the list, so the first value is
// argument 0. An empty list is allowed and formats the text without arguments.
std::string Formatted(const std::string& format, std::initializer_list<std::string> values) {
    std::vector<Orvex::ManagedObject*> arguments;
    for (const std::string& value : values)
        arguments.push_back(Orvex::ManagedStringFromUTF8(value.c_str()));
    return Orvex::FormatComposite(format, arguments);
}

// This has to agree with the list CrewChangePanel picks: job 3 uses the five-row list, and any
// other number, 0 included, the four-row one. More than five rows would also run past
// currentTenths.
int32_t RowsOf(int32_t job) {
    return job == 3 ? 5 : 4;
}

// Without a settings object the values are shown as if MPH were off.
bool ShowsMiles() {
    const GameSettings* settings = GameSettings::GetInstance();
    return settings != nullptr && settings->MPH;
}

// A screen's answer, dropped when the screen went meanwhile.
template <auto Handler>
ResultCallback Answer(UICrewSystemChange* screen) {
    // The callback holds the screen through this handle instead of a bare pointer, because the
    // answer may come after a swap has destroyed the screen. The handle is tested when the answer
    // arrives, not when the request is sent.
    const HeldBehaviour self(screen);
    return [self](int32_t result) {
        if (self)
            (static_cast<UICrewSystemChange*>(self.GetLayout())->*Handler)(result);
    };
}

} // namespace

// The parts of a detail panel for a job: its attribute list and its card.
struct CrewChangePanel {
    // Members are initialized in the order they are declared here, whatever the constructor's list
    // says. face must therefore stay ahead of the widgets that are looked up under it.
    GameObject list;
    GameObject face;
    UISprite* background;
    UILabel* level;
    UILabel* name;
    UITexture* portrait;
    UISprite* frame;
    UISprite* grade;
    GameObject empty;

    // Looks up every part by child name each time it is built, so it is a short-lived view that
    // owns nothing. Job 3 takes "AttribLabelList_type_2", other jobs "AttribLabelList_type_1". It
    // works on a list card as well as on a detail panel, since both keep the same names under
    // "Sprite_character_bg".
    CrewChangePanel(const GameObject& panel, int32_t job)
        : list(Child(panel, job == 3 ? "AttribLabelList_type_2" : "AttribLabelList_type_1")),
          face(Child(panel, "Sprite_character_bg")),
          background(face ? face.GetComponent<UISprite>() : nullptr),
          level(ChildWidget<UILabel>(face, "Label_character_lv")),
          name(ChildWidget<UILabel>(face, "Label_character_name")),
          portrait(ChildWidget<UITexture>(face, "Sprite_character")),
          frame(ChildWidget<UISprite>(face, "Sprite_character_frame")),
          grade(ChildWidget<UISprite>(face, "Sprite_grad")),
          empty(Child(face, "Sprite_empty")) {}

    // Rows count from 1, as in the prefab: Row("Label_attrib_value_", 2) finds
    // "Label_attrib_value_2" in the list chosen for the job.
    UILabel* Row(const char* part, int32_t row) const {
        return ChildWidget<UILabel>(list, (std::string(part) + std::to_string(row)).c_str());
    }

    // Clears only the card part. The attribute rows stay with the callers, because the select
    // panel has difference labels and arrows that the current panel lacks.
    void ShowEmpty() const {
        SetSprite(background, "");
        SetSprite(frame, "");
        SetSprite(grade, "");
        Show(empty, true);
        // The portrait is written directly, not through a helper, so a missing widget has to be
        // tested here.
        if (portrait != nullptr)
            portrait->material = OrvexEngine::Material();
        SetText(level, "");
        SetText(name, "");
    }

    // Undoes the sprites of ShowEmpty: frame, grade mark and background come back and the empty
    // mark goes. Level, name and portrait are left to the caller.
    void ShowGrade(int32_t gradeNo) const {
        SetSprite(frame, "cw_card_cover_0");
        Game::SetCrewFrameColor(frame, gradeNo);
        // Grades count from 1 and the sprite names from 0, so grade 3 shows "popup_c2".
        SetSprite(grade, "popup_c" + std::to_string(gradeNo - 1));
        Show(empty, false);
        SetSprite(background, "cw_card_base");
    }
};

// A grade outside 1 to 5 gives 0, which also keeps the table index in range. Grade 3 at level 4
// sells for 4 × 1500 = 6000.
int32_t UICrewSystemChange::SellPrice(int32_t grade, int32_t level) {
    static constexpr int32_t kFactors[] = {1000, 1200, 1500, 2500, 3000};
    // 32-bit: level 11 of the top grade is already past 16 bits.
    return grade >= 1 && grade <= 5 ? level * kFactors[grade - 1] : 0;
}

// OnRightBtn asks this before it sends a sale, as the members listed in kStartingCrew are refused.
bool UICrewSystemChange::IsStartingCrew(int32_t crewNo) {
    for (int16_t starting : kStartingCrew)
        if (crewNo == starting)
            return true;
    return false;
}

// Init is not called here: LoadAtlas calls it once the atlas texture has been waited for.
void UICrewSystemChange::Start() {
    ScreenController::Start();
    Game::StartCoroutine<&UICrewSystemChange::LoadAtlas>(*this);
}

void UICrewSystemChange::OnDestroy() {
    RemovePopupDelegate();
    // The list can be destroyed before this screen, so the behaviour is tested as well as the
    // pointer before the delegate is taken off.
    if (m_crewScrollManager != nullptr && OrvexEngine::ScriptBehaviour(m_crewScrollManager))
        m_crewScrollManager->remove_onListReady(m_onListReady);
    ScreenController::OnDestroy();
    // The native state goes last, after the popup, back key and list can no longer call into the
    // screen.
    m_State.Release();
}

Orvex::ManagedCoroutine UICrewSystemChange::LoadAtlas() {
    co_yield WaitForCoroutine(OrvexEngine::ScriptBehaviour(this),
                              LoadAtalsTexture(atlasCrewSystem, Orvex::ManagedStringFromUTF8(CrewWidgets::kCrewAtlasTexture)));
    const GameObject self = OrvexEngine::ScriptBehaviour(this).gameObject();
    // These four panels start hidden in the prefab and are shown only after the wait, so the
    // player doesn't see them without their texture.
    for (const char* panel : {"Panel_top", "Panel_mid", "Panel_bg", "Panel_crew_scroll_view"})
        Show(Child(self, panel), true);
    Init();
    co_yield nullptr;
}

// Not a coroutine itself: it hands back the one made by LoadScreenAtlasTexture, and LoadAtlas
// waits for that.
Orvex::ManagedCoroutine UICrewSystemChange::LoadAtalsTexture(UIAtlas* atlas, Orvex::ManagedString* fileName) {
    return LoadScreenAtlasTexture(atlas, fileName);
}

// The order matters. The popup manager is found before AddPopupDelegate subscribes to it, and the
// current panel is filled before a card can be picked, because picks are compared with its stored
// values. Without a CrewDataManager it stops early and the list is never started.
void UICrewSystemChange::Init() {
    if (popupUIManager == nullptr)
        if (const GameObject popup = GameObject::Find("Panel-Popup"))
            popupUIManager = popup.GetComponent<PopupUIManager>();
    AddPopupDelegate();
    if (crewDataMgr == nullptr)
        crewDataMgr = CrewDataManager::get_instance();
    if (crewDataMgr == nullptr)
        return;
    const std::string job = crewDataMgr->GetChangeTargetString();
    SetText(m_lbCurrentCrew, Formatted(L("CSUI_LABEL_CURRENT_CREW"), {job}));
    SetText(m_lbSelectCrew, Formatted(L("CSUI_LABEL_SELECT_CREW"), {job}));
    // Crew number 0 stands for a job without a current member. The flag is kept because the change
    // button's caption depends on it at each pick.
    m_isCurrentCrewEmpty = crewDataMgr->get_changeTargetCrewNo() == 0;
    if (m_isCurrentCrewEmpty)
        SetCurrentDetailCrewEmpty();
    else
        ShowCurrentDetailCrewInfo();
    SetSelectDetailCrewEmpty();
    SetText(labelCrewClassTitle, crewDataMgr->GetChangeTargetString());
    Show(textureChangeArrowRight, false);
    Show(textureChangeArrowLeft, false);
    if (m_crewScrollManager != nullptr) {
        // The delegate is kept in a field because OnDestroy needs the same object to remove it. It
        // is added before the list's Init, so a signal raised during that call is not missed.
        m_onListReady = MakeDelegate<UICrewSystemCrewScrollManager::OnListReady>(this, &UICrewSystemChange::OnListReady);
        m_crewScrollManager->add_onListReady(m_onListReady);
        m_crewScrollManager->Init();
    }
}

// Back key and popup answers are taken up together and dropped together by RemovePopupDelegate, so
// neither reaches a screen that is being swapped out.
void UICrewSystemChange::AddPopupDelegate() {
    AddBackKey(MakeDelegate<OnBackKeyEvent>(this, &UICrewSystemChange::OnBackKey));
    m_popupSubscription.Subscribe(popupUIManager, this, &UICrewSystemChange::OnOkBtn, &UICrewSystemChange::OnCloseBtn,
                                  &UICrewSystemChange::OnLeftBtn, &UICrewSystemChange::OnRightBtn);
}

// Can run twice for one screen, first from LoadUI when a swap starts and then from OnDestroy.
void UICrewSystemChange::RemovePopupDelegate() {
    RemoveBackKey();
    m_popupSubscription.Unsubscribe();
}

void UICrewSystemChange::OnListReady() {
    // Neither Start nor Init opens the gate, so buttons and picks wait for this signal from the
    // list.
    enableClick = true;
    if (LoadMenuManager* loader = LoadMenuManager::GetInstance(); loader != nullptr && atlasCrewSystem != nullptr)
        loader->DestroyBeforeMenu(ObjectOf(atlasCrewSystem).name());
}

void UICrewSystemChange::SetCurrentDetailCrewEmpty() {
    const int32_t job = crewDataMgr != nullptr ? crewDataMgr->changeTargetCrewJob : 0;
    const CrewChangePanel panel(goCurrentCrew, job);
    panel.ShowEmpty();
    SetText(labelButtonChange, L("CSUI_LABEL_CHANGE_3"));
    for (int32_t row = 1; row <= RowsOf(job); ++row) {
        SetText(panel.Row("Label_attrib_", row), RowName(job, row));
        SetText(panel.Row("Label_attrib_value_", row), "");
    }
    // Zeros here make a later pick show its full values as the gain: a row of 125 tenths against 0
    // gives +125, that is 12.5.
    State().currentTenths = {};
    m_goCurrentAttribList = panel.list;
    Show(panel.face, true);
    Show(panel.list, true);
}

// Reads the manager without a test, since Init calls it only after it has found one and seen a
// current crew number other than 0.
void UICrewSystemChange::ShowCurrentDetailCrewInfo() {
    const int32_t job = crewDataMgr->changeTargetCrewJob;
    const int32_t crewNo = crewDataMgr->get_changeTargetCrewNo();
    const CrewChangePanel panel(goCurrentCrew, job);
    std::shared_ptr<brask::protocol::player_crew_info> member;
    const auto table = crewDataMgr->playerCrewInfo();
    // The level falls back to 0 when the table is missing, has no entry for the number or yields
    // an empty member; the && order keeps member from being read before the lookup has filled it.
    const int32_t level = table != nullptr && table->GetCrewTable(static_cast<int16_t>(crewNo), member) && member
                              ? member->GetPropTable(CrewWidgets::kCrewLevelKey)
                              : 0;
    SetText(panel.level, std::to_string(level));
    SetText(panel.name, Localization::Localize("CREW_NAME_" + std::to_string(crewNo)));
    panel.ShowGrade(CrewDataManager::GetCrewGrade(crewNo));
    const OrvexEngine::ScriptBehaviour self(this);
    // The portrait loads in a coroutine of its own, so labels and rows are filled at once and the
    // picture may follow later.
    self.StartCoroutine(CrewWidgets::LoadPortrait(self, panel.portrait, crewNo).ToManagedObject());
    const auto stats = crewDataMgr->PlayerCrewStats(crewNo);
    const std::span<const int16_t> keys = CrewAttribValue::Keys(job);
    CrewChangeState& state = State();
    state.currentTenths = {};
    for (int32_t row = 1; row <= RowsOf(job); ++row) {
        SetText(panel.Row("Label_attrib_", row), RowName(job, row));
        // Rows count from 1 and keys from 0, so row 1 reads keys[0]. A row beyond the keys, or a
        // member without stats, counts as 0.
        const int32_t value = stats != nullptr && size_t(row) <= keys.size() ? stats->GetPropTable(keys[row - 1]) : 0;
        // Stored in tenths after the unit choice, so that a pick, converted the same way, can be
        // subtracted without mixing units or rounding shown text.
        state.currentTenths[row - 1] = CrewAttribValue::Tenths(job, row, value, ShowsMiles());
        SetText(panel.Row("Label_attrib_value_", row), CrewAttribValue::Text(state.currentTenths[row - 1]));
    }
    m_goCurrentAttribList = panel.list;
    Show(panel.list, true);
    Show(panel.face, true);
}

// Beyond what the current panel needs, it clears the difference labels and hides the arrows. It
// doesn't touch m_selectedCrewNo or the mark on a card.
void UICrewSystemChange::SetSelectDetailCrewEmpty() {
    const int32_t job = crewDataMgr != nullptr ? crewDataMgr->changeTargetCrewJob : 0;
    const CrewChangePanel panel(goSelectCrew, job);
    panel.ShowEmpty();
    SetText(labelButtonChange, L("CSUI_LABEL_CHANGE_3"));
    for (int32_t row = 1; row <= RowsOf(job); ++row) {
        SetText(panel.Row("Label_attrib_", row), RowName(job, row));
        SetText(panel.Row("Label_attrib_value_", row), "");
        SetText(panel.Row("Label_attrib_change_value_", row), "");
        Show(Child(panel.list, ("Sprite_arrow_" + std::to_string(row)).c_str()), false);
    }
    Show(panel.face, true);
    Show(panel.list, true);
}

void UICrewSystemChange::ShowSelectedCrewDetailInfo(GameObject card) {
    // A pick while a flow runs would change what the flow's confirmation sends.
    if (!enableClick || !card || crewDataMgr == nullptr)
        return;
    const int32_t job = crewDataMgr->changeTargetCrewJob;
    const CrewChangePanel panel(goSelectCrew, job);
    // The same lookup on the clicked card; only its level and name labels are read, so the panel
    // repeats what the card shows.
    const CrewChangePanel source(card, job);
    SetText(panel.level, CrewWidgets::TextOf(source.level));
    SetText(panel.name, CrewWidgets::TextOf(source.name));
    const std::string name = Orvex::ManagedStringToUTF8(card.name());
    // The old mark goes off before the new one goes on further down, so picking the same card
    // twice leaves it marked.
    if (m_selectedCard)
        Show(Child(m_selectedCard, "Sprite_character_bg/Sprite_selected"), false);
    // A prefix test: rfind with position 0 can match only at the start, so "empty" and "empty_3"
    // pass and "11201" does not. Such a card carries no member, so rows and arrows are hidden and
    // the pick is set to 0.
    if (name.rfind("empty", 0) == 0) {
        panel.ShowGrade(1);
        Show(panel.list, false);
        Show(textureChangeArrowRight, false);
        Show(textureChangeArrowLeft, false);
        m_selectedCrewNo = 0;
        SetText(labelButtonChange, L(m_isCurrentCrewEmpty ? "CSUI_LABEL_CHANGE_6" : "CSUI_LABEL_CHANGE_5"));
        m_selectedCard = GameObject();
        return;
    }
    // The card's object name is the crew number, "11201" giving 11201. atoi stops at the first
    // character that is not a digit and gives 0 for a name without leading digits.
    const int32_t crewNo = std::atoi(name.c_str());
    panel.ShowGrade(CrewDataManager::GetCrewGrade(crewNo));
    // The card's portrait, from the bundle that gave the card its own.
    const OrvexEngine::ScriptBehaviour self(this);
    self.StartCoroutine(CrewWidgets::LoadPortrait(self, panel.portrait, crewNo).ToManagedObject());
    m_selectedCrewNo = static_cast<int16_t>(crewNo);
    // The level comes from the card's label text, and the sale price is later worked out from it.
    m_selectedCrewLv = static_cast<int16_t>(std::atoi(CrewWidgets::TextOf(source.level).c_str()));
    const auto stats = crewDataMgr->PlayerCrewStats(crewNo);
    const std::span<const int16_t> keys = CrewAttribValue::Keys(job);
    const CrewChangeState& state = State();
    for (int32_t row = 1; row <= RowsOf(job); ++row) {
        SetText(panel.Row("Label_attrib_", row), RowName(job, row));
        const int32_t value = stats != nullptr && size_t(row) <= keys.size() ? stats->GetPropTable(keys[row - 1]) : 0;
        const int64_t tenths = CrewAttribValue::Tenths(job, row, value, ShowsMiles());
        SetText(panel.Row("Label_attrib_value_", row), CrewAttribValue::Text(tenths));
        UISprite* arrow = ChildWidget<UISprite>(panel.list, ("Sprite_arrow_" + std::to_string(row)).c_str());
        // The difference is pick minus current, in tenths: 135 against 120 gives 15, a gain of
        // 1.5; a negative result is a loss.
        CrewWidgets::ShowAttribChange(panel.Row("Label_attrib_change_value_", row), arrow,
                                      tenths - state.currentTenths[row - 1]);
        Show(arrow, true);
    }
    Show(Child(card, "Sprite_character_bg/Sprite_selected"), true);
    m_selectedCard = card;
    SetText(labelButtonChange, L(m_isCurrentCrewEmpty ? "CSUI_LABEL_CHANGE_3" : "CSUI_LABEL_CHANGE_2"));
    Show(textureChangeArrowRight, true);
    Show(textureChangeArrowLeft, true);
    Show(panel.list, true);
    Show(panel.face, true);
}

// The gate closes first and opens again at once if no valid member is picked, so that case ends
// without a popup.
void UICrewSystemChange::OnChangeButtonClicked() {
    if (!enableClick)
        return;
    enableClick = false;
    if (!CrewDataManager::isValidCrewNo(m_selectedCrewNo)) {
        enableClick = true;
        return;
    }
    // The coroutine and the request read this copy and not m_selectedCrewNo.
    State().flowCrewNo = m_selectedCrewNo;
    State().flowCrewLv = m_selectedCrewLv;
    Game::StartCoroutine<&UICrewSystemChange::ChangeButtonEffect>(*this);
}

// Takes the pick unchecked; FireButtonEffect tests it after the pressed look and tells the player
// in a popup if a member has to be chosen first.
void UICrewSystemChange::OnFireButtonClicked() {
    if (!enableClick)
        return;
    enableClick = false;
    State().flowCrewNo = m_selectedCrewNo;
    State().flowCrewLv = m_selectedCrewLv;
    Game::StartCoroutine<&UICrewSystemChange::FireButtonEffect>(*this);
}

void UICrewSystemChange::OnBackButtonClicked() {
    ScreenFlow::Gated<&UICrewSystemChange::BackButtonEffect>(*this, enableClick);
}

// Skips the pressed look and starts the swap directly. The gate stays closed because the screen is
// about to be replaced.
void UICrewSystemChange::OnBackKey() {
    if (!enableClick)
        return;
    enableClick = false;
    ToMain();
}

// The callers leave the gate closed while the popup is up; OnOkBtn or OnCloseBtn opens it again.
void UICrewSystemChange::OpenSingle(const char* text, int32_t type) {
    if (popupUIManager != nullptr)
        popupUIManager->OpenSinglePopup(L("CSUI_TITLE_CREW_CHANGE"), text, L("OK"), type, this);
}

Orvex::ManagedCoroutine UICrewSystemChange::ChangeButtonEffect() {
    co_yield WaitForCoroutine(OrvexEngine::ScriptBehaviour(this), ShowPressed(m_spChangeButtonPressed));
    const int32_t job = crewDataMgr->changeTargetCrewJob;
    PlayerDataManager* player = DataManager::get_instance() != nullptr ? DataManager::get_instance()->GetPlayerManager()
                                                                       : nullptr;
    const int32_t playerLevel = player != nullptr ? player->GetPlayerLevel() : 0;
    const std::vector<int32_t> open = crewDataMgr->gameCrewOpenLvTable();
    // Job 1 reads open[0]. A job outside the table gets level 0, which no player level from 0 up
    // fails.
    const int32_t openLevel = job >= 1 && size_t(job) <= open.size() ? open[job - 1] : 0;
    // Reaching the level is enough: with an open level of 10, a player at 9 gets the popup and one
    // at 10 goes on.
    if (playerLevel < openLevel) {
        // The formatted string is a temporary that lives until the end of this statement, so the
        // pointer from c_str() is valid for the whole call.
        OpenSingle(Formatted(L("CSUI_DESC_POPUP_NOT_ENOUGH_USER_LV"), {crewDataMgr->GetChangeTargetString(),
                                                                       std::to_string(openLevel)})
                       .c_str(),
                   0);
        co_return;
    }
    crewDataMgr->ChangeMyCrewTeam(job, State().flowCrewNo, Answer<&UICrewSystemChange::OnChangeComplete>(this));
}

// Only 1 counts as success. The gate then stays closed because the reload replaces the screen; any
// other result lets the player try again.
void UICrewSystemChange::OnChangeComplete(int32_t result) {
    if (result == 1)
        ReloadChange();
    else
        enableClick = true;
}

Orvex::ManagedCoroutine UICrewSystemChange::FireButtonEffect() {
    co_yield WaitForCoroutine(OrvexEngine::ScriptBehaviour(this), ShowPressed(m_spFireButtonPressed));
    CrewChangeState& state = State();
    if (!CrewDataManager::isValidCrewNo(state.flowCrewNo)) {
        OpenSingle(L("CSUI_POPUP_CREW_FIRE_NEED_CREW_SELECT").c_str(), 0);
        co_return;
    }
    // The price is worked out once, shown in the popup and kept for the request, so the amount
    // confirmed is the amount sent. Grade 2 at level 7 gives 7 × 1200 = 8400.
    m_sellCoinValue = SellPrice(CrewDataManager::GetCrewGrade(state.flowCrewNo), state.flowCrewLv);
    state.flowSellCoin = m_sellCoinValue;
    // CANCEL comes back through OnLeftBtn, which only opens the gate, and OK through OnRightBtn,
    // which recognizes this popup by kFireConfirm.
    if (popupUIManager != nullptr)
        popupUIManager->OpenChoosePopup(
            L("CSUI_TITLE_CREW_CHANGE"),
            Formatted(L("CSUI_POPUP_CREW_FIRE_INFO"), {std::to_string(m_sellCoinValue)}), L("CANCEL"),
            L("OK"), kFireConfirm, this);
}

void UICrewSystemChange::OnSellCrew(int32_t result) {
    enableClick = true;
    if (result == 1)
        ReloadChange();
}

// Before leaving, hands RankData the numbers of all members of the job on show. Without a crew
// table it hands over an empty list.
Orvex::ManagedCoroutine UICrewSystemChange::BackButtonEffect() {
    co_yield WaitForCoroutine(OrvexEngine::ScriptBehaviour(this), ShowPressed(m_spBackButtonPressed));
    std::vector<int16_t> kept;
    if (const auto table = crewDataMgr != nullptr ? crewDataMgr->playerCrewInfo() : nullptr)
        for (const auto& [crewNo, member] : table->GetCrewTable())
            if (CrewDataManager::GetCrewJob(crewNo) == crewDataMgr->changeTargetCrewJob)
                kept.push_back(crewNo);
    if (RankData* rank = RankData::get_instance())
        rank->SetOldPlayerCrewInfo(kept);
    ToMain();
}

void UICrewSystemChange::OnOkBtn(int32_t) {
    enableClick = true;
}

void UICrewSystemChange::OnLeftBtn(int32_t) {
    enableClick = true;
}

void UICrewSystemChange::OnCloseBtn(int32_t) {
    enableClick = true;
}

// Of the popup types only kFireConfirm carries on a flow; for others the answer just opens the
// gate.
void UICrewSystemChange::OnRightBtn(int32_t type) {
    if (type != kFireConfirm) {
        enableClick = true;
        return;
    }
    const CrewChangeState& state = State();
    // The refusal comes after the confirmation and before any request. Its own popup then opens
    // the gate when it is answered.
    if (IsStartingCrew(state.flowCrewNo)) {
        OpenSingle(Formatted(L("CSUI_CREW_SELL_ERROR_DEFAULT_CREW"), {}).c_str(), 1);
        return;
    }
    crewDataMgr->RequestCrewSell(state.flowSellCoin, state.flowCrewNo, Answer<&UICrewSystemChange::OnSellCrew>(this));
}

void UICrewSystemChange::StartLoadUI(const char* bundleName, const char* assetName) {
    CrewWidgets::StartSwap(OrvexEngine::ScriptBehaviour(this),
                           LoadUI(Orvex::ManagedStringFromUTF8(bundleName), Orvex::ManagedStringFromUTF8(assetName)));
}

// Holds no co_yield, so it is an ordinary function: the delegates are dropped the moment it is
// called, before the returned swap coroutine takes its first step.
Orvex::ManagedCoroutine UICrewSystemChange::LoadUI(Orvex::ManagedString* bundleName, Orvex::ManagedString* assetName) {
    RemovePopupDelegate();
    return CrewWidgets::SwapScreen(OrvexEngine::ScriptBehaviour(this).gameObject(), atlasCrewSystem, bundleName, assetName);
}

// The serialized fields are those the prefab supplies, the atlas and the widgets bound in
// kWidgets; the plain ones are filled at run time. A renamed member has to be changed here too,
// and a newly bound widget needs its serialized entry.
ORVEX_SCRIPT_CLASS(UICrewSystemChange) {
    DefineScriptClass<Self, ScreenControllerLayout>(image, nameSpace, "UICrewSystemChange")
        ORVEX_FIELD(popupUIManager)
        ORVEX_FIELD(crewDataMgr)
        ORVEX_SERIALIZED_FIELD(m_lbCurrentCrew)
        ORVEX_SERIALIZED_FIELD(m_lbSelectCrew)
        ORVEX_SERIALIZED_FIELD(labelCrewClassTitle)
        ORVEX_SERIALIZED_FIELD(goCurrentCrew)
        ORVEX_SERIALIZED_FIELD(goSelectCrew)
        ORVEX_SERIALIZED_FIELD(textureChangeArrowRight)
        ORVEX_SERIALIZED_FIELD(textureChangeArrowLeft)
        ORVEX_SERIALIZED_FIELD(labelButtonChange)
        ORVEX_SERIALIZED_FIELD(m_spChangeButtonPressed)
        ORVEX_SERIALIZED_FIELD(m_spFireButtonPressed)
        ORVEX_SERIALIZED_FIELD(m_spBackButtonPressed)
        ORVEX_FIELD(m_goCurrentAttribList)
        ORVEX_FIELD(enableClick)
        ORVEX_FIELD(m_selectedCrewNo)
        ORVEX_FIELD(m_selectedCrewLv)
        ORVEX_FIELD(m_sellCoinValue)
        ORVEX_FIELD(m_isCurrentCrewEmpty)
        ORVEX_SERIALIZED_FIELD(atlasCrewSystem)
        ORVEX_SERIALIZED_FIELD(m_crewScrollManager)
        ORVEX_FIELD(m_popupSubscription)
        ORVEX_FIELD(m_onListReady)
        ORVEX_FIELD(m_selectedCard)
        ORVEX_FIELD(m_State)
        ORVEX_METHOD(LoadAtlas)
        ORVEX_METHOD(LoadAtalsTexture)
        ORVEX_METHOD(Init)
        ORVEX_METHOD(OnListReady)
        ORVEX_METHOD(OnChangeButtonClicked)
        ORVEX_METHOD(OnFireButtonClicked)
        ORVEX_METHOD(OnBackButtonClicked)
        ORVEX_METHOD(ChangeButtonEffect)
        ORVEX_METHOD(FireButtonEffect)
        ORVEX_METHOD(BackButtonEffect)
        ORVEX_METHOD(OnChangeComplete)
        ORVEX_METHOD(OnSellCrew)
        ORVEX_METHOD(OnOkBtn)
        ORVEX_METHOD(OnLeftBtn)
        ORVEX_METHOD(OnRightBtn)
        ORVEX_METHOD(OnCloseBtn)
        ORVEX_METHOD(LoadUI)
        ORVEX_METHOD(SetCurrentDetailCrewEmpty)
        ORVEX_METHOD(ShowCurrentDetailCrewInfo)
        ORVEX_METHOD(SetSelectDetailCrewEmpty)
        ORVEX_METHOD(ShowSelectedCrewDetailInfo);
}

} // namespace Game
