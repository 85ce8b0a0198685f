// Assets/data/LocalizedNumber.cpp
#include "Assets/data/LocalizedNumber.h"

#include "Assets/ui/Localization.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedMetadataFlags.h"
#include "Platform/ManagedRuntime/ManagedStringFormat.h"

namespace Game {

// Boxes the number as a 32-bit integer object and hands it to the composite formatter as the sole
// argument, so the localized text can refer to place 0 only.
std::string LocalizeWithNumber(std::string_view key, int32_t value) {
    Orvex::ManagedObject* const arguments[] = {
        Orvex::ManagedHeap::BoxPrimitive(Orvex::kManagedElementI4, &value)};
    return Orvex::FormatComposite(Localization::Localize(key), arguments);
}

} // namespace Game
