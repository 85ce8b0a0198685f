// Assets/garage/Benchmarks/GarageCarListBenchmark.cpp
// Building the garage car list of 200 cars again (25 groups of the content builder's group prefab,
// each car's icon, badge, marks, level, grade and gasoline read from the data store, the groups it
// replaces destroyed at the frame's end) against a plain loop formatting the same texts and sprite
// names.
#include "Assets/data/DataManager.h"
#include "Assets/data/DataScripts.h"
#include "Assets/garage/Benchmarks/GarageBenchmarkEngine.h"
#include "Assets/garage/CardListItemTrigger.h"
#include "Assets/garage/GarageUIManager.h"
#include "Assets/garage/GarageScreenScripts.h"
#include "Assets/garage/GarageScrollList.h"
#include "Assets/garage/Tests/CarListStage.h"
#include "Assets/garage_data/Tests/GarageTables.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIList.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/ui/UITools.h"
#include "Assets/startup/StartupScripts.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ScriptBindings/Benchmarks/BenchmarkEngine.h"
#include "Runtime/ScriptBindings/Tests/DestroyAllGameObjects.h"
#include "Runtime/ScriptBindings/Tests/FrameManagers.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace Game {
namespace {

using OrvexEngine::GameObject;

constexpr int kCars = 200;

// The garage data manager, which would keep reading this run's store, goes with it.
void DestroyEverything(Orvex::ScriptAssemblyManager& manager) {
    if (GarageDataManager* garage = GarageDataManager::s_Instance.load())
        garage->Finalize();
    GarageDataManager::ReleaseInstance();
    GarageScrollList::garageDataManager = nullptr;
    Orvex::DestroyAllGameObjects();
    for (const Orvex::PPtr<Orvex::ScriptAsset>& script : manager.GetScripts())
        Orvex::DestroyObjectHighLevel(Orvex::PPtr<Orvex::ScriptAsset>::Resolve(script.GetInstanceID()), true);
    // The marks' tween curves hold native memory their finalizers free.
    do
        Orvex::ManagedHeap::Collect();
    while (Orvex::ManagedHeap::RunPendingFinalizers() > 0);
}

// 200 cars of grades 1 to 5, a third of them special forms, each with caps, cards and gasoline.
std::vector<int16_t> Cars() {
    std::vector<int16_t> cars;
    for (int number = 0; number < kCars; ++number)
        cars.push_back(static_cast<int16_t>(1000 * (1 + number % 5) + 10 * (number / 5) + (number % 3 == 0 ? 2 : 1)));
    return cars;
}

void SeedCars(const std::vector<int16_t>& cars) {
    DataStore& store = *DataManager::GetStore();
    for (int16_t carNo : cars) {
        GarageTables::TableCar(store, carNo, {{472, 1}}, {10, 20, 30});
        GarageTables::HoldCar(store, carNo, {{324, carNo % 7}, {325, 10 + 10 * (carNo % 3)}, {724, 30}, {722, 120}});
        GarageTables::HoldCard(store, static_cast<int16_t>(carNo / 10 * 10 + 1), carNo % 2);
    }
}

// Baseline: each car's level text and sprite names alone.
void BM_FormatCarListTexts(benchmark::State& state) {
    StartGarageEngine();
    const std::vector<int16_t> cars = Cars();
    for (auto _ : state) {
        for (int16_t carNo : cars) {
            const int32_t normal = carNo / 10 * 10 + 1;
            benchmark::DoNotOptimize(std::to_string(normal));
            benchmark::DoNotOptimize(std::to_string(carNo % 7));
            benchmark::DoNotOptimize(std::string(carNo % 10 == 2 ? "grge_sell_count_wing_sp" : "grge_sell_count_wing_nm"));
            benchmark::DoNotOptimize("popup_c" + std::to_string(normal / 1000 - 1));
            for (int mark = 1; mark <= 3; ++mark)
                benchmark::DoNotOptimize("UI-OverLimit/OverLimit" + std::to_string(mark));
        }
    }
}
BENCHMARK(BM_FormatCarListTexts)->Unit(benchmark::kMicrosecond);

void BM_ShowCarScrollList(benchmark::State& state) {
    Orvex::ScriptAssemblyManager& manager = StartGarageEngine();
    GameObject store("Store");
    store.AddComponent<DataManager>();
    const std::vector<int16_t> cars = Cars();
    SeedCars(cars);
    const CarListStage stage;
    GarageScrollList* list = stage.List();
    if (list == nullptr) {
        state.SkipWithError("the group prefab cannot be laid out");
        return;
    }
    // The screen the list stands in, known to the car items as after the screen's first item
    // started; kept asleep, since only the list is measured.
    GameObject screen("DualGarage(Clone)");
    screen.SetActive(false);
    CardListItemTrigger::garageUIManager = screen.AddComponent<GarageUIManager>();
    const Orvex::FrameManagers frame;
    // Each rebuild in a frame of its own, whose end destroys the groups it replaced.
    for (auto _ : state) {
        list->ShowCarScrollList(cars);
        frame.EndFrame();
    }
    const GameObject last = UIList::Count(list->mScrollList) > 0 ? UIList::At(list->mScrollList, kCars / 8 - 1)
                                                                  : GameObject();
    UILabel* level = last ? UITools::FindChildComponent<UILabel>(last, "CarItem7/UI-CarInfo/Label-Level") : nullptr;
    if (UIList::Count(list->mScrollList) != kCars / 8 || level == nullptr ||
        Orvex::ManagedStringToUTF8(level->text) != std::to_string(cars.back() % 7))
        state.SkipWithError("the list does not hold its 200 filled cars");
    // The screen never woke: its native state goes now, not with the collector.
    CardListItemTrigger::garageUIManager->Finalize();
    CardListItemTrigger::garageUIManager = nullptr;
    DestroyEverything(manager);
}
BENCHMARK(BM_ShowCarScrollList)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Game
