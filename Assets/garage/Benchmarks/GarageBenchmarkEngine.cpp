// Assets/garage/Benchmarks/GarageBenchmarkEngine.cpp
#include "Assets/garage/Benchmarks/GarageBenchmarkEngine.h"

#include "Assets/garage/GarageScreenScripts.h"
#include "Runtime/ScriptBindings/Benchmarks/BenchmarkEngine.h"
#include "Assets/data/DataScripts.h"
#include "Assets/garage_data/GarageDataScripts.h"
#include "Assets/race_ui/results/ResultScripts.h"
#include "Assets/shop/ShopScripts.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/ui_common/UICommonScripts.h"

namespace Game {

// Starts the benchmark game with the garage screens' script registration and the list of script
// assemblies those screens reach, and returns the script assembly manager. The benchmarks hand
// that manager to their cleanup, which destroys the scripts it holds once the measuring is done.
Orvex::ScriptAssemblyManager& StartGarageEngine() {
    return Orvex::StartBenchmarkGame(&RegisterGarageScreenScripts,
                                     {kUIAssemblyName, kDataAssemblyName, kStartupAssemblyName, kRaceResultsAssemblyName,
                                      kUICommonAssemblyName, kShopAssemblyName, kGarageAssemblyName,
                                      kGarageScreensAssemblyName});
}

} // namespace Game
