// Assets/league_cup/CupTexts.cpp
#include "Assets/league_cup/CupTexts.h"

#include "Assets/ui/Localization.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Platform/ManagedRuntime/ManagedStringFormat.h"

#include <vector>

namespace Game::CupTexts {

// Turns keys and numbers into display text: a key is looked up in Localization, and formats are
// filled by the managed composite formatter.
std::string Localize(std::string_view key) {
    return Localization::Localize(key);
}

std::string Format(std::string_view key, std::initializer_list<std::string> values) {
    std::vector<Orvex::ManagedObject*> parts;
    // The order of the values fixes their places: the first fills {0}, the second {1}.
    for (const std::string& value : values)
        parts.push_back(Orvex::ManagedStringFromUTF8(value.c_str()));
    return Orvex::FormatComposite(Localization::Localize(key), parts);
}

std::string Grouped(int32_t value) {
    // The number is boxed as an Int32 and not passed as text, because the n0 grouping applies only
    // to numbers.
    Orvex::ManagedObject* const parts[] = {Orvex::ManagedHeap::Box(Orvex::GetCoreClass(Orvex::kCoreInt32), &value)};
    return Orvex::FormatComposite("{0:n0}", parts);
}

} // namespace Game::CupTexts
