// OrvexEngine/Api/String.h
#pragma once
// A System.String argument of the typed engine API: a managed string as it stands, or C++ text
// converted at the call, as a script's string literal would be.
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <string>
#include <string_view>

namespace Orvex {
struct ManagedString;
}

namespace OrvexEngine {

class String {
public:
    String(Orvex::ManagedString* value) : m_Value(value) {}
    String(const char* text) : m_Value(text != nullptr ? Orvex::ManagedStringFromUTF8(text) : nullptr) {}
    String(std::string_view text) : m_Value(Orvex::ManagedStringFromUTF8(text.data(), text.size())) {}
    String(const std::string& text) : String(std::string_view(text)) {}

    operator Orvex::ManagedString*() const { return m_Value; }

private:
    Orvex::ManagedString* m_Value;
};

// The text of a managed string, empty for null.
inline std::string ToUTF8(Orvex::ManagedString* value) {
    return Orvex::ManagedStringToUTF8(value);
}

} // namespace OrvexEngine
