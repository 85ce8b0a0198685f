// Assets/lobby/UIMainTimeLine.cpp
#include "Assets/lobby/UIMainTimeLine.h"

#include "Assets/data/ClanManager.h"
#include "Assets/hub/MirvenChattingHelper.h"
#include "Assets/hub/MirvenHubPlugin.h"
#include "Assets/hub/MirvenAPIListener.h"
#include "Assets/hub/VUXMirvenHubListener.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "Assets/lobby/UIMain.h"
#include "Assets/lobby/UIMainTimeLineAnswers.h"
#include "Assets/lobby/UIMainTimeLineScreen.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Assets/race_ui/results/ResultWidgets.h"
#include "Assets/startup/LoadMenuManager.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/TweenAlpha.h"
#include "Assets/ui/UIDragScrollView.h"
#include "Assets/ui/UIEasing.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIScrollView.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UIToggle.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/AnimationCurve.h"
#include "OrvexEngine/Api/Collider.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"


namespace Game {
namespace {

using OrvexEngine::GameObject;
using OrvexEngine::Transform;

constexpr Orvex::ColorLayout kWhite{1, 1, 1, 1};
constexpr Orvex::ColorLayout kGray{0.5f, 0.5f, 0.5f, 1};
constexpr int32_t kSelectedDepth = 19;
constexpr int32_t kOtherDepth = 17;
// Used both for blocking the tabs and for the wait before a list is moved to its top, so a change
// here shifts both.
constexpr float kTabBlockSeconds = 0.2f;
constexpr const char* kArrowPath = "base_mid/base_side_R/Handle/Arrow";
constexpr const char* kClanSystemMark = "cht_mark_1_clan";

using ResultWidgets::Show;

// An empty transform gives an empty object. ChildAt builds on this, so a path that is not found
// can be passed on and tested once at the end.
GameObject ObjectOf(const Transform& transform) {
    return transform ? transform.gameObject() : GameObject();
}

GameObject ChildAt(const Transform& parent, const char* path) {
    return parent ? ObjectOf(parent.Find(path)) : GameObject();
}

void EnableCollider(const GameObject& object, bool on) {
    if (!object)
        return;
    if (const OrvexEngine::Collider collider = object.collider())
        collider.enabled(on);
}

// Another player's text goes in as it is, never read as colour tags.
void SetText(const GameObject& object, const std::string& text, bool markup) {
    UILabel* label = object ? object.GetComponent<UILabel>() : nullptr;
    if (label == nullptr)
        return;
    label->markup = markup;
    label->text = Orvex::ManagedStringFromUTF8(text.c_str());
}

// The background grows with the text: one font size high gives the template's height + 10.
void FitBackground(const GameObject& entry) {
    const Transform at = entry.transform();
    UISprite* background = ChildAt(at, "Bg") ? ChildAt(at, "Bg").GetComponent<UISprite>() : nullptr;
    UILabel* text = ChildAt(at, "Bg/msg") ? ChildAt(at, "Bg/msg").GetComponent<UILabel>() : nullptr;
    if (background == nullptr || text == nullptr)
        return;
    // The drawn height is read only after Fill, because the text was replaced just before.
    text->Fill();
    // With font size 20, one line drawn 20 high adds 20 + 10 - 20 = 10, and three lines drawn 60
    // high add 50. The amount is added to the present height, so a second call on the same entry
    // would make it grow again.
    background->height += static_cast<int32_t>(text->get_drawnHeight()) + 10 - text->fontSize;
}

UIScrollView* ScrollOf(const GameObject& scroll) {
    return scroll ? scroll.GetComponent<UIScrollView>() : nullptr;
}

} // namespace

void UIMainTimeLine::Construct() {
    isChatOpen = false;
    m_LeagueRetrySeconds = kFirstRetrySeconds;
    m_PublicRetrySeconds = kFirstRetrySeconds;
}

GameObject UIMainTimeLine::ChatBaseChild(const char* path) const {
    return goChatBase ? ChildAt(goChatBase.transform(), path) : GameObject();
}

// owner and clanNo have to be set before this runs, since they are read here and not filled. The
// rooms come last, so that messages arriving from them find the scroll marks, the managers and the
// scaled lists in place.
void UIMainTimeLine::Start() {
    ScreenController::Start();
    std::map<int32_t, bool>& toped = scrollToped.Get();
    for (const int32_t key : {ALL_KEY, CLAN_KEY, LEAGUE_KEY})
        toped[key] = false;
    clanMgr = ClanManager::get_instance();
    if (const GameObject popup = GameObject::Find("Panel-Popup"))
        popupUIManager = popup.GetComponent<PopupUIManager>();
    const GameObject background = owner != nullptr ? ChildAt(OrvexEngine::ScriptBehaviour(owner).transform(), "PanelBG")
                                                   : GameObject();
    // The lists follow the scale of the lobby's background: x and z of the clip range go with
    // scale.x, y and w with scale.y. A range of (0, -10, 400, 600) at scale (1.5, 2) becomes (0,
    // -20, 600, 1200). The range is multiplied in place, so doing this twice for one panel would
    // scale it twice.
    if (background) {
        const OrvexEngine::Vector3 scale = background.transform().localScale();
        for (const GameObject& scroll : {goClanScroll, goLeagueScroll, goAllScroll}) {
            if (UIPanel* panel = scroll ? scroll.GetComponent<UIPanel>() : nullptr)
                panel->clipRange = {panel->clipRange.x * scale.x, panel->clipRange.y * scale.y,
                                    panel->clipRange.z * scale.x, panel->clipRange.w * scale.y};
        }
        // The grids get the same x and y scale as the clip ranges, so the entries keep their
        // proportion to the visible area.
        for (const Transform& grid : {trClanGrid, trAllGrid, trLeagueGrid})
            if (grid)
                grid.localScale({scale.x, scale.y, 0});
    }
    if (clanNo == 0) {
        // The notice is the Clan tab's: over another tab's list it would stand on that list's marks.
        Show(ChatBaseChild("base_mid/UnableClanChat"), IsTabOn("Clan"));
        EnableCollider(ChatBaseChild("base_txt/ClanInput"), false);
    }
    EnableCollider(ChatBaseChild("base_txt/LeagueInput"), IsLeagueChatAvailable());
    StartClanTimeline();
    EnterLeagueRoom();
    EnterPublicRoom();
}

void UIMainTimeLine::Run(Orvex::ManagedCoroutine routine) {
    OrvexEngine::ScriptBehaviour(this).StartCoroutine(routine.ToManagedObject());
}

// All three lists are switched in one pass, so that only the selected one scrolls and its panel
// lies at depth 19, above the others at 17. A list that is not set is passed over.
void UIMainTimeLine::SelectList(const GameObject& selected) {
    for (const GameObject& scroll : {goLeagueScroll, goAllScroll, goClanScroll}) {
        if (!scroll)
            continue;
        const bool on = scroll == selected;
        if (UIScrollView* view = ScrollOf(scroll))
            OrvexEngine::ScriptBehaviour(view).enabled(on);
        if (UIPanel* panel = scroll.GetComponent<UIPanel>()) {
            OrvexEngine::ScriptBehaviour(panel).enabled(on);
            panel->depth = on ? kSelectedDepth : kOtherDepth;
        }
    }
    // The background is shared by the lists, so a drag that starts on it has to be pointed at the
    // selected one; otherwise it would go on moving the list shown before.
    const GameObject background = ChatBaseChild("base_mid/base_bg");
    if (UIDragScrollView* drag = background ? background.GetComponent<UIDragScrollView>() : nullptr)
        drag->scrollView = ScrollOf(selected);
}

// A tab that is missing or has no toggle counts as not selected.
bool UIMainTimeLine::IsTabOn(const char* tab) const {
    const GameObject object = ChatBaseChild((std::string("base_top/Tab/") + tab).c_str());
    UIToggle* own = object ? object.GetComponent<UIToggle>() : nullptr;
    return own != nullptr && own->get_value();
}

// The first steps every tab takes when it becomes the selected one.
bool UIMainTimeLine::TabSelected(const char* tab, const GameObject& scroll) {
    const std::string toggle = std::string("base_top/Tab/") + tab;
    const bool selected = IsTabOn(tab);
    if (selected) {
        Game::StartCoroutine<&UIMainTimeLine::EnableTabClick>(*this);
        // For "Clan" this shows base_mid/ClanInit and hides AllInit and LeagueInit. The
        // string_view compares the characters; comparing the two const char* directly would
        // compare addresses.
        for (const char* init : {"All", "Clan", "League"})
            Show(ChatBaseChild((std::string("base_mid/") + init + "Init").c_str()), std::string_view(init) == tab);
        SelectList(scroll);
    }
    // This stands outside the branch because the tab being left comes through here too and has to
    // turn its caption grey.
    const GameObject caption = ChatBaseChild((toggle + "/Label").c_str());
    if (UILabel* label = caption ? caption.GetComponent<UILabel>() : nullptr)
        label->color = selected ? kWhite : kGray;
    return selected;
}

void UIMainTimeLine::ScrollTopOnFirstSelection(int32_t key) {
    // The mark is set by MoveScrollTop after its wait, not here, and OnChatClose clears it. A list
    // is therefore moved once per opening, and afterwards keeps the place the player scrolled to.
    if (!scrollToped.Get()[key])
        Game::StartCoroutine<&UIMainTimeLine::MoveScrollTop>(*this, key);
}

// There is no first-selection scroll as on the other two tabs, because OnChatOpen already moves
// this list to its top.
void UIMainTimeLine::OnAllToggle() {
    TabSelected("All", goAllScroll);
}

void UIMainTimeLine::OnClanToggle() {
    const bool timeLineReady = clanMgr != nullptr && clanMgr->timeLineInitialized;
    // The hub's timeline refresh is tied to this tab: closed when the tab is left and opened when
    // it is selected. Both calls need a clan number of at least 1 and an initialized timeline, so
    // without a clan the hub is not called.
    if (!TabSelected("Clan", goClanScroll)) {
        Show(ChatBaseChild("base_mid/UnableClanChat"), false);
        if (clanNo >= 1 && timeLineReady)
            MirvenHubPlugin::CloseRefreshTimeline();
        return;
    }
    Show(ChatBaseChild("base_top/Tab/Clan/New"), false);
    ScrollTopOnFirstSelection(CLAN_KEY);
    const bool noClan = clanNo < 1;
    Show(ChatBaseChild("base_mid/UnableClanChat"), noClan);
    if (!noClan && timeLineReady)
        MirvenHubPlugin::OpenRefreshTimeline();
}

void UIMainTimeLine::OnLeagueToggle() {
    if (!TabSelected("League", goLeagueScroll)) {
        Show(ChatBaseChild("base_mid/UnableLeagueChat"), false);
        return;
    }
    Show(ChatBaseChild("base_top/Tab/League/New"), false);
    ScrollTopOnFirstSelection(LEAGUE_KEY);
    // Availability is asked anew at each selection, so the notice follows a change made since the
    // tab was last open.
    Show(ChatBaseChild("base_mid/UnableLeagueChat"), !IsLeagueChatAvailable());
}

// Takes the colliders of all three tabs away for 0.2 seconds, so that a second tap cannot change
// the selection while the lists are being switched.
Orvex::ManagedCoroutine UIMainTimeLine::EnableTabClick() {
    for (const char* tab : {"League", "Clan", "All"})
        EnableCollider(ChatBaseChild((std::string("base_top/Tab/") + tab).c_str()), false);
    co_yield WaitForSeconds(kTabBlockSeconds);
    for (const char* tab : {"All", "Clan", "League"})
        EnableCollider(ChatBaseChild((std::string("base_top/Tab/") + tab).c_str()), true);
}

Orvex::ManagedCoroutine UIMainTimeLine::MoveScrollTop(int32_t key) {
    co_yield WaitForSeconds(kTabBlockSeconds);
    // The list is looked up after the wait, once the switch of lists is done. An unknown key or an
    // unset list ends here without a mark, so a later selection tries again; a list without a
    // scroll bar is still marked as moved.
    const GameObject scroll = key == ALL_KEY ? goAllScroll : key == CLAN_KEY ? goClanScroll
                            : key == LEAGUE_KEY ? goLeagueScroll : GameObject();
    if (!scroll)
        co_return;
    UIScrollView* view = ScrollOf(scroll);
    if (view != nullptr && view->verticalScrollBar != nullptr)
        view->verticalScrollBar->set_value(0);
    scrollToped.Get()[key] = true;
}

TweenAlpha* UIMainTimeLine::ArrowTween() const {
    const GameObject arrow = ChatBaseChild(kArrowPath);
    // The tween is added on first use if the arrow lacks one, so a null result means that the
    // arrow itself was not found.
    return arrow ? UITools::AddMissingComponent<TweenAlpha>(arrow) : nullptr;
}

void UIMainTimeLine::OnChatOpen() {
    // The blink can stop at its low point, alpha 0.01. Turning the tween off alone would leave the
    // arrow nearly invisible, so the alpha is set back to 1.
    if (TweenAlpha* blink = ArrowTween()) {
        OrvexEngine::ScriptBehaviour(blink).enabled(false);
        if (UIWidget* arrow = OrvexEngine::ScriptBehaviour(blink).gameObject().GetComponent<UIWidget>())
            arrow->set_alpha(1);
    }
    isChatOpen = true;
    // The loading coroutine starts only while the clan grid has no entries, so opening the chat
    // again over a filled list does not start it a second time.
    if (trClanGrid && trClanGrid.childCount() == 0)
        Game::StartCoroutine<&UIMainTimeLine::SetTimelineMsg>(*this);
    Game::StartCoroutine<&UIMainTimeLine::MoveScrollTop>(*this, ALL_KEY);
}

void UIMainTimeLine::OnChatClose() {
    // Each close lowers the panels by kOpenDepthRaise and so needs a matching raise before it; two
    // closes in a row would lower them twice.
    LoadMenuManager::ChangePanelsDepth(OrvexEngine::ScriptBehaviour(this).gameObject(), -kOpenDepthRaise);
    // With the marks cleared, the Clan and League lists go back to their top when they are first
    // selected after the next opening.
    for (auto& [key, toped] : scrollToped.Get())
        toped = false;
    Show(goClanInit, false);
    isChatOpen = false;
    // The chat goes back to the All tab, which is the list OnChatOpen moves to its top at the next
    // opening.
    const GameObject all = ChatBaseChild("base_top/Tab/All");
    if (UIToggle* toggle = all ? all.GetComponent<UIToggle>() : nullptr)
        toggle->set_value(true);
}

// Picks the template by writer and fills in the texts, but leaves sizing and showing to
// FinishEntry, so a caller can still change the entry in between, as AddClanMessaegObj does with
// its icon. The grid must be set; the result is empty if no entry could be made.
GameObject UIMainTimeLine::AddEntry(const Transform& grid, const std::string& userId, int64_t time,
                                    const std::string& text, const std::string& name) {
    const bool mine = IsLocalWriter(userId);
    const GameObject entry = UITools::AddChild(grid.gameObject(), mine ? prefMyMsg : prefOtherMsg);
    if (!entry)
        return entry;
    entry.name(std::to_string(time));
    const Transform at = entry.transform();
    // Markup stays on for the player's own message and name, and for the time, whose text the game
    // builds itself.
    SetText(ChildAt(at, "Bg/msg"), text, mine);
    SetText(ChildAt(at, "Bg/nickname"), name, mine);
    SetText(ChildAt(at, "ago"), ClanManager::CreateTimeToString(time), true);
    return entry;
}

// The order matters: the background takes its final height and the entry is shown before the
// collider is made from its widgets, so that the collider covers the whole entry. The drag
// component comes last, as it needs that collider to receive a drag.
void UIMainTimeLine::FinishEntry(const GameObject& entry) {
    FitBackground(entry);
    entry.SetActive(true);
    UITools::AddWidgetCollider(entry);
    UITools::AddMissingComponent<UIDragScrollView>(entry);
}

void UIMainTimeLine::AddMessageObj(const ChattingMessage& msg, MsgType msgType) {
    // Only league and public messages have a grid here. Another type gets an empty transform and
    // is dropped; clan messages take their own way through AddClanMessaegObj.
    const Transform grid = msgType == MsgType::LEAGUE ? trLeagueGrid : msgType == MsgType::PUBLIC ? trAllGrid
                                                                                                  : Transform();
    if (!grid)
        return;
    const GameObject entry = AddEntry(grid, msg.UserId(), msg.Timestamp(), msg.Message(), msg.NickName());
    if (entry)
        FinishEntry(entry);
}

void UIMainTimeLine::AddClanMessaegObj(const TimeLineMsg& msg) {
    if (!trClanGrid)
        return;
    const GameObject entry = AddEntry(trClanGrid, msg.userId, msg.createTime, msg.msg, msg.nickname);
    if (!entry)
        return;
    // Type 1 gets the clan mark in place of the template's icon, if the template has an icon
    // sprite. Other types keep what the template shows.
    if (msg.type == 1) {
        const GameObject icon = ChildAt(entry.transform(), "Bg/Icon");
        if (UISprite* mark = icon ? icon.GetComponent<UISprite>() : nullptr)
            mark->spriteName = Orvex::ManagedStringFromUTF8(kClanSystemMark);
    }
    FinishEntry(entry);
}

void UIMainTimeLine::TweenAlphaArrow() {
    TweenAlpha* blink = ArrowTween();
    if (blink == nullptr)
        return;
    // Needed on later calls, because OnChatOpen switches the same tween off.
    OrvexEngine::ScriptBehaviour(blink).enabled(true);
    blink->duration = 1.0f;
    blink->from = 0.01f;
    blink->to = 1.0f;
    blink->style = static_cast<int32_t>(UITweenStyle::Loop);
    blink->method = static_cast<int32_t>(UIEasingMethod::BounceOut);
    // The curve stays at 1 up to 0.3 and at 0 from there to the end. Two keys share the position
    // 0.3, which makes a hard step instead of a ramp, and the zero tangents keep both parts flat.
    // Between 0.01 and 1 the alpha is thus 0.01 + 0.99 * 1 = 1 or 0.01 + 0.99 * 0 = 0.01, so the
    // arrow blinks rather than fades.
    auto* keys = Orvex::ManagedHeap::NewArray(OrvexEngine::ManagedClassOf<OrvexEngine::Keyframe>(), 4);
    // The four keys are written through the address of the first element, so the array's length
    // has to match the number of keys set below.
    auto* key = static_cast<OrvexEngine::Keyframe*>(
        Orvex::ManagedArrayElementAddress(keys, 0, sizeof(OrvexEngine::Keyframe)));
    key[0] = OrvexEngine::Keyframe(0, 1, 0, 0);
    key[1] = OrvexEngine::Keyframe(0.3f, 1, 0, 0);
    key[2] = OrvexEngine::Keyframe(0.3f, 0, 0, 0);
    key[3] = OrvexEngine::Keyframe(1, 0, 0, 0);
    blink->animationCurve = OrvexEngine::AnimationCurve::New(keys);
    blink->PlayForward();
}

void UIMainTimeLine::ShowSendingError() {
    if (popupUIManager == nullptr)
        return;
    // Subscribed before the popup opens, so that no press is missed. Both handlers are OnOkBtn,
    // which removes the subscription again, so this panel does not hear the results of later
    // popups.
    m_popupSubscription.Subscribe(popupUIManager, this, &UIMainTimeLine::OnOkBtn, &UIMainTimeLine::OnOkBtn);
    popupUIManager->OpenSinglePopup(Localization::Localize("CLAN_TIMELINE_FAIL"),
                                    Localization::Localize("CLAN_TIMELINE_POPUP_FAIL"),
                                    Localization::Localize("OK"), kPopupDefault, this);
}

void UIMainTimeLine::OnOkBtn(int32_t) {
    RemovePopupDelegate();
}

void UIMainTimeLine::RemovePopupDelegate() {
    m_popupSubscription.Unsubscribe();
}

void UIMainTimeLine::DestroyTimeLine() {
    // Raised before the rooms are left, so that the mark already stands if an answer comes in
    // during the tear-down.
    m_TornDown = true;
    MirvenChattingHelper::Instance()->LeaveRoom(RoomOf(roomName), nullptr);
    MirvenChattingHelper::Instance()->LeaveRoom(std::nullopt, nullptr);
    MirvenHubPlugin::CloseRefreshTimeline();
    if (VUXMirvenHubListener* hub = VUXMirvenHubListener::get_instance())
        hub->UnregisterTimeline();
    RemovePopupDelegate();
    ReleaseRooms();
}

// A panel that goes without its tear-down leaves no receiver behind that the hub would call.
void UIMainTimeLine::OnDestroy() {
    ScreenController::OnDestroy();
    m_TornDown = true;
    ReleaseRooms();
    // The hub's listener is cleared only if it still points at this panel's receiver; another
    // panel may have registered since, and must keep its place. IsMade is asked first so that
    // Share is not called for a receiver that was never made. The release has to come after this
    // test, which needs the receiver's address.
    if (m_Answers.IsMade() && VUXMirvenHubListener::listener != nullptr &&
        VUXMirvenHubListener::listener->uiTimeline == m_Answers.Share().get())
        VUXMirvenHubListener::listener->UnregisterTimeline();
    m_Answers.Release();
    scrollToped.Release();
}

// Lets go of the two holders for a panel that is collected without OnDestroy, and leaves the hub
// and the rooms alone. After a normal OnDestroy they are released a second time here, so Release
// must accept a holder that is already empty.
void UIMainTimeLine::Finalize() {
    m_Answers.Release();
    scrollToped.Release();
}

// Makes the class, its fields and its methods known to the script runtime by name. The serialized
// fields are the templates, grids, lists and inputs of the prefab; the plain ones, such as clanNo
// and m_TornDown, are state set while running. A new member that the runtime has to know needs its
// own line here, and a renamed one changes the name it is found by.
ORVEX_SCRIPT_CLASS(UIMainTimeLine) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "UIMainTimeLine")
        ORVEX_SERIALIZED_FIELD(prefOtherMsg)
        ORVEX_SERIALIZED_FIELD(prefMyMsg)
        ORVEX_SERIALIZED_FIELD(trClanGrid)
        ORVEX_SERIALIZED_FIELD(trLeagueGrid)
        ORVEX_SERIALIZED_FIELD(trAllGrid)
        ORVEX_SERIALIZED_FIELD(goClanScroll)
        ORVEX_SERIALIZED_FIELD(goLeagueScroll)
        ORVEX_SERIALIZED_FIELD(goAllScroll)
        ORVEX_SERIALIZED_FIELD(goChatBase)
        ORVEX_SERIALIZED_FIELD(trClanInput)
        ORVEX_SERIALIZED_FIELD(trLeagueInput)
        ORVEX_SERIALIZED_FIELD(trAllInput)
        ORVEX_FIELD(isChatOpen)
        ORVEX_FIELD(isSending)
        ORVEX_SERIALIZED_FIELD(goSending)
        ORVEX_SERIALIZED_FIELD(goClanInit)
        ORVEX_SERIALIZED_FIELD(goLeagueInit)
        ORVEX_SERIALIZED_FIELD(goAllInit)
        ORVEX_FIELD(owner)
        ORVEX_FIELD(clanMgr)
        ORVEX_FIELD(clanNo)
        ORVEX_FIELD(roomName)
        ORVEX_FIELD(popupUIManager)
        ORVEX_FIELD(scrollToped)
        ORVEX_FIELD(m_Answers)
        ORVEX_FIELD(m_LeagueRetrySeconds)
        ORVEX_FIELD(m_PublicRetrySeconds)
        ORVEX_FIELD(m_TornDown)
        ORVEX_FIELD(m_popupSubscription)
        .Constructor<&Self::Construct>()
        ORVEX_METHOD(OnChatOpen)
        ORVEX_METHOD(OnChatClose)
        ORVEX_METHOD(DestroyTimeLine)
        ORVEX_METHOD(OnAllToggle)
        ORVEX_METHOD(OnClanToggle)
        ORVEX_METHOD(OnLeagueToggle)
        ORVEX_METHOD(OnAllInput)
        ORVEX_METHOD(OnLeagueInput)
        ORVEX_METHOD(OnClanInput)
        ORVEX_METHOD(EnableTabClick)
        ORVEX_METHOD(MoveScrollTop)
        ORVEX_METHOD(SetTimelineMsg)
        ORVEX_METHOD(TweenAlphaArrow)
        ORVEX_METHOD(ShowSendingError)
        ORVEX_METHOD(OnOkBtn)
        ORVEX_METHOD(RemovePopupDelegate);
}

} // namespace Game
