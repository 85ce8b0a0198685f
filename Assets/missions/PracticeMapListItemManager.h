// Assets/missions/PracticeMapListItemManager.h
#pragma once
// One track of a practice list: its small thumbnail and forward name, the race set-up it stands
// for, and its toggle and button, greyed under an overlay while the track is still new (not yet
// raced), so that it cannot be chosen.
#include "Assets/ui/UIButton.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui/UIToggle.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/BehaviourClasses.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>
#include <memory>
#include <string>

namespace brask::protocol {
class game_track_pool_info;
}

namespace Game {

// A track's picture from the thumbnails' bundle put on the widget, for the owner to wait for; it
// ends once the load answers, found or not, and at once without a bundle manager.
Orvex::ManagedCoroutine LoadTrackThumbnail(OrvexEngine::ScriptBehaviour owner, UITexture* widget, const std::string& name);

struct PracticeMapListItemManager : Orvex::ScriptBehaviourLayout {
    int32_t trackNo;
    int32_t lapCnt;
    int32_t weather;
    int32_t road;
    int32_t obstacle;
    UITexture* m_txTrackThumb;
    UILabel* m_lbTrackName;
    UIToggle* m_toggle;
    UIButton* m_button;
    UISprite* m_spDisable;

    void Start() {}
    void Update() {}

    Orvex::ManagedCoroutine SetItem(std::shared_ptr<brask::protocol::game_track_pool_info> trackInfo, int32_t roadType);
    // The name red while the item's toggle is on, white while off.
    void OnChangeToggle();

private:
    void Enable(bool choosable);
};

} // namespace Game
