// The hub service as a program: reads its settings file (mode 0600), serves on 127.0.0.1, prints
// its port and, where the settings name a file, writes its certificate there for the client that
// is to trust it, answers the chat server's address the settings give and knows the hub client
// they name, and lists the board categories of the file they name; runs until it is interrupted.
//
//   HubServer <settings file>
#include "Tools/AssetHost/StopSignals.h"
#include "Tools/HubServer/HubServer.h"

#include "Runtime/Core/Utilities/SettingsFile.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace {

constexpr char kCertificateFileSetting[] = "hub_certificate_file";
constexpr char kAccessLifetimeSetting[] = "hub_access_token_seconds";
// The chat server's address the hub answers.
constexpr char kChatDomainSetting[] = "hub_chat_domain";
constexpr char kChatPortSetting[] = "hub_chat_port";
// The game's hub client, when the settings give one; otherwise the service's own test client.
constexpr char kClientIdSetting[] = "hub_client_id";
constexpr char kClientSecretSetting[] = "hub_secret_key";
// The game clan new accounts belong to, where no game server tells the hub.
constexpr char kSeededClanSetting[] = "hub_seeded_clan";
// A JSON array of the board's categories, as the board's category request answers them.
constexpr char kBoardFileSetting[] = "hub_board_file";

bool ListBoard(Orvex::HubServer& server, const std::string& file) {
    std::ifstream stream(file);
    const Orvex::HubServer::Json categories =
        Orvex::HubServer::Json::parse(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>(), nullptr, false);
    if (!stream || !categories.is_array()) {
        std::fprintf(stderr, "HubServer: %s holds no array of board categories\n", file.c_str());
        return false;
    }
    server.SetBoardCategories(categories);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Orvex::StopSignals::Block();
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <settings file>\n", argv[0]);
        return 2;
    }
    Orvex::SettingsFile settings;
    std::string error;
    if (!settings.Load(argv[1], error)) {
        std::fprintf(stderr, "HubServer: %s\n", error.c_str());
        return 1;
    }
    Orvex::HubServer server(static_cast<double>(settings.GetNumber(kAccessLifetimeSetting).value_or(3600)));
    if (!server.IsRunning())
        return 1;
    if (!settings.Get(kClientIdSetting).empty())
        server.SetClient(settings.Get(kClientIdSetting), settings.Get(kClientSecretSetting));
    if (!settings.Get(kChatDomainSetting).empty())
        server.SetChatDomain(settings.Get(kChatDomainSetting),
                             static_cast<int>(settings.GetNumber(kChatPortSetting).value_or(5222)));
    if (!settings.Get(kSeededClanSetting).empty())
        server.SetSeededClan(settings.Get(kSeededClanSetting));
    if (!settings.Get(kBoardFileSetting).empty() && !ListBoard(server, settings.Get(kBoardFileSetting)))
        return 1;
    const std::string certificateFile = settings.Get(kCertificateFileSetting);
    if (!certificateFile.empty() && !(std::ofstream(certificateFile, std::ios::trunc) << server.GetCertificatePEM())) {
        std::fprintf(stderr, "HubServer: cannot write the certificate to %s\n", certificateFile.c_str());
        return 1;
    }
    std::printf("HubServer: port %u\n", static_cast<unsigned>(server.GetPort()));
    std::fflush(stdout);
    Orvex::StopSignals::Wait();
    return 0;
}
