// Assets/net/Components/Tests/WrappedAnswerTests.cpp
// An answer's element budget follows its inflated size as well as the fixed cap.
#include "Assets/net/Components/WrappedAnswer.h"

#include "Assets/net/Network/MemStream.h"
#include "Assets/protocol/account/gc_compressed_ans.h"
#include "Assets/protocol/account/gc_ls_player_achieve_ans.h"
#include "Tools/GameServer/AuthListener.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using brask::protocol::gc_ls_player_achieve_ans;

// The frame body of an achievement answer: the result, an empty answer information, a common
// table of empty 4-byte records and four empty tables, compressed in its wrapper.
std::vector<uint8_t> AnswerOfEmptyRecords(uint32_t records) {
    std::vector<uint8_t> bytes(2 + 4);
    bytes[0] = 1;
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(uint8_t(records >> shift));
    bytes.resize(bytes.size() + size_t(records) * 4 + 4 * 4, 0);
    brask::protocol::gc_compressed_ans wrapper;
    wrapper.SetData(Orvex::AuthListener::Wrap(bytes, false));
    Tovrel::Network::MemStream stream(wrapper.Size());
    wrapper.Serialize(stream);
    return stream.ToArray();
}

bool Decodes(std::vector<uint8_t> body) {
    Tovrel::Network::MemStream stream(body.data(), int32_t(body.size()), false);
    gc_ls_player_achieve_ans answer;
    return Game::DecodeWrappedAnswer(stream, answer);
}

// Just under the fixed cap, a few kilobytes on the wire would make a million records.
TEST(WrappedAnswer, AFloodOfEmptyRecordsIsRefusedBelowTheFixedCap) {
    const std::vector<uint8_t> flood = AnswerOfEmptyRecords(uint32_t(Game::kDefaultAnswerElementBudget) - 1);
    EXPECT_LT(flood.size(), 8192u);
    EXPECT_FALSE(Decodes(flood));
    EXPECT_TRUE(Decodes(AnswerOfEmptyRecords(uint32_t(Game::kAnswerElementFloor)))) << "small answers keep the floor";
}

} // namespace
