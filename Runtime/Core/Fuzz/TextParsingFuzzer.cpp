// Text helpers that read paths, GUIDs, numbers and version texts out of data files, fed arbitrary bytes.
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Core/Utilities/StringUtility.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr size_t kGuidBytes = 16;

void FuzzHex(const char* text, size_t length) {
    uint8_t guid[kGuidBytes];
    if (!Orvex::HexStringToBytes(text, kGuidBytes, guid))
        return;
    // A successful decode re-encodes to the lower-cased input.
    std::string lowered(text, 2 * kGuidBytes);
    for (char& c : lowered)
        c = Orvex::ToLowerASCII(c);
    if (length < 2 * kGuidBytes || Orvex::BytesToHexString(guid, kGuidBytes) != lowered)
        std::abort();
}

void FuzzPaths(std::string_view path, std::string_view other) {
    Orvex::AppendPathName(path, other);
    Orvex::AppendPathNameExtension(path, other);
    Orvex::GetPathNameExtension(path);
    Orvex::DeletePathNameExtension(path);
    Orvex::GetLastPathNameComponent(path);
    Orvex::DeleteLastPathNameComponent(path);
    Orvex::StartsWithPath(path, other);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const char* cText = text.c_str();

    Orvex::VersionStringToNumber(cText);
    Orvex::SimpleStringToFloat(cText);
    FuzzHex(cText, size);
    Orvex::FindSeparatedPathComponents(text.data(), text.size(), '/');

    // The first newline splits the input into a path and a second text for the two-argument helpers.
    const std::string_view whole(text);
    const size_t split = whole.find('\n');
    const std::string_view path = whole.substr(0, split);
    const std::string_view other =
        split == std::string_view::npos ? std::string_view() : whole.substr(split + 1);
    FuzzPaths(path, other);
    FuzzPaths(other, path);
    return 0;
}
