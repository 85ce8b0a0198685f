// Assets/net/Components/ProtocolText.cpp
#include "Assets/net/Components/ProtocolText.h"

#include "Runtime/Core/Utilities/UTF8Conversion.h"

namespace Game {

std::u16string ToUTF16(const std::string& text) {
    // UTF-16 never needs more units than UTF-8 has bytes; count goes in as the capacity and comes
    // back as the length.
    std::u16string units(text.size(), u'\0');
    size_t count = units.size();
    if (!Orvex::UTF8ToUTF16(text.data(), text.size(), reinterpret_cast<uint16_t*>(units.data()), count))
        return {};
    units.resize(count);
    return units;
}

std::string ToUTF8(const std::u16string& text) {
    // Three bytes per unit is the worst case: a surrogate pair takes four bytes of its six.
    std::string bytes(text.size() * 3, '\0');
    size_t count = bytes.size();
    Orvex::UTF16ToUTF8(reinterpret_cast<const uint16_t*>(text.data()), text.size(), bytes.data(), count);
    bytes.resize(count);
    return bytes;
}

} // namespace Game
