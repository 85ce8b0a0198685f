// Assets/missions/Benchmarks/WorldRankingListBenchmark.cpp
// A world ranking of 500 rows built by the ranking list, its texture loads answered at once (no
// loader stands in the scene, so each row's pictures end as soon as they are asked), against a plain
// loop cloning the same row template 500 times under the same grid.
#include "Assets/garage_data/CarDetailInfoScrollItemTrigger.h"
#include "Assets/garage_data/GarageDataScripts.h"
#include "Assets/missions/MissionScripts.h"
#include "Assets/missions/RankingScrollList.h"
#include "Assets/missions/UserInfoPopup.h"
#include "Assets/protocol/league/player_world_rank_info.h"
#include "Assets/race_ui/results/ResultScripts.h"
#include "Assets/shop/ShopScripts.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/data/DataScripts.h"
#include "Assets/ui/UICenterOnChild.h"
#include "Assets/ui/UIGrid.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIList.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/ui/UIScrollView.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/UICommonScripts.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ScriptBindings/Benchmarks/BenchmarkEngine.h"
#include "Runtime/ScriptBindings/Tests/DestroyAllGameObjects.h"
#include "Runtime/ScriptBindings/Tests/FrameManagers.h"

#include <benchmark/benchmark.h>

#include <string>

namespace Game {
namespace {

using OrvexEngine::GameObject;

constexpr int32_t kRows = 500;
// A build that has not ended after this many frames has stalled.
constexpr int32_t kFrameCap = 20 * kRows;

void RegisterRankingScripts() {
    RegisterGarageDataScripts();
    RegisterMissionScripts();
}

Orvex::ScriptAssemblyManager& StartRankingEngine() {
    return Orvex::StartBenchmarkGame(&RegisterRankingScripts,
                                     {kUIAssemblyName, kDataAssemblyName, kStartupAssemblyName, kRaceResultsAssemblyName,
                                      kUICommonAssemblyName, kGarageAssemblyName, kShopAssemblyName,
                                      kMissionsAssemblyName});
}

void DestroyEverything(Orvex::ScriptAssemblyManager& manager) {
    Orvex::DestroyAllGameObjects();
    for (const Orvex::PPtr<Orvex::ScriptAsset>& script : manager.GetScripts())
        Orvex::DestroyObjectHighLevel(Orvex::PPtr<Orvex::ScriptAsset>::Resolve(script.GetInstanceID()), true);
    do
        Orvex::ManagedHeap::Collect();
    while (Orvex::ManagedHeap::RunPendingFinalizers() > 0);
}

GameObject Child(const GameObject& parent, const char* name) {
    GameObject child(name);
    child.transform().SetParent(parent.transform(), false);
    return child;
}

// The row template with every part the list fills.
GameObject RowTemplate(const GameObject& prefabs) {
    const GameObject row = Child(prefabs, "WorldRankItem");
    row.AddComponent<UserDetailInfoScrollItemTrigger>();
    row.AddComponent<CarDetailInfoScrollItemTrigger>();
    const GameObject car = Child(row, "CarInfo");
    Child(car, "Texture-CarIcon").AddComponent<UITexture>();
    for (int32_t grade = 1; grade <= 6; ++grade)
        Child(car, ("Type" + std::to_string(grade)).c_str()).AddComponent<UISprite>();
    Child(car, "Label-Lv").AddComponent<UILabel>();
    Child(row, "Background1").AddComponent<UISprite>();
    Child(row, "Background2").AddComponent<UISprite>();
    Child(row, "Label-NickName").AddComponent<UILabel>();
    const GameObject normal = Child(row, "ForNormal");
    Child(normal, "Label_rank_normal").AddComponent<UILabel>();
    Child(normal, "Label_th").AddComponent<UILabel>();
    const GameObject top = Child(row, "ForTop123");
    Child(top, "Label-Ranking_top123").AddComponent<UILabel>();
    Child(top, "Label_th").AddComponent<UILabel>();
    Child(top, "Sprite_top_trophy").AddComponent<UISprite>();
    Child(row, "Label-Time").AddComponent<UILabel>();
    Child(row, "Label_country").AddComponent<UILabel>();
    Child(row, "Texture-Flag").AddComponent<UITexture>();
    return row;
}

struct RankingScene {
    GameObject popup{"Panel-Popup"};
    GameObject prefabs{"Prefabs"};
    GameObject view{"Panel-TopRank"};
    GameObject grid;
    RankingScrollList* list = nullptr;

    RankingScene() {
        prefabs.SetActive(false);
        view.AddComponent<UIPanel>();
        view.AddComponent<UIScrollView>();
        grid = Child(view, "Grid");
        grid.AddComponent<UIGrid>();
        list = grid.AddComponent<RankingScrollList>();
        list->Item = RowTemplate(prefabs);
    }
};

// A ranking of the rows' players, each on a car, from many countries.
WorldRankingScrollList::RankTable Ranking() {
    static const char16_t* const countries[] = {u"KR", u"US", u"JP", u"DE", u"FR", u"GB", u"BR"};
    WorldRankingScrollList::RankTable table;
    for (int32_t rank = 1; rank <= kRows; ++rank) {
        auto row = brask::protocol::player_world_rank_info::New();
        row->SetPropTable(213, 1);
        row->SetPropTable(212, rank);
        row->SetPropTable(435, rank);
        row->SetPropTable(361, 60000 + 37 * rank);
        row->SetPropTable(303, 1000 * (rank % 6 + 1) + 101);
        row->SetPropTable(324, rank % 30 + 1);
        row->SetTextTable(403, u"Driver" + std::u16string(1, static_cast<char16_t>(u'A' + rank % 26)));
        row->SetTextTable(356, countries[rank % 7]);
        table.Set(rank, row);
    }
    return table;
}

// A frame as the player loop runs one: time moves on, so the calls due next frame run.
void RunFrame(const Orvex::FrameManagers& frame) {
    frame.GetTime().Update();
    frame.EndFrame();
}

// Baseline: the template cloned under the grid 500 times, switched on, then all destroyed.
void BM_CloneRowTemplate(benchmark::State& state) {
    Orvex::ScriptAssemblyManager& manager = StartRankingEngine();
    RankingScene scene;
    const Orvex::FrameManagers frame;
    // The grid placed and scaled as the list places it, by one build emptied again, so that the
    // clones stand where the list's rows do.
    const OrvexEngine::ScriptBehaviour owner(scene.list);
    owner.StartCoroutine(scene.list->ShowWorldRankingScrollList(WorldRankingScrollList::RankTable()).ToManagedObject());
    RunFrame(frame);
    for (auto _ : state) {
        ListOf<GameObject>* rows = nullptr;
        for (int32_t at = 0; at < kRows; ++at) {
            const GameObject row = UITools::AddChild(scene.grid, scene.list->Item);
            row.SetActive(true);
            UIList::Add(rows, row);
        }
        for (int32_t at = 0; at < UIList::Count(rows); ++at) {
            UIList::At(rows, at).SetActive(false);
            UITools::Destroy(UIList::At(rows, at));
        }
        RunFrame(frame);
    }
    state.counters["rows"] = kRows;
    DestroyEverything(manager);
}
BENCHMARK(BM_CloneRowTemplate)->Unit(benchmark::kMillisecond);

// The top list's build of the 500 rows, frames run until it reports ready, then the list emptied.
void BM_ShowWorldRankingScrollList(benchmark::State& state) {
    Orvex::ScriptAssemblyManager& manager = StartRankingEngine();
    RankingScene scene;
    const WorldRankingScrollList::RankTable table = Ranking();
    const Orvex::FrameManagers frame;
    const OrvexEngine::ScriptBehaviour owner(scene.list);
    bool complete = true;
    for (auto _ : state) {
        bool ready = false;
        scene.list->add_onListReady(MakeDelegate<OnListReady>([&ready] { ready = true; }));
        owner.StartCoroutine(scene.list->ShowWorldRankingScrollList(table).ToManagedObject());
        for (int32_t frames = 0; !ready && frames < kFrameCap; ++frames)
            RunFrame(frame);
        complete = complete && ready && UIList::Count(scene.list->mScrollList) == kRows;
        // Emptied as the baseline empties its grid, so both count the rows' destruction.
        scene.list->RemoveScrollList();
        RunFrame(frame);
    }
    if (!complete)
        state.SkipWithError("a build did not list every row");
    state.counters["rows"] = kRows;
    DestroyEverything(manager);
}
BENCHMARK(BM_ShowWorldRankingScrollList)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Game
