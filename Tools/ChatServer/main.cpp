// The chat server as a program for local runs: a Prosody of its own on loopback that lets new
// accounts register and whose public service holds its global rooms, its certificate written to
// the file named, its port printed; stops it when interrupted.
//
//   ChatServer <certificate file>
#include "Tools/AssetHost/StopSignals.h"
#include "Tools/ChatServer/ProsodyServer.h"

#include <cstdio>
#include <fstream>

int main(int argc, char** argv) {
    Orvex::StopSignals::Block();
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <certificate file>\n", argv[0]);
        return 2;
    }
    Orvex::ProsodyServer server;
    Orvex::ProsodyServer::Options options;
    options.allowRegistration = true;
    // Two global rooms, so that a client's choice of the emptiest one is made.
    options.publicRooms = {"00_0000001", "00_0000002"};
    std::string error;
    if (!server.Start(options, error)) {
        std::fprintf(stderr, "ChatServer: %s\n", error.c_str());
        return 1;
    }
    if (!(std::ofstream(argv[1], std::ios::trunc) << server.GetCertificatePEM())) {
        std::fprintf(stderr, "ChatServer: cannot write the certificate to %s\n", argv[1]);
        return 1;
    }
    std::printf("ChatServer: port %u\n", static_cast<unsigned>(server.GetPort()));
    std::fflush(stdout);
    Orvex::StopSignals::Wait();
    return 0;
}
