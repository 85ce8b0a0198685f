// Assets/ui_common/UIHelp.cpp
#include "Assets/ui_common/UIHelp.h"

#include "Assets/kit/ScriptCalls.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIModal.h"
#include "Assets/ui/UISprite.h"
#include "OrvexEngine/Api/Color.h"
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/Api/Transform.h"

#include <string>

namespace Game {
namespace {

using enum HELP_TITLE;

// Runs the help window: it picks a topic, pages through its localized texts, colours the arrows
// and closes the window again. Show stores the topic and its page count, and the arrow handlers
// then move currentPage and redraw from that state. The close button, the back key and the loss of
// the screen behind all end in OnClose, whose coroutine hides the window and clears the state. The
// clan screen is told by message of both opening and closing.
constexpr const char* kClanScreen = "Clanner(Clone)";

// Pages per topic. The number has to agree with the localization keys, since a topic with 3 pages
// asks for _PAGE1 to _PAGE3.
const UIHelp::PageCounts kPageCounts = {
    {MISSION_MAIN, 2}, {MISSION_RACE_SELECT, 3}, {READY_CAR, 3}, {BUY_ITEM, 1}, {LEAGUE_MAIN, 3},
    {CUP_MAIN, 2}, {CUP_DETAIL, 1}, {GARAGE, 6}, {GARAGE_TUNE, 2}, {GARAGE_TUNE_SELECT_CARD, 1},
    {GARAGE_TUNE_MY_CARD, 2}, {CAR_BUY, 2}, {TEAM_MANAGE, 3}, {SCOUT, 2}, {CREW_CHANGE, 1},
    {ACHIEVE, 1}, {CLAN_MISSION, 2}, {CLAN_MISSION_DETAIL, 2}, {CLAN_MAIN, 5}, {CLAN_MAKE_GHOST, 1},
    {CLAN_BATTLE_RACE, 2}, {MESSAGE_BOX, 2}, {GASOLINE_CHARGE, 2}, {CLAN_START, 2}, {SPMISSION_MAIN, 3},
    {COMPOSE_MAIN, 3},
};

// Builds a localization key from the topic's name: BUY_ITEM with "_PAGE1" gives
// "HELP_BUY_ITEM_PAGE1". The topic comes in as the integer that mHelpTitle holds.
std::string Key(int32_t title, const std::string& suffix) {
    return std::string("HELP_") + HelpTitleName(static_cast<HELP_TITLE>(title)) + suffix;
}

void SetText(UILabel* label, const std::string& text) {
    if (label != nullptr)
        label->text = OrvexEngine::String(text.c_str());
}

// Paints the "Arrow" child of a button. A missing button, child or sprite is passed over, so a
// window without one of its arrows still works.
void Colour(const OrvexEngine::GameObject& arrow, const Orvex::ColorLayout& colour) {
    const OrvexEngine::Transform sprite = arrow ? arrow.transform().Find("Arrow") : OrvexEngine::Transform();
    if (UISprite* drawn = sprite ? sprite.gameObject().GetComponent<UISprite>() : nullptr)
        drawn->color = colour;
}

// The clan screen, when it is up, hears the window come and go; no other screen needs to.
void TellClanScreen(const char* message) {
    if (const OrvexEngine::GameObject clan = OrvexEngine::GameObject::Find(kClanScreen))
        clan.SendMessage(message, nullptr, OrvexEngine::SendMessageOptions::DontRequireReceiver);
}

} // namespace

void UIHelp::Construct() {
    dicPageCount.Get() = kPageCounts;
    currentPage = 1;
    orange = {1.0f, 188.0f / 255.0f, 0.0f, 1.0f};
}

// Subscribes BackEvent to the pop-up back key event. The delegate is kept in m_onBackKey for two
// reasons: OnDestroy needs it to unsubscribe, and its being set keeps a second call from
// subscribing twice.
void UIHelp::Start() {
    UIModal::HearBackKey(OrvexEngine::ScriptBehaviour(this).gameObject());
    BackKeyEventHandler* keys = BackKeyEventHandler::GetInstance();
    if (keys == nullptr || m_onBackKey != nullptr)
        return;
    m_onBackKey = MakeDelegate<OnBackKeyEvent>(this, &UIHelp::BackEvent);
    keys->add_onPopupBackKeyEvent(m_onBackKey);
}

void UIHelp::OnDestroy() {
    if (BackKeyEventHandler* keys = BackKeyEventHandler::GetInstance(); keys != nullptr && m_onBackKey != nullptr)
        keys->remove_onPopupBackKeyEvent(m_onBackKey);
    m_onBackKey = nullptr;
}

// Opens a topic at its first page, also over a topic already open. The screen passed in replaces
// the earlier one, and an empty handle means the window is tied to none.
void UIHelp::Show(HELP_TITLE helpTitle, OrvexEngine::GameObject over) {
    isShowTip = true;
    m_goShownOver = over;
    const PageCounts& pages = dicPageCount.Get(kPageCounts);
    const auto found = pages.find(helpTitle);
    // A topic missing from the table gets 0 pages: the indicator is hidden, both arrows turn grey
    // and OnRight refuses, as page 1 is already past the end.
    maxPage = found != pages.end() ? found->second : 0;
    mHelpTitle = static_cast<int32_t>(helpTitle);
    if (trPage)
        trPage.SetActive(maxPage > 1);
    currentPage = 1;
    SetText(labelTitle, Localization::Localize(Key(mHelpTitle, "_TITLE").c_str()));
    ShowPage();
    OrvexEngine::ScriptBehaviour(this).gameObject().SetActive(true);
    ChangeButton();
    enableClick = true;
    TellClanScreen("OnHelpShow");
}

void UIHelp::Update() {
    // Separates "no screen was given" from "the screen was destroyed": a destroyed object tests
    // false as a handle but still has its managed object. Testing the handle alone would close a
    // window that was opened over nothing.
    const bool over = m_goShownOver.ToManagedObject() != nullptr;
    if (isShowTip && over && (!m_goShownOver || !m_goShownOver.activeInHierarchy()))
        OnClose();
}

// Redraws the current page and accepts clicks again; the topic and page number stay as they are.
void UIHelp::Show() {
    ShowPage();
    enableClick = true;
}

void UIHelp::ShowPage() {
    SetText(labelPage, std::to_string(currentPage) + "/" + std::to_string(maxPage));
    SetText(labelContents, Localization::Localize(Key(mHelpTitle, "_PAGE" + std::to_string(currentPage)).c_str()));
}

// Grey marks a direction with no further page. With 3 pages, page 1 has only the right arrow
// orange, page 2 both, and page 3 only the left.
void UIHelp::ChangeButton() {
    const Orvex::ColorLayout grey = OrvexEngine::Color::grey();
    if (currentPage == 1) {
        Colour(trLeftArrow, grey);
        Colour(trRightArrow, maxPage > 1 ? orange : grey);
        return;
    }
    Colour(trLeftArrow, orange);
    Colour(trRightArrow, currentPage >= maxPage ? grey : orange);
}

void UIHelp::OnRight() {
    if (maxPage == 1 || currentPage >= maxPage || !enableClick)
        return;
    // Clicks are refused from here until Show() sets the flag again. The page number changes
    // before ChangeButton and Show, because both read it.
    enableClick = false;
    ++currentPage;
    ChangeButton();
    Show();
}

void UIHelp::OnLeft() {
    if (maxPage == 1 || currentPage <= 1 || !enableClick)
        return;
    enableClick = false;
    --currentPage;
    ChangeButton();
    Show();
}

void UIHelp::OnClose() {
    Game::StartCoroutine<&UIHelp::ChangeCloseButton>(*this);
    TellClanScreen("OnHelpClose");
}

// The subscription does not end when the window hides, so a key press that arrives while it is
// closed has to be ignored here.
void UIHelp::BackEvent() {
    if (isShowTip)
        OnClose();
}

// Contains no wait, so it runs to its end as soon as it is started, even though its first step
// deactivates the object it runs on. Clearing isShowTip and m_goShownOver stops Update from
// closing the window again.
Orvex::ManagedCoroutine UIHelp::ChangeCloseButton() {
    OrvexEngine::ScriptBehaviour(this).gameObject().SetActive(false);
    isShowTip = false;
    m_goShownOver = {};
    co_return;
}

// The label and button references are registered as serialized fields; the page state, the screen
// behind and the back key delegate are plain ones.
ORVEX_SCRIPT_CLASS(UIHelp) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "UIHelp")
        .Constructor<&Self::Construct>()
        .Finalizer<&Self::Finalize>()
        ORVEX_SERIALIZED_FIELD(labelTitle)
        ORVEX_SERIALIZED_FIELD(labelContents)
        ORVEX_SERIALIZED_FIELD(labelPage)
        ORVEX_SERIALIZED_FIELD(trLeftArrow)
        ORVEX_SERIALIZED_FIELD(trRightArrow)
        ORVEX_SERIALIZED_FIELD(trClose)
        ORVEX_SERIALIZED_FIELD(trPage)
        ORVEX_FIELD(isShowTip)
        ORVEX_FIELD(dicPageCount)
        ORVEX_FIELD(maxPage)
        ORVEX_FIELD(currentPage)
        ORVEX_FIELD(enableClick)
        ORVEX_FIELD(mHelpTitle)
        ORVEX_FIELD(orange)
        ORVEX_FIELD(m_goShownOver)
        ORVEX_FIELD(m_onBackKey)
        .Message<&Self::Update>(Messages::Update)
        ORVEX_METHOD(OnLeft)
        ORVEX_METHOD(OnRight)
        ORVEX_METHOD(OnClose)
        ORVEX_METHOD(BackEvent)
        ORVEX_METHOD(ChangeButton)
        ORVEX_METHOD(ChangeCloseButton);
}

} // namespace Game
