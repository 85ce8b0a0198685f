// Assets/clan/UIClanResultPopup.cpp
#include "Assets/clan/UIClanResultPopup.h"

#include "Assets/clan/ClanComponentAlive.h"
#include "Assets/clan/ClanResultTexts.h"
#include "Assets/clan/ClanWidgets.h"
#include "Assets/clan/UIClanResultPopupScreen.h"
#include "Assets/clan/UIClanner.h"
#include "Assets/data/ClanManager.h"
#include "Assets/kit/Delegate.h"
#include "Assets/kit/ManagedRef.h"
#include "Assets/kit/ScreenCheck.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "Assets/protocol/clan/clan_simple_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/startup/AssetBundleManager.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UILabel.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <memory>

namespace Game {
namespace {

namespace Popup = UIClanResultPopupScreen;
using ClanWidgets::Child;
using ClanWidgets::ChildComponent;
using ClanWidgets::SetText;
using ClanWidgets::Show;
using OrvexEngine::GameObject;

constexpr const char* kResultPopupPrefab = "ClanResultPopup";

// Runs on the main screen's behaviour. The prefab holder is shared with the loader's callback, so
// it lasts across the wait whichever side lets go first.
Orvex::ManagedCoroutine LoadResultPopup(OrvexEngine::ScriptBehaviour opener) {
    const auto kept = std::make_shared<ManagedRef<GameObject>>();
    co_yield WaitForCoroutine(opener, AssetBundleManager::LoadPrefab<Orvex::GameObjectLayout>(
                                          Orvex::ManagedStringFromUTF8("UIClan"),
                                          Orvex::ManagedStringFromUTF8(kResultPopupPrefab),
                                          AssetBundleManager::KeepPrefabIn(kept)));
    // The main screen may have gone while the prefab loaded.
    if (!opener)
        co_return;
    // The cast holds because OpenClanResultPopup, the one caller, builds the opener from a
    // UIClanner. The reference is taken only after the check above.
    auto& clanner = *static_cast<UIClanner*>(opener.GetLayout());
    const GameObject prefab = kept->Get();
    const GameObject popup = prefab ? UITools::AddChild(ClanWidgets::ParentOf(clanner), prefab) : GameObject();
    UIClanResultPopup* shown = popup ? popup.GetComponent<UIClanResultPopup>() : nullptr;
    // Covers a prefab that failed to load as well as one without the pop-up component. The main
    // screen is told the result was closed, just as OnClose tells it, so it isn't left waiting for
    // a pop-up that never appears.
    if (shown == nullptr) {
        if (popup)
            UITools::Destroy(popup);
        clanner.OnClanResultClose();
        co_return;
    }
    shown->clanner = &clanner;
}

} // namespace

// True means that the load was started, not that the pop-up is on screen.
bool OpenClanResultPopup(UIClanner& clanner) {
    const OrvexEngine::ScriptBehaviour opener(&clanner);
    opener.StartCoroutine(LoadResultPopup(opener).ToManagedObject());
    return true;
}

// Fills the pop-up from the clan state alone and doesn't need the clanner link, which the loader
// sets separately. Without a state both sides are empty and the outcome is -1.
void UIClanResultPopup::Start() {
    using brask::prop;
    ReportScreenFaults(kClanResultPopupScreen, *this);
    clanMgr = ClanManager::get_instance();
    const GameObject panel = trPanel ? trPanel.gameObject() : GameObject();
    Show(panel, true);
    const ClanState* clan = ClanManager::GetState();
    // Stands in for a side the state lacks. It must live as long as the two references below,
    // which may be bound to it.
    const brask::protocol::clan_simple_info none;
    const auto& mine = clan != nullptr && clan->mMatchResultClan1 != nullptr ? *clan->mMatchResultClan1 : none;
    const auto& enemy = clan != nullptr && clan->mMatchResultClan2 != nullptr ? *clan->mMatchResultClan2 : none;
    ClanResultTexts::FillSide(panel, Popup::kMine, mine);
    // Only the presence of a name matters here; the text read is not used. An enemy without one
    // has its block hidden and the unknown-enemy notice shown instead.
    if (std::u16string name; enemy.GetTextTable(prop::clan_name, name)) {
        ClanResultTexts::FillSide(panel, Popup::kEnemy, enemy);
    } else {
        Show(Child(panel, Popup::kEnemy.block), false);
        Show(Child(panel, Popup::kUnknownEnemy), true);
    }
    // Outcomes 1 and 2 are a win and a loss that were not earned: the result word is blanked, the
    // points are hidden and a notice is shown. All others show both sides' points.
    const int32_t result = clan != nullptr ? clan->mMatchOutcome : -1;
    if (result == 1 || result == 2) {
        SetText(ChildComponent<UILabel>(panel, Popup::kResult), "");
        Show(Child(panel, Popup::kClanPoint), false);
        SetText(ChildComponent<UILabel>(panel, Popup::kUnearned),
                Localization::Localize(result == 1 ? "CLAN_UNEARNED_WIN" : "CLAN_UNEARNED_LOST"));
        Show(Child(panel, Popup::kUnearned), true);
    } else {
        // Outcome 4 gets its word from ResultWordKey; -1 or 6 leaves the word empty, though the
        // points still appear.
        const char* word = result >= 3 && result <= 5 ? ClanResultTexts::ResultWordKey(result) : nullptr;
        SetText(ChildComponent<UILabel>(panel, Popup::kResult), word != nullptr ? Localization::Localize(word) : "");
        SetText(ChildComponent<UILabel>(panel, Popup::kMyPoint), std::to_string(mine.GetPropTable(prop::clan_match_point)));
        SetText(ChildComponent<UILabel>(panel, Popup::kEnemyPoint), std::to_string(enemy.GetPropTable(prop::clan_match_point)));
        Show(Child(panel, Popup::kClanPoint), true);
    }
    AddBackKey(MakeDelegate<OnBackKeyEvent>(this, &UIClanResultPopup::BackEvent), kClanResultPopupScreen);
}

// The main screen may be gone before the pop-up closes, so it is told only while it is alive. The
// back key is released before the object is destroyed, undoing what Start registered.
void UIClanResultPopup::OnClose() {
    if (ClanComponentAlive(clanner))
        clanner->OnClanResultClose();
    RemoveBackKey();
    OrvexEngine::Object::Destroy(OrvexEngine::ScriptBehaviour(this).gameObject());
}

ORVEX_SCRIPT_CLASS(UIClanResultPopup) {
    DefineScriptClass<Self, ScreenControllerLayout>(image, nameSpace, "UIClanResultPopup")
        ORVEX_SERIALIZED_FIELD(trPanel)
        ORVEX_FIELD(clanMgr)
        ORVEX_FIELD(clanner)
        ORVEX_METHOD(OnClose)
        ORVEX_METHOD(BackEvent);
}

} // namespace Game
