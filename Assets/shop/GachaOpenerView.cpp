// Assets/shop/GachaOpenerView.cpp
#include "Assets/shop/GachaOpenerView.h"

#include <map>
#include <string>

namespace Game {
namespace {

constexpr const char* kDoorName = "GachaOpenerView";

// The map is built on first use, so an opener can be installed while other files' statics are
// still being set up. The transparent comparison lets a string_view be looked up without making a
// string.
std::map<std::string, GachaOpenerView*, std::less<>>& Openers() {
    static std::map<std::string, GachaOpenerView*, std::less<>> openers;
    return openers;
}

// A single installed opener is enough for the door to count as filled.
bool AnyOpenerInstalled() {
    return !Openers().empty();
}

const Orvex::ModuleDoor kShopDoors[] = {
    {kDoorName, &AnyOpenerInstalled},
};

} // namespace

void InstallGachaOpener(const char* library, const char* screenName, GachaOpenerView* opener) {
    // Installing again under the same name replaces the earlier opener. The map holds a plain
    // pointer and never deletes it.
    Openers()[screenName] = opener;
    Orvex::RecordDoorInstall(library, kDoorName, opener);
}

GachaOpenerView* FindGachaOpener(std::string_view screenName) {
    const auto found = Openers().find(screenName);
    return found != Openers().end() ? found->second : nullptr;
}

const Orvex::ModuleAreaDoors& GetShopDoors() {
    static const Orvex::ModuleAreaDoors area{"the gacha's opener", kShopDoors, "OrvexGarage"};
    return area;
}

} // namespace Game
