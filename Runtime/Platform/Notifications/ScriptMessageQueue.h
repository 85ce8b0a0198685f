// Runtime/Platform/Notifications/ScriptMessageQueue.h
#pragma once
// Messages from native code (plug-ins, the hub bridge) to game objects' scripts: any thread queues
// them, and the player loop delivers the lot on the main thread once per frame.
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Platform/Notifications/ScriptMessage.h"

#include <cstddef>
#include <vector>

namespace Orvex {

class ScriptMessageQueue {
public:
    ScriptMessageQueue() = default;
    ScriptMessageQueue(const ScriptMessageQueue&) = delete;
    ScriptMessageQueue& operator=(const ScriptMessageQueue&) = delete;

    // Appends copies in order; a record of a kind that cannot be delivered is refused with an error.
    void Push(const ScriptMessage* messages, size_t count);
    // The sender's own copy moves in, so the lock covers no text copying.
    void Push(ScriptMessage&& message);
    // Main thread only. Holds the lock for the whole pass; the lock is recursive, so a message sent
    // from a delivered method on this thread is delivered in the same pass, after the others.
    void DeliverAll();

private:
    static bool IsDeliverable(const ScriptMessage& message);
    // Addresses the record by index only: a delivered method may append and move the array.
    void Deliver(size_t index);

    Mutex m_Mutex;
    // Emptied after each pass with its storage kept.
    std::vector<ScriptMessage> m_Messages;
};

// Made on the first call from either side, also when first calls race; never destroyed, so
// senders on other threads may call in until the process ends.
ScriptMessageQueue& GetScriptMessageQueue();

} // namespace Orvex

// Queues a string message for the named game object's method; null texts count as empty. The
// caller may free its texts on return.
extern "C" void OrvexSendMessage(const char* objectName, const char* methodName, const char* message);
