// OrvexEngine/Api/Input.cpp
#include "OrvexEngine/Api/Input.h"

namespace OrvexEngine {

Orvex::ManagedArray* Input::touches() {
    EngineFrame<"Input", "get_touches", 0> frame;
    // The static is set on the first call and holds the class for later ones.
    static Orvex::ManagedClass* const touch = FindEngineClass("Touch");
    return Orvex::InputMembers::GetTouches(touch);
}

} // namespace OrvexEngine
