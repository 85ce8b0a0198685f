// The legacy networking's outside services for tests and local runs, on loopback until it is
// interrupted: the master server, the NAT facilitator, the connection proxy and the connection tester.
//
//   MasterServer [--bind <address>] [--port <port>] [--facilitator-port <port>] [--proxy-port <port>]
//                [--tester-port <port>]
#include "Tools/MasterServer/ConnectionProxy.h"
#include "Tools/MasterServer/ConnectionTesterService.h"
#include "Tools/MasterServer/MasterServer.h"
#include "Tools/MasterServer/NatFacilitator.h"

#include "Runtime/Core/Threads/Thread.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

volatile std::sig_atomic_t g_Stop = 0;

void OnStopSignal(int) {
    g_Stop = 1;
}

} // namespace

int main(int argc, char** argv) {
    const char* bind = "127.0.0.1";
    long port = 23466, facilitatorPort = 50005, proxyPort = 10746, testerPort = 10737;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--bind") == 0)
            bind = argv[i + 1];
        else if (std::strcmp(argv[i], "--port") == 0)
            port = std::strtol(argv[i + 1], nullptr, 10);
        else if (std::strcmp(argv[i], "--facilitator-port") == 0)
            facilitatorPort = std::strtol(argv[i + 1], nullptr, 10);
        else if (std::strcmp(argv[i], "--proxy-port") == 0)
            proxyPort = std::strtol(argv[i + 1], nullptr, 10);
        else if (std::strcmp(argv[i], "--tester-port") == 0)
            testerPort = std::strtol(argv[i + 1], nullptr, 10);
    }
    const auto valid = [](long p) { return p >= 0 && p <= 65535; };
    if (!valid(port) || !valid(facilitatorPort) || !valid(proxyPort) || !valid(testerPort)) {
        std::fprintf(stderr, "MasterServer: no such port\n");
        return 2;
    }
    Orvex::MasterServer master;
    Orvex::NatFacilitator facilitator;
    Orvex::ConnectionProxy proxy;
    Orvex::ConnectionTesterService tester;
    if (!master.Start(bind, static_cast<uint16_t>(port)) ||
        !facilitator.Start(bind, static_cast<uint16_t>(facilitatorPort)) ||
        !proxy.Start(bind, static_cast<uint16_t>(proxyPort)) ||
        !tester.Start(bind, static_cast<uint16_t>(testerPort))) {
        std::fprintf(stderr, "MasterServer: cannot bind %s on ports %ld, %ld, %ld and %ld\n", bind, port,
                     facilitatorPort, proxyPort, testerPort);
        return 1;
    }
    std::signal(SIGINT, &OnStopSignal);
    std::signal(SIGTERM, &OnStopSignal);
    std::printf("MasterServer: master server at %s, NAT facilitator at %s, connection proxy at %s, connection tester "
                "at %s\n",
                master.GetAddress().ToString().c_str(), facilitator.GetAddress().ToString().c_str(),
                proxy.GetAddress().ToString().c_str(), tester.GetAddress().ToString().c_str());
    std::fflush(stdout);
    while (g_Stop == 0) {
        master.Poll();
        facilitator.Poll();
        proxy.Poll();
        tester.Poll();
        Orvex::Thread::Sleep(0.005);
    }
    master.Stop(200);
    facilitator.Stop(200);
    proxy.Stop(200);
    tester.Stop(200);
    return 0;
}
