// Assets/league_cup/CupWidgets.h
#pragma once
// The cup screens' small steps on their widgets: a missing widget or object changes nothing.
#include "Assets/net/Common/Util.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/startup/AssetBundleManager.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"
#include "OrvexEngine/Api/GameObject.h"

#include <cstdint>
#include <string>

namespace Game {

struct UITexture;
struct UITweener;

namespace CupWidgets {

void Show(const OrvexEngine::GameObject& object, bool on);
void Show(UIWidget* widget, bool on);
void SetText(UILabel* label, const std::string& text);
// A server's text (a nickname): its tags show as sent.
void SetPlainText(UILabel* label, const std::u16string& text);
void SetSprite(UISprite* sprite, const std::string& name);
std::string SpriteOf(const UISprite* sprite);
std::string TextOf(const UILabel* label);
// A loaded texture for the widget while it still exists, through a material of the kit's shader;
// with pixelPerfect the widget takes the texture's own size.
OnTextureLoaded* DeliverTextureTo(UITexture* widget, bool pixelPerfect);
// The loader's texture load on the behaviour, for a coroutine to yield: one frame when the loader
// is missing or the load ended at once.
Orvex::ManagedObject* LoadTexture(Orvex::ScriptBehaviourLayout& owner, const char* bundle, const std::string& name,
                                  OnTextureLoaded* delivered);

// Played in its direction from the start of that direction, after the delay.
void PlayFromStart(UITweener* tween, bool forward, float delay);

// The rank change shown for a player: from an empty remembered time, the players now behind with a
// time; else the places gained since the remembered rank (none without one).
template <typename Table>
int32_t RankChange(const Table& table, int32_t rank, int32_t lastRank, int32_t lastRaceTime) {
    if (Common::Util::IsEmptyRaceTime(lastRaceTime)) {
        int32_t behind = 0;
        for (const auto& [key, row] : table.GetRankTable())
            if (key > rank && row != nullptr &&
                !Common::Util::IsEmptyRaceTime(row->GetPropTable(brask::prop::race_time)))
                ++behind;
        return behind;
    }
    return lastRank >= 1 ? lastRank - rank : 0;
}

} // namespace CupWidgets
} // namespace Game
