// Assets/net/Network/TCP/LinkTrace.h
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace Tovrel::Network::TCP {

// The transport's traces: the date text and boxed counts are built only while an info or debug
// handler listens, since every begin and completion writes one.
struct LinkTrace {
    static void InfoWithTime(std::string_view text);
    // `format` holds "{0}" for the value, which is boxed only while the level has a handler.
    static void Info(std::string_view format, uint32_t value);
    static void InfoWithTime(std::string_view format, uint32_t value);
    static void Error(std::string_view format, uint32_t value);
    // Inside a catch handler: the text of the failure being handled.
    static std::string CaughtText();
};

} // namespace Tovrel::Network::TCP
