// Assets/net/Logging/Log.cpp
#include "Assets/net/Logging/Log.h"

#include <memory>
#include <mutex>
#include <vector>

namespace Tovrel::Logging {
namespace {

using Targets = std::vector<Callback>;

// Each level publishes an immutable list of targets; adding copies it, so a message in flight on
// another thread keeps the list it started with.
struct Level {
    // Guards only the pointer below. A published list is never modified, so readers hold the lock
    // just long enough to copy the pointer.
    std::mutex mutex;
    // Null before the first Add and after Reset, which is what the Has methods test; a published
    // list holds at least one target.
    std::shared_ptr<const Targets> targets;

    std::shared_ptr<const Targets> Snapshot() {
        std::lock_guard<std::mutex> lock(mutex);
        return targets;
    }
    void Add(Callback target) {
        std::lock_guard<std::mutex> lock(mutex);
        // Copy and swap happen under one lock, so two threads adding at once cannot lose either
        // target.
        auto grown = targets ? std::make_shared<Targets>(*targets) : std::make_shared<Targets>();
        grown->push_back(std::move(target));
        targets = std::move(grown);
    }
    void Reset() {
        std::lock_guard<std::mutex> lock(mutex);
        targets.reset();
    }
    void Forward(std::string_view message, std::span<Orvex::ManagedObject* const> args) {
        // The lock is released before the handlers run, so a handler may itself log or add a
        // target without deadlock; the change shows from the next message on.
        const std::shared_ptr<const Targets> current = Snapshot();
        if (!current)
            return;
        for (const Callback& target : *current)
            target(message, args);
    }
};

Level& DebugLevel() {
    // Built on first use, so a message sent during static initialisation still finds a constructed
    // level.
    static Level level;
    return level;
}
Level& ErrorLevel() {
    static Level level;
    return level;
}
Level& InfoLevel() {
    static Level level;
    return level;
}

} // namespace

void Log::Debug(std::string_view message, std::span<Orvex::ManagedObject* const> args) {
    DebugLevel().Forward(message, args);
}
void Log::Error(std::string_view message, std::span<Orvex::ManagedObject* const> args) {
    ErrorLevel().Forward(message, args);
}
void Log::Info(std::string_view message, std::span<Orvex::ManagedObject* const> args) {
    InfoLevel().Forward(message, args);
}

bool Log::HasDebug() { return DebugLevel().Snapshot() != nullptr; }
bool Log::HasError() { return ErrorLevel().Snapshot() != nullptr; }
bool Log::HasInfo() { return InfoLevel().Snapshot() != nullptr; }

void Log::AddDebug(Callback target) { DebugLevel().Add(std::move(target)); }
void Log::AddError(Callback target) { ErrorLevel().Add(std::move(target)); }
void Log::AddInfo(Callback target) { InfoLevel().Add(std::move(target)); }

// Levels are emptied one by one, and a message already in flight may still reach the old targets
// after this returns.
void Log::RemoveAll() {
    DebugLevel().Reset();
    ErrorLevel().Reset();
    InfoLevel().Reset();
}

} // namespace Tovrel::Logging
