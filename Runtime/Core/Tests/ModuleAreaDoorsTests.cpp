#include "Runtime/Core/Utilities/ModuleAreaDoors.h"

#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex {
namespace {

class Ledger {
public:
    virtual ~Ledger() = default;
};
class Mailbox {
public:
    virtual ~Mailbox() = default;
};
class Crane {
public:
    virtual ~Crane() = default;
};

// A built area whose install entry fills two doors, and an area not built yet.
const ModuleDoor kPostDoors[] = {{"Ledger", &IsModuleInterfaceInstalled<Ledger>},
                                 {"Mailbox", &IsModuleInterfaceInstalled<Mailbox>}};
const ModuleAreaDoors kPost{"post", true, kPostDoors};
const ModuleDoor kHarbourDoors[] = {{"Crane", &IsModuleInterfaceInstalled<Crane>},
                                    {"Mailbox", &IsModuleInterfaceInstalled<Mailbox>}};
const ModuleAreaDoors kHarbour{"harbour", false, kHarbourDoors};

const char* const kMailboxLine = "Door left at its default: Mailbox, which the install entry of post declares";
const char* const kHarbourLine = "Area not built: harbour (its doors: Crane, Mailbox)";

class ModuleAreaDoorsTest : public testing::Test {
protected:
    void TearDown() override {
        ResetModuleAreaDoors();
        ResetModuleInterfaces();
    }
};

TEST_F(ModuleAreaDoorsTest, NamesEachDoorLeftAtItsDefaultAndEachAreaNotBuilt) {
    DeclareModuleAreaDoors(kPost);
    DeclareModuleAreaDoors(kHarbour);
    DeclareModuleAreaDoors(kPost);
    Ledger ledger;
    InstallModuleInterface<Ledger>(&ledger);
    EXPECT_EQ(FindDoorsLeftAtDefault(), (std::vector<std::string>{kMailboxLine, kHarbourLine}));
    // An area not built stays reported as such, whatever someone else installed in its doors.
    Mailbox mailbox;
    InstallModuleInterface<Mailbox>(&mailbox);
    EXPECT_EQ(FindDoorsLeftAtDefault(), (std::vector<std::string>{kHarbourLine}));
}

TEST_F(ModuleAreaDoorsTest, LogsTheLinesOnceARun) {
    DeclareModuleAreaDoors(kPost);
    DeclareModuleAreaDoors(kHarbour);
    ConsoleCapture console;
    ReportDoorsLeftAtDefault();
    ReportDoorsLeftAtDefault();
    const std::string text = console.GetText();
    EXPECT_NE(text.find(kMailboxLine), std::string::npos) << text;
    EXPECT_EQ(text.find(kMailboxLine), text.rfind(kMailboxLine)) << text;
    EXPECT_NE(text.find(kHarbourLine), std::string::npos) << text;
}

} // namespace
} // namespace Orvex
