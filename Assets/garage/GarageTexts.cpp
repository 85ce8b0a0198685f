// Assets/garage/GarageTexts.cpp
#include "Assets/garage/GarageTexts.h"

#include "Assets/ui/Localization.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedMetadataFlags.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Platform/ManagedRuntime/ManagedStringFormat.h"

namespace Game::GarageTexts {
namespace {

// The formatter takes managed objects, so the number is boxed first. Nothing is caught here: the
// formats passed in are constants of this file, unlike the localized texts below.
std::string FormatNumber(const std::string& format, int32_t value) {
    Orvex::ManagedObject* const arguments[] = {Orvex::ManagedHeap::BoxPrimitive(Orvex::kManagedElementI4, &value)};
    return Orvex::FormatComposite(format, arguments);
}

// The localized text formatted with the one argument, or as it stands when it is no valid format.
std::string LocalizeLeniently(std::string_view key, Orvex::ManagedObject* argument) {
    // The lookup stands outside the try, so just a failure of the formatting falls back to the raw
    // text, placeholders included.
    const std::string format = Localization::Localize(key);
    Orvex::ManagedObject* const arguments[] = {argument};
    try {
        return Orvex::FormatComposite(format, arguments);
    } catch (...) {
        // The format's own exception is dropped; a thread's cancellation goes on.
        Orvex::ManagedObject* dropped = nullptr;
        Orvex::StoreCaughtException(&dropped);
        return format;
    }
}

} // namespace

// With 5, a text "Lv {0}" becomes "Lv 5".
std::string LocalizeFormatted(std::string_view key, int32_t value) {
    return LocalizeLeniently(key, Orvex::ManagedHeap::BoxPrimitive(Orvex::kManagedElementI4, &value));
}

std::string Thousands(int32_t value) {
    return FormatNumber("{0:n0}", value);
}

// For example, 50, 200 and 30 give "50/200[0099FF](+30)[-]". The square brackets are colour markup
// for the label, not part of the format, so the label must have markup on.
std::string ExpGain(int32_t within, int32_t span, int32_t gain) {
    Orvex::ManagedObject* const arguments[] = {Orvex::ManagedHeap::BoxPrimitive(Orvex::kManagedElementI4, &within),
                                               Orvex::ManagedHeap::BoxPrimitive(Orvex::kManagedElementI4, &span),
                                               Orvex::ManagedHeap::BoxPrimitive(Orvex::kManagedElementI4, &gain)};
    return Orvex::FormatComposite("{0}/{1}[0099FF](+{2})[-]", arguments);
}

// The number goes in without separators or padding, as a sprite name needs: 1234 gives
// "parts_car_1234".
std::string PartsIconName(int32_t normalNo) {
    return FormatNumber("parts_car_{0}", normalNo);
}

// The value is an argument and not part of the format, so braces inside it are shown as they are.
// It is passed as a C string and ends at its first null character.
std::string LocalizeFormatted(std::string_view key, const std::string& value) {
    return LocalizeLeniently(key, Orvex::ManagedStringFromUTF8(value.c_str()));
}

// Boxed as a float, so the format rounds it to a whole number: 1234.6 gives "1,235".
std::string Thousands(float value) {
    Orvex::ManagedObject* const arguments[] = {Orvex::ManagedHeap::BoxPrimitive(Orvex::kManagedElementR4, &value)};
    return Orvex::FormatComposite("{0:n0}", arguments);
}

} // namespace Game::GarageTexts
