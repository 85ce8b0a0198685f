// Assets/clan/UIClanLastResult.cpp
#include "Assets/clan/UIClanLastResult.h"

#include "Assets/clan/ClanResultTexts.h"
#include "Assets/clan/ClanWidgets.h"
#include "Assets/clan/UIClanLastResultScreen.h"
#include "Assets/data/ClanManager.h"
#include "Assets/data/LocalizedNumber.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/protocol/clan/clan_match_result_info.h"
#include "Assets/protocol/clan/clan_simple_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UILabel.h"

namespace Game {
namespace {

namespace LastResult = UIClanLastResultScreen;
using ClanWidgets::Child;
using ClanWidgets::ChildComponent;
using ClanWidgets::SetText;
using ClanWidgets::Show;
using OrvexEngine::GameObject;

// An unset transform gives an empty GameObject, so gameObject() is not called on nothing.
GameObject LastResultObject(OrvexEngine::Transform transform) {
    return transform ? transform.gameObject() : GameObject();
}

} // namespace

void UIClanLastResult::Start2() {
    using brask::prop;
    clanMgr = ClanManager::get_instance();
    const ClanState* clan = ClanManager::GetState();
    // Both references below may be bound to this empty record, so it has to live as long as they
    // are used.
    const brask::protocol::clan_simple_info none;
    const auto& mine = clan != nullptr && clan->mLatestMatchClan1 != nullptr ? *clan->mLatestMatchClan1 : none;
    const auto& enemy = clan != nullptr && clan->mLatestMatchClan2 != nullptr ? *clan->mLatestMatchClan2 : none;
    // Without a clan state the outcome is -1, which is neither 1 nor 2, so the score row further
    // down stays visible.
    const int32_t result = clan != nullptr ? clan->mLatestMatchOutcome : -1;
    const GameObject board = LastResultObject(trPanel);

    ClanResultTexts::FillSide(board, LastResult::kMine, mine);
    // The key can be null for a result that has no word; the label is then emptied so that the
    // prefab's text does not show.
    const char* word = ClanResultTexts::ResultWordKey(result);
    SetText(ChildComponent<UILabel>(board, LastResult::kResult), word != nullptr ? Localization::Localize(word) : "");
    Show(Child(board, LastResult::kResult), true);
    SetText(ChildComponent<UILabel>(board, LastResult::kMyScore), std::to_string(mine.GetPropTable(prop::clan_match_point)));
    SetText(ChildComponent<UILabel>(board, LastResult::kEnemyScore), std::to_string(enemy.GetPropTable(prop::clan_match_point)));
    // Outcomes 1 and 2 hide the score row; any other value shows it. For example, 0 shows both
    // scores, while 1 leaves only the result's word.
    Show(Child(board, LastResult::kMatchScore), result != 1 && result != 2);

    // Whether the enemy record carries a name decides between its block and the note for an
    // unknown clan. The name read here is only a test; FillSide gets the whole record.
    if (std::u16string name; enemy.GetTextTable(prop::clan_name, name)) {
        ClanResultTexts::FillSide(board, LastResult::kEnemy, enemy);
    } else {
        Show(Child(board, LastResult::kEnemy.block), false);
        // Only outcome 1 replaces the note's text. For other outcomes the note appears with the
        // text it already has in the prefab.
        if (result == 1)
            SetText(ChildComponent<UILabel>(board, LastResult::kUnknownClan),
                    Localization::Localize("CLAN_PASTCLANBATTLE_UNEARNEDWIN2"));
        Show(Child(board, LastResult::kUnknownClan), true);
    }

    const GameObject top = LastResultObject(trPanelTop);
    // A missing match result counts as 0 seasons ago, which hides the line. A value of 3 puts 3
    // into the localized text; 0 hides the whole SeasonAgo block, not just its label.
    const int32_t ago = clan != nullptr && clan->mLatestMatchResult != nullptr
                            ? clan->mLatestMatchResult->GetPropTable(prop::few_seasons_ago)
                            : 0;
    if (ago >= 1) {
        SetText(ChildComponent<UILabel>(top, LastResult::kAgo), LocalizeWithNumber("CLANBATTLE_SEASONAGO", ago));
        Show(Child(top, LastResult::kAgo), true);
    } else {
        Show(Child(top, LastResult::kSeasonAgo), false);
    }
    // Shown last, after every text and block is set, so the player does not see a half-filled
    // board.
    Show(board, true);
    Show(top, true);
    FinishFill();
}

Orvex::ManagedCoroutine UIClanLastResult::ChangeClanDetailButton() {
    // The detail comes back here.
    if (ClanState* clan = ClanManager::GetState())
        clan->mDetailOpener = "ClanLastResult";
    // Waits for the panel load to finish before this coroutine ends. The opener is recorded first,
    // so it is already in place when the detail screen starts.
    co_yield WaitForCoroutine(Script(), LoadPanel(kClanBundle, "ClanDetail"));
}

ORVEX_SCRIPT_CLASS(UIClanLastResult) {
    DefineScriptClass<Self, ClanScreenLayout>(image, nameSpace, "UIClanLastResult")
        ORVEX_FIELD(clanMgr)
        ORVEX_SERIALIZED_FIELD(trPanelTop)
        ORVEX_SERIALIZED_FIELD(trPanel)
        ORVEX_METHOD(OnBack)
        ORVEX_METHOD(OnClanDetail)
        ORVEX_METHOD(BackEvent);
}

} // namespace Game
