// The legacy networking's outside services for tests and local runs, on loopback until it is
// interrupted: for now the NAT facilitator.
//
//   MasterServer [--bind <address>] [--facilitator-port <port>]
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
    long port = 50005;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--bind") == 0)
            bind = argv[i + 1];
        else if (std::strcmp(argv[i], "--facilitator-port") == 0)
            port = std::strtol(argv[i + 1], nullptr, 10);
    }
    if (port < 0 || port > 65535) {
        std::fprintf(stderr, "MasterServer: no such port %ld\n", port);
        return 2;
    }
    Orvex::NatFacilitator facilitator;
    if (!facilitator.Start(bind, static_cast<uint16_t>(port))) {
        std::fprintf(stderr, "MasterServer: cannot bind %s:%ld\n", bind, port);
        return 1;
    }
    std::signal(SIGINT, &OnStopSignal);
    std::signal(SIGTERM, &OnStopSignal);
    std::printf("MasterServer: NAT facilitator at %s\n", facilitator.GetAddress().ToString().c_str());
    std::fflush(stdout);
    while (g_Stop == 0) {
        facilitator.Poll();
        Orvex::Thread::Sleep(0.005);
    }
    facilitator.Stop(200);
    return 0;
}
