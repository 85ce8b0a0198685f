// Assets/shop/Benchmarks/GachaCatalogueBenchmark.cpp
// The catalogue of a draw over every car of the standalone peer's car table, filtered by the saved
// filter (every grade, every road) and built again into its pages of twelve slots, against a plain
// loop filling the same slot records: car number, name key, grade sprite.
#include "Assets/data/DataManager.h"
#include "Assets/data/DataScripts.h"
#include "Assets/garage_data/CarDetailInfoScrollItemTrigger.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/garage_data/GarageDataScripts.h"
#include "Assets/net/Network/MemStream.h"
#include "Assets/protocol/garage/GarageClasses.h"
#include "Assets/protocol/account/gc_ls_game_const_table_ans.h"
#include "Assets/race_ui/results/ResultScripts.h"
#include "Assets/shop/GachaDataManager.h"
#include "Assets/shop/GachaScrollList.h"
#include "Assets/shop/GachaTrigger.h"
#include "Assets/shop/ShopScripts.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/ui/UIGrid.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIList.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/ui/UIScrollView.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui/UIToggle.h"
#include "Assets/ui_common/UICommonScripts.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ScriptBindings/Benchmarks/BenchmarkEngine.h"
#include "Runtime/ScriptBindings/Tests/DestroyAllGameObjects.h"
#include "Runtime/ScriptBindings/Tests/FrameManagers.h"
#include "Tools/GameServer/GameServer.h"
#include "Tools/GameServer/LobbyListener.h"
#include "Tools/GameServer/StandalonePeer.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace Game {
namespace {

using OrvexEngine::GameObject;

const std::vector<int32_t> kEveryGrade = {1, 2, 3, 4, 5, 6};
const std::vector<int32_t> kEveryRoad = {1, 2, 3, 4};

Orvex::ScriptAssemblyManager& StartShopEngine() {
    return Orvex::StartBenchmarkGame(&RegisterShopScripts, {kUIAssemblyName, kDataAssemblyName, kStartupAssemblyName,
                                                             kRaceResultsAssemblyName, kUICommonAssemblyName,
                                                             kGarageAssemblyName, kShopAssemblyName});
}

// The managers, which would keep reading this run's store, go with it, and so do the scripts'
// assets the components made.
void DestroyEverything(Orvex::ScriptAssemblyManager& manager) {
    if (GarageDataManager* garage = GarageDataManager::s_Instance.load())
        garage->Finalize();
    GarageDataManager::ReleaseInstance();
    GachaScrollList::garageDataManager = nullptr;
    Orvex::DestroyAllGameObjects();
    for (const Orvex::PPtr<Orvex::ScriptAsset>& script : manager.GetScripts())
        Orvex::DestroyObjectHighLevel(Orvex::PPtr<Orvex::ScriptAsset>::Resolve(script.GetInstanceID()), true);
    do
        Orvex::ManagedHeap::Collect();
    while (Orvex::ManagedHeap::RunPendingFinalizers() > 0);
}

// The car table the standalone peer serves, read as the client reads it; its cars are the draw.
std::vector<int16_t> ServeCarTable(DataStore& store) {
    Orvex::GameServer server;
    Orvex::LobbyListener lobby(server, {1, 2, 3, 4, 5, 6, 7, 8}, [](uint32_t, uint32_t) { return false; });
    std::vector<uint8_t> bytes = Orvex::StandaloneConstTable(lobby);
    server.Stop();
    auto table = brask::protocol::gc_ls_game_const_table_ans::New();
    Tovrel::Network::MemStream stream(bytes.data(), static_cast<int32_t>(bytes.size()), false);
    if (!table->Deserialize(stream) || table->GetCarTableInfo() == nullptr)
        return {};
    store.carTableDic = table->GetCarTableInfo();
    std::vector<int16_t> cars;
    for (const auto& [carNo, car] : store.carTableDic->GetCarTable())
        cars.push_back(carNo);
    return cars;
}

GameObject Child(const GameObject& parent, const char* name) {
    GameObject child(name);
    child.transform().SetParent(parent.transform(), false);
    return child;
}

// The catalogue's page: twelve slots with their trigger, toggle, icon, name and grade.
GameObject CataloguePage(const GameObject& prefabs) {
    const GameObject page = Child(prefabs, "CarPage");
    for (int32_t k = 0; k < GachaScrollList::CatalogueScrollGroupNum; ++k) {
        const GameObject item = Child(page, ("CarItem" + std::to_string(k)).c_str());
        item.AddComponent<CarDetailInfoScrollItemTrigger>();
        Child(item, "Toggle").AddComponent<UIToggle>();
        Child(item, "Texture_Icon").AddComponent<UITexture>();
        const GameObject info = Child(item, "UI-CarInfo");
        Child(info, "Label-CarName").AddComponent<UILabel>();
        Child(info, "Grade").AddComponent<UISprite>();
    }
    return page;
}

// Baseline: the slot records the catalogue fills, in a plain loop over the same cars.
void BM_FillCatalogueSlotRecords(benchmark::State& state) {
    StartShopEngine();
    DataStore store;
    const std::vector<int16_t> cars = ServeCarTable(store);
    struct SlotRecord {
        int16_t carNo;
        std::string name;
        std::string grade;
    };
    for (auto _ : state) {
        std::vector<SlotRecord> slots;
        for (int16_t carNo : cars)
            slots.push_back({carNo, GarageDataManager::GetCarName(carNo), "popup_c" + std::to_string(carNo / 1000 - 1)});
        benchmark::DoNotOptimize(slots.data());
    }
    state.counters["cars"] = static_cast<double>(cars.size());
}
BENCHMARK(BM_FillCatalogueSlotRecords)->Unit(benchmark::kMicrosecond);

void BM_ShowGachaCatalogueScrollList(benchmark::State& state) {
    Orvex::ScriptAssemblyManager& manager = StartShopEngine();
    GameObject store("Store");
    store.AddComponent<DataManager>();
    const std::vector<int16_t> cars = ServeCarTable(*DataManager::GetStore());
    GameObject prefabs("Prefabs");
    prefabs.SetActive(false);
    GameObject view("Panel-Catalogue");
    view.AddComponent<UIPanel>();
    view.AddComponent<UIScrollView>();
    const GameObject grid = Child(view, "Grid");
    grid.AddComponent<UIGrid>();
    GachaScrollList* list = grid.AddComponent<GachaScrollList>();
    list->Item = CataloguePage(prefabs);
    const Orvex::FrameManagers frame;
    size_t listed = 0;
    // Each rebuild after the filter is saved, in a frame of its own, whose end destroys the pages
    // it replaced.
    for (auto _ : state) {
        const std::vector<int16_t> catalogue = GachaDataManager::GetCarList(cars, kEveryGrade, kEveryRoad, 0);
        list->ShowGachaCatalogueScrollList(catalogue);
        listed = catalogue.size();
        frame.EndFrame();
    }
    if (cars.empty() || listed != cars.size() ||
        UIList::Count(list->mScrollList) != GachaScrollList::PageCount(static_cast<int32_t>(listed), 12))
        state.SkipWithError("the catalogue does not list every car of the table");
    state.counters["cars"] = static_cast<double>(cars.size());
    DestroyEverything(manager);
}
BENCHMARK(BM_ShowGachaCatalogueScrollList)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Game
