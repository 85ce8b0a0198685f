// Assets/kit/Tests/ApiAssemblyCheckTests.cpp
// The typed engine API and the engine assembly never drift apart: every façade member is the
// assembly's method as the façade types it, and every public method of the assembly has its member.
// Defined before any façade header, which is why this source stays out of its program's unity batch.
#define ORVEX_API_CHECK
#include "OrvexEngine/Api/AllApiHeaders.h"

#include "Assets/kit/Tests/ApiAssemblyCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace Game::KitTests {
namespace ApiAssemblyCheckTests {
namespace {

using namespace OrvexEngine;

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

TEST(ApiAssemblyCheck, EveryFacadeMemberIsAnAssemblyMethodOfTheSameSignature) {
    ASSERT_FALSE(RegisteredApiClasses().empty());
    for (const ApiClassMembers* facade : RegisteredApiClasses())
        EXPECT_EQ(Lines(MismatchedApiMembers(*facade)), "") << facade->className;
}

// A change that adds engine script members adds their façade in the same change.
TEST(ApiAssemblyCheck, EveryPublicAssemblyMethodHasAFacadeMember) {
    EXPECT_EQ(Lines(MethodsMissingFromApi(RegisteredApiClasses())), "");
}

// A façade member the assembly lacks, by each part of the signature it gets wrong.
struct Planted {
    static float Single() { return 0.0f; }
    static void TakesInt(int32_t) {}
    static void TakesSingle(float) {}
    float InstanceSingle() const { return 0.0f; }
};

TEST(ApiAssemblyCheck, APlantedMemberTheAssemblyLacksFailsTheCheck) {
    struct Case {
        const char* what;
        ApiMember member;
    };
    const Case cases[] = {
        {"a missing method", Getter<"get_neverDefined">(&Planted::Single)},
        {"an instance member of a static method", Getter<"get_time">(&Planted::InstanceSingle)},
        {"another parameter type", Setter<"set_timeScale">(&Planted::TakesInt)},
        {"another result", Method<"get_frameCount">(&Planted::Single)},
        {"a default the assembly has no overload for",
         Setter<"set_timeScale">(&Planted::TakesSingle).Defaulting(1)},
    };
    for (const Case& c : cases) {
        const ApiClassMembers planted{"Time", {c.member}};
        EXPECT_EQ(MismatchedApiMembers(planted).size(), 1u) << c.what;
        const std::vector<const ApiClassMembers*> facades = {&planted};
        const std::vector<std::string> missing = MethodsMissingFromApi(facades);
        EXPECT_NE(std::find(missing.begin(), missing.end(), "Time::get_time()"), missing.end()) << c.what;
    }
    EXPECT_EQ(MismatchedApiMembers(ApiClassMembers{"NoSuchClass", {}}).size(), 1u);
}

} // namespace
} // namespace ApiAssemblyCheckTests
} // namespace Game::KitTests
