// Tools/ChatServer/ChatTestLoop.h
#pragma once
#include "Platform/AppFramework/DispatchQueue.h"
#include "Platform/AppFramework/RunLoop.h"

#include <functional>

namespace Orvex {

// The main queue on a loop that a chat test turns until what it waits for has happened.
class ChatTestLoop {
public:
    static constexpr int kTurns = 1000;

    ChatTestLoop() { DispatchQueue::SetMainRunLoop(&m_Loop); }
    ~ChatTestLoop() {
        m_Loop.RunUntilIdle();
        DispatchQueue::SetMainRunLoop(nullptr);
    }

    // Turns, each waiting up to 10 ms, until the condition holds; false when it never did.
    bool RunUntil(const std::function<bool()>& condition, int turns = kTurns) {
        for (int turn = 0; turn < turns; ++turn) {
            if (condition())
                return true;
            m_Loop.RunOneTurn(10);
        }
        return condition();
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
