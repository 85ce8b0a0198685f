// Tools/GameServer/GameServerMain.cpp
// The local game-server peer as a program: the authentication and lobby listeners keyed from the
// game's settings file and set up as a standalone peer, the store products it sells and their ports
// printed, running until interrupted or terminated, then the player's balances, cars, cards,
// nickname, the clan the player masters, its clan badges and what its clan races left; a seed file
// sets where the player starts, the phase of the clan battle it holds and its races' laps. With a
// state file it keeps what it confirmed there and starts from it when it exists
// (Tools/GameServer/PeerKeeper.h); with ports it listens where an earlier run did; told to, it
// refuses every stage and mission race finish as a server whose record differs from the client's,
// or the lobby's first league summaries (those after the title's) as a server that cannot rank the
// group.
#include "Assets/net/Common/GameSettings.h"
#include "Tools/GameServer/AuthListener.h"
#include "Tools/GameServer/LeagueTable.h"
#include "Tools/GameServer/LobbyListener.h"
#include "Tools/GameServer/PeerBody.h"
#include "Tools/GameServer/PeerKeeper.h"
#include "Tools/GameServer/PeerSeed.h"
#include "Tools/GameServer/StandalonePeer.h"

#include <sys/stat.h>

#include <csignal>
#include <ctime>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr const char* kStoreLocale = "en_US";
constexpr int16_t kCarLevel = 324;
constexpr int16_t kCarExp = 323;
// The title's loading of the player's data asks one league summary before the lobby does.
constexpr int32_t kTitlesSummaries = 1;

struct Options {
    std::string settings;
    std::optional<std::string> seed;
    std::optional<std::string> state;
    // The authentication and lobby ports.
    std::vector<uint16_t> ports;
    std::optional<Orvex::PeerKeeper::Kill> kill;
    bool refuseFinishes = false;
    int32_t refusedSummaries = 0;
};

std::optional<uint16_t> PortOf(const std::string& text) {
    char* end = nullptr;
    const unsigned long port = std::strtoul(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || port == 0 || port > 65535)
        return std::nullopt;
    return static_cast<uint16_t>(port);
}

std::optional<Options> ReadOptions(int argc, char** argv) {
    Options options;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--refuse-finishes") {
            options.refuseFinishes = true;
            continue;
        }
        const bool valued =
            option == "--state" || option == "--ports" || option == "--kill" || option == "--refuse-summaries";
        if (!valued) {
            files.push_back(option);
            continue;
        }
        if (++i == argc)
            return std::nullopt;
        const std::string value = argv[i];
        if (option == "--state") {
            options.state = value;
        } else if (option == "--refuse-summaries") {
            char* end = nullptr;
            const long count = std::strtol(value.c_str(), &end, 10);
            if (value.empty() || *end != '\0' || count < 1 || count > 1000)
                return std::nullopt;
            options.refusedSummaries = static_cast<int32_t>(count);
        } else if (option == "--kill") {
            if (!(options.kill = Orvex::PeerKeeper::ParseKill(value)))
                return std::nullopt;
        } else {
            const size_t comma = value.find(',');
            const std::optional<uint16_t> auth = PortOf(value.substr(0, comma));
            const std::optional<uint16_t> lobby = comma == std::string::npos ? std::nullopt : PortOf(value.substr(comma + 1));
            if (!auth || !lobby)
                return std::nullopt;
            options.ports = {*auth, *lobby};
        }
    }
    if (files.empty() || files.size() > 2 || (options.kill && !options.state))
        return std::nullopt;
    options.settings = files[0];
    if (files.size() == 2)
        options.seed = files[1];
    return options;
}

bool Exists(const std::string& path) {
    struct stat status{};
    return ::stat(path.c_str(), &status) == 0;
}

// The state the run starts from: the state file's when it exists, else the seed's.
std::optional<Orvex::PeerState> StartState(const Options& options, const Orvex::PeerSeed& seed, bool& kept,
                                           std::string& error) {
    kept = options.state && Exists(*options.state);
    if (kept)
        return Orvex::PeerState::Read(*options.state, error);
    Orvex::PeerState state;
    state.level = seed.level;
    state.clanRole = seed.clanRole;
    // A battery seeded below full is charging from the first run on.
    state.battery = {seed.battery, seed.battery < Orvex::PeerBattery::kMax ? static_cast<int32_t>(std::time(nullptr)) : 0};
    state.stageProgress.stages = seed.stages;
    return state;
}

} // namespace

int main(int argc, char** argv) {
    using Game::Common::GameSettings;
    using Orvex::AuthListener;
    const std::optional<Options> options = ReadOptions(argc, argv);
    if (!options) {
        std::fprintf(stderr,
                     "usage: %s <settings file> [<seed file>] [--state <file>] [--ports <auth>,<lobby>]"
                     " [--kill <request id>:before-write|after-write|after-answer] [--refuse-finishes]"
                     " [--refuse-summaries <count>]\n",
                     argv[0]);
        return 2;
    }
    std::string error;
    // A kept state holds where its player started; the clan battle's phase is the peer's own, seeded
    // afresh on every start as its battle is.
    const std::optional<Orvex::PeerSeed> seed =
        options->seed ? Orvex::PeerSeed::Read(*options->seed, error) : Orvex::PeerSeed{};
    bool kept = false;
    const std::optional<Orvex::PeerState> state = seed ? StartState(*options, *seed, kept, error) : std::nullopt;
    if (!state) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    if (!GameSettings::Load(options->settings, error)) {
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
    Orvex::PeerKeeper keeper(options->state.value_or(std::string()), *state, options->kill);
    if (options->state)
        server.SetAround({[&keeper](const Orvex::PeerFrame& frame, const Orvex::GameServer::Answerer& answer) {
                              return keeper.Answer(frame, answer);
                          },
                          [&keeper](const Orvex::PeerFrame& frame) { keeper.Answered(frame); }});
    // The lobby listener opens first.
    if (!options->ports.empty())
        server.ReservePorts({options->ports[1], options->ports[0]});
    std::unique_ptr<AuthListener> auth;
    Orvex::LobbyListener lobby(server, *lobbyKey,
                               [&auth](uint32_t token, uint32_t session) { return auth->Issued(token, session); });
    Orvex::SetUpStandalone(lobby);
    Orvex::SetStandaloneLevel(lobby, state->level);
    lobby.ShareBattery(state->battery);
    lobby.Stage().SetProgress(state->stageProgress);
    if (state->clanRole != Orvex::PeerSeed::kNoClan)
        Orvex::SetStandaloneClanRole(lobby, state->clanRole);
    lobby.Clan().SetSeasonStatus(seed->clanSeasonStatus);
    if (seed->laps != Orvex::PeerSeed::kOwnLaps)
        Orvex::SetStandaloneLaps(lobby, seed->laps);
    if (kept)
        keeper.Restore(lobby);
    if (options->refuseFinishes)
        lobby.Stage().RefuseFinishes();
    if (options->refusedSummaries > 0)
        lobby.League().RefuseSummaries(kTitlesSummaries, options->refusedSummaries);
    auth = std::make_unique<AuthListener>(server, AuthListener::Config{*authKey, lobby.GetPort(), keeper.KnownPlayers(), false});
    if (options->state && !keeper.Watch(lobby, *auth, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // The player registers under the nickname its verification accepted, or did in an earlier run.
    // Asked while the keeper answers, so it reads the earlier runs' players from its own copy.
    lobby.SetNickname([&auth, known = state->players] {
        const std::string verified = auth->VerifiedNickname();
        const auto player = known.find(auth->SignedInPlayerNo());
        return !verified.empty() || player == known.end() ? verified : player->second;
    });
    // A login answers the language the options last set.
    auth->SetLanguage([&lobby] { return lobby.Options().GetLanguage().value_or(Orvex::OptionsAnswers::kFirstLanguage); });
    // The signed-in player's row of every ranking is the one its login named.
    lobby.Ranking().SetSignedInNumber([&auth] { return auth->SignedInPlayerNo(); });
    lobby.Cups().SetSignedInNumber([&auth] { return auth->SignedInPlayerNo(); });
    lobby.League().SetSignedInNumber([&auth] { return auth->SignedInPlayerNo(); });
    lobby.Clan().SetSignedInNumber([&auth] { return auth->SignedInPlayerNo(); });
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
    for (const auto& [raceNo, record] : lobby.League().GetRecords())
        std::printf("GameServerPeer: the player's record of league race %d is %d ms\n", raceNo, record.raceTime);
    const Orvex::LeagueAnswers::Summary league = lobby.League().GetSummary();
    if (const int32_t rank = Orvex::LeagueTable::LeagueRank(league); rank > 0)
        std::printf("GameServerPeer: the player stands %d in the league with %d points\n", rank,
                    league.standings[static_cast<size_t>(rank - 1)].point);
    if (const std::string nickname = auth->VerifiedNickname(); !nickname.empty())
        std::printf("GameServerPeer: the player is named %s\n", nickname.c_str());
    if (const std::string clan = lobby.Clan().MasteredClanName(); !clan.empty())
        std::printf("GameServerPeer: the player masters the clan %s\n", clan.c_str());
    if (lobby.Clan().GetClan() && balances.size() >= 4)
        std::printf("GameServerPeer: the player holds %d clan badges\n", balances[3]);
    for (const std::string& race : lobby.Clan().PlayerRaces())
        std::printf("GameServerPeer: %s\n", race.c_str());
    int summaries = 0;
    int refused = 0;
    for (const Orvex::LeagueAnswers::Request& request : lobby.League().GetRequests()) {
        if (request.kind == Orvex::LeagueKind::kSummary || request.kind == Orvex::LeagueKind::kSummaryV2) {
            ++summaries;
            refused += request.answered == Orvex::LeagueAnswers::kInvalidData ? 1 : 0;
        }
    }
    if (options->refusedSummaries > 0)
        std::printf("GameServerPeer: %d of %d league summaries refused\n", refused, summaries);
    // A player the peer knew from an earlier run signs in without registering.
    int registered = 0;
    for (const AuthListener::Request& request : auth->GetRequests())
        registered += request.kind == AuthListener::Kind::kRegister && request.answered == Orvex::kSuccess ? 1 : 0;
    std::printf("GameServerPeer: players registered in this run: %d\n", registered);
    return 0;
}
