// Assets/data/DataDoors.cpp
#include "Assets/data/DataDoors.h"

#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

namespace Game {

std::string Localization::Localize(const std::string& key) {
    return Orvex::GetModuleInterface<ILocalization>().Localize(key);
}

} // namespace Game
