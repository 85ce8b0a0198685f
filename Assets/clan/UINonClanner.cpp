// Assets/clan/UINonClanner.cpp
#include "Assets/clan/UINonClanner.h"

#include "Assets/clan/UINonClannerScreen.h"
#include "Assets/data/ClanManager.h"
#include "Assets/kit/ScriptRegistration.h"

namespace Game {

// Opens the no-clan screen and turns its button clicks into panel loads. Start2 shows the two
// parts the prefab keeps hidden. Each click handler hands its panel coroutine to Gated instead of
// starting it directly, and BackEvent goes through OnBack, so both ways back share one path.
void UINonClanner::Start2() {
    if (ClanState* clan = ClanManager::GetState())
        clan->mHasClan = false;
    // A part whose reference is unset is skipped, so the other one is still shown.
    for (const OrvexEngine::Transform part : {trPanel, trTop})
        if (part)
            part.gameObject().SetActive(true);
    enableClick = true;
    ClanFrame::DestroyBeforeMenu(atlasClan);
    ClanFrame::SendEntryEvent();
    ClanFrame::ShowFirstHelp(CLAN_CREATE, HELP_TITLE::CLAN_START, OrvexEngine::ScriptBehaviour(this).gameObject());
    AddBackEvent();
}

void UINonClanner::OnClanCreate() {
    Gated<&UINonClanner::ChangeClanCreateButton>();
}

void UINonClanner::OnClanRecommend() {
    Gated<&UINonClanner::ChangeClanRecommendButton>();
}

void UINonClanner::OnBack() {
    Gated<&UINonClanner::ChangeBackButton>();
}

ORVEX_SCRIPT_CLASS(UINonClanner) {
    DefineScriptClass<Self, ClanScreenLayout>(image, nameSpace, "UINonClanner")
        ORVEX_SERIALIZED_FIELD(trPanel)
        ORVEX_SERIALIZED_FIELD(trTop)
        ORVEX_METHOD(OnClanCreate)
        ORVEX_METHOD(OnClanRecommend)
        ORVEX_METHOD(OnBack)
        ORVEX_METHOD(BackEvent);
}

} // namespace Game
