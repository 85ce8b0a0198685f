/*
 * Checks a registry with one slot per interface type: installing fills the slot, finding answers
 * its pointer or null, and getting falls back to a default object of the interface class. Slots
 * outlive a test while the installed objects are locals of it, so the fixture empties the slots
 * afterwards to leave no dangling pointer for the next test.
 */
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

// Two interfaces, so a slot shared between types would show.
class Greeter {
public:
    virtual ~Greeter() = default;
    virtual int Greet() const { return 0; }
};
class Counter {
public:
    virtual ~Counter() = default;
    // Differs from the 0 of Greeter, so the two defaults cannot be confused.
    virtual int Count() const { return -1; }
};

struct LoudGreeter : Greeter {
    int Greet() const override { return 7; }
};
struct TallyCounter : Counter {
    int Count() const override { return 3; }
};

class ModuleInterfaceRegistryTest : public testing::Test {
protected:
    void TearDown() override { ResetModuleInterfaces(); }
};

TEST_F(ModuleInterfaceRegistryTest, AnswersTheDefaultUntilSomethingIsInstalled) {
    EXPECT_EQ(FindModuleInterface<Greeter>(), nullptr);
    Greeter& fallback = GetModuleInterface<Greeter>();
    EXPECT_EQ(fallback.Greet(), 0);
    EXPECT_EQ(&GetModuleInterface<Greeter>(), &fallback) << "one default object per interface";
}

TEST_F(ModuleInterfaceRegistryTest, InstalledObjectIsFoundAndNullRestoresTheDefault) {
    Greeter& fallback = GetModuleInterface<Greeter>();
    LoudGreeter loud;
    InstallModuleInterface<Greeter>(&loud);
    EXPECT_EQ(FindModuleInterface<Greeter>(), &loud);
    EXPECT_EQ(GetModuleInterface<Greeter>().Greet(), 7);
    EXPECT_EQ(FindModuleInterface<Counter>(), nullptr) << "each interface has its own slot";

    InstallModuleInterface<Greeter>(nullptr);
    EXPECT_EQ(FindModuleInterface<Greeter>(), nullptr);
    // The same address as before the install: the default object is kept, not rebuilt.
    EXPECT_EQ(&GetModuleInterface<Greeter>(), &fallback);
}

TEST_F(ModuleInterfaceRegistryTest, ResetEmptiesEverySlot) {
    LoudGreeter loud;
    TallyCounter tally;
    InstallModuleInterface<Greeter>(&loud);
    InstallModuleInterface<Counter>(&tally);
    EXPECT_EQ(GetModuleInterface<Counter>().Count(), 3);

    ResetModuleInterfaces();
    EXPECT_EQ(FindModuleInterface<Greeter>(), nullptr);
    EXPECT_EQ(FindModuleInterface<Counter>(), nullptr);
    // Getting after a reset reaches the default again, hence -1 instead of the 3 of the installed
    // object.
    EXPECT_EQ(GetModuleInterface<Counter>().Count(), -1);

    InstallModuleInterface<Counter>(&tally);
    EXPECT_EQ(FindModuleInterface<Counter>(), &tally) << "a slot still works after a reset";
}

} // namespace
} // namespace Orvex
