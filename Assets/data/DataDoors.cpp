// Assets/data/DataDoors.cpp
#include "Assets/data/DataDoors.h"

#include "Assets/data/RaceData.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedMetadataFlags.h"
#include "Platform/ManagedRuntime/ManagedStringFormat.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

namespace Game {

RaceMode IRaceManager::GetRaceMode(int32_t) {
    return RaceMode::Normal;
}

std::string Localization::Localize(const std::string& key) {
    return Orvex::GetModuleInterface<ILocalization>().Localize(key);
}

std::string Localization::LocalizeWithNumber(const std::string& key, int32_t value) {
    Orvex::ManagedObject* const arguments[] = {Orvex::ManagedHeap::BoxPrimitive(Orvex::kManagedElementI4, &value)};
    return Orvex::FormatComposite(Localize(key), arguments);
}

} // namespace Game
