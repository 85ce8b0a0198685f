// The title managers' crash report over the saved reports of a home folder of the test's own.
#include "Assets/kit/Tests/KitScene.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/startup/VUXCrashReport.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/ApplicationFolders.h"
#include "Runtime/Platform/CrashReports/CrashReports.h"
#include "Runtime/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace Game {
namespace {

class CrashReportTest : public testing::Test {
protected:
    CrashReportTest() {
        Orvex::SetApplicationHomeOverride(m_Home.Path());
        std::filesystem::create_directories(Orvex::GetCrashReportsFolder());
    }
    ~CrashReportTest() override { Orvex::SetApplicationHomeOverride(""); }

    static void Save(const std::string& name, const std::string& bytes) {
        Orvex::WriteTestFile(Orvex::GetCrashReportsFolder() + "/" + name, bytes);
    }

    Orvex::TemporaryFolder m_Home;
    KitScene m_Scene{kStartupAssemblyName, "", {}};
};

TEST_F(CrashReportTest, TheNewestReportIsReadOnceAndEveryReportGoes) {
    EXPECT_EQ(VUXCrashReport::GetLastCrash(), nullptr);

    // Signal 6 at 1700000000 s under the name that lists first, signal 11 at 1600000000 s, and a
    // file that is no report.
    Save("crash-1.crashreport", std::string("\x08\x06\x20\x80\xE2\xCF\xAA\x06", 8));
    Save("crash-2.crashreport", std::string("\x08\x0B\x20\x80\xA0\xF8\xFA\x05", 8));
    Orvex::ManagedString* text = VUXCrashReport::GetLastCrash();
    ASSERT_NE(text, nullptr);
    const std::string crash = Orvex::ManagedStringToUTF8(text);
    EXPECT_NE(crash.find("Exception Type:  SIGABRT\n"), std::string::npos) << crash;
    EXPECT_TRUE(Orvex::GetCrashReportFileNames().empty());
    EXPECT_EQ(VUXCrashReport::GetLastCrash(), nullptr) << "a crash is sent once";
}

} // namespace
} // namespace Game
