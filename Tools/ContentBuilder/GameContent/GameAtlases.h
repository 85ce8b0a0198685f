// Tools/ContentBuilder/GameContent/GameAtlases.h
#pragma once
// Every atlas texture the start-up bundle "UIAtlasTexture" carries, with the sprites its screens
// name and where each lies, and the pictures of their own textures (the title's artwork and logos,
// the track's thumbnails): what the bundle is written from, what the contact sheet shows and what
// the pictures' test checks.
#include "Tools/ContentBuilder/EngineDemo/UIArt.h"

#include <functional>
#include <string>
#include <vector>

namespace Orvex {

struct GameAtlas {
    const char* name;
    std::vector<const char*> sprites;
    // One a sprite, in the sprites' order.
    std::vector<UIArtSpriteCell> layout;
    // The texture, the caller's; null, with a line, when it cannot be made.
    std::function<Texture2D*()> make;
};

std::vector<GameAtlas> GameAtlases();

// Every atlas as a picture "<atlas>.png" in the folder and a page "index.html" that shows each
// sprite by its name, for a person to look over; false, with a line, when one cannot be written.
bool WriteContactSheet(const std::string& folder);

} // namespace Orvex
