// Runtime/UI/Graphics/RawImage.h
#pragma once
// A canvas graphic showing any texture, or a chosen rectangle of it, as one quad over its rectangle.
#include "OrvexEngine/Api/Texture.h"
#include "Runtime/UI/Core/MaskableGraphic.h"

namespace OrvexEngine::UI {

struct RawImage : MaskableGraphic {
    Texture m_Texture;
    // In texture coordinates; outside 0 to 1 is passed on as it stands.
    Orvex::RectLayout m_UVRect;

    void Construct();
    Texture texture() { return m_Texture; }
    void texture(Texture value);
    Orvex::RectLayout uvRect() { return m_UVRect; }
    void uvRect(Orvex::RectLayout value);
    // The texture while it is alive, else the graphics' shared white one.
    Texture mainTexture();
    // Sizes the rectangle to the shown texels.
    void SetNativeSize();
    void OnFillVBO(VertexList* vbo);
};

void DefineRawImage(Orvex::ManagedImage& image);

} // namespace OrvexEngine::UI
