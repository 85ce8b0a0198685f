// Assets/garage/GarageAutoRace.cpp
// Auto race: a mission stage once cleared, or a cup, with a battery charge left starts the race
// driven by the game after a short effect on the button's icon.
#include "Assets/garage/GarageUIManager.h"

#include "Assets/data/BatteryManager.h"
#include "Assets/data/StageManager.h"
#include "Assets/hub/PartytrackPlugIn.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/net/Common/PopupType.h"
#include "Assets/protocol/stage/player_stage_info.h"
#include "Assets/protocol/stage/player_stage_table_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/UISoundEffectPlayer.h"
#include "Assets/ui/EventDelegate.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/TweenAlpha.h"
#include "Assets/ui/TweenScale.h"
#include "Assets/ui_common/PopupUIManager.h"

namespace Game {

// Named apart from its neighbours' helpers, which share its unity source.
namespace auto_race {

constexpr float kIconSeconds = 0.2f;
constexpr float kIconGrowth = 7.0f;

void OpenAutoDrivePopup(GarageUIManager& garage, const char* text) {
    if (PopupUIManager* popup = GarageUIManager::popupUIManager)
        popup->OpenSinglePopup(Localization::Localize("AUTO_DRIVE"), Localization::Localize(text),
                               Localization::Localize("OK"), Common::PopupType::POPUP_DEFAULT, &garage);
}

bool HasBattery() {
    BatteryManager* battery = BatteryManager::get_instance();
    return battery != nullptr && battery->get_remainCnt() > 0;
}

template <typename Tween>
Tween* TweenOf(OrvexEngine::GameObject icon) {
    Tween* tween = icon.GetComponent<Tween>();
    return tween != nullptr ? tween : icon.AddComponent<Tween>();
}

} // namespace auto_race

void GarageUIManager::StartAutoRace() {
    switch (GameManager::mRaceMode) {
    case GameManager::RACE_MISSION: {
        const StageState* stage = StageManager::GetState();
        std::shared_ptr<brask::protocol::player_stage_info> played;
        if (stage == nullptr || stage->m_player_stage_table == nullptr ||
            !stage->m_player_stage_table->GetStageTable(static_cast<int16_t>(stage->m_stageNo), played) ||
            played == nullptr)
            return;
        if (played->GetPropTable(brask::prop::complete_count) <= 0) {
            auto_race::OpenAutoDrivePopup(*this, "AUTO_DRIVE_PLZ_CLEAR_MISSION");
            return;
        }
        break;
    }
    case GameManager::RACE_CHALLENGE: break;
    default: return;
    }
    if (!auto_race::HasBattery()) {
        auto_race::OpenAutoDrivePopup(*this, "AUTO_DRIVE_NO_BETTERY");
        return;
    }
    PlayAutoDriveEffect();
}

// StartRace runs once the icon has faded, with the start's own checks; a second press before then
// finds it already listed.
void GarageUIManager::PlayAutoDriveEffect() {
    GameManager::isAutoDrive = true;
    PartytrackPlugIn::SendEvent(Activity::DAILY_AUTO_PLAY);
    if (!goAutoDriveIcon)
        return;
    TweenAlpha* fade = auto_race::TweenOf<TweenAlpha>(goAutoDriveIcon);
    TweenScale* grow = auto_race::TweenOf<TweenScale>(goAutoDriveIcon);
    fade->from = 1.0f;
    fade->to = 0.0f;
    fade->duration = auto_race::kIconSeconds;
    grow->from = {1.0f, 1.0f, 1.0f};
    grow->to = {auto_race::kIconGrowth, auto_race::kIconGrowth, auto_race::kIconGrowth};
    grow->duration = auto_race::kIconSeconds;
    EventDelegate::Add(fade->onFinished, Script(), ScriptMethodName<&GarageUIManager::StartRace>());
    fade->PlayForward();
    grow->PlayForward();
    VuxSoundEffect::UISoundEffectPlayer::PlayClip(VuxSoundEffect::EffectName::BATTERY_USE);
}

} // namespace Game
