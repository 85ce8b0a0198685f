// Assets/clan/UIClanCreate.cpp
#include "Assets/clan/UIClanCreate.h"

#include "Assets/clan/ClanTextRules.h"
#include "Assets/clan/ClanWidgets.h"
#include "Assets/clan/UIClanCreateScreen.h"
#include "Assets/data/ClanManager.h"
#include "Assets/data/DataManager.h"
#include "Assets/data/LocalizedNumber.h"
#include "Assets/data/RankData.h"
#include "Assets/kit/HeldBehaviour.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/net/Components/ProtocolText.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <string>

namespace Game {
namespace {

// Takes the founding of a clan from typed input to the server's answer. Start2 fills the labels
// and hooks the character filters; OnClanCreateBtn checks name and coins, then starts
// ChangeCreateButton, whose request is answered in OnClanMake. Success loads the main screen,
// while a refusal opens a popup whose buttons return through OnOkBtn or OnRightBtn. They share
// enableClick as a gate: it is shut for the attempt and opened again when the player stays on this
// screen.
std::u16string TextOf(Orvex::ManagedString* text) {
    if (text == nullptr)
        return std::u16string();
    return {reinterpret_cast<const char16_t*>(Orvex::ManagedStringGetChars(text)), static_cast<size_t>(text->m_Length)};
}

// Falls back to 0 without a store, as MakeCost does, so the labels can be filled either way.
int32_t Coins() {
    return DataManager::GetStore() != nullptr ? DataManager::GetStore()->playerCoin() : 0;
}

int32_t MakeCost() {
    return DataManager::GetStore() != nullptr ? DataManager::GetStore()->clanMakeCostcoin() : 0;
}

} // namespace

void UIClanCreate::Start2() {
    // Kept in a field because it serves twice: as the name input's default text here, and later as
    // the text CheckName receives beside the label's, which may still show this guide.
    initClanName = Orvex::ManagedStringFromUTF8(Localization::Localize("LABEL_CLANNAME_GUIDE").c_str());
    if (inputRank != nullptr) {
        inputRank->onValidate = MakeDelegate<UIInput::OnValidate>(this, &UIClanCreate::RankValidate);
        inputRank->characterLimit = 2;
        inputRank->defaultText = Orvex::ManagedStringFromUTF8("7");
        // Setting the value to itself looks idle, but it runs the setter with the validator, limit
        // and default text in place, so it has to come after them.
        inputRank->set_value(inputRank->get_value());
    }
    if (inputName != nullptr) {
        inputName->onValidate = MakeDelegate<UIInput::OnValidate>(this, &UIClanCreate::NameValidate);
        inputName->defaultText = initClanName;
        // Zero means no limit in NGUI, so the input itself does not cap the name's length.
        inputName->characterLimit = 0;
        inputName->set_value(inputName->get_value());
    }
    // The name is another player's text once typed: its tags show as typed.
    if (labelClanName != nullptr)
        labelClanName->markup = false;
    ClanWidgets::Show(goPanel, true);
    if (trPanelBack)
        ClanWidgets::Show(trPanelBack.gameObject(), true);
    clanMgr = ClanManager::get_instance();
    popupUIManager = ClanFrame::FindPopup();
    ClanWidgets::SetText(labelCoin, ClanWidgets::Grouped(Coins()));
    ClanWidgets::SetText(labelClanMakeCostCoin, ClanWidgets::Grouped(MakeCost()));
    FinishFill();
}

char16_t UIClanCreate::NameValidate(Orvex::ManagedString*, int32_t, char16_t ch) {
    // A name's characters are judged one by one, without regard to position or to the text before
    // them; RankValidate passes both on.
    return ClanTextRules::ValidateName(ch);
}

char16_t UIClanCreate::RankValidate(Orvex::ManagedString* text, int32_t charIndex, char16_t ch) {
    return ClanTextRules::ValidateRank(TextOf(text), charIndex, ch);
}

void UIClanCreate::OnClanLimitLevelSubmit() {
    if (labelClanRank == nullptr)
        return;
    const std::u16string shown = TextOf(labelClanRank->text);
    const int32_t level = ClanTextRules::LimitLevel(shown);
    // Compares the written forms, not the numbers: a shown "07" read as level 7 differs from "7"
    // and is rewritten, while a shown "7" is left alone.
    if (std::to_string(level) != ToUTF8(shown))
        ClanWidgets::SetText(labelClanRank, std::to_string(level));
}

void UIClanCreate::OnBack() {
    Gated<&UIClanCreate::ChangeBackButton>();
}

void UIClanCreate::OnClanCreateBtn() {
    if (!enableClick)
        return;
    // Shut before the checks, so a second press cannot start another founding while a popup or the
    // request is pending.
    enableClick = false;
    const std::u16string name = labelClanName != nullptr ? TextOf(labelClanName->text) : std::u16string();
    // A null return means the name passed; otherwise it is the localization key of the refusal.
    // The 0 handed on is not displayed, because a message is given.
    if (const char* refusal = ClanTextRules::CheckName(name, TextOf(initClanName))) {
        ShowErrorResult(0, false, Localization::Localize(refusal).c_str());
        return;
    }
    // Having exactly the cost is enough: at a cost of 500, 499 coins open the popup and 500 go on
    // to the request.
    if (MakeCost() > Coins()) {
        // Subscribed before the popup opens, so its answer finds the handlers; only the last one,
        // OnRightBtn, leads to the crew screen.
        m_popupSubscription.Subscribe(popupUIManager, this, &UIClanCreate::OnOkBtn, &UIClanCreate::OnOkBtn,
                                      &UIClanCreate::OnOkBtn, &UIClanCreate::OnRightBtn);
        if (popupUIManager != nullptr) {
            // Records which popup this screen opened; the handlers check it through TakeOwnPopup
            // before they act.
            NoteOwnPopup(POPUP_INSUFFICIENT_COIN);
            popupUIManager->OpenChoosePopup(
                Localization::Localize("POPUP_INSUFFICIENT_COIN_TITLE"),
                Localization::Localize("POPUP_INSUFFICIENT_COIN_DESC"), Localization::Localize("OK"),
                Localization::Localize("CSUI_TITLE_CREW_SYSTEM"), POPUP_INSUFFICIENT_COIN, this);
        }
        return;
    }
    OrvexEngine::ScriptBehaviour(this).StartCoroutine(ChangeCreateButton().ToManagedObject());
}

Orvex::ManagedCoroutine UIClanCreate::ChangeCreateButton() {
    ClanState* clan = ClanManager::GetState();
    // Without a clan state there is nobody to ask, so the attempt ends here and input is given
    // back.
    if (clan == nullptr) {
        enableClick = true;
        co_return;
    }
    // Upper case is applied only to the name sent; the label and the earlier name check keep it as
    // typed.
    const std::u16string name = ClanTextRules::ToUpper(labelClanName != nullptr ? TextOf(labelClanName->text) : u"");
    // Only the public and attendance toggles are read, their counterparts are not; a missing
    // toggle counts as 0.
    const int32_t clanPublic = togglePublic != nullptr && togglePublic->get_value() ? 1 : 0;
    const int32_t clanAggressive = toggleAttendance != nullptr && toggleAttendance->get_value() ? 1 : 0;
    const int32_t level = ClanTextRules::LimitLevel(labelClanRank != nullptr ? TextOf(labelClanRank->text) : u"");
    // Written back so that the label shows the very level being sent, even if the typed text was
    // adjusted.
    ClanWidgets::SetText(labelClanRank, std::to_string(level));
    // The answer may come after this screen is gone, so the callback holds this handle and tests
    // it before the cast instead of capturing a raw pointer.
    const HeldBehaviour self(this);
    clan->RequestPlayerMakeClan(
        [self](int32_t result) {
            if (self)
                static_cast<UIClanCreate*>(self.GetLayout())->OnClanMake(result);
        },
        name, u"", MakeCost(), clanPublic, clanAggressive, level);
}

void UIClanCreate::OnClanMake(int32_t result) {
    if (result == 1) {
        if (RankData* marks = RankData::get_instance())
            marks->ResetClanData();
        // The hand-over to the clan main screen keeps input off until that screen is filled.
        OrvexEngine::ScriptBehaviour(this).StartCoroutine(LoadPanel(kClanBundle, kClannerAsset).ToManagedObject());
        return;
    }
    // Two refusals have texts of their own; any other code passes null, which makes
    // ShowErrorResult build a text from the number.
    if (result == kClanNameDuplicated)
        ShowErrorResult(result, false, Localization::Localize("CLAN_CLANMAKING_FAIL_DESC1").c_str());
    else if (result == kYouAlreadyHaveClan)
        ShowErrorResult(result, false, Localization::Localize("CLAN_INVITEMESSAGE_JOINFAIL_DESC5").c_str());
    else
        ShowErrorResult(result, false, nullptr);
    enableClick = true;
}

void UIClanCreate::ShowErrorResult(int32_t resultCode, bool isBack, const char* message) {
    m_popupSubscription.Subscribe(popupUIManager, this, &UIClanCreate::OnOkBtn, &UIClanCreate::OnOkBtn);
    const std::string text = message != nullptr ? std::string(message) : LocalizeWithNumber("ERROR_CODE", resultCode);
    ClanFrame::OpenSingle(*this, nullptr, text, isBack ? POPUP_ERROR_BACK : POPUP_ERROR);
}

void UIClanCreate::OnOkBtn(int32_t popupType) {
    // An answer to a popup this screen did not open is ignored, leaving the gate and the
    // subscription as they are.
    if (!TakeOwnPopup(popupType))
        return;
    RemovePopupDelegate();
    enableClick = true;
}

void UIClanCreate::OnRightBtn(int32_t popupType) {
    if (!TakeOwnPopup(popupType))
        return;
    RemovePopupDelegate();
    // The gate stays shut here, unlike in OnOkBtn, because the player is leaving for the crew
    // screen.
    OrvexEngine::ScriptBehaviour(this).StartCoroutine(GoCrewPage().ToManagedObject());
}

ORVEX_SCRIPT_CLASS(UIClanCreate) {
    // The names registered here must match the members. clanMgr and initClanName are plain fields,
    // not serialized ones, since Start2 sets them at run time.
    DefineScriptClass<Self, ClanScreenLayout>(image, nameSpace, "UIClanCreate")
        ORVEX_SERIALIZED_FIELD(labelClanName)
        ORVEX_SERIALIZED_FIELD(labelClanRank)
        ORVEX_SERIALIZED_FIELD(labelCoin)
        ORVEX_SERIALIZED_FIELD(labelClanMakeCostCoin)
        ORVEX_SERIALIZED_FIELD(togglePublic)
        ORVEX_SERIALIZED_FIELD(togglePrivate)
        ORVEX_SERIALIZED_FIELD(toggleAttendance)
        ORVEX_SERIALIZED_FIELD(toggleAbsence)
        ORVEX_SERIALIZED_FIELD(goPanel)
        ORVEX_SERIALIZED_FIELD(trPanelBack)
        ORVEX_SERIALIZED_FIELD(inputRank)
        ORVEX_SERIALIZED_FIELD(inputName)
        ORVEX_FIELD(clanMgr)
        ORVEX_FIELD(initClanName)
        ORVEX_METHOD(OnBack)
        ORVEX_METHOD(OnClanCreateBtn)
        ORVEX_METHOD(OnClanNameSubmit)
        ORVEX_METHOD(OnClanLimitLevelSubmit)
        ORVEX_METHOD(OnOkBtn)
        ORVEX_METHOD(OnRightBtn)
        ORVEX_METHOD(NameValidate)
        ORVEX_METHOD(RankValidate)
        ORVEX_METHOD(BackEvent)
        ORVEX_METHOD(OnClanMake);
}

} // namespace Game
