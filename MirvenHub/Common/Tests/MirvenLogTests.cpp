// MirvenHub/Common/Tests/MirvenLogTests.cpp
#include "MirvenHub/Common/MirvenLog.h"

#include <gtest/gtest.h>

namespace Mirven {
namespace {

class MirvenLogTest : public testing::Test {
protected:
    void TearDown() override { MirvenLog::setDebugMode(false); }
    static std::string Logged(void (*write)()) {
        testing::internal::CaptureStderr();
        write();
        return testing::internal::GetCapturedStderr();
    }
};

TEST_F(MirvenLogTest, SilentUnlessDebugAndOneEntryACall) {
    EXPECT_EQ(Logged([] { MirvenLog::log("%s %s %s", "a", "b", "c"); }), "");
    MirvenLog::setDebugMode(true);
    EXPECT_EQ(Logged([] { MirvenLog::log("%s %s %s", "a", "b", "c"); }), "a b c\n");
    EXPECT_EQ(Logged([] { MirvenLog::log("=stauts code:%d", 404); }), "=stauts code:404\n");
}

TEST_F(MirvenLogTest, MasksEveryRegisteredSecretWherePeopleForgetThem) {
    MirvenLog::registerSecret("");
    MirvenLog::registerSecret("tok-7Qz");
    MirvenLog::registerSecret("tok-7Qz-refresh");
    MirvenLog::registerSecret("s3cr3t");
    MirvenLog::setDebugMode(true);
    EXPECT_EQ(Logged([] {
                  MirvenLog::log("GET /me?access_token=%s&refresh=%s body=%s%s", "tok-7Qz", "tok-7Qz-refresh",
                                 "s3cr3t", "s3cr3t");
              }),
              "GET /me?access_token=***&refresh=*** body=******\n");
    EXPECT_EQ(MirvenLog::redact("plain text"), "plain text");
}

} // namespace
} // namespace Mirven
