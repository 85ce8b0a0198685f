/*
 * Checks reading XML property lists into PropertyValue and writing them back. Expected values are
 * built by hand and compared whole, so a wrong type, a missing key or an extra one fails the test.
 * The remaining cases cover what is lost on writing and which inputs are refused.
 */
#include "Platform/AppFramework/PropertyListFile.h"
#include "Platform/AppFramework/PropertyValue.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvex {
namespace {

// Puts the given number of nested arrays inside a dictionary, so depth is the only thing that can
// get the text refused.
std::string Nested(int depth) {
    std::string text = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>deep</key>";
    for (int i = 0; i < depth; ++i)
        text += "<array>";
    for (int i = 0; i < depth; ++i)
        text += "</array>";
    return text + "</dict></plist>";
}

TEST(PropertyListFile, ReadsEveryTypeOfAnXMLDictionary) {
    const std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>flag</key><false/>
  <key>count</key><integer>-3</integer>
  <key>scale</key><real>0.25</real>
  <key>name</key><string>a&amp;b</string>
  <key>blob</key><data>AAEC/w==</data>
  <key>when</key><date>2020-01-02T03:04:05Z</date>
  <key>list</key><array><string>x</string><dict><key>inner</key><true/></dict></array>
</dict></plist>)";
    // A default value turns into a dictionary with its first Set.
    PropertyValue expected;
    expected.Set("flag", PropertyValue(false));
    expected.Set("count", PropertyValue(int64_t{-3}));
    expected.Set("scale", PropertyValue(0.25));
    expected.Set("name", PropertyValue("a&b"));
    // Base64 "AAEC" decodes to 0, 1, 2 and "/w==" to the single byte 255, which also shows that
    // bytes above 127 survive.
    expected.Set("blob", PropertyValue(PropertyValue::Data{0, 1, 2, 255}));
    // A date has no value here, but its key is still there.
    expected.Set("when", PropertyValue());
    PropertyValue inner;
    inner.Set("inner", PropertyValue(true));
    expected.Set("list", PropertyValue(PropertyValue::Array{PropertyValue("x"), inner}));

    PropertyValue read;
    ASSERT_TRUE(PropertyListFile::ReadDictionary(xml, read));
    EXPECT_EQ(read, expected);
}

TEST(PropertyListFile, WrittenDictionaryReadsBackWithoutItsNullEntries) {
    PropertyValue dictionary;
    dictionary.Set("flag", PropertyValue(true));
    dictionary.Set("negative", PropertyValue(int64_t{-12}));
    dictionary.Set("real", PropertyValue(1.5));
    // The length 7 keeps the zero byte and what follows in the value. XML text cannot hold that
    // byte, so the written string ends before it and reads back as "cut".
    dictionary.Set("text", PropertyValue(std::string("cut\0off", 7)));
    dictionary.Set("none", PropertyValue());
    std::string xml;
    ASSERT_TRUE(PropertyListFile::WriteXML(dictionary, xml));
    // Looks at the text itself, since reading back would not show a change in the line break or
    // the tab.
    EXPECT_NE(xml.find("<key>flag</key>\n\t<true/>"), std::string::npos) << xml;

    PropertyValue expected;
    expected.Set("flag", PropertyValue(true));
    expected.Set("negative", PropertyValue(int64_t{-12}));
    expected.Set("real", PropertyValue(1.5));
    expected.Set("text", PropertyValue("cut"));
    PropertyValue read;
    ASSERT_TRUE(PropertyListFile::ReadDictionary(xml, read));
    EXPECT_EQ(read, expected);

    // Only a dictionary can be the root when writing, just as when reading.
    EXPECT_FALSE(PropertyListFile::WriteXML(PropertyValue("no dictionary"), xml));
}

TEST(PropertyListFile, RefusesWhatHoldsNoDictionaryOrNestsTooDeep) {
    const std::string refused[] = {
        "",
        "not a property list",
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><string>a</string></array></plist>",
        Nested(40),
    };
    for (const std::string& bytes : refused) {
        // Starting from a known value shows that a failed read leaves the caller's value
        // untouched.
        PropertyValue read("kept");
        EXPECT_FALSE(PropertyListFile::ReadDictionary(bytes, read)) << bytes;
        EXPECT_EQ(read, PropertyValue("kept")) << bytes;
    }
    PropertyValue read;
    // Depth 20 is accepted and 40 refused, so the limit lies somewhere between; these two cases do
    // not fix its exact place.
    EXPECT_TRUE(PropertyListFile::ReadDictionary(Nested(20), read));
}

} // namespace
} // namespace Orvex
