// The game's content: its bundle data, or with -startup the start-up bundles, the crew portraits
// and their list the asset host serves (listing the track bundles given too), and beside the served
// folder, in "ContactSheet", every atlas's sprites by name for a person to look over. With a served folder
// the game's data comes with the race track's served bundle. A run in which what it runs of
// scripts logs an error or exception exits 1, naming the first.
//
//   OrvexBuildGameContent <bundle folder> [<served folder>]
//   OrvexBuildGameContent -startup <served folder> [<track bundle>...]
#include "Assets/lobby/LobbyScripts.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Tools/ContentBuilder/EngineDemo/BuilderRuntime.h"
#include "Tools/ContentBuilder/GameContent/GameAtlases.h"
#include "Tools/ContentBuilder/GameContent/GameData.h"
#include "Tools/ContentBuilder/GameContent/StartupBundles.h"
#include "Tools/ContentBuilder/LogFailureWatch.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

bool WriteContactSheetBeside(const std::string& served) {
    const std::filesystem::path folder = std::filesystem::path(served).parent_path() / "ContactSheet";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return !error && Orvex::WriteContactSheet(folder.string());
}

} // namespace

int main(int argc, char** argv) {
    using namespace Orvex;
    const bool startup = argc >= 3 && std::strcmp(argv[1], "-startup") == 0;
    const bool gameData = (argc == 2 || argc == 3) && argv[1][0] != '-';
    if (!gameData && !startup) {
        PrintfConsole("usage: %s <bundle folder> [<served folder>] | -startup <served folder> [<track bundle>...]\n",
                      argv[0]);
        return 2;
    }
    bool written = false;
    {
        const BuilderRuntime runtime;
        // The screens the game's own areas above the race build.
        Game::RegisterLobbyScripts();
        // The objects are authored, not played; what their scripts still run must not fail.
        const LogFailureWatch watch;
        written = startup ? WriteStartupBundles(argv[2], std::vector<std::string>(argv + 3, argv + argc)) &&
                                WriteContactSheetBeside(argv[2])
                          : WriteGameData(argv[1], argc == 3 ? argv[2] : "");
        const std::string step = std::string(argv[0]) + " " + argv[1];
        written = watch.Passed(step.c_str()) && written;
    }
    if (written && startup)
        PrintfConsole("Start-up bundles written to %s\n", argv[2]);
    else if (written)
        PrintfConsole("Game data written to %s/Data\n", argv[1]);
    return written ? 0 : 1;
}
