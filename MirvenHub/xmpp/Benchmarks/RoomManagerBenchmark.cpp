// MirvenHub/xmpp/Benchmarks/RoomManagerBenchmark.cpp
// One incoming chat line through a room (JSON, base64, the record handed to the screen) against
// parsing the same body alone with the JSON library.
#include "MirvenHub/Common/MirvenString.h"
#include "MirvenHub/xmpp/RoomManager.h"

#include <benchmark/benchmark.h>

namespace {

using Json = nlohmann::ordered_json;

// Times the handling of a chat message by a room and, as a baseline, the bare parse of an
// identical body. Both benchmarks build the body before their loop, so making it isn't measured.
// Each counts one item per iteration, which makes their items per second directly comparable.
std::string ChatBody() {
    const Json metadata = {{"localtime", 1766034000000}, {"client_id", "abcd1234"}, {"user_id", "777"},
                           {"version", "2.1"}, {"os", "ios"}, {"country", "KR"}, {"language", "ko"},
                           {"sdk_version", "1.4.0.5778"}, {"package_name", "com.mirven.pipkar"},
                           {"device", "iPhone7,2"}, {"visible", true}, {"nickname", "Pip"}};
    return Json{{"metadata", metadata},
                {"userdata", {{"message", Mirven::MirvenString::base64String("see you at the oval at nine")}}}}
        .dump();
}

void BM_RoomManagerHandleIncomingMessage(benchmark::State& state) {
    const std::string body = ChatBody();
    // The callable given here ignores its arguments, so a function the room passes to it never
    // runs during the measurement.
    Mirven::RoomManager manager([](double, std::function<void()>) {});
    size_t delivered = 0;
    manager.setEnterRoomHandler([](Mirven::MirvenError::Ptr) {});
    // Adding up the sizes gives the handler a visible result, which DoNotOptimize keeps alive
    // after the loop.
    manager.setIncomingMessageHandler([&delivered](const Json& messages) { delivered += messages.size(); });
    const std::optional<std::string> sender = std::string("555");
    for (auto _ : state)
        manager.handleIncomingMessage(body, sender);
    benchmark::DoNotOptimize(delivered);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RoomManagerHandleIncomingMessage);

void BM_NlohmannParseBodyAlone(benchmark::State& state) {
    const std::string body = ChatBody();
    for (auto _ : state) {
        // Made inside the loop, so destroying the parsed value is timed along with the parse.
        Json parsed = Json::parse(body);
        benchmark::DoNotOptimize(parsed);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NlohmannParseBodyAlone);

} // namespace
