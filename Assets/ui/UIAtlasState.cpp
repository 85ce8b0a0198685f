// Assets/ui/UIAtlasState.cpp
#include "Assets/ui/UIAtlasState.h"

#include "Assets/ui/UIAtlas.h"

#include <vector>

namespace Game {
namespace {

// A screen has a few atlases: a list searched in order beats a table. Cleared every round, so an
// atlas destroyed since leaves nothing behind.
std::vector<UIAtlasState>& RoundReads() {
    static std::vector<UIAtlasState> reads;
    return reads;
}

// Handles compared as the references they hold: no call, and a destroyed object's stays its own.
bool Same(OrvexEngine::Object a, OrvexEngine::Object b) {
    return a.GetLayout() == b.GetLayout();
}

UIAtlasState ReadNow(UIAtlas* atlas) {
    UIAtlasState state;
    state.atlas = atlas;
    if (atlas == nullptr)
        return state;
    state.material = atlas->spriteMaterial;
    state.sprites = atlas->sprites;
    state.texture = atlas->GetTexture();
    if (state.texture) {
        state.width = state.texture.width();
        state.height = state.texture.height();
    }
    return state;
}

} // namespace

bool UIAtlasState::operator==(const UIAtlasState& other) const {
    return atlas == other.atlas && Same(material, other.material) && sprites == other.sprites &&
           Same(texture, other.texture) && width == other.width && height == other.height;
}

const UIAtlasState& UIAtlasState::Read(UIAtlas* atlas) {
    std::vector<UIAtlasState>& reads = RoundReads();
    for (UIAtlasState& read : reads)
        if (read.atlas == atlas)
            return read = ReadNow(atlas);
    return reads.emplace_back(ReadNow(atlas));
}

const UIAtlasState& UIAtlasState::ReadOnce(UIAtlas* atlas) {
    for (const UIAtlasState& read : RoundReads())
        if (read.atlas == atlas)
            return read;
    return Read(atlas);
}

void UIAtlasState::StartRound() {
    RoundReads().clear();
}

} // namespace Game
