// Runtime/Core/Utilities/PathNameUtility.h
// Joining and splitting of "/"-separated paths as plain text; nothing here touches the file system.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Orvex {

// Joins with exactly one "/" at the seam; an empty side gives the other.
std::string AppendPathName(std::string_view path, std::string_view name);
std::string AppendPathNameExtension(std::string_view path, std::string_view extension);
// Text after the last "." of the last component, or empty.
std::string GetPathNameExtension(std::string_view path);
std::string DeletePathNameExtension(std::string_view path);
std::string GetLastPathNameComponent(std::string_view path);
std::string DeleteLastPathNameComponent(std::string_view path);

// Non-empty pieces between separators, in order.
std::vector<std::string> FindSeparatedPathComponents(const char* text, size_t length, char separator);

// Case-insensitive prefix that ends on a component boundary: "Assets/Textures" starts with "assets"
// but not with "Asset".
bool StartsWithPath(std::string_view path, std::string_view prefix);

} // namespace Orvex
