/*
 * Checks the path helpers as pure text functions, with tables of inputs and expected results; no
 * file system is touched. Joining, extension and component helpers treat '/' as the separator, and
 * the last slash decides where the last component begins. The splitter takes a pointer, a length
 * and its own separator, so it also serves lists such as "x:y". Prefix matching compares whole
 * components and folds ASCII case.
 */
#include "Runtime/Core/Utilities/PathNameUtility.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Orvex {
namespace {

// Two inputs and their combined result; the second input is a path in one test and an extension in
// the other.
struct PathPair {
    const char* a;
    const char* b;
    const char* expected;
};

struct PathCase {
    const char* path;
    const char* expected;
};

// At most one slash is dropped or added at the joint, and slashes elsewhere are left alone: "a//"
// and "//b" have four between them and keep three. When either side is empty the other comes back
// unchanged, so "a/" keeps its slash and "/b" stays absolute.
TEST(PathName, AppendJoinsWithExactlyOneSlash) {
    const PathPair cases[] = {
        {"a/", "/b", "a/b"},     {"a", "b", "a/b"},       {"a/", "b", "a/b"}, {"a", "/b", "a/b"},
        {"", "b", "b"},          {"a", "", "a"},          {"", "", ""},       {"/", "/", "/"},
        {"x//y", "z", "x//y/z"}, {"a//", "//b", "a///b"}, {"", "/b", "/b"},   {"a/", "", "a/"},
    };
    for (const PathPair& c : cases)
        EXPECT_EQ(AppendPathName(c.a, c.b), c.expected) << '"' << c.a << "\" + \"" << c.b << '"';
}

TEST(PathName, AppendExtensionAddsDotUnlessExtensionEmpty) {
    const PathPair cases[] = {
        {"file", "", "file"},
        {"file", "txt", "file.txt"},
        {"dir/file.tar", "gz", "dir/file.tar.gz"},
        {"", "txt", ".txt"},
    };
    for (const PathPair& c : cases)
        EXPECT_EQ(AppendPathNameExtension(c.a, c.b), c.expected) << c.a << " + " << c.b;
}

// A dot before the last slash belongs to a folder and does not count, so "a.b/c" has no extension.
// A name that starts with its only dot is all extension: ".cfg" gives "cfg".
TEST(PathName, ExtensionIsAfterLastDotOfLastComponent) {
    const PathCase cases[] = {
        {"a/b.tar.gz", "gz"}, {"a.b/c", ""},       {"dir.x/file", ""}, {"file", ""}, {"file.", ""},
        {".cfg", "cfg"},      {"dir/.cfg", "cfg"}, {"", ""},           {"a/b.", ""}, {"a.b/", ""},
    };
    for (const PathCase& c : cases)
        EXPECT_EQ(GetPathNameExtension(c.path), c.expected) << c.path;
}

// The dot goes with the extension, and only the last one is cut. For "dir/.cfg" that leaves
// "dir/", an empty last component with the slash still in place.
TEST(PathName, DeleteExtensionOnlyTouchesLastComponent) {
    const PathCase cases[] = {
        {"a/b.tar.gz", "a/b.tar"},
        {"dir.x/file", "dir.x/file"},
        {"dir/.cfg", "dir/"},
        {"file.txt", "file"},
        {"file", "file"},
        {"", ""},
        {".cfg", ""},
        {"a.b/", "a.b/"},
    };
    for (const PathCase& c : cases)
        EXPECT_EQ(DeletePathNameExtension(c.path), c.expected) << c.path;
}

TEST(PathName, LastComponentIsTextAfterLastSlash) {
    const PathCase cases[] = {{"a/b/c", "c"}, {"c", "c"}, {"a/", ""}, {"/a", "a"}, {"", ""}};
    for (const PathCase& c : cases)
        EXPECT_EQ(GetLastPathNameComponent(c.path), c.expected) << c.path;
}

// The slash itself is dropped too, so "/a" gives an empty string and not "/". A trailing slash
// counts as an empty last component, which turns "a/" into "a".
TEST(PathName, DeleteLastComponentKeepsTextBeforeLastSlash) {
    const PathCase cases[] = {{"a/b/c", "a/b"}, {"c", ""}, {"a/", "a"}, {"/a", ""}, {"", ""}};
    for (const PathCase& c : cases)
        EXPECT_EQ(DeleteLastPathNameComponent(c.path), c.expected) << c.path;
}

// Leading, trailing and repeated separators yield no empty entries, and text made of separators
// alone yields an empty list. With ':' as the separator, a slash is an ordinary character.
TEST(PathName, SeparatedComponentsSkipEmptyPieces) {
    struct Case {
        const char* text;
        char separator;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"/a//b/", '/', {"a", "b"}},      {"", '/', {}},         {"///", '/', {}}, {"abc", '/', {"abc"}},
        {"x:y::z", ':', {"x", "y", "z"}}, {"a/b", ':', {"a/b"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindSeparatedPathComponents(c.text, std::strlen(c.text), c.separator), c.expected)
            << c.text;
}

TEST(PathName, SeparatedComponentsReadOnlyTheGivenLength) {
    // No terminator: reading past the length would be caught by the address sanitizer.
    const std::vector<char> text = {'a', '/', 'b', 'c', '/', 'd'};
    EXPECT_EQ(FindSeparatedPathComponents(text.data(), text.size(), '/'),
              (std::vector<std::string>{"a", "bc", "d"}));
    // A length of 3 ends inside "bc", so the last component is cut to "b". Null is accepted along
    // with a length of zero.
    EXPECT_EQ(FindSeparatedPathComponents(text.data(), 3, '/'), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(FindSeparatedPathComponents(nullptr, 0, '/').empty());
}

// The prefix must end at a component boundary, so "Asset" does not match "Assets/Textures", while
// a trailing slash on the prefix is allowed. An empty prefix matches every path in the table. '['
// and '{' differ only in bit 0x20, as 'A' and 'a' do, so folding by that bit without a letter
// check would wrongly match the last case.
TEST(PathName, StartsWithPathMatchesWholeComponentsIgnoringCase) {
    struct Case {
        const char* path;
        const char* prefix;
        bool expected;
    };
    const Case cases[] = {
        {"Assets/Textures", "assets", true},
        {"Assets/Textures", "Asset", false},
        {"Assets/Textures", "assets/", true},
        {"Assets/Textures", "ASSETS/TEXTURES", true},
        {"Assets/Textures", "Assets/Tex", false},
        {"Assets", "Assets/Textures", false},
        {"Assetz/x", "assets", false},
        {"Assets", "", true},
        {"", "", true},
        {"", "a", false},
        // Only A-Z fold: the UTF-8 bytes of upper- and lower-case E-acute differ.
        {"\xC3\x89t/x", "\xC3\xA9t", false},
        {"[a/x", "{a", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StartsWithPath(c.path, c.prefix), c.expected) << c.path << " / " << c.prefix;
}

} // namespace
} // namespace Orvex
