// The main program asking for the server information of hosts that answer late, refuse or cannot
// be trusted: Ctrl-C ends a run whose frame waits for the answer, and the console says why there
// is no answer without ever showing the address's password.
#include "Runtime/Testing/TemporaryFolder.h"
#include "Tools/AssetHost/AssetHost.h"

#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace Orvex {
namespace {

constexpr char kEndpointPath[] = "/api/v1/ServerInfo";
constexpr char kShutDownLine[] = "\n-> applicationWillTerminate()\n";

// The program headless on the demo's data with the arguments, its output in the file, its
// preferences in the home.
pid_t Launch(std::vector<std::string> arguments, const std::string& home, const std::string& output) {
    arguments.insert(arguments.begin(), {ORVEX_PLAYER_PROGRAM, "-data", ORVEX_DEMO_DATA});
    const pid_t program = fork();
    if (program == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        unsetenv("DISPLAY");
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_DATA_HOME", (home + "/share").c_str(), 1);
        setenv("no_proxy", "127.0.0.1", 1);
        if (std::freopen(output.c_str(), "w", stdout) == nullptr)
            _exit(126);
        dup2(STDOUT_FILENO, STDERR_FILENO);
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        execv(ORVEX_PLAYER_PROGRAM, argv.data());
        _exit(127);
    }
    return program;
}

// The exit status, or -1 for a run that did not exit by itself.
int WaitForExit(pid_t program) {
    int status = 0;
    if (program < 0 || waitpid(program, &status, 0) != program || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

std::string WithUser(const std::string& url) {
    const size_t authority = url.find("://") + 3;
    return url.substr(0, authority) + "alice:s3cret@" + url.substr(authority);
}

TEST(PlayerServerInfoRun, InterruptEndsARunWhoseFrameWaitsForTheAnswer) {
    TemporaryFolder folder;
    AssetHost host("");
    // Longer than the test waits for the client to go, shorter than the request's own time-out:
    // a client that cannot be interrupted takes this answer.
    AssetHostBehaviour late = AssetHostBehaviour::Answer(200, R"({"emergency":{"message":"late"}})");
    late.delaySeconds = 45.0;
    host.SetBehaviour(kEndpointPath, late);
    const std::string output = folder.Path("out");
    const pid_t program = Launch({"-batchmode", "-serverInfoUrl", host.GetURL("")}, folder.Path(), output);
    ASSERT_TRUE(host.WaitForRequests(1, 60.0)) << ReadTestFile(output);
    kill(program, SIGINT);
    EXPECT_TRUE(host.WaitForAbandoned(1, 30.0)) << "the host saw the client stay";
    EXPECT_EQ(WaitForExit(program), 0);
    const std::string console = ReadTestFile(output);
    EXPECT_NE(console.find(kShutDownLine), std::string::npos) << console;
    EXPECT_NE(console.find("\nServer information: failed: no usable answer: the run is ending\n"),
              std::string::npos)
        << console;
}

TEST(PlayerServerInfoRun, ConsoleGivesTheReasonAndNoPassword) {
    const std::string closed = [] {
        AssetHost gone("");
        return gone.GetURL("");
    }();
    AssetHost secure("", AssetHost::Scheme::Https);
    struct Case {
        std::string url;
        const char* reason;
    };
    const Case cases[] = {
        {closed, "Couldn't connect to server"},
        {secure.GetURL(""), "SSL certificate problem: self-signed certificate"},
    };
    for (const Case& c : cases) {
        TemporaryFolder folder;
        const std::string output = folder.Path("out");
        const pid_t program = Launch({"-batchmode", "-frames", "3", "-serverInfoUrl", WithUser(c.url)},
                                     folder.Path(), output);
        EXPECT_EQ(WaitForExit(program), 0) << c.url;
        const std::string console = ReadTestFile(output);
        EXPECT_NE(console.find("\nServer information: asking " + c.url + kEndpointPath + "?"), std::string::npos)
            << console;
        const size_t failure = console.find("\nServer information: failed: no usable answer: ");
        ASSERT_NE(failure, std::string::npos) << console;
        EXPECT_NE(console.find(c.reason, failure), std::string::npos) << console;
        EXPECT_EQ(console.find("s3cret"), std::string::npos) << console;
    }
}

} // namespace
} // namespace Orvex
