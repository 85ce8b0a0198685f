// Assets/net/Tests/BufferTests.cpp
#include "Assets/net/Logging/Log.h"
#include "Assets/net/Network/Buffer.h"
#include "Assets/net/Tests/NetTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tovrel::Network {
namespace {

class BufferTest : public testing::Test {
protected:
    void SetUp() override {
        Logging::Log::AddError([this](std::string_view message, std::span<Orvex::ManagedObject* const> args) {
            m_Errors.emplace_back(message);
            m_ArgumentCounts.push_back(args.size());
        });
    }
    void TearDown() override { Logging::Log::RemoveAll(); }

    std::vector<std::string> m_Errors;
    std::vector<size_t> m_ArgumentCounts;
};

TEST_F(BufferTest, RefusesBlocksTooShortWithATrace) {
    struct Case {
        uint32_t len;
        uint32_t pos;
        const char* trace;
    };
    const Case cases[] = {
        {10, 0, "[Buffer.Buffer()] capacity < len."},
        {2, 9, "[Buffer.Buffer()] capacity < pos."},
        {5, 4, "[Buffer.Buffer()] capacity < len + pos."},
    };
    for (const Case& c : cases) {
        m_Errors.clear();
        auto data = std::make_shared<std::vector<uint8_t>>(8);
        const Testing::RaisedError raised = Testing::CatchRaised([&] { Buffer buffer(data, c.len, c.pos); });
        EXPECT_EQ(raised.className, "System.Exception") << c.trace;
        EXPECT_EQ(raised.message, "") << c.trace;
        EXPECT_EQ(m_Errors, std::vector<std::string>{c.trace});
    }
    EXPECT_EQ(m_ArgumentCounts, (std::vector<size_t>{0, 0, 0}));
    EXPECT_EQ(Testing::CatchRaised([] { Buffer buffer(nullptr, 0, 0); }).className, "System.NullReferenceException");
}

TEST_F(BufferTest, ConsumesUntilEmptyAndRewinds) {
    auto data = std::make_shared<std::vector<uint8_t>>(8);
    Buffer buffer(data, 6, 2);
    EXPECT_EQ(buffer.Data(), data) << "the block is shared, not copied";
    buffer.Consume(4);
    EXPECT_EQ(buffer.Len(), 2u);
    EXPECT_EQ(buffer.Pos(), 6u);
    EXPECT_FALSE(buffer.IsEmpty());
    buffer.Consume(2);
    EXPECT_TRUE(buffer.IsEmpty());
    EXPECT_EQ(buffer.Pos(), 0u);
    EXPECT_TRUE(m_Errors.empty());
}

} // namespace
} // namespace Tovrel::Network
