// Assets/garage/GarageTexts.cpp
#include "Assets/garage/GarageTexts.h"

#include "Assets/ui/Localization.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedMetadataFlags.h"
#include "Platform/ManagedRuntime/ManagedStringFormat.h"

namespace Game::GarageTexts {
namespace {

std::string FormatNumber(const std::string& format, int32_t value) {
    Orvex::ManagedObject* const arguments[] = {Orvex::ManagedHeap::BoxPrimitive(Orvex::kManagedElementI4, &value)};
    return Orvex::FormatComposite(format, arguments);
}

} // namespace

std::string LocalizeFormatted(std::string_view key, int32_t value) {
    const std::string format = Localization::Localize(key);
    try {
        return FormatNumber(format, value);
    } catch (...) {
        // The format's own exception is dropped; a thread's cancellation goes on.
        Orvex::ManagedObject* dropped = nullptr;
        Orvex::StoreCaughtException(&dropped);
        return format;
    }
}

std::string Thousands(int32_t value) {
    return FormatNumber("{0:n0}", value);
}

} // namespace Game::GarageTexts
