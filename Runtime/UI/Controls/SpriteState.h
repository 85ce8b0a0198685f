// Runtime/UI/Controls/SpriteState.h
#pragma once
// The sprites a selectable's image shows for its states; the normal state shows the image's own.
// A value type, copied whole.
#include "OrvexEngine/Api/Sprite.h"

namespace Orvex {
class ManagedImage;
}

namespace OrvexEngine::UI {

struct SpriteState {
    Sprite m_HighlightedSprite;
    Sprite m_PressedSprite;
    Sprite m_DisabledSprite;

    Sprite highlightedSprite() const { return m_HighlightedSprite; }
    void highlightedSprite(Sprite value) { m_HighlightedSprite = value; }
    Sprite pressedSprite() const { return m_PressedSprite; }
    void pressedSprite(Sprite value) { m_PressedSprite = value; }
    Sprite disabledSprite() const { return m_DisabledSprite; }
    void disabledSprite(Sprite value) { m_DisabledSprite = value; }

    // The same sprite objects, a destroyed one still equal to itself.
    bool operator==(const SpriteState& other) const;
};

// The value type and the colour block's, with their fields.
void DefineSelectableValueTypes(Orvex::ManagedImage& image);

} // namespace OrvexEngine::UI
