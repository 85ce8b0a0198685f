// Feeds arbitrary bodies to the record decoders of every protocol family: the first two bytes pick a class (a
// little-endian index, as the families hold more than 256 classes), the rest is the body, read through a fixed view as a received frame's body is. A decode may fail but never
// fault, hang or reserve what the bytes cannot back; a record that decodes must encode again to
// exactly Size() bytes.
#include "Assets/net/Network/MemStream.h"
#include "Assets/protocol/account/AccountClasses.h"
#include "Assets/protocol/clan/ClanClasses.h"
#include "Assets/protocol/cup/CupClasses.h"
#include "Assets/protocol/garage/GarageClasses.h"
#include "Assets/protocol/item/ItemClasses.h"
#include "Assets/protocol/league/LeagueClasses.h"
#include "Assets/protocol/sample/SampleClasses.h"
#include "Assets/protocol/stage/StageClasses.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using MakeRecord = std::shared_ptr<Tovrel::Wave::IObjectBase> (*)();

std::vector<MakeRecord> AllMakers() {
    std::vector<MakeRecord> makers;
    for (const auto& entry : brask::protocol::account::kClasses)
        makers.push_back(entry.make);
    for (const auto& entry : brask::protocol::garage::kClasses)
        makers.push_back(entry.make);
    for (const auto& entry : brask::protocol::item::kClasses)
        makers.push_back(entry.make);
    for (const auto& entry : brask::protocol::league::kClasses)
        makers.push_back(entry.make);
    for (const auto& entry : brask::protocol::cup::kClasses)
        makers.push_back(entry.make);
    for (const auto& entry : brask::protocol::stage::kClasses)
        makers.push_back(entry.make);
    for (const auto& entry : brask::protocol::clan::kClasses)
        makers.push_back(entry.make);
    for (const auto& entry : brask::protocol::sample::kClasses)
        makers.push_back(entry.make);
    return makers;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Orvex::ManagedRuntime::Initialize("record fuzzing");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<MakeRecord> makers = AllMakers();
    if (size < 2 || size > (1u << 20))
        return 0;
    const size_t index = size_t(data[0]) | size_t(data[1]) << 8;
    std::shared_ptr<Tovrel::Wave::IObjectBase> record = makers[index % makers.size()]();
    // A copy with one byte to spare, so that an empty body still has an array.
    std::vector<uint8_t> body(data + 2, data + size);
    const auto length = static_cast<int32_t>(body.size());
    body.push_back(0);
    Tovrel::Network::MemStream input(body.data(), length + 1, 0, length, false);
    if (!record->Deserialize(input))
        return 0;
    Tovrel::Network::MemStream output;
    if (!record->Serialize(output) || output.Length() != record->Size())
        std::abort();
    return 0;
}
