// Assets/shop/GachaOpenerView.h
#pragma once
// The screen that opened the gacha, as the gacha reaches it: hidden with its gate closed while the
// gacha shows, shown again with its handlers and gate back when the gacha closes. The garage and
// the missions screens sit above this area and install themselves here, each under the object name
// of its screen, as both can be open under the gacha at once; the default does nothing.
#include "Runtime/Core/Utilities/ModuleAreaDoors.h"

#include <string_view>

namespace Game {

class GachaOpenerView {
public:
    virtual ~GachaOpenerView() = default;
    virtual void SuspendView() {}
    virtual void ResumeView() {}
};

// Installs the opener of the screen whose object bears the name; the library is the installer's,
// as the start-up's door check counts it.
void InstallGachaOpener(const char* library, const char* screenName, GachaOpenerView* opener);
// The opener installed for the screen of that name, or null.
GachaOpenerView* FindGachaOpener(std::string_view screenName);

// The door as start-up reports it while it holds its default.
const Orvex::ModuleAreaDoors& GetShopDoors();

} // namespace Game
