// Assets/garage/Benchmarks/CollectionGridBenchmark.cpp
// The collection grid over every car of a full table (3 brands' worth, 600 cars in 50 pages of the
// content builder's page prefab), rebuilt after a sort as the screen does, the pages it replaces
// destroyed at the frame's end, against a plain loop writing the same texts from the same map.
#include "Assets/data/DataManager.h"
#include "Assets/data/DataScripts.h"
#include "Assets/garage/Benchmarks/GarageBenchmarkEngine.h"
#include "Assets/garage/CollectionScrollList.h"
#include "Assets/garage/GarageScreenScripts.h"
#include "Assets/garage/Tests/CollectionStage.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/garage_data/Tests/GarageTables.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIList.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/GameObject.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ScriptBindings/Tests/DestroyAllGameObjects.h"
#include "Runtime/ScriptBindings/Tests/FrameManagers.h"

#include <benchmark/benchmark.h>

#include <string>

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace collection_grid_benchmark {

using OrvexEngine::GameObject;

constexpr int kCars = 600;

void DestroyEverything(Orvex::ScriptAssemblyManager& manager) {
    if (GarageDataManager* garage = GarageDataManager::s_Instance.load())
        garage->Finalize();
    GarageDataManager::ReleaseInstance();
    CollectionScrollList::garageDataManager = nullptr;
    Orvex::DestroyAllGameObjects();
    for (const Orvex::PPtr<Orvex::ScriptAsset>& script : manager.GetScripts())
        Orvex::DestroyObjectHighLevel(Orvex::PPtr<Orvex::ScriptAsset>::Resolve(script.GetInstanceID()), true);
    do
        Orvex::ManagedHeap::Collect();
    while (Orvex::ManagedHeap::RunPendingFinalizers() > 0);
}

// Grades 1 to 6, thirty models of each of ten brand digits' worth; a third collected in their unique
// form, a third collected, a third missing, a quarter of them held at a level.
OrderedMap<int16_t, int32_t> Collection() {
    OrderedMap<int16_t, int32_t> cars;
    for (int number = 0; number < kCars; ++number)
        cars.Set(static_cast<int16_t>(1000 * (1 + number % 6) + 10 * (number / 6) + 1), number % 3);
    return cars;
}

void SeedCars(const OrderedMap<int16_t, int32_t>& cars) {
    DataStore& store = *DataManager::GetStore();
    for (const auto& [carNo, state] : cars) {
        GarageTables::TableCar(store, carNo, {{472, 1}}, {10, 20, 30});
        if (carNo % 4 == 1)
            GarageTables::HoldCar(store, static_cast<int16_t>(state == 2 ? carNo + 1 : carNo),
                                  {{324, carNo % 7}, {325, 30}});
    }
}

// Baseline: each card's texts and sprite names, read from the same map and data.
void BM_FormatCollectionTexts(benchmark::State& state) {
    StartGarageEngine();
    GameObject store("Store");
    store.AddComponent<DataManager>();
    const OrderedMap<int16_t, int32_t> cars = Collection();
    SeedCars(cars);
    GarageDataManager& garage = *GarageDataManager::GetInstance();
    for (auto _ : state) {
        for (const auto& [carNo, collected] : cars) {
            const auto shown = static_cast<int16_t>(collected == 2 ? carNo + 1 : carNo);
            benchmark::DoNotOptimize(std::to_string(carNo));
            benchmark::DoNotOptimize(std::string(collected == 2 ? "grge_sell_count_wing_sp" : "grge_sell_count_wing_nm"));
            benchmark::DoNotOptimize("popup_c" + std::to_string(carNo / 1000 - 1));
            benchmark::DoNotOptimize(Localization::Localize(GarageDataManager::GetCarName(carNo)));
            if (const auto car = garage.GetPlayerCarInfo(shown))
                benchmark::DoNotOptimize(std::to_string(garage.GetCarLevel(shown)));
        }
    }
}
BENCHMARK(BM_FormatCollectionTexts)->Unit(benchmark::kMicrosecond);

void BM_ShowCarCollectionScrollList(benchmark::State& state) {
    Orvex::ScriptAssemblyManager& manager = StartGarageEngine();
    GameObject store("Store");
    store.AddComponent<DataManager>();
    const OrderedMap<int16_t, int32_t> cars = Collection();
    SeedCars(cars);
    const CollectionStage stage;
    CollectionScrollList* list = stage.List();
    if (list == nullptr) {
        state.SkipWithError("the page prefab cannot be laid out");
        return;
    }
    const Orvex::FrameManagers frame;
    for (auto _ : state) {
        list->ShowCarCollectionScrollList(cars);
        frame.EndFrame();
    }
    const int32_t pages = CollectionScrollList::PageCount(kCars);
    const GameObject last = UIList::Count(list->mScrollList) == pages ? UIList::At(list->mScrollList, pages - 1) : GameObject();
    if (!last || !UITools::FindChild(last, "CarItem11"))
        state.SkipWithError("the grid does not hold its 600 cards");
    DestroyEverything(manager);
}
BENCHMARK(BM_ShowCarCollectionScrollList)->Unit(benchmark::kMicrosecond);

} // namespace collection_grid_benchmark
} // namespace Game
