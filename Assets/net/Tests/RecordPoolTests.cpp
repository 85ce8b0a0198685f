// Assets/net/Tests/RecordPoolTests.cpp
#include "Assets/net/Network/MemStream.h"
#include "Assets/net/Wave/RecordPool.h"
#include "Assets/protocol/sample/SampleClasses.h"

#include <gtest/gtest.h>

#include <cstring>
#include <semaphore>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace Tovrel::Wave {
namespace {

constexpr size_t kBytes = 96;
constexpr int kBlocks = 2000;
constexpr int kRounds = 20;

std::vector<void*> AllocateFilled(std::set<void*>& seen) {
    std::vector<void*> blocks(kBlocks);
    for (int i = 0; i < kBlocks; ++i) {
        blocks[size_t(i)] = RecordPool::Allocate(kBytes);
        std::memset(blocks[size_t(i)], i & 0xFF, kBytes);
        seen.insert(blocks[size_t(i)]);
    }
    return blocks;
}

void ReleaseAll(const std::vector<void*>& blocks) {
    for (void* block : blocks)
        RecordPool::Deallocate(block, kBytes);
}

// Rows decoded on one thread and released on another come back to the decoding thread through the
// depot, whether the releasing thread ends after each answer or lives on: the blocks in use stay
// about one answer's worth, where a releasing thread that kept them all would make the decoding
// one carve a new answer's worth every round.
TEST(RecordPool, BlocksReleasedOnAnotherThreadServeTheAllocatingThreadAgain) {
    {
        std::set<void*> seen;
        for (int round = 0; round < kRounds; ++round) {
            const std::vector<void*> blocks = AllocateFilled(seen);
            std::thread([&] { ReleaseAll(blocks); }).join();
        }
        EXPECT_LT(seen.size(), size_t(2 * kBlocks)) << "a releasing thread that ends";
    }
    std::set<void*> seen;
    std::vector<void*> blocks;
    std::binary_semaphore toRelease(0);
    std::binary_semaphore released(0);
    std::thread releaser([&] {
        for (int round = 0; round < kRounds; ++round) {
            toRelease.acquire();
            ReleaseAll(blocks);
            released.release();
        }
    });
    for (int round = 0; round < kRounds; ++round) {
        blocks = AllocateFilled(seen);
        toRelease.release();
        released.acquire();
    }
    releaser.join();
    EXPECT_LT(seen.size(), size_t(2 * kBlocks)) << "a releasing thread that lives on";
}

std::vector<uint8_t> EncodedAnswer(int32_t seed) {
    brask::protocol::sample_answer answer;
    for (int64_t key = 0; key < 200; ++key) {
        auto entry = brask::protocol::sample_entry::New();
        entry->SetName(u"entry " + std::u16string(1, char16_t(u'a' + (seed + key) % 26)));
        entry->SetCount(seed * 1000 + int32_t(key));
        answer.SetEntryTable(key, entry);
    }
    Network::MemStream stream(answer.Size());
    answer.Serialize(stream);
    return stream.ToArray();
}

std::shared_ptr<brask::protocol::sample_answer> Decoded(std::vector<uint8_t> bytes) {
    auto answer = brask::protocol::sample_answer::New();
    Network::MemStream stream(bytes.data(), int32_t(bytes.size()), false);
    EXPECT_TRUE(answer->Deserialize(stream));
    return answer;
}

// A row a caller kept is its own after the answer is dropped: later answers, decoded into the
// blocks the dropped one released, never write into it.
TEST(RecordPool, RowKeptFromADroppedAnswerKeepsItsValues) {
    std::shared_ptr<brask::protocol::sample_entry> kept;
    Decoded(EncodedAnswer(1))->GetEntryTable(50, kept);
    ASSERT_NE(kept, nullptr);
    for (int32_t seed = 2; seed < 6; ++seed) {
        std::shared_ptr<brask::protocol::sample_entry> other;
        Decoded(EncodedAnswer(seed))->GetEntryTable(50, other);
        ASSERT_NE(other, nullptr);
        EXPECT_NE(other.get(), kept.get());
        EXPECT_EQ(other->GetCount(), seed * 1000 + 50);
    }
    EXPECT_EQ(kept->GetCount(), 1050);
    EXPECT_EQ(kept->GetName(), u"entry z");
}

// The rows of every answer decoded in `rounds`, released by `release`.
template <typename Release>
std::set<const void*> RowsOfAnswers(int rounds, Release release) {
    std::set<const void*> rows;
    for (int32_t seed = 0; seed < rounds; ++seed) {
        auto answer = Decoded(EncodedAnswer(seed));
        for (const auto& [key, entry] : answer->GetEntryTable())
            rows.insert(entry.get());
        release(std::move(answer));
    }
    return rows;
}

// A large answer's rows live in an arena of their own; once an answer is dropped, on the decoding
// thread or on another, whether that thread ends or lives on, its memory serves later answers: the
// rows of twenty answers lie in a few answers' worth of places.
TEST(RecordPool, DroppedLargeAnswersGiveTheirRowsMemoryBack) {
    using Answer = std::shared_ptr<brask::protocol::sample_answer>;
    constexpr int kAnswers = 20;
    constexpr size_t kFewAnswers = 3 * 200;
    EXPECT_LT(RowsOfAnswers(kAnswers, [](Answer) {}).size(), kFewAnswers) << "on the decoding thread";
    EXPECT_LT(RowsOfAnswers(kAnswers, [](Answer answer) { std::thread([&] { answer.reset(); }).join(); }).size(),
              kFewAnswers)
        << "on a thread that ends";

    Answer handed;
    std::binary_semaphore toRelease(0);
    std::binary_semaphore released(0);
    std::thread releaser([&] {
        for (int round = 0; round < kAnswers; ++round) {
            toRelease.acquire();
            handed.reset();
            released.release();
        }
    });
    const std::set<const void*> rows = RowsOfAnswers(kAnswers, [&](Answer answer) {
        handed = std::move(answer);
        toRelease.release();
        released.acquire();
    });
    releaser.join();
    EXPECT_LT(rows.size(), kFewAnswers) << "on a thread that lives on";
}

// A table a decode cut from the arena and then grew by a caller, into the pool, is released whole
// with the answer; the rows of the answer's list stay with the caller who kept one.
TEST(RecordPool, TableGrownAfterItsDecodeKeepsEveryValue) {
    brask::protocol::sample_answer sent;
    for (int32_t count = 0; count < 150; ++count) {
        auto entry = brask::protocol::sample_entry::New();
        entry->SetCount(count);
        sent.AddEntries(entry);
    }
    for (int16_t key = 0; key < 3; ++key)
        sent.SetTextTable(key, u"text");
    Network::MemStream stream(sent.Size());
    sent.Serialize(stream);
    auto answer = Decoded(stream.ToArray());
    for (int16_t key = 3; key < 100; ++key)
        answer->SetTextTable(key, u"grown");
    ASSERT_EQ(answer->GetTextTable().Count(), 100u);
    EXPECT_EQ(answer->GetTextTable(2), u"text");
    EXPECT_EQ(answer->GetTextTable(99), u"grown");
    const auto kept = answer->GetEntries(149);
    answer.reset();
    EXPECT_EQ(kept->GetCount(), 149);
}

} // namespace
} // namespace Tovrel::Wave
