// Assets/ui/UITexture.h
#pragma once
// A widget drawing a whole texture over its size, such as a downloaded picture.
#include "Assets/ui/UIWidget.h"
#include "OrvexEngine/Api/Texture2D.h"

namespace Game {

struct UITexture : UIWidget {
    OrvexEngine::Texture2D mainTexture;

    // The widget takes the texture's size.
    void MakePixelPerfect();
    // Lays its quad; answers the texture's instance ID, or 0 without a texture.
    int32_t Fill();
};

} // namespace Game
