// Assets/startup/WebMediatorMessage.h
#pragma once
// A message a page hands the web mediator, in the form of a URL path with a query string: the
// path before the first "?" and the parameters after it, their values percent-decoded after the
// split, so an encoded "?" or "&" survives in a value.
#include <map>
#include <string>

namespace Game {

class WebMediatorMessage {
public:
    explicit WebMediatorMessage(const std::string& msg);

    std::string rawMessage;
    std::string path;
    // A parameter without "=" has no value and is left out; a later equal key wins.
    std::map<std::string, std::string> args;
};

} // namespace Game
