// Assets/startup/WebMediatorMessage.cpp
#include "Assets/startup/WebMediatorMessage.h"

#include "OrvexEngine/Api/Debug.h"
#include "OrvexEngine/Api/WWW.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <string_view>
#include <vector>

namespace Game {
namespace {

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (size_t start = 0;;) {
        const size_t end = text.find(separator, start);
        pieces.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return pieces;
        start = end + 1;
    }
}

} // namespace

WebMediatorMessage::WebMediatorMessage(const std::string& msg) : rawMessage(msg) {
    const std::vector<std::string_view> pieces = Split(rawMessage, '?');
    path = std::string(pieces.front());
    // Pages put tokens in the query's values, so only the path is logged.
    const std::string line = "WebMediatorMessage msg: " + path;
    OrvexEngine::Debug::Log(Orvex::ManagedStringFromUTF8(line.data(), line.size()));
    if (pieces.size() < 2)
        return;
    for (std::string_view part : Split(pieces[1], '&')) {
        const std::vector<std::string_view> pair = Split(part, '=');
        if (pair.size() < 2)
            continue;
        args[std::string(pair[0])] =
            Orvex::ManagedStringToUTF8(OrvexEngine::WWW::UnEscapeURL(std::string(pair[1])));
    }
}

} // namespace Game
