// Tools/ChatServer/ChatTestLoop.h
#pragma once
#include "Platform/AppFramework/DispatchQueue.h"
#include "Platform/AppFramework/RunLoop.h"

#include <functional>

namespace Orvex {

// The main queue on a loop that a chat test turns until what it waits for has happened.
class ChatTestLoop {
public:
    ChatTestLoop() { DispatchQueue::SetMainRunLoop(&m_Loop); }
    ~ChatTestLoop() {
        m_Loop.RunUntilIdle();
        DispatchQueue::SetMainRunLoop(nullptr);
    }

    // Turns, each waiting up to 10 ms, until the condition holds; true then. A count of turns is a
    // clock, so the wait has no bound of its own: the test run's limit ends one that never ends.
    bool RunUntil(const std::function<bool()>& condition) {
        while (!condition())
            m_Loop.RunOneTurn(10);
        return true;
    }
    // Lets whatever is under way settle: a fixed number of turns.
    void Turn(int turns) {
        for (int turn = 0; turn < turns; ++turn)
            m_Loop.RunOneTurn(10);
    }

private:
    RunLoop m_Loop;
};

} // namespace Orvex
