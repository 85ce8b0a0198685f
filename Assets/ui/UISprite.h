// Assets/ui/UISprite.h
#pragma once
// A widget drawing one sprite of an atlas, stretched over the widget's size.
#include "Assets/ui/UIWidget.h"
#include "OrvexEngine/Api/Material.h"

namespace Game {

struct UIAtlas;

struct UISprite : UIWidget {
    UIAtlas* atlas;
    Orvex::ManagedString* spriteName;

    // The widget takes the sprite's size in texels.
    void MakePixelPerfect();
    // Lays its quad; answers the atlas material's instance ID, or 0 when there is nothing to draw
    // (no atlas, no texture on its material, or no sprite of that name).
    int32_t Fill();
    OrvexEngine::Material GetDrawMaterial() const;
};

} // namespace Game
