// Assets/net/Common/Tests/ResultLoggerTests.cpp
#include "Assets/net/Common/ResultLogger.h"

#include "Assets/net/Tests/NetTestSupport.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

const char* const kSeparator = "\n--------------------\n";

TEST(ResultLogger, DumpsTablesAndListsInTheirOrder) {
    const nlohmann::json result = nlohmann::json::parse(
        R"({"a": 1, "b": {"c": "text"}, "d": [{"e": true}, 5, [null]], "f": null})");
    std::string builder;
    ResultLogger::addHashtableToString(builder, result);
    EXPECT_EQ(builder, std::string("a: 1\nb: c: text\nd: e: true\n") + kSeparator + kSeparator + kSeparator +
                           kSeparator + "f: null\n");

    std::string numbers;
    ResultLogger::addArraylistToString(numbers, nlohmann::json::parse("[3]"));
    EXPECT_EQ(numbers, kSeparator) << "a number adds only the separator";

    std::string braces;
    ResultLogger::addHashtableToString(braces, nlohmann::json::parse(R"({"{0}": "{1}"})"));
    EXPECT_EQ(braces, "{0}: {1}\n") << "keys and values are arguments, never formats";
}

TEST(ResultLogger, ListItemsMustBeTables) {
    const nlohmann::json tables = nlohmann::json::parse(R"([{"a": 1}, {}])");
    EXPECT_TRUE(Tovrel::Testing::CatchRaised([&] { ResultLogger::logObject(&tables); }).className.empty());
    const nlohmann::json mixed = nlohmann::json::parse(R"([{"a": 1}, 2])");
    EXPECT_EQ(Tovrel::Testing::CatchRaised([&] { ResultLogger::logArraylist(mixed); }).className,
              "System.InvalidCastException");
    const nlohmann::json number = 4;
    EXPECT_TRUE(Tovrel::Testing::CatchRaised([&] {
                    ResultLogger::logObject(nullptr);
                    ResultLogger::logObject(&number);
                }).className.empty());
}

} // namespace
} // namespace Game
