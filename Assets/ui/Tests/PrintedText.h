// Assets/ui/Tests/PrintedText.h
#pragma once
// The characters a label draws: its text with whatever colour tags it reads taken out. Tests of
// other players' names feed ASCII, so a character is a byte.
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIMarkup.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <string>
#include <string_view>

namespace Game {

// A name with a colour tag, a pop and tags the kit does not read: shown as it stands only while
// the label reads no markup.
inline constexpr std::string_view kTaggedName = "[ff0000]Red[-] [url=x]y[/url] [b]B";
inline const std::u16string kTaggedNameUTF16(kTaggedName.begin(), kTaggedName.end());

inline std::string PrintedText(const UILabel* label) {
    if (label == nullptr)
        return "(no label)";
    const std::string text = Orvex::ManagedStringToUTF8(label->text);
    const std::u16string plain = UIMarkup::StripTags(std::u16string(text.begin(), text.end()), label->markup);
    return std::string(plain.begin(), plain.end());
}

} // namespace Game
