// Classes/Tests/MainDisplayTest.h
#pragma once
// A fixture with a ready main display over the binary's OpenGL ES environment, so that video
// frames become real textures, and an application whose run loop the test turns.
#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/ManualRefreshClock.h"
#include "Platform/AppFramework/RunLoop.h"

#include <gtest/gtest.h>

#include <functional>

namespace Orvex {

class MainDisplayTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Turns the run loop, calling the step after each turn, until the condition holds; false when
    // the time runs out first.
    bool RunUntil(const std::function<bool()>& condition, double seconds, const std::function<void()>& step = {});

    RunLoop m_RunLoop;
    ManualRefreshClock m_Clock;
    Application m_Application{m_RunLoop, m_Clock};
};

} // namespace Orvex
