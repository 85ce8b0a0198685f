// Runtime/UI/Controls/AnimationTriggers.h
#pragma once
// The names of the animator triggers a selectable sets for its four states.
#include "Platform/ManagedRuntime/ManagedObject.h"

namespace Orvex {
class ManagedImage;
struct ManagedString;
} // namespace Orvex

namespace OrvexEngine::UI {

struct AnimationTriggers : Orvex::ManagedObject {
    Orvex::ManagedString* m_NormalTrigger;
    Orvex::ManagedString* m_HighlightedTrigger;
    Orvex::ManagedString* m_PressedTrigger;
    Orvex::ManagedString* m_DisabledTrigger;

    // A new instance with the default names; null when the class is not defined.
    static AnimationTriggers* New();
    // "Normal", "Highlighted", "Pressed", "Disabled".
    void Construct();
    Orvex::ManagedString* normalTrigger() { return m_NormalTrigger; }
    void normalTrigger(Orvex::ManagedString* value) { m_NormalTrigger = value; }
    Orvex::ManagedString* highlightedTrigger() { return m_HighlightedTrigger; }
    void highlightedTrigger(Orvex::ManagedString* value) { m_HighlightedTrigger = value; }
    Orvex::ManagedString* pressedTrigger() { return m_PressedTrigger; }
    void pressedTrigger(Orvex::ManagedString* value) { m_PressedTrigger = value; }
    Orvex::ManagedString* disabledTrigger() { return m_DisabledTrigger; }
    void disabledTrigger(Orvex::ManagedString* value) { m_DisabledTrigger = value; }
};

void DefineAnimationTriggers(Orvex::ManagedImage& image);

} // namespace OrvexEngine::UI
