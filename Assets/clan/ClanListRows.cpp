// Assets/clan/ClanListRows.cpp
#include "Assets/clan/ClanListRows.h"

#include "Assets/clan/ClanFrame.h"
#include "Assets/clan/ClanInfoPopupOpener.h"
#include "Assets/clan/ClanWidgets.h"
#include "Assets/data/ClanManager.h"
#include "Assets/data/DataManager.h"
#include "Assets/kit/ManagedRef.h"
#include "Assets/kit/Waits.h"
#include "Assets/net/Components/ProtocolText.h"
#include "Assets/protocol/clan/clan_info.h"
#include "Assets/protocol/clan/clan_list_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/startup/AssetBundleManager.h"
#include "Assets/startup/NumberText.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UIButtonMessage.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <optional>
#include <string>

namespace Game {
namespace ClanListRows {

// Fills a clan list row, wires its button and opens the info pop-up for the clan of the row
// pressed. The row's name links these steps: OpenClanInfo reads the name of the button's parent as
// an index into the list, so the button must sit directly under a row named by its place there.
// Each path that ends without an attached pop-up sets enableClick again. Once a pop-up has
// attached, the guard is left as it is, and the screen hears the close through the opener it
// handed over.
void FillFields(const OrvexEngine::GameObject& row, const brask::protocol::clan_info& clan, const FieldPaths& paths) {
    using prop = brask::prop;
    using ClanWidgets::ChildComponent;
    using ClanWidgets::SetText;
    ClanWidgets::SetPlayerText(ChildComponent<UILabel>(row, paths.name),
                               Orvex::ManagedStringFromUTF8(ToUTF8(clan.GetTextTable(prop::clan_name)).c_str()));
    SetText(ChildComponent<UILabel>(row, paths.open),
            Localization::Localize(clan.GetPropTable(prop::clan_public) == 1 ? "CLAN_OPENCLAN" : "CLAN_CLOSECLAN"));
    // Without a data store the limit reads 0, so 12 members would show as "12/0".
    const int32_t maxMembers = DataManager::GetStore() != nullptr ? DataManager::GetStore()->clanMaxPlayerCount() : 0;
    SetText(ChildComponent<UILabel>(row, paths.members),
            std::to_string(clan.GetPropTable(prop::clan_member_count)) + "/" + std::to_string(maxMembers));
    SetText(ChildComponent<UILabel>(row, paths.points), std::to_string(clan.GetPropTable(prop::clan_point)));
    // Grades are counted from 0 in the record and from 1 on screen: a stored 0 shows as "1".
    SetText(ChildComponent<UILabel>(row, paths.grade), std::to_string(clan.GetPropTable(prop::clan_grade) + 1));
    SetText(ChildComponent<UILabel>(row, paths.aggressive),
            Localization::Localize(clan.GetPropTable(prop::clan_aggresive) == 1 ? "CLAN_ATTEND_CLANBATTLE"
                                                                                : "CLAN_NOTATTEND_CLANBATTLE"));
}

// The method is passed as text, so renaming it on the screen needs the same change in the caller,
// and the compiler will not point it out.
void WireButton(const OrvexEngine::GameObject& button, Orvex::ScriptBehaviourLayout& screen, const char* method) {
    UITools::AddWidgetCollider(button);
    if (UIButtonMessage* message = UITools::AddMissingComponent<UIButtonMessage>(button)) {
        message->target = OrvexEngine::ScriptBehaviour(&screen).gameObject();
        message->functionName = Orvex::ManagedStringFromUTF8(method);
    }
}

Orvex::ManagedCoroutine OpenClanInfo(ClanScreenLayout& screen, OrvexEngine::GameObject button,
                                     std::shared_ptr<brask::protocol::clan_list_info> list, int32_t infoType) {
    const OrvexEngine::Transform parent = button ? button.transform().parent() : OrvexEngine::Transform();
    // A row named "7" gives index 7; a button without a parent, or a name that is not a number,
    // gives no index.
    const std::optional<int32_t> index =
        parent ? NumberText::ParseInt32(Orvex::ManagedStringToUTF8(parent.name())) : std::nullopt;
    // The tests run in this order so that the index and the list are used only once they are known
    // to exist. With 7 clans, indexes 0 to 6 pass and 7 is turned away.
    if (!index || list == nullptr || *index < 0 || static_cast<size_t>(*index) >= list->GetClanList().size()) {
        screen.enableClick = true;
        co_return;
    }
    if (ClanState* clan = ClanManager::GetState()) {
        // This takes the row's index in the list, not a number belonging to the clan, so it means
        // something only together with that list.
        clan->mSelectClanNo = *index;
        clan->mClanInfoType = infoType;
    }
    // Taken before the wait, so the pop-up gets the clan that was pressed even if the list's
    // contents change during loading.
    const std::shared_ptr<brask::protocol::clan_info> chosen = list->GetClanList(*index);
    // Shared with the load's callback, which fills it; it is still empty after the wait when no
    // prefab came.
    const auto kept = std::make_shared<ManagedRef<OrvexEngine::GameObject>>();
    co_yield WaitForCoroutine(OrvexEngine::ScriptBehaviour(&screen),
                              AssetBundleManager::LoadPrefab<Orvex::GameObjectLayout>(
                                  Orvex::ManagedStringFromUTF8(ClanFrame::kClanBundle),
                                  Orvex::ManagedStringFromUTF8("ClanInfoPopup"), AssetBundleManager::KeepPrefabIn(kept)));
    const OrvexEngine::GameObject prefab = kept->Get();
    if (!prefab) {
        screen.enableClick = true;
        co_return;
    }
    const OrvexEngine::GameObject popup = UITools::AddChild(ClanWidgets::ParentOf(screen), prefab);
    // A refused pop-up could never tell this screen that it closed, so it is removed and input
    // comes back at once.
    if (!Orvex::GetModuleInterface<ClanInfoPopupOpener>().Attach(popup, chosen, screen)) {
        UITools::Destroy(popup);
        screen.enableClick = true;
    }
}

} // namespace ClanListRows
} // namespace Game
