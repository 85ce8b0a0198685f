// Assets/clan/UIClanInfoPopup.cpp
#include "Assets/clan/UIClanInfoPopup.h"

#include "Assets/clan/ClanInfoPopupOwner.h"
#include "Assets/data/ClanManager.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/net/Components/ProtocolText.h"
#include "Assets/protocol/clan/clan_info.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

namespace Game {
namespace {

constexpr int16_t kClanName = 15107;

} // namespace

void UIClanInfoPopup::Start() {
    const brask::protocol::clan_info* clan = clanInfo != nullptr ? clanInfo->Get() : nullptr;
    UILabel* name = UITools::FindChildComponent<UILabel>(OrvexEngine::ScriptBehaviour(this).gameObject(), "Label_name");
    if (name != nullptr && clan != nullptr)
        name->text = Orvex::ManagedStringFromUTF8(ToUTF8(clan->GetTextTable(kClanName)).c_str());
}

void UIClanInfoPopup::JoinClan() {
    ClanManager* clans = ClanManager::get_instance();
    if (clans == nullptr)
        return;
    // The answer's outcome is the clan screens' to show; the invitation is spent either way.
    const OrvexEngine::ScriptBehaviour self(this);
    clans->State().RequestPlayerClanInviteReply(
        [self](int32_t, int32_t, bool) {
            if (self)
                static_cast<UIClanInfoPopup*>(self.GetLayout())->Close();
        },
        messageNo, kReplyAccept);
}

void UIClanInfoPopup::Close() {
    Orvex::GetModuleInterface<ClanInfoPopupOwner>().OnClanInfoClose(uiMessageManager);
    OrvexEngine::Object::Destroy(OrvexEngine::ScriptBehaviour(this).gameObject());
}

ORVEX_SCRIPT_CLASS(UIClanInfoPopup) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "UIClanInfoPopup")
        ORVEX_FIELD(uiMessageManager)
        ORVEX_FIELD(clanInfo)
        ORVEX_SERIALIZED_FIELD(messageNo)
        ORVEX_METHOD(JoinClan)
        ORVEX_METHOD(Close);
}

} // namespace Game
