// Assets/lobby/Benchmarks/AchieveListBenchmark.cpp
// Building the achievement list of 200 entries again (each an entry prefab of 16 widgets, filled by
// its state, the entries it replaces destroyed at the frame's end) against a plain loop formatting the same texts: the description, both counts, the
// reward with its separators and the percentage.
#include "Assets/data/LocalizedNumber.h"
#include "Assets/lobby/AchieveScrollList.h"
#include "Assets/lobby/AchieveTrigger.h"
#include "Assets/lobby/LobbyScripts.h"
#include "Assets/lobby/Tests/AchieveEntryPrefab.h"
#include "Assets/protocol/account/player_achieve_info.h"
#include "Assets/race_ui/results/ResultScripts.h"
#include "Assets/shop/ShopScripts.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UIGrid.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIList.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui_common/UICommonScripts.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Transform.h"
#include "Runtime/ScriptBindings/Benchmarks/BenchmarkEngine.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ScriptBindings/Tests/DestroyAllGameObjects.h"
#include "Runtime/ScriptBindings/Tests/FrameManagers.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace Game {
namespace {

using OrvexEngine::GameObject;
using A = AchieveDataManager;

constexpr int kEntries = 200;

// The engine with the lobby's assemblies, started once, and the entries' texts.
Orvex::ScriptAssemblyManager& StartLobbyEngine() {
    Orvex::ScriptAssemblyManager& manager = Orvex::StartBenchmarkGame(
        &RegisterLobbyScripts, {kUIAssemblyName, kStartupAssemblyName, kRaceResultsAssemblyName,
                                kUICommonAssemblyName, kShopAssemblyName, kLobbyAssemblyName});
    // The texts live on their component, which each run's end destroys with every other object.
    for (int number = 0; number < kEntries; ++number)
        Localization::instance()->texts().mDictionary["achieve_desc_" + std::to_string(number)] = "Win {0} races";
    return manager;
}

// A third each in progress, claimable and claimed.
AchieveInfoList Entries() {
    AchieveInfoList list;
    for (int number = 0; number < kEntries; ++number) {
        auto entry = brask::protocol::player_achieve_info::New();
        entry->SetPropTable(A::kAchieveNo, number);
        entry->SetPropTable(A::kCostNo, number % 2 == 0 ? A::kCoin : 314);
        entry->SetPropTable(A::kCostCount, 1000 + number);
        entry->SetPropTable(A::kThreshold, 30);
        entry->SetPropTable(A::kAchieveCount, number % 3 == 0 ? 10 : 30);
        entry->SetPropTable(A::kAchieveCompleted, number % 3 == 2 ? 1 : 0);
        entry->SetPropTable(A::kIndex, 1 + number % 5);
        list.push_back(entry);
    }
    return list;
}

// Baseline: the entries' texts alone.
void BM_FormatAchieveTexts(benchmark::State& state) {
    StartLobbyEngine();
    const AchieveInfoList list = Entries();
    for (auto _ : state) {
        for (const auto& entry : list) {
            const int32_t threshold = entry->GetPropTable(A::kThreshold);
            const int32_t count = entry->GetPropTable(A::kAchieveCount);
            benchmark::DoNotOptimize(AchieveScrollList::DescText(entry->GetPropTable(A::kAchieveNo), threshold));
            benchmark::DoNotOptimize(std::to_string(count));
            benchmark::DoNotOptimize(std::to_string(threshold));
            benchmark::DoNotOptimize(AchieveScrollList::CountText(entry->GetPropTable(A::kCostCount)));
            benchmark::DoNotOptimize(std::to_string(AchieveScrollList::Percentage(count, threshold)));
        }
    }
}
BENCHMARK(BM_FormatAchieveTexts)->Unit(benchmark::kMicrosecond);

void BM_BuildAchieveList(benchmark::State& state) {
    Orvex::ScriptAssemblyManager& manager = StartLobbyEngine();
    GameObject view("ScrollView");
    view.AddComponent<UIPanel>();
    GameObject grid("Grid");
    grid.transform().SetParent(view.transform(), false);
    auto* list = grid.AddComponent<AchieveScrollList>();
    grid.AddComponent<UIGrid>();
    list->Item = MakeAchieveEntryPrefab();
    const AchieveInfoList entries = Entries();
    const Orvex::FrameManagers frame;
    // Each rebuild in a frame of its own, whose end destroys the entries it replaced.
    for (auto _ : state) {
        list->ShowAchieveScrollList(entries);
        frame.EndFrame();
    }
    const std::string desc = Orvex::ManagedStringToUTF8(
        grid.transform().GetChild(0).Find("AchieveInfo/Label-Desc").gameObject().GetComponent<UILabel>()->text);
    if (UIList::Count(list->mScrollList) != kEntries || desc != "Win 30 races")
        state.SkipWithError("the list does not hold its 200 filled entries");
    Orvex::DestroyAllGameObjectsAndScripts(manager);
}
BENCHMARK(BM_BuildAchieveList)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Game
