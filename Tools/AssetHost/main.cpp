// The asset host as a program: serves a folder on 127.0.0.1 until it is interrupted or, when a
// command follows "--", for as long as that command runs, with "@URL@" in its arguments replaced
// by the host's base URL; it then exits with the command's status. When it stops it prints how
// many requests each path had, so that a run can tell what was fetched.
//
//   AssetHost [--https] <folder> [-- command [arguments...]]
#include "Tools/AssetHost/AssetHost.h"
#include "Tools/AssetHost/StopSignals.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr char kURLMark[] = "@URL@";

std::string ReplaceURLMark(std::string argument, const std::string& url) {
    for (size_t at = argument.find(kURLMark); at != std::string::npos;
         at = argument.find(kURLMark, at + url.size()))
        argument.replace(at, std::strlen(kURLMark), url);
    return argument;
}

int RunCommand(char** command, const std::string& url) {
    std::vector<std::string> arguments;
    for (char** argument = command; *argument != nullptr; ++argument)
        arguments.push_back(ReplaceURLMark(*argument, url));
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[0], argv.data());
        std::fprintf(stderr, "AssetHost: cannot run %s\n", argv[0]);
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return 1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

// One line a path, in path order: "AssetHost: 2 requests for /a.orvex3d".
void PrintRequestCounts(const Orvex::AssetHost& host) {
    std::map<std::string, size_t> counts;
    for (const Orvex::AssetHostRequest& request : host.GetRequests())
        ++counts[request.target.substr(0, request.target.find('?'))];
    for (const auto& [path, count] : counts)
        std::printf("AssetHost: %zu request%s for %s\n", count, count == 1 ? "" : "s", path.c_str());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    Orvex::StopSignals::Block();

    int next = 1;
    Orvex::AssetHost::Scheme scheme = Orvex::AssetHost::Scheme::Http;
    if (next < argc && std::strcmp(argv[next], "--https") == 0) {
        scheme = Orvex::AssetHost::Scheme::Https;
        ++next;
    }
    const bool hasCommand = next + 1 < argc;
    if (next >= argc || (hasCommand && (std::strcmp(argv[next + 1], "--") != 0 || next + 2 >= argc))) {
        std::fprintf(stderr, "usage: %s [--https] <folder> [-- command [arguments...]]\n", argv[0]);
        return 2;
    }
    Orvex::AssetHost host(argv[next], scheme);
    if (!host.IsRunning())
        return 1;
    const std::string url = host.GetURL("");
    std::printf("AssetHost: serving %s at %s\n", argv[next], url.c_str());
    if (scheme == Orvex::AssetHost::Scheme::Https)
        std::printf("AssetHost: certificate:\n%s", host.GetCertificatePEM().c_str());
    std::fflush(stdout);
    if (hasCommand) {
        Orvex::StopSignals::Unblock();
        return RunCommand(argv + next + 2, url);
    }
    Orvex::StopSignals::Wait();
    PrintRequestCounts(host);
    return 0;
}
