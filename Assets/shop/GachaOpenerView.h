// Assets/shop/GachaOpenerView.h
#pragma once
// The screen that opened the gacha, as the gacha reaches it: hidden with its gate closed while the
// gacha shows, shown again with its handlers and gate back when the gacha closes. The garage and
// the missions screens sit above this area and install themselves here; the default does nothing.
#include "Runtime/Core/Utilities/ModuleAreaDoors.h"

namespace Game {

class GachaOpenerView {
public:
    virtual ~GachaOpenerView() = default;
    virtual void SuspendView() {}
    virtual void ResumeView() {}
};

// The door as start-up reports it while it holds its default.
const Orvex::ModuleAreaDoors& GetShopDoors();

} // namespace Game
