// Runtime/Platform/GameCenter/GameCenterCallbackQueue.h
#pragma once
// Game Center results on their way to the scripts: any thread queues them, and the player loop
// delivers at most one result a frame on the main thread. An operation's data calls (the friends,
// players, descriptions and scores it filled in) are queued ahead of its result and delivered
// with it, in order, so script state is only ever touched on the main thread.
#include "Runtime/Core/Threads/Mutex.h"

#include <cstdint>
#include <deque>
#include <functional>

namespace Orvex {

class GameCenterCallbackQueue {
public:
    // The argument that calls the method without one.
    static constexpr int32_t kNoArgument = -1000;

    using DataCall = std::function<void()>;
    using ResultCall = std::function<void(const char* method, int32_t argument)>;

    GameCenterCallbackQueue() = default;
    GameCenterCallbackQueue(const GameCenterCallbackQueue&) = delete;
    GameCenterCallbackQueue& operator=(const GameCenterCallbackQueue&) = delete;

    // The method name is a literal that lives for the whole process.
    void Queue(const char* method, int32_t argument);
    void QueueNoArgs(const char* method) { Queue(method, kNoArgument); }
    void QueueData(DataCall call);
    // Main thread: the data calls at the front, then one result through the caller's invoker. The
    // lock is held throughout; it is recursive, so a script that queues again does not block.
    void Deliver(const ResultCall& callResult);
    size_t GetCount();

private:
    struct Entry {
        const char* method;
        int32_t argument;
        DataCall data;
    };

    Mutex m_Mutex;
    std::deque<Entry> m_Entries;
};

// Made on first use, never destroyed: completion threads may queue until the process ends.
GameCenterCallbackQueue& GetGameCenterCallbackQueue();

} // namespace Orvex
