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

// An area declared by its own library, whose install entry fills two doors; one declared below its
// library, which the program does not link; one whose library it links, filled by a scene object.
const ModuleDoor kPostDoors[] = {{"Ledger", &IsModuleInterfaceInstalled<Ledger>},
                                 {"Mailbox", &IsModuleInterfaceInstalled<Mailbox>}};
const ModuleAreaDoors kPost{"post", kPostDoors};
const ModuleDoor kHarbourDoors[] = {{"Crane", &IsModuleInterfaceInstalled<Crane>},
                                    {"Mailbox", &IsModuleInterfaceInstalled<Mailbox>}};
const ModuleAreaDoors kHarbour{"harbour", kHarbourDoors, "OrvexHarbour"};
const ModuleDoor kDockDoors[] = {{"Crane", &IsModuleInterfaceInstalled<Crane>}};
const ModuleAreaDoors kDock{"dock", kDockDoors, "OrvexDock", DoorCheck::FirstScene};
const char* const kLinked[] = {"OrvexPost", "OrvexDock"};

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
    SetLinkedAreas(kLinked);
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

// A door declared below its library is filled only by that library's own install: what another
// area or a test put in the slot leaves it named.
TEST_F(ModuleAreaDoorsTest, ChecksTheDoorsOfALinkedLibraryAndThoseOfTheFirstSceneApart) {
    SetLinkedAreas(kLinked);
    DeclareModuleAreaDoors(kDock);
    const std::vector<std::string> craneLeft{"Door left at its default: Crane, which the install entry of dock declares"};
    EXPECT_TRUE(FindDoorsLeftAtDefault(DoorCheck::AtStartup).empty());
    EXPECT_EQ(FindDoorsLeftAtDefault(DoorCheck::FirstScene), craneLeft);
    Crane crane;
    InstallModuleInterface<Crane>(&crane);
    EXPECT_EQ(FindDoorsLeftAtDefault(DoorCheck::FirstScene), craneLeft);
    InstallAreaDoor<Crane>("OrvexDock", "Crane", &crane);
    EXPECT_TRUE(FindDoorsLeftAtDefault(DoorCheck::FirstScene).empty());
    InstallAreaDoor<Crane>("OrvexDock", "Crane", nullptr);
    EXPECT_EQ(FindDoorsLeftAtDefault(DoorCheck::FirstScene), craneLeft);
    InstallAreaDoor<Crane>("OrvexDock", "Crane", &crane);
    // Without the build's list no library counts as linked.
    ResetModuleAreaDoors();
    DeclareModuleAreaDoors(kDock);
    EXPECT_EQ(FindDoorsLeftAtDefault(DoorCheck::FirstScene),
              (std::vector<std::string>{"Area not built: dock (its doors: Crane)"}));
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
