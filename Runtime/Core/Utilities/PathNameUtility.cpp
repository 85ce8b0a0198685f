/*
 * Joins and splits paths by looking only at their characters, and returns new strings. The
 * functions for the last component and the extension work from the last slash, so a dot in a
 * directory name never counts as an extension mark. Only the prefix test ignores ASCII case.
 */
#include "Runtime/Core/Utilities/PathNameUtility.h"

#include "Runtime/Core/Utilities/StringUtility.h"

namespace Orvex {

std::string AppendPathName(std::string_view path, std::string_view name) {
    if (path.empty())
        return std::string(name);
    if (name.empty())
        return std::string(path);

    std::string result(path);
    const bool pathHasSlash = path.back() == '/';
    const bool nameHasSlash = name.front() == '/';
    if (pathHasSlash && nameHasSlash)
        name.remove_prefix(1);
    else if (!pathHasSlash && !nameHasSlash)
        result += '/';
    result += name;
    return result;
}

std::string AppendPathNameExtension(std::string_view path, std::string_view extension) {
    if (extension.empty())
        return std::string(path);
    std::string result(path);
    result += '.';
    result += extension;
    return result;
}

std::string GetPathNameExtension(std::string_view path) {
    // Searching for both marks at once lets the later one decide: "a/b.tar.gz" gives "gz", while
    // "a.b/c" stops at the slash and has no extension.
    const size_t mark = path.find_last_of("./");
    if (mark == std::string_view::npos || path[mark] == '/')
        return std::string();
    return std::string(path.substr(mark + 1));
}

std::string DeletePathNameExtension(std::string_view path) {
    const size_t dot = path.rfind('.');
    const size_t slash = path.rfind('/');
    // The dot must follow the last slash, or "v1.2/readme" would be cut to "v1".
    if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash))
        return std::string(path.substr(0, dot));
    return std::string(path);
}

std::string GetLastPathNameComponent(std::string_view path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string_view::npos)
        return std::string(path);
    return std::string(path.substr(slash + 1));
}

std::string DeleteLastPathNameComponent(std::string_view path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string_view::npos)
        return std::string();
    return std::string(path.substr(0, slash));
}

std::vector<std::string> FindSeparatedPathComponents(const char* text, size_t length, char separator) {
    std::vector<std::string> components;
    size_t start = 0;
    // The index runs one past the text so that the end closes the last piece like a separator
    // does; "a//b" gives "a" and "b".
    for (size_t i = 0; i <= length; ++i) {
        if (i < length && text[i] != separator)
            continue;
        if (i > start)
            components.emplace_back(text + start, i - start);
        start = i + 1;
    }
    return components;
}

bool StartsWithPath(std::string_view path, std::string_view prefix) {
    if (path.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (ToLowerASCII(path[i]) != ToLowerASCII(prefix[i]))
            return false;
    }
    // The characters match by now; the prefix must also end at the path's end, before a slash or
    // with its own slash.
    return path.size() == prefix.size() || prefix.empty() || path[prefix.size()] == '/' ||
           prefix.back() == '/';
}

} // namespace Orvex
