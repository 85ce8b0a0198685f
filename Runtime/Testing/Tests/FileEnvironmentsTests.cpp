#include "Runtime/Testing/FileEnvironments.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Orvex {
namespace {

// Resets are plain functions, so the fakes and the resets write to one log of the file.
std::vector<std::string> g_Calls;

class RecordingEnvironment : public testing::Environment {
public:
    explicit RecordingEnvironment(std::string name) : m_Name(std::move(name)) {}
    void SetUp() override { g_Calls.push_back("SetUp " + m_Name); }
    void TearDown() override { g_Calls.push_back("TearDown " + m_Name); }

private:
    std::string m_Name;
};

void FirstReset() { g_Calls.push_back("FirstReset"); }
void SecondReset() { g_Calls.push_back("SecondReset"); }

// A listener of its own, which gtest does not hold, over two files of two environments and one of
// one, with two resets.
class FileEnvironmentsTest : public testing::Test {
protected:
    FileEnvironmentsTest() {
        g_Calls.clear();
        m_Listener.Register(new RecordingEnvironment("A1"), {"A.cpp"});
        m_Listener.Register(new RecordingEnvironment("B"), {"B.cpp", "B2.cpp"});
        m_Listener.Register(new RecordingEnvironment("A2"), {"A.cpp"});
        m_Listener.RegisterReset(&FirstReset);
        m_Listener.RegisterReset(&SecondReset);
    }

    std::vector<std::string> TakeCalls() { return std::exchange(g_Calls, {}); }

    FileEnvironments m_Listener;
};

using Calls = std::vector<std::string>;

TEST_F(FileEnvironmentsTest, SetsUpOnlyTheEnvironmentsOfTheTestsFileInTheOrderAdded) {
    m_Listener.Enter("Runtime/Area/Tests/A.cpp");
    EXPECT_EQ(TakeCalls(), (Calls{"SetUp A1", "SetUp A2"}));
    // Another test of the same file, or of a file of the same environments, changes nothing.
    m_Listener.Enter("A.cpp");
    EXPECT_EQ(TakeCalls(), Calls{});
}

TEST_F(FileEnvironmentsTest, SwitchingFilesTearsDownInReverseThenResetsThenSetsUpTheOther) {
    m_Listener.Enter("A.cpp");
    TakeCalls();
    m_Listener.Enter("/src/Other/Tests/B2.cpp");
    EXPECT_EQ(TakeCalls(),
              (Calls{"TearDown A2", "TearDown A1", "FirstReset", "SecondReset", "SetUp B"}));
    m_Listener.Enter("B.cpp");
    EXPECT_EQ(TakeCalls(), Calls{});
    m_Listener.Enter("A.cpp");
    EXPECT_EQ(TakeCalls(), (Calls{"TearDown B", "FirstReset", "SecondReset", "SetUp A1", "SetUp A2"}));
}

TEST_F(FileEnvironmentsTest, AFileNoEnvironmentServesSetsNoneUp) {
    // Matched by the whole last part of the path, not by its end.
    for (const char* file : {"C.cpp", "XA.cpp", "A.cpp/C.cpp", "A.cp"}) {
        m_Listener.Enter(file);
        EXPECT_EQ(TakeCalls(), Calls{}) << file;
    }
    // It runs as in a process of its own: what is up goes, and comes back for its files.
    m_Listener.Enter("B.cpp");
    m_Listener.Enter("C.cpp");
    m_Listener.Enter("C.cpp");
    m_Listener.Enter("B2.cpp");
    EXPECT_EQ(TakeCalls(), (Calls{"SetUp B", "TearDown B", "FirstReset", "SecondReset", "SetUp B"}));
}

TEST_F(FileEnvironmentsTest, TheProgramsEndTearsDownWhatIsUpWithoutResetting) {
    m_Listener.OnTestProgramEnd(*testing::UnitTest::GetInstance());
    EXPECT_EQ(TakeCalls(), Calls{});
    m_Listener.Enter("A.cpp");
    TakeCalls();
    m_Listener.OnTestProgramEnd(*testing::UnitTest::GetInstance());
    EXPECT_EQ(TakeCalls(), (Calls{"TearDown A2", "TearDown A1"}));
}

// The hooks gtest calls find the file gtest recorded for the test about to run: this one.
TEST_F(FileEnvironmentsTest, TheHooksEnterTheFileOfTheTestAboutToRun) {
    m_Listener.Register(new RecordingEnvironment("Here"), {"FileEnvironmentsTests.cpp"});
    const testing::UnitTest& unitTest = *testing::UnitTest::GetInstance();
    m_Listener.OnTestSuiteStart(*unitTest.current_test_suite());
    EXPECT_EQ(TakeCalls(), Calls{"SetUp Here"});
    m_Listener.Enter("B.cpp");
    TakeCalls();
    m_Listener.OnTestStart(*unitTest.current_test_info());
    EXPECT_EQ(TakeCalls(), (Calls{"TearDown B", "FirstReset", "SecondReset", "SetUp Here"}));
}

} // namespace
} // namespace Orvex
