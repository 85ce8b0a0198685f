// Assets/lobby/Benchmarks/MessageListBenchmark.cpp
// Building the mailbox's list of 1,000, 4,000 and 20,000 messages again, as a read does (each a row
// of an icon, two labels and a running clock, the rows it replaces closed and destroyed at the
// frame's end, the clocks' ticks run in each frame) against a plain loop formatting the same texts:
// the title and summary out of their UTF-16 records, and the icon's name. Both grow as the count
// does, so a broken or hostile server's long mailbox costs in proportion to its length.
#include "Assets/data/MessageDataManager.h"
#include "Assets/lobby/LobbyScripts.h"
#include "Assets/lobby/MessageItemTrigger.h"
#include "Assets/lobby/MessageScrollList.h"
#include "Assets/lobby/MessageUIManager.h"
#include "Assets/net/Components/ProtocolText.h"
#include "Assets/protocol/account/player_message_box_info.h"
#include "Assets/race_ui/results/ResultScripts.h"
#include "Assets/shop/ShopScripts.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/ui/UIGrid.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIList.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/RemainTimeClockManager.h"
#include "Assets/ui_common/UICommonScripts.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/ScriptBindings/Benchmarks/BenchmarkEngine.h"
#include "Runtime/ScriptBindings/Tests/DestroyAllGameObjects.h"
#include "Runtime/ScriptBindings/Tests/FrameManagers.h"
#include "Runtime/Testing/BenchmarkOnce.h"

#include <benchmark/benchmark.h>

#include <string>

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace message_list_benchmark {

using OrvexEngine::GameObject;
using L = MessageScrollList;

// A run once builds the smallest list only.
void MessageCounts(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(1000);
    if (!Orvex::IsBenchmarkRunOnce())
        benchmark->Arg(4000)->Arg(20000);
    benchmark->Complexity(benchmark::oN);
}

Orvex::ScriptAssemblyManager& StartMailEngine() {
    Orvex::ScriptAssemblyManager& manager = Orvex::StartBenchmarkGame(
        &RegisterLobbyScripts, {kUIAssemblyName, kStartupAssemblyName, kRaceResultsAssemblyName, kShopAssemblyName,
                                kUICommonAssemblyName, kLobbyAssemblyName});
    return manager;
}

// A fifth each of the categories the icons tell apart.
MessageDic Messages(int count) {
    MessageDic box;
    constexpr int32_t kCategories[] = {1, 2, 3, 5, 21};
    for (int number = 0; number < count; ++number) {
        auto message = brask::protocol::player_message_box_info::New();
        message->SetPropTable(MessageDataManager::kMessageCategory, kCategories[number % 5]);
        message->SetPropTable(L::kMessageTypeNo, 26 + number % 3);
        message->SetPropTable(L::kExpireInSec, 3600 + number);
        message->SetTextTable(L::kMessageTitle, u"Weekly reward " + ToUTF16(std::to_string(number)));
        message->SetTextTable(L::kMessageSummary, u"Your league prize is waiting");
        box.Set(number, message);
    }
    return box;
}

GameObject Below(const GameObject& parent, const char* name) {
    GameObject child(name);
    child.transform().SetParent(parent.transform(), false);
    return child;
}

GameObject MakeRowPrefab() {
    GameObject row("MessageItem");
    row.AddComponent<MessageItemTrigger>();
    Below(row, "Icon").AddComponent<UISprite>();
    Below(row, "Label-Title").AddComponent<UILabel>();
    Below(row, "Label-Desc").AddComponent<UILabel>();
    const GameObject icon = Below(Below(row, "UI-Time"), "Icon");
    auto* clock = icon.AddComponent<RemainTimeClockManager>();
    clock->labelHour = Below(icon, "Label_hour").AddComponent<UILabel>();
    clock->labelMinute = Below(icon, "Label_minute").AddComponent<UILabel>();
    row.SetActive(false);
    return row;
}

// Baseline: the rows' texts alone.
void BM_FormatMessageTexts(benchmark::State& state) {
    StartMailEngine();
    const MessageDic box = Messages(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (const auto& [messageNo, message] : box) {
            benchmark::DoNotOptimize(ToUTF8(message->GetTextTable(L::kMessageTitle)));
            benchmark::DoNotOptimize(ToUTF8(message->GetTextTable(L::kMessageSummary)));
            benchmark::DoNotOptimize(L::IconName(message->GetPropTable(MessageDataManager::kMessageCategory),
                                                 message->GetPropTable(L::kMessageTypeNo)));
        }
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FormatMessageTexts)->Apply(MessageCounts)->Unit(benchmark::kMicrosecond);

void BM_BuildMessageList(benchmark::State& state) {
    Orvex::ScriptAssemblyManager& manager = StartMailEngine();
    GameObject view("ScrollView");
    view.AddComponent<UIPanel>();
    GameObject grid("Grid");
    grid.transform().SetParent(view.transform(), false);
    auto* list = grid.AddComponent<MessageScrollList>();
    grid.AddComponent<UIGrid>();
    list->Item = MakeRowPrefab();
    // The mailbox the game's rows find at the first build and keep; asleep, so it asks for nothing.
    GameObject mailbox(MessageUIManager::kObjectName);
    mailbox.SetActive(false);
    MessageItemTrigger::msgUIManager = mailbox.AddComponent<MessageUIManager>();
    const int count = static_cast<int>(state.range(0));
    const MessageDic box = Messages(count);
    const Orvex::FrameManagers frame;
    for (auto _ : state) {
        list->ShowMessageScrollList(box);
        frame.EndFrame();
    }
    const std::string title = Orvex::ManagedStringToUTF8(
        UITools::FindChildComponent<UILabel>(UIList::At(list->mScrollList, 7), "Label-Title")->text);
    if (UIList::Count(list->mScrollList) != count || title != "Weekly reward 7")
        state.SkipWithError("the list does not hold its filled rows");
    state.SetComplexityN(count);
    Orvex::DestroyAllGameObjectsAndScripts(manager);
}
BENCHMARK(BM_BuildMessageList)->Apply(MessageCounts)->Unit(benchmark::kMicrosecond);

} // namespace message_list_benchmark
} // namespace Game
