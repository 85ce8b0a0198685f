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
// Its text, in the transparent queue: what a bundle stores for the kit's materials.
constexpr const char* kUIShaderSource =
    "Shader \"Unlit/Transparent Colored\" {\n"
    "    Properties { _MainTex (\"Base\", 2D) = \"white\" {} }\n"
    "    SubShader {\n"
    "        Tags { \"Queue\" = \"Transparent\" }\n"
    "        Pass {\n"
    "            Lighting Off Cull Off ZTest Always ZWrite Off Fog { Mode Off }\n"
    "            Blend SrcAlpha OneMinusSrcAlpha\n"
    "            BindChannels { Bind \"vertex\", vertex Bind \"color\", color Bind \"texcoord\", texcoord }\n"
    "            SetTexture [_MainTex] { combine texture * primary }\n"
    "        }\n"
    "    }\n"
    "}\n";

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
