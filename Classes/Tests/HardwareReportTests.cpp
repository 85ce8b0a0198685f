// The hardware report posted to the asset host, over the shell's real HTTP connections.
#include "Classes/Orvex/ShellWWWConnectionServices.h"
#include "Platform/AppFramework/EglContext.h"
#include "Platform/AppFramework/RunLoop.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/GLES/GLESDeviceContextHooks.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/ObjectModel/Managers/BuildSettings.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/PlayerPrefs.h"
#include "Runtime/ObjectModel/Managers/PlayerSettings.h"
#include "Runtime/Platform/Device/DeviceQueries.h"
#include "Runtime/Platform/Device/PlatformQueries.h"
#include "Runtime/Platform/Preferences/PlayerPrefsStore.h"
#include "Runtime/Platform/Screen/ScreenManager.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/Web/HardwareReport.h"
#include "Tools/AssetHost/AssetHost.h"

#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace Orvex {
namespace {

// A fixed size, so that the form's screen field is known: 640+x+1136.
class TallScreen : public ScreenManager {
public:
    int32_t GetWidth() const override { return 640; }
    int32_t GetHeight() const override { return 1136; }
};

// Worked out by the reference library, not by the code under test.
std::string ReferenceMD5(const std::string& text) {
    // EVP_Digest sets length to the 16 bytes of an MD5, and the buffer has room for the longest
    // digest the library makes.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    static const char hex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        // High half of the byte first, in lower case: 0xC3 becomes "c3".
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

// A build whose version text would split the form if it went unescaped.
class BuildWithVersion : public BuildSettings {
public:
    // Puts the text straight into the field, so a case needs no stored build settings to give the
    // report a version.
    explicit BuildWithVersion(const char* version) : BuildSettings(kMemManager, kCreateObjectDefault) {
        m_Version = version;
    }
};

// Puts its own preferences, connections, player settings, screen and device capabilities in the
// places where the report looks for them, and gives it a local host to post to. These places are
// global, so TearDown has to restore each one before the members behind them are destroyed.
class HardwareReportTest : public testing::Test {
protected:
    void SetUp() override {
        // The process ID and the case's name keep each preferences file apart. A StatsDone left by
        // another case or a parallel run would otherwise stop the report from being sent.
        m_PrefsPath = std::filesystem::temp_directory_path() /
                      ("HardwareReportTests-" + std::to_string(getpid()) + "-" +
                       testing::UnitTest::GetInstance()->current_test_info()->name() + ".plist");
        m_Prefs = std::make_unique<PlayerPrefsStore>(m_PrefsPath.string());
        InstallModuleInterface<PlayerPrefs>(m_Prefs.get());
        InstallModuleInterface<WWWConnectionServices>(&m_Services);
        SetManagerInContext(kPlayerSettingsSlot, &m_Settings);
        SetScreenManager(&m_Screen);
        m_SavedCaps = GetGfxDeviceCaps();
        // As no device has filled them: an earlier case's device leaves its own.
        GetGfxDeviceCaps() = GfxDeviceCaps();
        GfxDeviceCaps& caps = GetGfxDeviceCaps();
        // Each value tests one conversion: the space and ampersand become Ren+%26+Co, the lone
        // byte C3 becomes %c3 although it is not valid UTF-8, the driver's text is cut from the
        // version, and 511.9 is sent as 511.
        caps.rendererString = "Ren & Co";
        caps.vendorString = "Vend\xC3";
        caps.versionString = "OpenGL ES 3.0 Mesa 22.3";
        caps.driverVersionString = "Mesa 22.3";
        caps.videoMemoryMB = 511.9f;
        m_Report.SetEndpoint(m_Host.GetURL("/HWStats.cgi"));
    }
    void TearDown() override {
        // Released first, while the connection services it posts through are still installed.
        m_Report.ReleaseHardwareReport();
        GetGfxDeviceCaps() = m_SavedCaps;
        SetScreenManager(nullptr);
        SetManagerInContext(kPlayerSettingsSlot, nullptr);
        InstallModuleInterface<WWWConnectionServices>(nullptr);
        InstallModuleInterface<PlayerPrefs>(nullptr);
        std::filesystem::remove(m_PrefsPath);
    }

    // Turns the run loop until the host has a request, or a while has passed without one.
    std::vector<AssetHostRequest> RunForRequests(std::chrono::milliseconds wait) {
        // The connections work on m_Loop, so a post moves forward only while the loop is turned
        // here. The wait is an upper limit: the loop ends with the first request, and does not
        // turn at all if the host already has one.
        const auto end = std::chrono::steady_clock::now() + wait;
        while (m_Host.GetRequests().empty() && std::chrono::steady_clock::now() < end)
            m_Loop.RunOneTurn(10);
        return m_Host.GetRequests();
    }

    std::filesystem::path m_PrefsPath;
    std::unique_ptr<PlayerPrefsStore> m_Prefs;
    RunLoop m_Loop;
    // Declared after m_Loop because it is given the loop's address; members are destroyed in
    // reverse, so the loop outlives it.
    ShellWWWConnectionServices m_Services{&m_Loop};
    PlayerSettings m_Settings{kMemManager, kCreateObjectDefault};
    TallScreen m_Screen;
    GfxDeviceCaps m_SavedCaps;
    AssetHost m_Host{""};
    HardwareReport m_Report;
};

TEST_F(HardwareReportTest, PostsTheFormOnceAndMarksItDone) {
    m_Report.SendHardwareReport();
    // Checked before the run loop has turned: the mark is set on sending and does not wait for the
    // host's answer.
    EXPECT_TRUE(GetPrefBool("StatsDone", false));
    const std::vector<AssetHostRequest> requests = RunForRequests(std::chrono::seconds(10));
    // An assertion that ends the case, because the next line indexes the first request.
    ASSERT_EQ(requests.size(), 1u);
    const AssetHostRequest& posted = requests[0];
    EXPECT_EQ(posted.method, "POST");
    EXPECT_EQ(posted.target, "/HWStats.cgi");
    EXPECT_EQ(posted.GetHeader("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(posted.GetHeader("X-Orvex-Version"), "4.6.5f1");
    EXPECT_EQ(posted.body, m_Report.BuildBody());

    const std::string os = GetOperatingSystemText();
    const std::string cpu = GetProcessorTypeText();
    const std::string uuid = GetDeviceUniqueIdentifier();
    // The hash covers the raw texts, not their escaped forms, and the version after the driver's
    // text has been cut from it.
    const std::string hash = ReferenceMD5(std::string(HardwareReport::kDefaultSalt) + uuid + os + cpu +
                                          "Ren & Co" + "Vend\xC3" + "OpenGL ES 3.0");
    // The ampersands around the fields make the match cover whole values, so vram=5110 would not
    // pass for vram=511.
    for (const std::string& field :
         {std::string("&gfxname=Ren+%26+Co&gfxvendor=Vend%c3&gfxversion=OpenGL+ES+3.0&gfxdriver=Mesa+22.3&"),
          std::string("&vram=511&screen=640+x+1136&platform=8&flags=1073744064&hash=" + hash + "&"),
          std::string("&appId=com.Company.ProductName&"), std::string("&orvex=4.6.5f1&build=0.0.0")})
        EXPECT_NE(posted.body.find(field), std::string::npos) << field << "\n" << posted.body;
    // The first field has no ampersand before it, so it is checked as the start of the body.
    EXPECT_EQ(posted.body.rfind("os=", 0), 0u);

    m_Report.SendHardwareReport();
    // A new object stands for the next start of the program. It shares the stored StatsDone with
    // the first one, and that has to hold it back.
    HardwareReport secondLaunch;
    secondLaunch.SetEndpoint(m_Host.GetURL("/HWStats.cgi"));
    secondLaunch.SendHardwareReport();
    RunForRequests(std::chrono::milliseconds(300));
    EXPECT_EQ(m_Host.GetRequests().size(), 1u);
}

TEST_F(HardwareReportTest, BuildSettingsGiveTheFlagsTheirLowBitsAndTheVersionGoesEscaped) {
    BuildWithVersion build("1.0&x=1");
    // The flags rise from 1073744064 to 1073744071, a difference of 7, which is the lowest three
    // bits.
    SetManagerInContext(kBuildSettingsSlot, &build);
    const std::string body = m_Report.BuildBody();
    // The object is on the stack, so the slot is emptied as soon as the body is built.
    SetManagerInContext(kBuildSettingsSlot, nullptr);
    EXPECT_NE(body.find("&flags=1073744071&"), std::string::npos) << body;
    // Unescaped, the version would add a field x of its own. It is the last field, so the end of
    // the body is compared.
    const std::string tail = "&build=1.0%26x%3d1";
    EXPECT_EQ(body.substr(body.size() - tail.size()), tail) << body;
}

// The driver offers depth textures, so the device made over it sets their bit, 24, in the flags.
TEST_F(HardwareReportTest, FlagsCarryTheDepthTexturesOfTheDeviceOnMesa) {
    const std::unique_ptr<EglContext> context = EglContext::CreateOffscreen(2, 4, 4);
    ASSERT_NE(context, nullptr);
    // The device reads the driver through the current context, so this has to come before it is
    // created.
    ASSERT_TRUE(context->MakeCurrent());
    {
        ConsoleCapture console;
        ASSERT_NE(CreateGfxDeviceGLES(2, GLESDeviceContextHooks()), nullptr);
    }
    EglContext::ClearCurrent();
    // The context is already cleared, so the flags come from the capabilities the device left
    // behind: 1073744064 + 16777216, which is 2 to the power of 24, gives 1090521280.
    const std::string body = m_Report.BuildBody();
    EXPECT_NE(body.find("&flags=1090521280&"), std::string::npos) << body;
}

TEST_F(HardwareReportTest, SendsNothingWithoutEndpointOrPermission) {
    HardwareReport unset;
    unset.SendHardwareReport();
    // StatsDone has to stay unset when nothing was sent, or a later start with an endpoint and
    // permission would send nothing either.
    EXPECT_FALSE(m_Prefs->HasKey("StatsDone"));
    m_Settings.m_EnableHWStatistics = false;
    m_Report.SendHardwareReport();
    EXPECT_FALSE(m_Prefs->HasKey("StatsDone"));
    // That nothing arrives can only be shown by waiting, so a passing run spends the full 300
    // milliseconds here.
    EXPECT_TRUE(RunForRequests(std::chrono::milliseconds(300)).empty());
}

TEST(HardwareReportForm, EscapesEveryByteTheFormCouldMisread) {
    struct Case {
        std::string text;
        std::string escaped;
    };
    // A space becomes a plus, so a real plus has to become %2b to stay distinct. Bytes are escaped
    // one at a time in lower-case hex, while commas, dots, brackets and the tilde pass through.
    const Case cases[] = {
        {"a b", "a+b"},
        {"A&B", "A%26B"},
        {"\xC3\xA9", "%c3%a9"},
        {"k=v/w?x#y%z+", "k%3dv%2fw%3fx%23y%25z%2b"},
        {"@;:<>\"'\\!", "%40%3b%3a%3c%3e%22%27%5c%21"},
        {std::string("\x01\x7F~", 3), "%01%7f~"},
        {"iPhone7,2 (1.0)", "iPhone7,2+(1.0)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HardwareReport::FormEscape(c.text), c.escaped) << c.text;
}

TEST(HardwareReportForm, VersionLosesTheDriverTextOnlyPastItsStart) {
    struct Case {
        const char* version;
        const char* driver;
        const char* trimmed;
    };
    // Found at index 14 or 3, the driver's text goes together with the one character before it, so
    // "ab-D1-cd" gives "ab-cd". At index 0 or 1 the version is left whole.
    const Case cases[] = {
        {"OpenGL ES 3.0 Mesa 22", "Mesa 22", "OpenGL ES 3.0"},
        {"Mesa 22 OpenGL", "Mesa 22", "Mesa 22 OpenGL"},
        {"xMesa 22", "Mesa 22", "xMesa 22"},
        {"3.0 (build 7)", "none", "3.0 (build 7)"},
        {"ab-D1-cd", "D1", "ab-cd"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HardwareReport::TrimDriverFromVersion(c.version, c.driver), c.trimmed) << c.version;
}

} // namespace
} // namespace Orvex
