// Assets/garage/CarEffectCloser.h
#pragma once
// The screen under the car reveal, as the reveal reaches it when it closes: the mailbox, above this
// area, installs itself here and takes its list back; the default does nothing.
#include "Runtime/Core/Utilities/ModuleAreaDoors.h"

namespace Game {

class CarEffectCloser {
public:
    virtual ~CarEffectCloser() = default;
    virtual void CloseCarEffect() {}
};

// The door as start-up reports it while it holds its default.
const Orvex::ModuleAreaDoors& GetCarEffectDoors();

} // namespace Game
