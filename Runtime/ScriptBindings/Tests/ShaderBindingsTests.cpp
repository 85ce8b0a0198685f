// Property names to ids as scripts look them up.
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/ScriptBindings/ShaderBindings.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

int32_t IDOf(const char* name) {
    int32_t id = FastPropertyName::kNotInitialised;
    FastPropertyName::Init(id, name);
    return id;
}

// Any string of a name's text gives the name's id; once the name table is built again, the id
// the new table gives, not the one remembered from the old.
TEST(ShaderBindings, PropertyIDsFollowTheNameTable) {
    ManagedString* name = ManagedStringFromUTF8("_IDsFollowTheTable");
    const int32_t before = IDOf("_IDsFollowTheTable");
    EXPECT_EQ(PropertyIDOfName(name), before);
    EXPECT_EQ(PropertyIDOfName(ManagedStringFromUTF8("_IDsFollowTheTable")), before);
    EXPECT_EQ(PropertyIDOfName(ManagedStringFromUTF8("_IDsFollowTheTablf")), IDOf("_IDsFollowTheTablf"));
    EXPECT_EQ(PropertyIDOfName(nullptr), FastPropertyName::kNotInitialised);

    FastPropertyName::StaticCleanup();
    const int32_t after = PropertyIDOfName(name);
    EXPECT_NE(after, before);
    EXPECT_EQ(after, IDOf("_IDsFollowTheTable"));
}

} // namespace
} // namespace Orvex
