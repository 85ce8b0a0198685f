/*
 * Converts request headers and hands URLs to the desktop's opener. OpenURLInSystem checks the
 * scheme before it starts a process, and both kinds of failure are logged and returned as false.
 */
#include "Runtime/Platform/Device/PlatformShims.h"

#include "Platform/AppFramework/ProcessLauncher.h"
#include "Runtime/Core/Utilities/Log.h"

#include <cctype>
#include <cstring>

namespace Orvex {
namespace {

bool IsSchemeCharacter(unsigned char c) {
    return std::isalnum(c) || c == '+' || c == '-' || c == '.';
}

void ReportPlatformError(const std::string& message) {
    ReportLogMessage(message.c_str(), 0, __FILE__, __LINE__, kLogError, 0, 0);
}

bool SpawnDetached(const char* program, const std::string& argument) {
    // The result is an error number that strerror can read, with 0 for success. True means only
    // that the opener started, not that it opened the URL.
    const int result = SpawnDetachedProcess(program, argument.c_str());
    if (result != 0) {
        ReportPlatformError(std::string("Cannot start ") + program + ": " + std::strerror(result));
        return false;
    }
    return true;
}

} // namespace

URLHeaderList HeaderDictionaryFromMap(const std::map<std::string, std::string>& headers) {
    URLHeaderList list;
    list.reserve(headers.size());
    for (const auto& [key, value] : headers)
        list.emplace_back(key, value);
    return list;
}

bool HasURLScheme(const std::string& text) {
    // The cast matters because isalpha is undefined for negative char values, which bytes above
    // 127 can be.
    if (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0])))
        return false;
    // "mailto:a" passes at its colon, "/tmp/a" fails on its first character, and "readme" fails by
    // running out of text.
    for (size_t i = 1; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == ':')
            return true;
        if (!IsSchemeCharacter(c))
            return false;
    }
    return false;
}

bool OpenURLInSystem(const std::string& url) {
    if (!HasURLScheme(url)) {
        ReportPlatformError("OpenURL: not a URL: " + url);
        return false;
    }
    return SpawnDetached("xdg-open", url);
}

} // namespace Orvex
