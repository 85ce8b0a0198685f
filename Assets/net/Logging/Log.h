// Assets/net/Logging/Log.h
#pragma once
#include <functional>
#include <span>
#include <string_view>

namespace Orvex {
struct ManagedObject;
}

namespace Tovrel::Logging {

// A handler receives a composite format text ("{0}") and its arguments apart: formatting, and
// deciding whether the text goes anywhere, is the host's business.
using Callback = std::function<void(std::string_view message, std::span<Orvex::ManagedObject* const> args)>;

// The networking library's only way out for traces. It owns no output: each level forwards to the
// targets the host added, in the order they were added, and drops the message when there are none.
// Calls come from the main thread and the socket threads at once; handlers must accept that.
class Log {
public:
    static void Debug(std::string_view message, std::span<Orvex::ManagedObject* const> args = {});
    static void Error(std::string_view message, std::span<Orvex::ManagedObject* const> args = {});
    static void Info(std::string_view message, std::span<Orvex::ManagedObject* const> args = {});

    // Callers whose arguments cost something to build (boxed counts, texts) ask first, so nothing
    // is built while no handler listens.
    static bool HasDebug();
    static bool HasError();
    static bool HasInfo();

    // Installing adds a target to the level; the host does it once at start-up.
    static void AddDebug(Callback target);
    static void AddError(Callback target);
    static void AddInfo(Callback target);

    // Drops every target of every level: the host's shutdown, and tests that install their own.
    static void RemoveAll();
};

} // namespace Tovrel::Logging
