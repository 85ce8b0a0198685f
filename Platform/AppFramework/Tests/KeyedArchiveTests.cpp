/*
 * Checks that keyed archives keep their values through writing and reading, and that damaged or
 * foreign archives are refused. Sound archives come from KeyedArchive itself; the others are built
 * with libplist through Binary, which lays out the object table that the small helpers fill. In
 * that table objects refer to one another by index, so the order in which a test appends them
 * decides what its numbers mean.
 */
#include "Platform/AppFramework/ArchiveValue.h"
#include "Platform/AppFramework/KeyedArchive.h"

#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <cmath>
#include <functional>
#include <string>

namespace Orvex {
namespace {

using Data = ArchiveValue::Data;

// One dictionary with the value types the archive supports, apart from text, which appears as
// keys. It includes values that are easily lost: a date before the reference time, a fraction of a
// second, false, a negative number, the bytes 0 and 255, a key made of bytes and a nested
// dictionary.
ArchiveValue Record() {
    ArchiveValue owner;
    owner.Set(ArchiveValue("last"), ArchiveValue(ArchiveValue::Date{800000000.5}));
    owner.Set(ArchiveValue("identifier"), ArchiveValue(Data{0, 1, 2, 255}));
    ArchiveValue record;
    record.Set(ArchiveValue("stamp"), ArchiveValue(ArchiveValue::Date{-1.0}));
    record.Set(ArchiveValue("optOut"), ArchiveValue(false));
    record.Set(ArchiveValue("version"), ArchiveValue(int64_t{1}));
    record.Set(ArchiveValue("negative"), ArchiveValue(int64_t{-7}));
    record.Set(ArchiveValue(Data{9, 8, 7}), owner);
    return record;
}

// An archive built node by node, so a test can put in it what no writer of ours would.
std::string Binary(const std::function<void(plist_t objects)>& fill, const char* archiver = "NSKeyedArchiver") {
    plist_t root = plist_new_dict();
    plist_t objects = plist_new_array();
    // Index 0 belongs to the null marker, so the first object that fill appends gets index 1, the
    // number the top entry names as root.
    plist_array_append_item(objects, plist_new_string("$null"));
    fill(objects);
    plist_t top = plist_new_dict();
    plist_dict_set_item(top, "root", plist_new_uid(1));
    plist_dict_set_item(root, "$archiver", plist_new_string(archiver));
    plist_dict_set_item(root, "$top", top);
    // libplist containers take over the nodes put into them, so freeing the root below frees the
    // whole tree.
    plist_dict_set_item(root, "$objects", objects);
    char* bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(root, &bytes, &length);
    // Copied with its length, since the bytes contain zeros and the buffer is freed next.
    std::string out(bytes, length);
    plist_to_bin_free(bytes);
    plist_free(root);
    return out;
}

// The name alone is enough: the sound archive at the end of the last test is read with such a
// class entry.
plist_t ClassNamed(const char* name) {
    plist_t description = plist_new_dict();
    plist_dict_set_item(description, "$classname", plist_new_string(name));
    return description;
}

plist_t UIDs(std::initializer_list<uint64_t> numbers) {
    plist_t list = plist_new_array();
    for (uint64_t number : numbers)
        plist_array_append_item(list, plist_new_uid(number));
    return list;
}

// Takes over both lists, so a list may be passed to one dictionary only. Keys and values are
// paired by position, and classNumber is the table index of the class entry.
plist_t Dictionary(plist_t keys, plist_t objects, uint64_t classNumber) {
    plist_t dictionary = plist_new_dict();
    plist_dict_set_item(dictionary, "NS.keys", keys);
    plist_dict_set_item(dictionary, "NS.objects", objects);
    plist_dict_set_item(dictionary, "$class", plist_new_uid(classNumber));
    return dictionary;
}

TEST(KeyedArchive, KeepsEveryValueTypeAndBytesKeysThroughABinaryArchive) {
    std::string bytes;
    ASSERT_TRUE(KeyedArchive::Archive(Record(), bytes));
    EXPECT_EQ(bytes.substr(0, 8), "bplist00");
    EXPECT_EQ(KeyedArchive::Unarchive(bytes), Record());

    // The table's layout, as the library reads it back.
    plist_t root = nullptr;
    // Read with libplist and not with Unarchive, as a mistake shared by our writer and reader
    // would cancel out in the comparison above.
    plist_from_bin(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
    ASSERT_NE(root, nullptr);
    char* archiver = nullptr;
    plist_get_string_val(plist_dict_get_item(root, "$archiver"), &archiver);
    EXPECT_STREQ(archiver, "NSKeyedArchiver");
    // plist_get_string_val hands out a copy that the caller must free.
    std::free(archiver);
    uint64_t top = 0;
    plist_get_uid_val(plist_dict_get_item(plist_dict_get_item(root, "$top"), "root"), &top);
    EXPECT_EQ(top, 1u);
    plist_t objects = plist_dict_get_item(root, "$objects");
    char* null = nullptr;
    plist_get_string_val(plist_array_get_item(objects, 0), &null);
    EXPECT_STREQ(null, "$null");
    std::free(null);
    plist_free(root);

    EXPECT_FALSE(KeyedArchive::Archive(ArchiveValue(), bytes)) << "a null has no archive";
}

// A string holds UTF-8 text up to a NUL: text that is not, its own or another writer's bytes left
// in a string, keeps its bytes as data.
TEST(KeyedArchive, TextThatIsNoUtf8KeepsItsBytesAsData) {
    ArchiveValue record;
    // Valid text with a two-byte and a four-byte character. The second lies beyond 16 bits, so a
    // binary property list stores it as a surrogate pair.
    record.Set(ArchiveValue("plain"), ArchiveValue("caf\xc3\xa9 \xf0\x9f\x9a\x97"));
    // 0xE9 opens a three-byte sequence in UTF-8 and nothing follows it, so this is not valid text.
    record.Set(ArchiveValue("latin"), ArchiveValue("caf\xe9"));
    // The length is given because a plain literal would end at the NUL.
    record.Set(ArchiveValue("nul"), ArchiveValue(std::string("a\0b", 3)));
    record.Set(ArchiveValue("\xff key"), ArchiveValue(true));
    std::string bytes;
    ASSERT_TRUE(KeyedArchive::Archive(record, bytes));
    const std::optional<ArchiveValue> read = KeyedArchive::Unarchive(bytes);
    ASSERT_TRUE(read);
    ASSERT_NE(read->Find("plain"), nullptr);
    EXPECT_EQ(*read->Find("plain"), ArchiveValue("caf\xc3\xa9 \xf0\x9f\x9a\x97"));
    ASSERT_NE(read->Find("latin"), nullptr);
    EXPECT_EQ(*read->Find("latin"), ArchiveValue(Data{'c', 'a', 'f', 0xE9}));
    ASSERT_NE(read->Find("nul"), nullptr);
    EXPECT_EQ(*read->Find("nul"), ArchiveValue(Data{'a', 0, 'b'}));
    // Keys follow the same rule as values, so this entry is now found under its bytes and not
    // under text.
    EXPECT_NE(read->Find(ArchiveValue(Data{0xFF, ' ', 'k', 'e', 'y'})), nullptr);

    // A one-byte-character string whose bytes are no UTF-8, as another writer may leave one.
    std::string other = Binary([](plist_t o) { plist_array_append_item(o, plist_new_string("QQ")); });
    // In a binary property list 0x52 marks a one-byte-character string of length 2. Searching for
    // the marker too finds the string object itself.
    const size_t at = other.find("\x52QQ");
    ASSERT_NE(at, std::string::npos);
    // Skips the marker and replaces two bytes with two, so the offsets stored later in the file
    // stay right.
    other.replace(at + 1, 2, "\xff\xfe");
    const std::optional<ArchiveValue> left = KeyedArchive::Unarchive(other);
    ASSERT_TRUE(left);
    EXPECT_EQ(*left, ArchiveValue(Data{0xFF, 0xFE}));
    ASSERT_TRUE(KeyedArchive::Archive(*left, bytes));
    // Once read as data the value stays data, so a second trip changes nothing.
    EXPECT_EQ(KeyedArchive::Unarchive(bytes), left);
}

TEST(KeyedArchive, RefusesAnythingButASoundArchiveOfItsTypes) {
    // Objects: 1 the root, 2 the dictionary class.
    const auto rootDictionary = [](plist_t keys, plist_t values) {
        // The nodes are captured as pointers and are handed over when the filler runs, so each
        // filler may run only once.
        return [=](plist_t objects) {
            plist_array_append_item(objects, Dictionary(keys, values, 2));
            plist_array_append_item(objects, ClassNamed("NSDictionary"));
        };
    };
    std::string xml;
    {
        plist_t dictionary = plist_new_dict();
        char* text = nullptr;
        uint32_t length = 0;
        plist_to_xml(dictionary, &text, &length);
        xml.assign(text, length);
        plist_to_xml_free(text);
        plist_free(dictionary);
    }
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Each entry breaks one archive in its own way. With nothing filled in, for instance, the
    // table holds just the null marker at 0, so root number 1 points past its end. The text over
    // the cap exceeds it by the 8 bytes of its header.
    const Case cases[] = {
        {"empty", ""},
        {"an XML list", xml},
        {"over the cap", "bplist00" + std::string(KeyedArchive::kMaxArchiveBytes, 'x')},
        {"another archiver", Binary([](plist_t o) { plist_array_append_item(o, plist_new_bool(true)); }, "Other")},
        {"root outside the table", Binary([](plist_t) {})},
        {"an array object", Binary([](plist_t o) { plist_array_append_item(o, plist_new_array()); })},
        {"a bare real", Binary([](plist_t o) { plist_array_append_item(o, plist_new_real(1.5)); })},
        {"an unknown class", Binary([](plist_t o) {
             // An empty dictionary in form; what is wrong is the class name that object 2 gives
             // it.
             plist_array_append_item(o, Dictionary(UIDs({}), UIDs({}), 2));
             plist_array_append_item(o, ClassNamed("NSSet"));
         })},
        {"keys without objects", Binary(rootDictionary(UIDs({3}), UIDs({})))},
        {"a key to nowhere", Binary(rootDictionary(UIDs({9}), UIDs({1})))},
        {"a null value", Binary(rootDictionary(UIDs({3}), UIDs({0})))},
        {"a dictionary as key", Binary([](plist_t o) {
             // Number 1 is the dictionary itself, used as its own key.
             plist_array_append_item(o, Dictionary(UIDs({1}), UIDs({1}), 2));
             plist_array_append_item(o, ClassNamed("NSDictionary"));
         })},
        {"a date without time", Binary([](plist_t o) {
             plist_t date = plist_new_dict();
             plist_dict_set_item(date, "$class", plist_new_uid(2));
             plist_array_append_item(o, date);
             plist_array_append_item(o, ClassNamed("NSDate"));
         })},
        {"a date that is no time", Binary([](plist_t o) {
             plist_t date = plist_new_dict();
             // NaN is a real number to the property list, so the check has to look at the value
             // and not just at the node's type.
             plist_dict_set_item(date, "NS.time", plist_new_real(std::nan("")));
             plist_dict_set_item(date, "$class", plist_new_uid(2));
             plist_array_append_item(o, date);
             plist_array_append_item(o, ClassNamed("NSDate"));
         })},
        // The root is its own value: nesting that never ends.
        {"a cycle", Binary([](plist_t o) {
             plist_array_append_item(o, Dictionary(UIDs({3}), UIDs({1}), 2));
             plist_array_append_item(o, ClassNamed("NSDictionary"));
             plist_array_append_item(o, plist_new_string("k"));
         })},
        // 60 keys, each naming one dictionary of 60 entries: a few hundred bytes, 7,000 values.
        {"a shared object reached too often", Binary([](plist_t o) {
             // Object 1 is the outer dictionary, 2 the class, 3 the inner dictionary, and 4 to 63
             // the strings. Nesting is only two deep and no object contains itself, so only a
             // count of the values reached can stop it: 60 visits to the inner dictionary, each
             // with 60 keys and 60 values.
             plist_t keys = plist_new_array();
             plist_t values = plist_new_array();
             for (uint64_t i = 0; i < 60; ++i) {
                 plist_array_append_item(keys, plist_new_uid(4 + i));
                 plist_array_append_item(values, plist_new_uid(3));
             }
             plist_array_append_item(o, Dictionary(keys, values, 2));
             plist_array_append_item(o, ClassNamed("NSDictionary"));
             plist_t innerKeys = plist_new_array();
             plist_t innerValues = plist_new_array();
             for (uint64_t i = 0; i < 60; ++i) {
                 plist_array_append_item(innerKeys, plist_new_uid(4 + i));
                 plist_array_append_item(innerValues, plist_new_uid(4 + i));
             }
             plist_array_append_item(o, Dictionary(innerKeys, innerValues, 2));
             for (int i = 0; i < 60; ++i)
                 plist_array_append_item(o, plist_new_string(("k" + std::to_string(i)).c_str()));
         })},
    };
    // Captured afresh for each case, so a message from an earlier case cannot stand in for a
    // missing one.
    for (const Case& c : cases) {
        ConsoleCapture console;
        EXPECT_FALSE(KeyedArchive::Unarchive(c.bytes)) << c.what;
        EXPECT_NE(console.GetText().find("Keyed archive refused"), std::string::npos) << c.what;
    }
    // The cycle's shape with a text for its value is read: the refusal was the nesting's.
    const std::optional<ArchiveValue> sound = KeyedArchive::Unarchive(Binary([](plist_t o) {
        plist_array_append_item(o, Dictionary(UIDs({3}), UIDs({3}), 2));
        plist_array_append_item(o, ClassNamed("NSDictionary"));
        plist_array_append_item(o, plist_new_string("k"));
    }));
    // Object 3 serves as both key and value here, so using an object twice is no reason for
    // refusal in itself.
    ASSERT_TRUE(sound);
    ASSERT_NE(sound->Find("k"), nullptr);
    EXPECT_EQ(*sound->Find("k"), ArchiveValue("k"));
}

} // namespace
} // namespace Orvex
