// OrvexEngine/GUITextureClass.h
// OrvexEngine.GUITexture in the engine assembly: the legacy screen-space picture's texture and
// colour, each one internal call.
#pragma once
#include "OrvexEngine/ComponentClass.h"

namespace Orvex {

class ManagedImage;

// The wrapper of a GUI texture element, as scripts call its members.
struct GUITextureLayout : ComponentLayout {
    EngineObjectLayout* GetTexture();
    void SetTexture(EngineObjectLayout* texture);
    ColorLayout GetColor();
    void SetColor(ColorLayout color);
};

// After DefineGUILayerClasses, which defines GUIElement.
void DefineGUITextureClass(ManagedImage& image);

} // namespace Orvex
