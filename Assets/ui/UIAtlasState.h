// Assets/ui/UIAtlasState.h
#pragma once
// What a sprite's fill reads from its atlas: the material, the sprites and the texture's size. The
// texture is a call into the engine through the material, so the panels share one read of each
// atlas a round, a round being the late steps of one frame's panels: it ends when a panel steps
// again. A change made between two panels' late steps reaches the later ones a frame after, as it
// reaches the earlier ones.
#include "OrvexEngine/Api/Material.h"
#include "OrvexEngine/Api/Texture.h"

#include <cstdint>

namespace Game {

struct UIAtlas;

struct UIAtlasState {
    UIAtlas* atlas = nullptr;
    OrvexEngine::Material material;
    const void* sprites = nullptr;
    OrvexEngine::Texture texture;
    int32_t width = 0, height = 0;

    bool operator==(const UIAtlasState&) const;

    // Read now, and shared for the rest of the round; the answer holds until the next read.
    static const UIAtlasState& Read(UIAtlas* atlas);
    // The round's read of the atlas, made now when the round has none.
    static const UIAtlasState& ReadOnce(UIAtlas* atlas);
    // Every atlas is read again.
    static void StartRound();
};

} // namespace Game
