// Platform/AppFramework/DispatchQueue.h
#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace Orvex {

class RunLoop;

// Queues of blocks: a serial queue runs one block at a time in the order they came, a concurrent one
// runs up to its width at once; the global queues are concurrent and never go; the main queue runs
// its blocks as blocks of the main run loop. Worker threads are started for queued work and let
// themselves go when none is left, holding the queue's state, so blocks may outlive the object
// they were queued on.
class DispatchQueue {
public:
    using Block = std::function<void()>;
    enum class Attribute { Serial, Concurrent };
    enum class Priority { High, Default, Low, Background };

    DispatchQueue(std::string label, Attribute attribute);
    // Waits for the blocks queued so far; delayed ones still to come run without it.
    ~DispatchQueue();
    DispatchQueue(const DispatchQueue&) = delete;
    DispatchQueue& operator=(const DispatchQueue&) = delete;

    static DispatchQueue& GetGlobalQueue(Priority priority);
    // The main queue posts to this loop, which must outlive its use; blocks sent before it is set,
    // or after it is cleared with null, are dropped.
    static void SetMainRunLoop(RunLoop* loop);
    static DispatchQueue& GetMainQueue();

    const std::string& GetLabel() const;

    // Safe from any thread.
    void Async(Block block);
    // Runs the block on the queue and returns once it has run. Never on the main queue from the
    // main thread, nor on a serial queue from its own block: either would wait for itself.
    void Sync(Block block);
    void After(double seconds, Block block);

    struct State;

private:
    explicit DispatchQueue(std::shared_ptr<State> state);

    std::shared_ptr<State> m_State;
};

} // namespace Orvex
