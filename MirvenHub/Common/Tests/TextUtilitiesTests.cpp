// MirvenHub/Common/Tests/TextUtilitiesTests.cpp
#include "MirvenHub/Common/MirvenDictionary.h"
#include "MirvenHub/Common/MirvenString.h"
#include "MirvenHub/Common/UrlQuery.h"

#include <curl/curl.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace Mirven {
namespace {

using Json = nlohmann::ordered_json;

TEST(UrlQuery, EscapesEverythingOutsideTheUnreservedSet) {
    EXPECT_EQ(UrlQuery::urlEscape("a b/c~"), "a%20b%2Fc~");
    EXPECT_EQ(UrlQuery::urlEscape("\xC3\xA9=&?+"), "%C3%A9%3D%26%3F%2B");
    std::string every;
    for (int c = 1; c < 256; ++c)
        every += static_cast<char>(c);
    char* reference = curl_easy_escape(nullptr, every.data(), static_cast<int>(every.size()));
    EXPECT_EQ(UrlQuery::urlEscape(every), reference);
    curl_free(reference);
}

TEST(UrlQuery, QueryStringKeepsTheDictionaryOrder) {
    struct Case { Json dictionary; std::string expected; };
    const Case cases[] = {
        {Json::object(), ""},
        {Json{{"a", true}}, "a=true"},
        {Json{{"a", true}, {"b", "x y"}}, "a=true&b=x%20y"},
        {Json{{"z", false}, {"a", 12}, {"m", 1.5}}, "z=false&a=12&m=1.5"},
        {Json{{"k&=", "v/"}}, "k%26%3D=v%2F"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UrlQuery::queryString(c.dictionary), c.expected) << c.dictionary.dump();
}

TEST(MirvenString, DecodesPercentEscapesToUtf8Only) {
    EXPECT_EQ(MirvenString::mv_stringByUrlDecoding("a%20b%2fc%C3%A9"), "a b/c\xC3\xA9");
    EXPECT_EQ(MirvenString::mv_stringByUrlDecoding("100%"), "100%") << "a lone % stands";
    EXPECT_EQ(MirvenString::mv_stringByUrlDecoding("%zz"), "%zz");
    EXPECT_EQ(MirvenString::mv_stringByUrlDecoding("%FF"), std::nullopt);
    EXPECT_EQ(MirvenString::mv_stringByUrlDecoding("%ED%A0%80"), std::nullopt) << "a surrogate";
    EXPECT_EQ(MirvenString::mv_stringByUrlDecoding("%C0%AF"), std::nullopt) << "an overlong form";
}

TEST(MirvenString, DeserializesKeyValuePairs) {
    EXPECT_EQ(MirvenString::mv_deserializedDictionary("x=1&y&z=a%20b=c"), (Json{{"x", "1"}, {"z", "a b"}}));
    EXPECT_EQ(MirvenString::mv_deserializedDictionary("k=1&k=2&bad=%FF"), (Json{{"k", "2"}}));
}

TEST(MirvenString, StringToDictionaryGivesAnEmptyObjectForWhatIsNotBoundedJson) {
    EXPECT_EQ(MirvenString::stringToDictionary("{\"error\":1000,\"result\":{\"b\":1,\"a\":2}}").dump(),
              "{\"error\":1000,\"result\":{\"b\":1,\"a\":2}}");
    for (const std::string& text : {std::string("{"), std::string(""), std::string("not json"),
                                    std::string(100, '[') + std::string(100, ']')})
        EXPECT_EQ(MirvenString::stringToDictionary(text), Json::object()) << text;
}

TEST(MirvenString, ContainsStringIsFalseForAnEmptyPart) {
    EXPECT_TRUE(MirvenString::containsString("https://hub/page", "hub"));
    EXPECT_FALSE(MirvenString::containsString("https://hub/page", "HUB"));
    EXPECT_FALSE(MirvenString::containsString("https://hub/page", ""));
}

TEST(MirvenDictionary, WritesCompactJsonInOrder) {
    EXPECT_EQ(MirvenDictionary::dictionaryToString(Json{{"b", 1}, {"a", {1, "x"}}, {"n", nullptr}}),
              "{\"b\":1,\"a\":[1,\"x\"],\"n\":null}");
    EXPECT_EQ(MirvenDictionary::dictionaryToString(Json::object()), "{}");
}

} // namespace
} // namespace Mirven
