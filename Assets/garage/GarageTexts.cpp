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

std::string ExpGain(int32_t within, int32_t span, int32_t gain) {
    Orvex::ManagedObject* const arguments[] = {Orvex::ManagedHeap::BoxPrimitive(Orvex::kManagedElementI4, &within),
                                               Orvex::ManagedHeap::BoxPrimitive(Orvex::kManagedElementI4, &span),
                                               Orvex::ManagedHeap::BoxPrimitive(Orvex::kManagedElementI4, &gain)};
    return Orvex::FormatComposite("{0}/{1}[0099FF](+{2})[-]", arguments);
}

std::string PartsIconName(int32_t normalNo) {
    return FormatNumber("parts_car_{0}", normalNo);
}

} // namespace Game::GarageTexts
