// Assets/ui/UITexture.h
#pragma once
// A widget drawing a whole texture over its size, such as a downloaded picture: with its own
// material, or with one the widget makes over the texture from the kit's unlit shader.
#include "Assets/ui/UIWidget.h"
#include "OrvexEngine/Api/Material.h"
#include "OrvexEngine/Api/Texture2D.h"

namespace Game {

// The shader of the materials the kit makes: the texture times the vertex colour, blended.
constexpr const char* kUIShaderName = "Unlit/Transparent Colored";

struct UITexture : UIWidget {
    OrvexEngine::Material material;
    OrvexEngine::Texture2D mainTexture;
    // Made over mainTexture when no material is given.
    OrvexEngine::Material m_DynamicMaterial;

    // The widget takes the texture's size.
    void MakePixelPerfect();
    // Lays its quad; answers the drawn material's instance ID, or 0 when there is nothing to draw.
    int32_t Fill();
    // Its material, else one over mainTexture; null without either (or without the shader).
    OrvexEngine::Material GetDrawMaterial();

    void OnDestroy();
};

} // namespace Game
