// Assets/clan/UIClanManage.cpp
#include "Assets/clan/UIClanManage.h"

#include "Assets/clan/ClanComponentAlive.h"
#include "Assets/clan/ClanFrame.h"
#include "Assets/clan/ClanMainScreenParts.h"
#include "Assets/clan/ClanTextRules.h"
#include "Assets/clan/UIClanManageScreen.h"
#include "Assets/clan/UIClanner.h"
#include "Assets/data/ClanManager.h"
#include "Assets/kit/Delegate.h"
#include "Assets/kit/HeldBehaviour.h"
#include "Assets/kit/ScreenCheck.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "Assets/net/Components/ProtocolText.h"
#include "Assets/startup/BackKeyEventHandler.h"
#include "Assets/startup/LoadMenuManager.h"
#include "Assets/ui/EventDelegate.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UIInput.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIToggle.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "OrvexEngine/Api/Collider.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Platform/ManagedRuntime/ManagedStringFormat.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <unicode/uchar.h>

#include <string>

namespace Game {
namespace {

using OrvexEngine::GameObject;
using OrvexEngine::Transform;

// Values of mClanAuthority with rights of their own; every other value is treated as an ordinary
// member.
constexpr int32_t kMaster = 0;
constexpr int32_t kSubMaster = 1;

// A null or destroyed widget gives an empty GameObject. The collider helpers below accept that, so
// callers can list widgets without checking each one.
GameObject ObjectOfWidget(Orvex::ScriptBehaviourLayout* widget) {
    return ClanComponentAlive(widget) ? OrvexEngine::ScriptBehaviour(widget).gameObject() : GameObject();
}

OrvexEngine::Collider ColliderOf(const GameObject& object) {
    return object ? object.collider() : OrvexEngine::Collider();
}

void EnableCollider(const GameObject& object, bool enabled) {
    if (const OrvexEngine::Collider collider = ColliderOf(object))
        collider.enabled(enabled);
}

// Serves as the test for whether the player may edit a field: Start switches colliders off by
// authority, and ChangeCloseButton ignores the input of a field whose collider is off. A missing
// object or collider counts as not editable.
bool ColliderEnabled(const GameObject& object) {
    const OrvexEngine::Collider collider = ColliderOf(object);
    return collider && collider.enabled();
}

void ShowManaged(const Transform& transform, bool shown) {
    if (transform)
        transform.gameObject().SetActive(shown);
}

// Returns null when the parent, the child or its toggle is missing; On then reads that null as
// off.
UIToggle* ToggleUnder(const Transform& parent, const char* name) {
    const Transform found = parent ? parent.Find(OrvexEngine::String(name)) : Transform();
    return found ? found.gameObject().GetComponent<UIToggle>() : nullptr;
}

bool On(UIToggle* toggle) {
    return toggle != nullptr && toggle->get_value();
}

// Copies by the stored length and not up to a terminator, so the full text is kept. Null gives an
// empty string.
std::u16string ManageTextOf(Orvex::ManagedString* text) {
    return text != nullptr ? std::u16string(reinterpret_cast<const char16_t*>(Orvex::ManagedStringGetChars(text)),
                                            static_cast<size_t>(text->m_Length))
                           : std::u16string();
}

std::u16string InputText(UIInput* input) {
    return input != nullptr ? ManageTextOf(input->get_value()) : std::u16string();
}

} // namespace

// Returns the unit to accept it or 0 to refuse it. The extra list is needed because ICU's
// u_ispunct covers punctuation but not symbols: '!' passes through u_ispunct, while '+' and '$'
// pass only because they are listed.
char16_t UIClanManage::WelcomeUnit(char16_t ch) {
    static constexpr char16_t kFurther[] = {u'$', u'^', u'`', u'~', u'=', u'+', u'<', u'>', u'\\', u'|'};
    if (ClanTextRules::IsLetterOrDigit(ch) || ClanTextRules::IsWhiteSpace(ch) || u_ispunct(ch))
        return ch;
    for (const char16_t further : kFurther)
        if (ch == further)
            return ch;
    return 0;
}

// Start attaches this to the welcome input. Each unit is judged by itself, whatever the text so
// far or its position.
char16_t UIClanManage::NameValidate(Orvex::ManagedString*, int32_t, char16_t ch) {
    return WelcomeUnit(ch);
}

// Unlike the welcome check, this one passes on the text so far and the position, so the rank rule
// can depend on them.
char16_t UIClanManage::RankValidate(Orvex::ManagedString* text, int32_t charIndex, char16_t ch) {
    return ClanTextRules::ValidateRank(ManageTextOf(text), charIndex, ch);
}

// Loads the clan's current settings into the widgets, then locks by authority what this player may
// not change, and only then shows the panel and accepts clicks. ChangeCloseButton later compares
// the widgets with the same clan state, so each widget must start from the stored value.
void UIClanManage::Start() {
    ReportScreenFaults(kClanManageScreen, *this);
    clanMgr = ClanManager::get_instance();
    popupUIManager = ClanFrame::FindPopup();
    const ClanState* clan = ClanManager::GetState();
    // With no clan state there is nothing to edit. The pop-up closes before it subscribes to the
    // back key and tells the clan screen that no reload is needed.
    if (clan == nullptr) {
        ClosePopup(false);
        return;
    }
    toggleLeave = ToggleUnder(trLeave, "Yes");
    if (toggleLeave != nullptr)
        EventDelegate::Add(toggleLeave->onChange, MakeDelegate<EventDelegate::Callback>(this, &UIClanManage::OnLeaveToggle));
    if (inputWelcome != nullptr) {
        // The stored text is put in before the validator and the limit are attached below, so
        // those two apply to what the player types afterwards.
        inputWelcome->set_value(Orvex::ManagedStringFromUTF8(ToUTF8(clan->mClanWelcome).c_str()));
        inputWelcome->onValidate = MakeDelegate<UIInput::OnValidate>(this, &UIClanManage::NameValidate);
        inputWelcome->characterLimit = kWelcomeLimit;
    }
    // The level is read back from this label, not from inputRank, both on submit and on close. It
    // therefore has to show the stored level from the start.
    if (labelClanLimit != nullptr)
        labelClanLimit->text = Orvex::ManagedStringFromUTF8(std::to_string(clan->mClanLimitLevel).c_str());
    if (inputRank != nullptr) {
        inputRank->set_value(Orvex::ManagedStringFromUTF8(std::to_string(clan->mClanLimitLevel).c_str()));
        inputRank->onValidate = MakeDelegate<UIInput::OnValidate>(this, &UIClanManage::RankValidate);
        inputRank->characterLimit = kLevelLimit;
        EventDelegate::Add(inputRank->onSubmit,
                           MakeDelegate<EventDelegate::Callback>(this, &UIClanManage::OnClanLimitLevelSubmit));
    }
    // Only the toggle that should be on is set; its partner is not touched. For example,
    // mClanPublic 1 with mClanAggressive 0 turns on togglePublic and toggleAbsence. On close only
    // togglePublic and toggleParticipation are read.
    for (const auto& [toggle, on] : {std::pair{togglePublic, clan->mClanPublic == 1},
                                     std::pair{togglePrivate, clan->mClanPublic != 1},
                                     std::pair{toggleParticipation, clan->mClanAggressive == 1},
                                     std::pair{toggleAbsence, clan->mClanAggressive != 1}})
        if (toggle != nullptr && on)
            toggle->set_value(true);
    // A break-up is pending while at least one second remains; 0 or less means none.
    const bool breakUpPending = clan->mClanBreakupInSec >= 1;
    switch (clan->mClanAuthority) {
    case kSubMaster:
        // A sub-master loses the welcome text and the public choice but keeps battle
        // participation. The rank input's collider is left as the prefab has it.
        for (Orvex::ScriptBehaviourLayout* widget : {static_cast<Orvex::ScriptBehaviourLayout*>(inputWelcome),
                                                     static_cast<Orvex::ScriptBehaviourLayout*>(togglePublic),
                                                     static_cast<Orvex::ScriptBehaviourLayout*>(togglePrivate)})
            EnableCollider(ObjectOfWidget(widget), false);
        ShowManaged(trLeave, true);
        break;
    case kMaster:
        // The master sees one of two sections: the offer to break up the clan, or, while a
        // break-up is pending, the offer to cancel it. ChangeCloseButton looks at which section is
        // active to know what a "Yes" means.
        ShowManaged(breakUpPending ? trCancleBreakUp : trBreakUp, true);
        EnableCollider(ObjectOfWidget(inputRank), true);
        break;
    default:
        ShowManaged(trLeave, true);
        // An ordinary member may only leave, so every setting is locked. Closing then sends a
        // request only if "Yes" to leaving is on or a toggle differs from the stored state.
        for (Orvex::ScriptBehaviourLayout* widget :
             {static_cast<Orvex::ScriptBehaviourLayout*>(togglePublic), static_cast<Orvex::ScriptBehaviourLayout*>(togglePrivate),
              static_cast<Orvex::ScriptBehaviourLayout*>(toggleParticipation),
              static_cast<Orvex::ScriptBehaviourLayout*>(toggleAbsence), static_cast<Orvex::ScriptBehaviourLayout*>(inputWelcome),
              static_cast<Orvex::ScriptBehaviourLayout*>(inputRank)})
            EnableCollider(ObjectOfWidget(widget), false);
        break;
    }
    // During a pending break-up the welcome field shows the remaining time, whatever the player's
    // authority. Its collider goes off as well, so ChangeCloseButton keeps the stored welcome.
    if (breakUpPending && inputWelcome != nullptr) {
        const GameObject welcome = ObjectOfWidget(inputWelcome);
        EnableCollider(welcome, false);
        if (const GameObject label = UITools::FindChild(welcome, "Label"))
            label.SetActive(false);
        if (UILabel* remain = UITools::FindChildComponent<UILabel>(welcome, "RemainBreakUpTime")) {
            Orvex::ManagedObject* const arguments[] = {Orvex::ManagedStringFromUTF8(clan->get_mRemainBreakUpTime().c_str())};
            remain->text = Orvex::ManagedStringFromUTF8(
                Orvex::FormatComposite(Localization::Localize("CLAN_BREAKUP_REMAIN"), arguments).c_str());
            OrvexEngine::ScriptBehaviour(remain).gameObject().SetActive(true);
        }
    }
    ShowManaged(trPanel, true);
    enableClick = true;
    if (LoadMenuManager* loader = LoadMenuManager::GetInstance())
        loader->DestroyBeforeMenu(Orvex::ManagedStringFromUTF8("NoAtlas"));
    if (BackKeyEventHandler* back = BackKeyEventHandler::GetInstance(); back != nullptr && m_onBackKey == nullptr) {
        m_onBackKey = back->AddOwnPopups(kClanManageScreen, *this,
                                         MakeDelegate<OnBackKeyEvent>(this, &UIClanManage::BackEvent));
    }
}

// Also covers a destruction that did not come through ClosePopup or LoadPanel. After either of
// those, the subscriptions are already dropped and the calls repeat without effect.
void UIClanManage::OnDestroy() {
    RemovePopupDelegate();
    DropBackKey();
}

void UIClanManage::DropBackKey() {
    if (BackKeyEventHandler* back = BackKeyEventHandler::GetInstance(); back != nullptr && m_onBackKey != nullptr)
        back->remove_onPopupBackKeyEvent(m_onBackKey);
    m_onBackKey = nullptr;
}

// Replaces the typed text with the number that LimitLevel makes of it, so the player sees the
// level that would be sent.
void UIClanManage::OnClanLimitLevelSubmit() {
    if (labelClanLimit == nullptr)
        return;
    const int32_t level = ClanTextRules::LimitLevel(ManageTextOf(labelClanLimit->text));
    labelClanLimit->text = Orvex::ManagedStringFromUTF8(std::to_string(level).c_str());
}

void UIClanManage::OnLeaveToggle() {
    // The change event comes for both directions. Only turning "Yes" on asks for confirmation, so
    // OnCancleBtn can turn it off without opening the warning again.
    if (On(toggleLeave))
        ShowLeaveWarning();
}

// Confirming sends nothing yet. OnOkBtn merely leaves the toggle on, and the leave request goes
// out with the other changes when the player closes the pop-up.
void UIClanManage::ShowLeaveWarning() {
    if (popupUIManager == nullptr)
        return;
    m_popupSubscription.Subscribe(popupUIManager, this, nullptr, &UIClanManage::OnCancleBtn, &UIClanManage::OnCancleBtn,
                                  &UIClanManage::OnOkBtn);
    popupUIManager->OpenChoosePopup(
        Localization::Localize("CLAN_LEAVE_POPUP_TITLE"), Localization::Localize("CLAN_LEAVE_POPUP_DESC"),
        Localization::Localize("CANCEL"), Localization::Localize("OK"), kLeaveWarning, this);
}

// Puts the choice back to staying: "No" goes on and toggleLeave, the "Yes" toggle, goes off, so
// ChangeCloseButton will not read it as a wish to leave.
void UIClanManage::OnCancleBtn(int32_t) {
    if (UIToggle* no = ToggleUnder(trLeave, "No"))
        no->set_value(true);
    RemovePopupDelegate();
    if (toggleLeave != nullptr)
        toggleLeave->set_value(false);
}

// The pop-up type carries the follow-up of the error that was shown. An expired season leads to
// the clan screen and a lost clan to the main screen; both leave this pop-up for good. Any other
// type, the leave warning included, returns to editing.
void UIClanManage::OnOkBtn(int32_t popupType) {
    if (popupType == ClanFrame::kPopupSeasonExpired) {
        StartLoadPanel(ClanFrame::kClanBundle, ClanFrame::kClannerAsset);
        return;
    }
    if (popupType == ClanFrame::kPopupNoClan) {
        StartLoadPanel(ClanFrame::kMainBundle, ClanFrame::kMainAsset);
        return;
    }
    RemovePopupDelegate();
    // OnClose switched clicks off before the request. Without this line the player could not press
    // close again after an error.
    enableClick = true;
}

// While a message is open the back key does nothing here. Otherwise it acts like the close button,
// which means that it also saves changes; OnCancel is the way out that discards them.
void UIClanManage::BackEvent() {
    if (popupUIManager != nullptr && popupUIManager->isOpenPopup)
        return;
    OnClose();
}

void UIClanManage::OnClose() {
    if (!enableClick)
        return;
    // Stays off during the request, so a second press cannot send the same changes twice. OnOkBtn
    // turns it on again after an error.
    enableClick = false;
    Game::StartCoroutine<&UIClanManage::ChangeCloseButton>(*this);
}

// Collects the widgets' values, compares them with the clan state and sends one request that
// carries all settings together. The pop-up stays open until OnClanEditComplete decides where to
// go.
Orvex::ManagedCoroutine UIClanManage::ChangeCloseButton() {
    ClanState* clan = ClanManager::GetState();
    if (clan == nullptr) {
        ClosePopup(false);
        co_return;
    }
    // clanForcedFire stands for two wishes: leaving for anyone but the master, and breaking up the
    // clan for the master. While the cancel section is active the master's "Yes" sets
    // cancleBreakUp instead.
    if (clan->mClanAuthority != kMaster) {
        clanForcedFire = On(toggleLeave);
    } else if (trCancleBreakUp && trCancleBreakUp.gameObject().activeSelf()) {
        cancleBreakUp = On(ToggleUnder(trCancleBreakUp, "Yes"));
    } else {
        clanForcedFire = On(ToggleUnder(trBreakUp, "Yes"));
    }
    const int32_t clanPublic = On(togglePublic) ? 1 : 0;
    const int32_t participation = On(toggleParticipation) ? 1 : 0;
    const std::u16string typed = InputText(inputWelcome);
    // The typed text counts only if the field is editable. A locked field sends the stored welcome
    // unchanged, whatever the input holds.
    const bool welcomeChanged = ColliderEnabled(ObjectOfWidget(inputWelcome)) && typed != clan->mClanWelcome;
    const std::u16string welcome = welcomeChanged ? typed : clan->mClanWelcome;
    int32_t level = clan->mClanLimitLevel;
    if (ColliderEnabled(ObjectOfWidget(inputRank)) && labelClanLimit != nullptr) {
        // Applied again because the player can close without submitting the input, in which case
        // OnClanLimitLevelSubmit has not run on the latest text.
        level = ClanTextRules::LimitLevel(ManageTextOf(labelClanLimit->text));
        labelClanLimit->text = Orvex::ManagedStringFromUTF8(std::to_string(level).c_str());
    }
    // With nothing changed no request is made and the clan screen is not reloaded. One difference
    // is enough to send: a stored level of 5 with 6 in the label sends all the settings, the
    // unchanged ones with their old values.
    if (!welcomeChanged && clanPublic == clan->mClanPublic && participation == clan->mClanAggressive &&
        level == clan->mClanLimitLevel && !cancleBreakUp && !clanForcedFire) {
        ClosePopup(false);
        co_return;
    }
    m_requesting = true;
    // The answer can arrive after the pop-up is destroyed; the held reference is then false and
    // the answer is dropped.
    const HeldBehaviour self(this);
    clan->RequestPlayerEditClan(
        [self](int32_t result) {
            if (self)
                static_cast<UIClanManage*>(self.GetLayout())->OnClanEditComplete(result);
        },
        welcome, clanPublic, participation, level, cancleBreakUp ? 1 : 0, clanForcedFire ? 1 : 0);
}

// Only result 1 is a success. The pop-up then takes one of three ways: a player who left goes to
// the main screen, a master who ordered the break-up goes to the clan screen, and any other edit
// closes the pop-up with a reload.
void UIClanManage::OnClanEditComplete(int32_t result) {
    m_requesting = false;
    if (result != 1) {
        ShowErrorResult(result);
        return;
    }
    ClanState* clan = ClanManager::GetState();
    const bool master = clan != nullptr && clan->mClanAuthority == kMaster;
    if (!master && clanForcedFire) {
        // Marks the player as clanless before the main screen loads, so that screen does not start
        // from the old membership.
        if (clan != nullptr)
            clan->mHasClan = false;
        StartLoadPanel(ClanFrame::kMainBundle, ClanFrame::kMainAsset);
    } else if (master && clanForcedFire) {
        StartLoadPanel(ClanFrame::kClanBundle, ClanFrame::kClannerAsset);
    } else {
        ClosePopup(true);
    }
}

// Ignored while a change is out: its answer still decides where the player goes.
void UIClanManage::OnCancel() {
    if (m_requesting)
        return;
    ClosePopup(false);
}

// Every close without a change of screen ends here. The flag lets the clan screen hear of it once,
// and reload tells that screen whether settings were changed.
void UIClanManage::ClosePopup(bool reload) {
    if (m_closed)
        return;
    m_closed = true;
    if (ClanComponentAlive(uiClanner))
        uiClanner->OnClanManageClose(reload);
    DropBackKey();
    RemovePopupDelegate();
    OrvexEngine::Object::Destroy(OrvexEngine::ScriptBehaviour(this).gameObject());
}

void UIClanManage::StartLoadPanel(const char* bundleName, const char* assetName) {
    OrvexEngine::ScriptBehaviour(this).StartCoroutine(
        LoadPanel(Orvex::ManagedStringFromUTF8(bundleName), Orvex::ManagedStringFromUTF8(assetName)).ToManagedObject());
}

// The way out to another screen. Subscriptions go first, so neither a message button nor the back
// key can act during the load, and m_closed makes a later ClosePopup do nothing. The clan screen
// underneath is destroyed too, since it is being replaced.
Orvex::ManagedCoroutine UIClanManage::LoadPanel(Orvex::ManagedString* bundleName, Orvex::ManagedString* assetName) {
    RemovePopupDelegate();
    DropBackKey();
    m_closed = true;
    if (ClanComponentAlive(uiClanner))
        uiClanner->Destroy();
    LoadMenuManager* loader = LoadMenuManager::GetInstance();
    if (loader == nullptr)
        co_return;
    const OrvexEngine::ScriptBehaviour self(this);
    // This method does not destroy the pop-up; it hands the pop-up's own object to the loader and
    // waits for the load to end.
    co_yield WaitForCoroutine(self, loader->LoadUI(bundleName, assetName, self.gameObject(), nullptr, nullptr, true, nullptr));
}

void UIClanManage::ShowErrorResult(int32_t resultCode) {
    // ErrorText takes the type by reference and can replace this default. The type then travels
    // through the message back to OnOkBtn, which picks the next step from it.
    int32_t popupType = ClanFrame::kPopupDefault;
    const std::string text = ClanFrame::ErrorText(resultCode, popupType);
    // With no message manager the error cannot be shown, so the method goes straight to what
    // confirming it would do. Otherwise clicks would stay off.
    if (popupUIManager == nullptr) {
        OnOkBtn(popupType);
        return;
    }
    // Both handlers are OnOkBtn, so whichever of the two is called, the same follow-up runs.
    m_popupSubscription.Subscribe(popupUIManager, this, &UIClanManage::OnOkBtn, &UIClanManage::OnOkBtn);
    popupUIManager->OpenSinglePopup(Localization::Localize("ERROR_POPUP_TITLE"), text,
                                    Localization::Localize("OK"), popupType, this);
}

void UIClanManage::RemovePopupDelegate() {
    m_popupSubscription.Unsubscribe();
}

ORVEX_SCRIPT_CLASS(UIClanManage) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "UIClanManage")
        ORVEX_FIELD(clanMgr)
        ORVEX_SERIALIZED_FIELD(labelClanLimit)
        ORVEX_SERIALIZED_FIELD(togglePublic)
        ORVEX_SERIALIZED_FIELD(togglePrivate)
        ORVEX_SERIALIZED_FIELD(toggleParticipation)
        ORVEX_SERIALIZED_FIELD(toggleAbsence)
        ORVEX_SERIALIZED_FIELD(trBreakUp)
        ORVEX_SERIALIZED_FIELD(trLeave)
        ORVEX_SERIALIZED_FIELD(trCancleBreakUp)
        ORVEX_SERIALIZED_FIELD(trPanel)
        ORVEX_SERIALIZED_FIELD(inputWelcome)
        ORVEX_SERIALIZED_FIELD(inputRank)
        ORVEX_FIELD(clanForcedFire)
        ORVEX_FIELD(cancleBreakUp)
        ORVEX_FIELD(uiClanner)
        ORVEX_FIELD(popupUIManager)
        ORVEX_FIELD(toggleLeave)
        ORVEX_FIELD(enableClick)
        ORVEX_FIELD(m_requesting)
        ORVEX_FIELD(m_closed)
        ORVEX_FIELD(m_popupSubscription)
        ORVEX_FIELD(m_onBackKey)
        ORVEX_METHOD(NameValidate)
        ORVEX_METHOD(RankValidate)
        ORVEX_METHOD(OnClanLimitLevelSubmit)
        ORVEX_METHOD(OnLeaveToggle)
        ORVEX_METHOD(OnCancleBtn)
        ORVEX_METHOD(OnOkBtn)
        ORVEX_METHOD(OnClose)
        ORVEX_METHOD(ChangeCloseButton)
        ORVEX_METHOD(OnCancel)
        ORVEX_METHOD(BackEvent)
        ORVEX_METHOD(RemovePopupDelegate);
}

} // namespace Game
