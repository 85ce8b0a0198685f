// Runtime/UI/Controls/Navigation.h
#pragma once
// How move events leave a selectable: by a search along the control's own axes, to neighbours set
// by hand, or not at all. A value type, copied whole.
#include <cstdint>

namespace Orvex {
class ManagedImage;
}

namespace OrvexEngine::UI {

struct Selectable;

struct Navigation {
    // A flag set: bit 1 searches left and right, bit 2 up and down; Explicit uses neither.
    enum class Mode : int32_t { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };

    // A Mode, stored as its number.
    int32_t m_Mode;
    Selectable* m_SelectOnUp;
    Selectable* m_SelectOnDown;
    Selectable* m_SelectOnLeft;
    Selectable* m_SelectOnRight;

    Mode mode() const { return static_cast<Mode>(m_Mode); }
    void mode(Mode value) { m_Mode = static_cast<int32_t>(value); }
    Selectable* selectOnUp() const { return m_SelectOnUp; }
    void selectOnUp(Selectable* value) { m_SelectOnUp = value; }
    Selectable* selectOnDown() const { return m_SelectOnDown; }
    void selectOnDown(Selectable* value) { m_SelectOnDown = value; }
    Selectable* selectOnLeft() const { return m_SelectOnLeft; }
    void selectOnLeft(Selectable* value) { m_SelectOnLeft = value; }
    Selectable* selectOnRight() const { return m_SelectOnRight; }
    void selectOnRight(Selectable* value) { m_SelectOnRight = value; }

    // Automatic, without neighbours.
    static Navigation defaultNavigation() { return {static_cast<int32_t>(Mode::Automatic), nullptr, nullptr, nullptr, nullptr}; }
    bool operator==(const Navigation& other) const = default;
};

// The value type, declared before the selectable whose fields hold it; its fields, which name
// selectables, once that class is defined.
void DeclareNavigation(Orvex::ManagedImage& image);
void DefineNavigationFields();

} // namespace OrvexEngine::UI
