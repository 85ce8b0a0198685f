/*
 * Checks that the JSON reader refuses documents that are too deep or hold too many values, and
 * reads the others whole. Parse and ParseOrdered get the same texts and have to agree; a refused
 * document comes back as a discarded value.
 */
#include "Runtime/Core/Utilities/BoundedJsonReader.h"

#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace Orvex {
namespace {

// Two levels give "[[]]".
std::string Nested(size_t levels) {
    return std::string(levels, '[') + std::string(levels, ']');
}

// An array holding `count` zeros: count + 1 values with the array itself.
std::string Zeros(size_t count) {
    // A count of 3 gives "[0,0,0]", which is four values.
    std::string text = "[";
    for (size_t i = 0; i < count; ++i)
        text += i == 0 ? "0" : ",0";
    return text + "]";
}

TEST(BoundedJsonReader, DocumentsPastADepthOrValueBoundAreRefusedWithOneLine) {
    const std::string deep = "answer: JSON nested deeper than 64 levels is refused\n";
    const std::string wide = "answer: JSON of more than 1048576 values is refused\n";
    struct Case { const char* name; std::string text; bool read; std::string line; };
    // One zero less than the limit plus its array meets the budget exactly. Wrapping that array in
    // an object adds one more value and passes it. Text that is not JSON is discarded without a
    // line.
    const Case cases[] = {
        {"64 levels", Nested(64), true, ""},
        {"65 levels", Nested(65), false, deep},
        {"120,000 levels", Nested(120000), false, deep},
        {"at the value budget", Zeros(BoundedJsonReader::kMaxElements - 1), true, ""},
        {"past the value budget", Zeros(BoundedJsonReader::kMaxElements), false, wide},
        {"objects past the value budget", "{\"a\":" + Zeros(BoundedJsonReader::kMaxElements - 1) + "}", false, wide},
        {"not JSON", "{\"a\":", false, ""},
    };
    for (const Case& c : cases) {
        ConsoleCapture console;
        EXPECT_EQ(!BoundedJsonReader::Parse(c.text, "answer").is_discarded(), c.read) << c.name;
        EXPECT_EQ(!BoundedJsonReader::ParseOrdered(c.text, "answer").is_discarded(), c.read) << c.name;
        // Both parsers print the line, so it is expected twice.
        EXPECT_EQ(console.GetText(), c.line + c.line) << c.name;
    }
}

TEST(BoundedJsonReader, ReadsDocumentsWithinTheBoundsWhole) {
    // The ordered form keeps keys as written, while nlohmann::json sorts them by name.
    const nlohmann::ordered_json ordered = BoundedJsonReader::ParseOrdered(R"({"b":1,"a":[true,"x",{"c":null}]})", "t");
    EXPECT_EQ(ordered.dump(), R"({"b":1,"a":[true,"x",{"c":null}]})");
    const nlohmann::json sorted = BoundedJsonReader::Parse(R"({"b":1,"a":2})", "t");
    EXPECT_EQ(sorted.dump(), R"({"a":2,"b":1})");
}

} // namespace
} // namespace Orvex
