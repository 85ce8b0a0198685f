// The scripts' crash-report calls as the engine assembly binds them, over the saved reports of a
// home folder of the test's own; runs in the internal-call program's started runtime.
#include "OrvexEngine/Interop/CrashReportCalls.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedInternalCallTable.h"
#include "Platform/ManagedRuntime/ManagedObject.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/ApplicationFolders.h"
#include "Runtime/Platform/CrashReports/CrashReports.h"
#include "Runtime/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace Orvex {
namespace CrashReportBindingsTests {
namespace {

// Finds the crash-report internal calls by their script names and runs them directly as native
// functions, without a managed caller. The fixture points the application's home at a temporary
// folder, in which the test writes report files, lists them, reads one and removes it. The Call
// type given to Bound must match the registered function's signature, because the cast is
// unchecked.
template <class Call>
Call* Bound(const char* name) {
    return reinterpret_cast<Call*>(GetManagedInternalCallTable().Lookup(name));
}

class CrashReportBindings : public testing::Test {
protected:
    void SetUp() override {
        // Must come before the reports folder is asked for, since that folder lies under the home.
        SetApplicationHomeOverride(m_Home.Path());
        std::filesystem::create_directories(GetCrashReportsFolder());
    }
    // Runs before m_Home is destroyed, so the override does not outlast the folder it names.
    void TearDown() override { SetApplicationHomeOverride(""); }

    TemporaryFolder m_Home;
};

TEST_F(CrashReportBindings, ListReadAndRemoveThroughTheScriptsCalls) {
    auto* getReports = Bound<CrashReportCalls::GetReports>("OrvexEngine.CrashReport::GetReports");
    auto* getData = Bound<CrashReportCalls::GetReportData>("OrvexEngine.CrashReport::GetReportData");
    auto* remove = Bound<CrashReportCalls::RemoveReport>("OrvexEngine.CrashReport::RemoveReport");
    // An unregistered name would leave a null function pointer, so the test stops here rather than
    // call it.
    ASSERT_NE(getReports, nullptr);
    ASSERT_NE(getData, nullptr);
    ASSERT_NE(remove, nullptr);
    // An empty folder gives an empty array, not null.
    EXPECT_EQ(ManagedArrayGetLength(getReports()), 0);

    // Signal 6 at 1700000000 seconds.
    WriteTestFile(GetCrashReportsFolder() + "/crash-1.crashreport", "\x08\x06\x20\x80\xE2\xCF\xAA\x06");
    ManagedArray* names = getReports();
    ASSERT_EQ(ManagedArrayGetLength(names), 1);
    // The elements are references, so the element's address points to a string pointer and needs
    // one more dereference.
    auto* name = *static_cast<ManagedString**>(ManagedArrayElementAddress(names, 0, kManagedReferenceSize));
    EXPECT_EQ(ManagedStringToUTF8(name), "crash-1.crashreport");

    double seconds = 0;
    ManagedString* text = nullptr;
    getData(name, &seconds, &text);
    EXPECT_EQ(seconds, 1700000000.0);
    ASSERT_NE(text, nullptr);
    EXPECT_NE(ManagedStringToUTF8(text).find("Exception Type:  SIGABRT\n"), std::string::npos);

    // A name that leaves the folder reaches nothing and leaves the outputs alone.
    WriteTestFile(m_Home.Path("Library/Caches/x"), "\x08\x06");
    // Known values, so that any write to the outputs would show.
    seconds = 5;
    text = nullptr;
    getData(ManagedStringFromUTF8("../x"), &seconds, &text);
    EXPECT_EQ(seconds, 5);
    EXPECT_EQ(text, nullptr);
    EXPECT_FALSE(remove(ManagedStringFromUTF8("../x")));
    EXPECT_TRUE(std::filesystem::exists(m_Home.Path("Library/Caches/x")));

    EXPECT_TRUE(remove(name));
    // The file went with the first call, so a second removal reports false.
    EXPECT_FALSE(remove(name));
    EXPECT_EQ(ManagedArrayGetLength(getReports()), 0);
}

} // namespace
} // namespace CrashReportBindingsTests
} // namespace Orvex
