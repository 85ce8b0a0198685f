/*
 * Checks the exact text that a failed assertion and the system log write to standard error, and
 * that the assertion handler ends the process.
 */
#include "Platform/AppFramework/AssertionHandler.h"
#include "Platform/AppFramework/SystemLog.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

TEST(AssertionHandlerDeathTest, WritesTheTextToStandardErrorAndAborts) {
    // In this style the death test runs in a freshly started copy of the program, which stays
    // reliable if other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(AssertionHandler::HandleFailure("animationFrameInterval >= 1"),
                 "Assertion failure: animationFrameInterval >= 1\n");
}

TEST(SystemLog, WritesOneLineAMessageToStandardError) {
    testing::internal::CaptureStderr();
    SystemLog::Write("module table at %d", 7);
    // A message that already ends its line gets no second line end.
    SystemLog::Write("already ended\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "module table at 7\nalready ended\n");
}

} // namespace
} // namespace Orvex
