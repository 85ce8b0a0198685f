// Platform/GameServices/Fuzz/GameServiceFileFuzzer.cpp
// The local game service's file, fed arbitrary bytes: the records are read, every query runs over
// them, and a report writes the file back, which must read again.
#include "Platform/GameServices/GameService.h"
#include "Runtime/Core/RuntimeStartup.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

using namespace Orvex;

// One folder for the run, so that image names from the file find nothing but the file itself.
std::string s_Path;

void QueryEverything(GameService& service) {
    service.Authenticate([](bool) {});
    service.LoadFriends([&service](std::vector<std::string> ids, bool) {
        service.LoadPlayers(ids, [](std::vector<GamePlayer>, bool) {});
    });
    service.LoadAchievementDescriptions([&service](std::vector<GameAchievementDescription> descriptions, bool) {
        for (const GameAchievementDescription& description : descriptions)
            service.LoadDescriptionImage(description.id, [](GameImage, bool) {});
    });
    service.LoadAchievements([](std::vector<GameAchievement>, bool) {});
    GameScoreRequest request;
    request.category = "hs";
    request.playerScope = 1;
    service.LoadScores(request, [](GameScoreResult, bool) {});
    service.ReportAchievement("a1", 50.0, [](bool) {});
    service.ReportScore("hs", 7, [](bool) {});
    service.Drain();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Orvex::RuntimeInitialize(false);
    char folder[] = "/tmp/orvex-gameservice-fuzz-XXXXXX";
    if (mkdtemp(folder) == nullptr)
        std::abort();
    s_Path = std::string(folder) + "/players.txt";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::ofstream(s_Path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                     static_cast<std::streamsize>(size));
    std::string error;
    {
        GameService service(s_Path);
        if (!service.Load(error))
            return 0;
        QueryEverything(service);
    }
    // What the service wrote back is a file it reads.
    GameService reread(s_Path);
    if (!reread.Load(error))
        std::abort();
    return 0;
}
