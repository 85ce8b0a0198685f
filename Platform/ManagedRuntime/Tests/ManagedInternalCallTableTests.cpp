// Platform/ManagedRuntime/Tests/ManagedInternalCallTableTests.cpp
#include "Platform/ManagedRuntime/ManagedInternalCallTable.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

// Checks how the internal call table finds a function pointer by a method's full name: the whole
// text is tried first, then the text without its parameter list. The empty functions serve as
// addresses to compare and are not called.
void First() {}
void Second() {}
void Load() {}

TEST(ManagedInternalCallTable, FindsNamesExactlyOrWithoutTheirParameterList) {
    ManagedInternalCallTable table;
    table.Add("OrvexEngine.Resources::Load", &Load);
    table.Add("OrvexEngine.Terrain::Internal_GetTreeDistance", &First);
    struct Case {
        const char* text;
        ManagedInternalCall expected;
    };
    // Cutting LoadAll(string) at the parenthesis leaves LoadAll, which must not match Load; a
    // shortened name or other letter case must not match either.
    const Case cases[] = {
        {"OrvexEngine.Resources::Load", &Load},
        {"OrvexEngine.Resources::Load(string,System.Type)", &Load},
        {"OrvexEngine.Terrain::Internal_GetTreeDistance(System.IntPtr)", &First},
        {"orvexengine.resources::load", nullptr},
        {"OrvexEngine.Resources::Loa", nullptr},
        {"OrvexEngine.Resources::LoadAll(string)", nullptr},
        {"", nullptr},
    };
    for (const Case& testCase : cases)
        EXPECT_EQ(table.Lookup(testCase.text), testCase.expected) << testCase.text;
}

TEST(ManagedInternalCallTable, SecondRegistrationReplacesTheFirstAndNamesAreCopied) {
    ManagedInternalCallTable table;
    char name[] = "OrvexEngine.Debug::Log";
    table.Add(name, &First);
    table.Add("OrvexEngine.Debug::Log", &Second);
    // A table that kept the caller's pointer as its key could lose the entry here.
    name[0] = 'X';
    EXPECT_EQ(table.Lookup("OrvexEngine.Debug::Log"), &Second);
}

TEST(ManagedInternalCallTable, ATextWithAParameterListIsTriedExactlyFirst) {
    ManagedInternalCallTable table;
    table.Add("OrvexEngine.Debug::Log", &First);
    table.Add("OrvexEngine.Debug::Log(object)", &Second);
    EXPECT_EQ(table.Lookup("OrvexEngine.Debug::Log(object)"), &Second);
    // The string overload has no entry, so the bare name answers.
    EXPECT_EQ(table.Lookup("OrvexEngine.Debug::Log(string)"), &First);
}

} // namespace
} // namespace Orvex
