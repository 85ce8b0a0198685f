/*
 * Runs a small application delegate on the headless back end, paced first by hand and then by a
 * timer. Launch creates the delegate by its registered name, activation queues its start on the
 * main loop, and from then on a display link queues frames on that loop. The tests count those
 * frames. The last test checks what constructing a back end does to an environment variable.
 */
#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/ApplicationDelegate.h"
#include "Platform/AppFramework/ApplicationDelegateRegistry.h"
#include "Platform/AppFramework/DisplayLink.h"
#include "Platform/AppFramework/HeadlessBackEnd.h"
#include "Platform/AppFramework/RunLoop.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace Orvex {
namespace {

// Starts one turn after the first activation, then renders a frame per firing of its link, each
// frame queued on the main loop with the link paused until it has run.
class FrameCountingController : public ApplicationDelegate {
public:
    void DidBecomeActive(Application& application) override {
        // Even with no delay, Start waits for a later turn of the loop, so the delegate has not
        // started when Launch returns.
        application.GetMainRunLoop().PerformAfterDelay(0.0, [this, &application] { Start(application); });
    }

    void Start(Application& application) {
        started = true;
        m_Link = std::make_unique<DisplayLink>(application.GetRefreshClock(), [this, &application] {
            // Pausing before posting keeps a second frame from being queued while this one waits.
            m_Link->SetPaused(true);
            application.GetMainRunLoop().PostBlock([this, &application] {
                // The count is at least 1 when compared, so the default framesBeforeQuit of 0
                // never matches and the program runs on.
                if (++frames == framesBeforeQuit)
                    application.Terminate();
                m_Link->SetPaused(false);
            });
        });
        m_Link->SetFrameInterval(2);
        m_Link->Start();
    }

    bool started = false;
    int frames = 0;
    int framesBeforeQuit = 0;

private:
    std::unique_ptr<DisplayLink> m_Link;
};

// Initialising this constant registers the delegate before the tests run.
const bool s_FrameCountingControllerRegistered =
    ApplicationDelegateRegistry::Register("FrameCountingController", [] {
        return std::unique_ptr<ApplicationDelegate>(new FrameCountingController());
    });

TEST(HeadlessBackEnd, DrivesStartUpAndFramesTurnByTurn) {
    ASSERT_TRUE(s_FrameCountingControllerRegistered);
    HeadlessBackEnd backEnd;
    ASSERT_TRUE(backEnd.Launch("FrameCountingController"));
    // The cast holds because the registered name creates exactly this class.
    auto* controller = static_cast<FrameCountingController*>(backEnd.GetApplication().GetDelegate());
    EXPECT_FALSE(controller->started);
    EXPECT_TRUE(backEnd.RunOneTurn());
    EXPECT_TRUE(controller->started);

    // At interval 2, 8 refreshes give 4 frames only if the loop turns between refreshes; otherwise
    // the link would stay paused after its first firing.
    backEnd.RunRefreshes(8);
    EXPECT_EQ(controller->frames, 4);
    EXPECT_FALSE(backEnd.RunOneTurn());
}

TEST(HeadlessBackEnd, TimerPacedProgramRunsFramesUntilTheApplicationTerminates) {
    ASSERT_TRUE(s_FrameCountingControllerRegistered);
    HeadlessBackEnd backEnd(HeadlessBackEnd::Pacing::Timer);
    EXPECT_EQ(backEnd.GetManualClock(), nullptr);
    ASSERT_TRUE(backEnd.Launch("FrameCountingController"));
    auto* controller = static_cast<FrameCountingController*>(backEnd.GetApplication().GetDelegate());
    controller->framesBeforeQuit = 3;
    backEnd.RunUntilTerminated();
    EXPECT_EQ(controller->frames, 3);
}

TEST(HeadlessBackEnd, TheProgramsFramesAreRasterizedOnTheMainThreadUnlessTheCallerChoseOtherwise) {
    const char* const variable = "LP_NUM_THREADS";
    const char* outer = std::getenv(variable);
    // Copied, because the pointer from getenv may not survive the setenv and unsetenv calls below.
    const std::string kept = outer != nullptr ? outer : "";
    struct Case { const char* before; const char* after; };
    // The variable sets the number of rasterizer threads of Mesa's llvmpipe. Unset, it must become
    // 0, which means no extra threads; a value the caller chose, here 3, must stay.
    for (const Case& c : {Case{nullptr, "0"}, Case{"3", "3"}}) {
        if (c.before != nullptr)
            setenv(variable, c.before, 1);
        else
            unsetenv(variable);
        { HeadlessBackEnd backEnd(HeadlessBackEnd::Pacing::Timer); }
        const char* value = std::getenv(variable);
        EXPECT_EQ(value != nullptr ? std::string(value) : "", c.after) << (c.before ? c.before : "unset");
    }
    // Unset and empty are different states, so the null pointer decides which one to restore.
    if (outer != nullptr)
        setenv(variable, kept.c_str(), 1);
    else
        unsetenv(variable);
}

} // namespace
} // namespace Orvex
