// Assets/garage/Benchmarks/GarageCardListBenchmarks.cpp
// Building the card grid of 600 of the player's cards again (75 rows of eight card items, each
// filled by its kind with its marks and copies left, the rows it replaces destroyed at the frame's
// end) against a plain loop formatting the same texts and sprite names: the copies left, the grade
// sprite, the frame and the icon's name.
#include "Assets/data/DataManager.h"
#include "Assets/data/DataScripts.h"
#include "Assets/garage/GarageCardNumbers.h"
#include "Assets/garage/Benchmarks/GarageBenchmarkEngine.h"
#include "Assets/garage/GarageScreenScripts.h"
#include "Assets/garage/GarageScrollList.h"
#include "Assets/garage/GarageTexts.h"
#include "Assets/garage/GarageUIManager.h"
#include "Assets/garage/SelectPartsItemTrigger.h"
#include "Assets/garage/Benchmarks/CardRowPrefab.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/garage_data/GarageDataScripts.h"
#include "Assets/protocol/garage/player_car_info.h"
#include "Assets/protocol/garage/player_card_info.h"
#include "Assets/race_ui/results/ResultScripts.h"
#include "Assets/shop/ShopScripts.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/ui/UIGrid.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIList.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/ui_common/UICommonScripts.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/ScriptBindings/Benchmarks/BenchmarkEngine.h"
#include "Runtime/ScriptBindings/Tests/DestroyAllGameObjects.h"
#include "Runtime/ScriptBindings/Tests/FrameManagers.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace Game {
namespace {

using OrvexEngine::GameObject;

constexpr int kCards = 600;

// Car cards of 60 models over six grades in both forms, with the experience cards and jokers
// among them; every third model owned.
std::vector<int16_t> HoldCards(DataStore& store) {
    std::vector<int16_t> cards;
    for (int32_t at = 0; static_cast<int32_t>(cards.size()) < kCards; ++at) {
        const int32_t grade = 1 + at % 6;
        const int32_t model = at / 6 % 60;
        int32_t cardNo = grade * 1000 + model * 10 + 1 + at / 360 % 2;
        if (at % 50 == 7)
            cardNo = grade * 1000 + 998;
        else if (at % 50 == 9)
            cardNo = grade * 1000 + 999;
        const auto number = static_cast<int16_t>(cardNo);
        cards.push_back(number);
        auto card = brask::protocol::player_card_info::New();
        card->SetPropTable(651, 1 + at % 4);
        store.playerCardDictionary.Set(number, card);
        if (model % 3 == 0 && cardNo % 10 == 1)
            store.playerCarDictionary.Set(number, brask::protocol::player_car_info::New());
    }
    return cards;
}

// Baseline: each card's count, grade sprite, frame and icon name formatted.
void BM_FormatCardTexts(benchmark::State& state) {
    StartGarageEngine();
    DataStore store;
    const std::vector<int16_t> cards = HoldCards(store);
    for (auto _ : state) {
        for (const int16_t cardNo : cards) {
            benchmark::DoNotOptimize(GarageTexts::Thousands(store.playerCardDictionary.Find(cardNo)->get()->GetPropTable(651)));
            benchmark::DoNotOptimize(GarageCardNumbers::GradeSprite(cardNo));
            benchmark::DoNotOptimize(GarageCardNumbers::CardTypeSprite(cardNo));
            benchmark::DoNotOptimize(std::to_string(GarageCardNumbers::NormalNo(cardNo)));
        }
    }
}
BENCHMARK(BM_FormatCardTexts)->Unit(benchmark::kMicrosecond);

void BM_ShowCardScrollList(benchmark::State& state) {
    Orvex::ScriptAssemblyManager& manager = StartGarageEngine();
    GameObject data("DataManager");
    data.AddComponent<DataManager>();
    const std::vector<int16_t> cards = HoldCards(*DataManager::GetStore());
    GameObject view("ScrollView");
    view.AddComponent<UIPanel>();
    GameObject grid("Grid");
    grid.transform().SetParent(view.transform(), false);
    auto* list = grid.AddComponent<GarageScrollList>();
    grid.AddComponent<UIGrid>();
    list->Item = MakeCardRowPrefab();
    // The screen the grid stands in, known to the card items as after the screen's first item
    // started; kept asleep, since only the grid is measured.
    GameObject screen("DualGarage(Clone)");
    screen.SetActive(false);
    SelectPartsItemTrigger::garageUIManager = screen.AddComponent<GarageUIManager>();
    const CardCountDic spent;
    const Orvex::FrameManagers frame;
    for (auto _ : state) {
        list->ShowCardScrollList(cards, spent);
        frame.EndFrame();
    }
    const GameObject last = grid.transform().GetChild(0).Find("CardItem0/Label-Count").gameObject();
    if (UIList::Count(list->mScrollList) != kCards / 8 || !last)
        state.SkipWithError("the grid does not hold its 75 filled rows");
    // The screen never woke: its native state goes now, not with the collector.
    SelectPartsItemTrigger::garageUIManager->Finalize();
    SelectPartsItemTrigger::garageUIManager = nullptr;
    GarageDataManager::ReleaseInstance();
    Orvex::DestroyAllGameObjectsAndScripts(manager);
}
BENCHMARK(BM_ShowCardScrollList)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Game
