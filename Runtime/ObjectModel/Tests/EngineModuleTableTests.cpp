#include "Runtime/ObjectModel/EngineModuleTable.h"

#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvex {
namespace {

// The fake modules stay in the table for the rest of the program; they only record.
std::string g_ModuleCalls;
int g_Scratch;
void* g_LastArgument = nullptr;

template <char Name>
void RegisterClasses(void* argument) {
    g_LastArgument = argument;
    g_ModuleCalls += Name;
}

template <char Name>
void RegisterBindings() {
    g_ModuleCalls += Name;
    g_ModuleCalls += '*';
}

void RegisterLateModuleClasses(void*) {
    g_ModuleCalls += 'L';
}

// The first entry adds another during the first walk; that one must run in the same walk.
void RegisterAddingModuleClasses(void* argument) {
    static bool added = false;
    RegisterClasses<'n'>(argument);
    if (!added)
        RegisterEngineModule({&RegisterLateModuleClasses, nullptr});
    added = true;
}

void RegisterNavigationModule() {
    g_ModuleCalls += "[nav]";
    RegisterEngineModule({&RegisterAddingModuleClasses, &RegisterBindings<'n'>});
}

void RegisterPhysicsModule() {
    g_ModuleCalls += "[phys]";
    RegisterEngineModule({&RegisterClasses<'p'>, nullptr});
}

void RegisterUIModule() {
    g_ModuleCalls += "[ui]";
    RegisterEngineModule({nullptr, &RegisterBindings<'u'>});
}

// The module table is filled once per process and never emptied, so its whole life is one test.
TEST(EngineModuleTable, FillsOnceWithBuiltinModulesInFixedOrderAndRunsEveryEntry) {
    SetBuiltinModuleRegistration(kUIModule, &RegisterUIModule);
    SetBuiltinModuleRegistration(kNavigationModule, &RegisterNavigationModule);
    SetBuiltinModuleRegistration(kPhysicsModule, &RegisterPhysicsModule);

    RegisterModuleClasses(&g_Scratch);
    EXPECT_EQ(g_ModuleCalls, "[nav][phys][ui]npL");
    EXPECT_EQ(g_LastArgument, &g_Scratch);

    g_ModuleCalls.clear();
    RegisterModuleScriptBindings();
    EXPECT_EQ(g_ModuleCalls, "n*u*") << "built-in modules are not registered a second time";

    g_ModuleCalls.clear();
    RegisterModuleClasses(&g_Scratch);
    EXPECT_EQ(g_ModuleCalls, "npL");

    // Four entries so far; the table holds ten.
    for (int i = 4; i < 10; ++i)
        RegisterEngineModule({&RegisterClasses<'x'>, nullptr});
    ConsoleCapture console;
    RegisterEngineModule({&RegisterClasses<'!'>, nullptr});
    EXPECT_NE(console.GetText().find("Engine module table is full (10 entries); module refused."),
              std::string::npos);
    g_ModuleCalls.clear();
    RegisterModuleClasses(&g_Scratch);
    EXPECT_EQ(g_ModuleCalls, "npLxxxxxx");
}

} // namespace
} // namespace Orvex
