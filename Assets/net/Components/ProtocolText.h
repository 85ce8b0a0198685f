// Assets/net/Components/ProtocolText.h
#pragma once
// The protocol classes hold their texts as UTF-16 whatever their wire encoding; the game keeps
// UTF-8. These convert between the two.
#include <string>

namespace Game {

// Empty for bytes that are not UTF-8.
std::u16string ToUTF16(const std::string& text);
std::string ToUTF8(const std::u16string& text);

} // namespace Game
