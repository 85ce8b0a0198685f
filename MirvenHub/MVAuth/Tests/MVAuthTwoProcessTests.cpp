// MirvenHub/MVAuth/Tests/MVAuthTwoProcessTests.cpp
// Two processes of one device sign in to the same hub user against the hub service program.
#include "MirvenHub/Common/MVProperties.h"
#include "MirvenHub/Common/MirvenSettings.h"
#include "MirvenHub/MVAuth/MVAuth.h"
#include "Platform/AppFramework/RunLoop.h"
#include "Platform/Keychain/Keychain.h"
#include "Platform/AppFramework/UserDefaultsStore.h"
#include "Runtime/Testing/LoopbackWithoutProxy.h"
#include "Runtime/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace Mirven {
namespace {

testing::Environment* const g_TwoProcessEnvironment =
    testing::AddGlobalTestEnvironment(new Orvex::LoopbackWithoutProxy);

constexpr const char* kUrlVariable = "MIRVEN_TWO_PROCESS_URL";
constexpr const char* kPemVariable = "MIRVEN_TWO_PROCESS_PEM";
constexpr const char* kOutVariable = "MIRVEN_TWO_PROCESS_OUT";

// Signs in with a store and keychain of the folder's own; the user id, or empty.
std::string SignIn(const std::string& url, const std::string& pem, Orvex::TemporaryFolder& folder) {
    MirvenSettings::Settings().Install({{MirvenSettings::kApiBaseUrl, url}, {MirvenSettings::kTrustAnchorFile, pem}});
    Orvex::UserDefaultsStore defaults(folder.Path("defaults.plist"));
    MVProperties::setStore(&defaults);
    Orvex::RunLoop loop;
    Orvex::DispatchQueue::SetMainRunLoop(&loop);
    Orvex::Keychain keychain(folder.Path("keychain"));
    std::string user;
    {
        MVAuth auth("game", "secret", keychain);
        MVAuth::setSharedAuth(&auth);
        std::atomic<int> calls{0};
        MirvenError::Ptr error;
        auth.loginWithCompletionHandler([&](bool, MirvenError::Ptr e) {
            error = e;
            ++calls;
        });
        while (calls == 0)
            loop.RunOneTurn(10);
        if (calls > 0 && !error)
            user = auth.getUserId().value_or("");
    }
    Orvex::DispatchQueue::SetMainRunLoop(nullptr);
    MVProperties::setStore(nullptr);
    MirvenSettings::Settings().Clear();
    return user;
}

// The second process: run by the test below, skipped otherwise.
TEST(MVAuthTwoProcessTest, SecondProcessSignsIn) {
    const char* url = std::getenv(kUrlVariable);
    if (!url)
        GTEST_SKIP() << "run by SecondProcessSignsInToTheSameUser";
    Orvex::TemporaryFolder folder;
    std::ofstream(std::getenv(kOutVariable)) << SignIn(url, std::getenv(kPemVariable), folder);
}

TEST(MVAuthTwoProcessTest, SecondProcessSignsInToTheSameUser) {
    if (std::getenv(kUrlVariable))
        GTEST_SKIP();
    Orvex::TemporaryFolder folder;
    const std::string settings = folder.Path("hub.settings");
    std::ofstream(settings) << "hub_certificate_file = " << folder.Path("hub.pem") << "\n";
    chmod(settings.c_str(), 0600);
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t server = fork();
    if (server == 0) {
        dup2(out[1], 1);
        execl(MIRVEN_HUB_SERVER_PROGRAM, MIRVEN_HUB_SERVER_PROGRAM, settings.c_str(), nullptr);
        _exit(127);
    }
    close(out[1]);
    FILE* lines = fdopen(out[0], "r");
    unsigned port = 0;
    const bool started = lines && std::fscanf(lines, "HubServer: port %u", &port) == 1;
    std::string first;
    std::string second;
    if (started) {
        const std::string url = "https://127.0.0.1:" + std::to_string(port);
        first = SignIn(url, folder.Path("hub.pem"), folder);
        setenv(kUrlVariable, url.c_str(), 1);
        setenv(kPemVariable, folder.Path("hub.pem").c_str(), 1);
        setenv(kOutVariable, folder.Path("second.txt").c_str(), 1);
        const std::string filter = "--gtest_filter=MVAuthTwoProcessTest.SecondProcessSignsIn";
        const pid_t child = fork();
        if (child == 0) {
            execl("/proc/self/exe", "second", filter.c_str(), nullptr);
            _exit(127);
        }
        int status = 0;
        waitpid(child, &status, 0);
        unsetenv(kUrlVariable);
        std::ifstream(folder.Path("second.txt")) >> second;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    if (lines)
        std::fclose(lines);
    ASSERT_TRUE(started);
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(second, first);
}

} // namespace
} // namespace Mirven
