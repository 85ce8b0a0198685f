// Tools/GameServer/GameServerMain.cpp
// The local game-server peer as a program: the authentication and lobby listeners keyed from the
// game's settings file and set up as a standalone peer, the store products it sells and their
// ports printed, running until interrupted or terminated, then the player's balances, cars, cards,
// nickname and the clan the player masters; a seed file sets where the player starts.
#include "Assets/net/Common/GameSettings.h"
#include "Tools/GameServer/AuthListener.h"
#include "Tools/GameServer/LobbyListener.h"
#include "Tools/GameServer/PeerBody.h"
#include "Tools/GameServer/PeerSeed.h"
#include "Tools/GameServer/StandalonePeer.h"

#include <csignal>
#include <cstdio>
#include <memory>

namespace {

constexpr const char* kStoreLocale = "en_US";
constexpr int16_t kCarLevel = 324;
constexpr int16_t kCarExp = 323;

} // namespace

int main(int argc, char** argv) {
    using Game::Common::GameSettings;
    using Orvex::AuthListener;
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s <settings file> [<seed file>]\n", argv[0]);
        return 2;
    }
    std::string error;
    const std::optional<Orvex::PeerSeed> seed = argc == 3 ? Orvex::PeerSeed::Read(argv[2], error) : Orvex::PeerSeed{};
    if (!seed) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    if (!GameSettings::Load(argv[1], error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const std::optional<Orvex::PeerFrame::Key> authKey = AuthListener::KeyFromSettings(GameSettings::kAuthLinkKey);
    const std::optional<Orvex::PeerFrame::Key> lobbyKey = AuthListener::KeyFromSettings(GameSettings::kLobbyLinkKey);
    if (!authKey || !lobbyKey) {
        std::fprintf(stderr, "the settings file lacks a link key\n");
        return 1;
    }
    // Signals wait for the main thread alone: the listeners' threads inherit the mask.
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stops, nullptr);

    Orvex::GameServer server;
    std::unique_ptr<AuthListener> auth;
    Orvex::LobbyListener lobby(server, *lobbyKey,
                               [&auth](uint32_t token, uint32_t session) { return auth->Issued(token, session); });
    Orvex::SetUpStandalone(lobby);
    Orvex::SetStandaloneLevel(lobby, seed->level);
    if (seed->clanRole != Orvex::PeerSeed::kNoClan)
        Orvex::SetStandaloneClanRole(lobby, seed->clanRole);
    auth = std::make_unique<AuthListener>(server, AuthListener::Config{*authKey, lobby.GetPort(), {}, false});
    // The player registers under the nickname its verification accepted.
    lobby.SetNickname([&auth] { return auth->VerifiedNickname(); });
    // The signed-in player's row of every ranking is the one its login named.
    lobby.Ranking().SetSignedInNumber([&auth] { return auth->SignedInPlayerNo(); });
    if (auth->GetPort() == 0 || lobby.GetPort() == 0) {
        std::fprintf(stderr, "no loopback listener could be opened\n");
        return 1;
    }
    // The store's catalogue of what the peer sells, which the program's run gives its store.
    for (const Orvex::StandaloneStoreProduct& product : Orvex::StandaloneStoreProducts())
        std::printf("store_product=%s %.2f %s\n", product.storeCode.c_str(), product.price, kStoreLocale);
    std::printf("auth_port=%u\nlobby_port=%u\n", auth->GetPort(), lobby.GetPort());
    std::fflush(stdout);
    int signal = 0;
    sigwait(&stops, &signal);
    server.Stop();
    // What the player holds at the end, for the runs that check it against what the game showed.
    const std::vector<int32_t> balances = lobby.SharedBalances();
    if (balances.size() >= 2)
        std::printf("GameServerPeer: the player holds %d stars and %d coins\n", balances[0], balances[1]);
    for (const auto& [carNo, car] : lobby.SharedCars())
        std::printf("GameServerPeer: the player holds car %d at level %d with %d experience\n", carNo,
                    Orvex::ValueOf(car, kCarLevel), Orvex::ValueOf(car, kCarExp));
    for (const auto& [cardNo, count] : lobby.SharedCards())
        if (count > 0)
            std::printf("GameServerPeer: the player holds %d of card %d\n", count, cardNo);
    if (const std::string nickname = auth->VerifiedNickname(); !nickname.empty())
        std::printf("GameServerPeer: the player is named %s\n", nickname.c_str());
    if (const std::string clan = lobby.Clan().MasteredClanName(); !clan.empty())
        std::printf("GameServerPeer: the player masters the clan %s\n", clan.c_str());
    return 0;
}
