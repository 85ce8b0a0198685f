// Assets/missions/PracticeMapListItemManager.cpp
#include "Assets/missions/PracticeMapListItemManager.h"

#include "Assets/data/RankData.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "Assets/missions/UIPracticeMain.h"
#include "Assets/protocol/stage/StageClasses.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/race_ui/results/ResultWidgets.h"
#include "Assets/startup/AssetBundleManager.h"
#include "Assets/ui/EventDelegate.h"
#include "OrvexEngine/Api/Collider.h"
#include "OrvexEngine/Api/Material.h"
#include "OrvexEngine/Api/Shader.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <string>

namespace Game {
namespace {

using brask::prop;
using OrvexEngine::GameObject;

// Item, row, grid, list, screen.
constexpr int32_t kScreenLevelsUp = 4;

// Fills one entry of the practice list and makes it clickable. SetItem copies the race set-up from
// the pool record, waits for LoadTrackThumbnail, whose delegate hands the picture to PutThumbnail,
// then sets the name and calls Enable. Enable ties a choosable entry's button to the
// UIPracticeMain found above it in the hierarchy. The waits and clicks come frames later, so
// objects are carried as ScriptBehaviour handles and tested again before use.
void PutThumbnail(UITexture* widget, OrvexEngine::Texture2D texture) {
    if (widget == nullptr || !texture)
        return;
    // A new material for each widget, so that setting its texture cannot change the picture of
    // another widget.
    widget->material = OrvexEngine::Material::New(OrvexEngine::Shader::Find(kUIShaderName));
    if (widget->material)
        widget->material.mainTexture(texture);
}

} // namespace

Orvex::ManagedCoroutine LoadTrackThumbnail(OrvexEngine::ScriptBehaviour owner, UITexture* widget, const std::string& name) {
    AssetBundleManager* bundles = AssetBundleManager::GetInstance();
    if (bundles == nullptr)
        co_return;
    // The delegate captures this handle and not the bare widget pointer: if the widget is
    // destroyed before the load answers, the handle tests false and the texture is dropped.
    const OrvexEngine::ScriptBehaviour target(widget);
    OnTextureLoaded* loaded = MakeDelegate<OnTextureLoaded>([target](OrvexEngine::Texture2D texture) {
        if (target)
            PutThumbnail(static_cast<UITexture*>(target.GetLayout()), texture);
    });
    co_yield WaitForCoroutine(owner, bundles->LoadTexture(Orvex::ManagedStringFromUTF8("TrackThumbnail"),
                                                          Orvex::ManagedStringFromUTF8(name.c_str()), loaded));
}

Orvex::ManagedCoroutine PracticeMapListItemManager::SetItem(std::shared_ptr<brask::protocol::game_track_pool_info> trackInfo,
                                                            int32_t roadType) {
    if (trackInfo == nullptr)
        co_return;
    const OrvexEngine::ScriptBehaviour self(this);
    // The set-up is stored before the wait, so it can be read while the picture is still loading
    // and stands even if none comes.
    trackNo = trackInfo->GetPropTable(prop::track_no);
    lapCnt = trackInfo->GetPropTable(prop::lap);
    weather = trackInfo->GetPropTable(prop::weather);
    obstacle = trackInfo->GetPropTable(prop::hurdle);
    road = roadType;
    // Track 12, for example, asks for league_stage_12_s.
    co_yield WaitForCoroutine(self, LoadTrackThumbnail(self, m_txTrackThumb,
                                                       "league_stage_" + std::to_string(trackNo) + "_s"));
    // The item may be destroyed during the wait. From here on the code goes through self and the
    // pointer taken from it, not through this.
    if (!self)
        co_return;
    auto* item = static_cast<PracticeMapListItemManager*>(self.GetLayout());
    // The list names the track in its forward direction without hurdles, picture or none.
    ResultWidgets::SetLabel(item->m_lbTrackName, GarageDataManager::GetTrackName(item->trackNo, 1, item->weather, 0));
    const RankData* records = RankData::get_instance();
    // Without RankData no track counts as new, so the item stays choosable.
    item->Enable(records == nullptr || !records->GetMissionIsNewTrackTable(item->trackNo));
}

// Sets the button, the toggle and the overlay together, so that they agree. A track that is not
// choosable returns before the click handler is added.
void PracticeMapListItemManager::Enable(bool choosable) {
    if (m_button != nullptr)
        OrvexEngine::ScriptBehaviour(m_button).enabled(choosable);
    if (m_toggle != nullptr)
        OrvexEngine::ScriptBehaviour(m_toggle).enabled(choosable);
    ResultWidgets::ShowWidget(m_spDisable, !choosable);
    if (!choosable || m_button == nullptr)
        return;
    // Four steps up from the item pass the row, the grid and the list and end at the screen, so
    // the count must follow the hierarchy. If a parent runs out earlier, the transform is empty,
    // screen tests false and no handler is added.
    OrvexEngine::Transform above = OrvexEngine::ScriptBehaviour(this).transform();
    for (int32_t level = 0; level < kScreenLevelsUp && above; ++level)
        above = above.parent();
    const OrvexEngine::ScriptBehaviour screen(above ? above.gameObject().GetComponent<UIPracticeMain>() : nullptr);
    const OrvexEngine::ScriptBehaviour self(this);
    if (!screen)
        return;
    // Both handles are tested at the click, since either object may be gone by then.
    EventDelegate::Add(m_button->onClick, MakeDelegate<EventDelegate::Callback>([screen, self] {
        if (screen && self)
            static_cast<UIPracticeMain*>(screen.GetLayout())
                ->OnClickMapListItem(static_cast<PracticeMapListItemManager*>(self.GetLayout()));
    }));
}

void PracticeMapListItemManager::OnChangeToggle() {
    if (m_lbTrackName == nullptr)
        return;
    // An item without a toggle counts as off and gets the white name.
    const bool on = m_toggle != nullptr && m_toggle->get_value();
    m_lbTrackName->color = on ? Orvex::ColorLayout{1, 0, 0, 1} : Orvex::ColorLayout{1, 1, 1, 1};
}

ORVEX_SCRIPT_CLASS(PracticeMapListItemManager) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "PracticeMapListItemManager")
        ORVEX_FIELD(trackNo)
        ORVEX_FIELD(lapCnt)
        ORVEX_FIELD(weather)
        ORVEX_FIELD(road)
        ORVEX_FIELD(obstacle)
        ORVEX_SERIALIZED_FIELD(m_txTrackThumb)
        ORVEX_SERIALIZED_FIELD(m_lbTrackName)
        ORVEX_SERIALIZED_FIELD(m_toggle)
        ORVEX_SERIALIZED_FIELD(m_button)
        ORVEX_SERIALIZED_FIELD(m_spDisable)
        ORVEX_METHOD(OnChangeToggle);
}

} // namespace Game
