/*
 * Runs EngineLoadingServices against small serialized files written into a temporary folder. The
 * fixture makes that folder the working directory and creates the persistent manager, which the
 * services and the tests then share through the global accessor. Tests write a file first and then
 * ask for it by its relative name or a remapped path. The manager has to exist for every query and
 * is deleted when the fixture ends.
 */
#include "Runtime/Loading/EngineLoadingServices.h"

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Loading/BuiltinResourceManager.h"
#include "Runtime/ObjectModel/Serialize/PersistentManager.h"
#include "Runtime/ObjectModel/Serialize/Tests/PersistentTestFiles.h"
#include "Runtime/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvex {
namespace {

class EngineLoadingServicesTest : public testing::Test {
protected:
    // The old directory is read in the initializer list, before the body changes it.
    EngineLoadingServicesTest() : m_SavedDirectory(GetCurrentDirectory()) {
        EnsurePersistentTestClassesRegistered();
        SetCurrentDirectory(m_Folder.Path());
        m_Services.CreatePersistentManager();
    }
    ~EngineLoadingServicesTest() override {
        m_Services.DeletePersistentManager();
        // Leaves the temporary folder before the members, m_Folder among them, are destroyed.
        SetCurrentDirectory(m_SavedDirectory);
    }

    TemporaryFolder m_Folder;
    std::string m_SavedDirectory;
    EngineLoadingServices m_Services;
};

TEST_F(EngineLoadingServicesTest, CreatesTheEnginesPersistentManagerAndDeletesItAgain) {
    EXPECT_NE(GetPersistentManagerPtr(), nullptr);
    m_Services.DeletePersistentManager();
    EXPECT_EQ(GetPersistentManagerPtr(), nullptr);
    // Puts a manager back, because the fixture's destructor deletes one after each test.
    m_Services.CreatePersistentManager();
}

TEST_F(EngineLoadingServicesTest, ListsTheObjectsOfAFileWithTheirClassesAndInstanceIDs) {
    // Two objects with the path ids 1 and 4. The gap shows that ids come from the file and not
    // from counting.
    WriteTestFile(m_Folder.Path("mainData"),
                  BuildSerializedFile({{1, PersistentTestObject::kClassID, PersistentTestObjectBytes(7, 0, 0)},
                                       {4, PersistentTestObject::kClassID, PersistentTestObjectBytes(8, 0, 0)}},
                                      {}));
    EXPECT_TRUE(m_Services.IsKnownFile("mainData"));
    EXPECT_FALSE(m_Services.IsKnownFile("level0"));

    DynamicArray<SerializedObjectInfo> objects;
    m_Services.CollectObjectsInFile("mainData", objects);
    ASSERT_EQ(objects.size(), 2u);
    PersistentManager& manager = GetPersistentManager();
    for (size_t i = 0; i < objects.size(); ++i) {
        EXPECT_EQ(objects[i].classID, PersistentTestObject::kClassID);
        // The list must keep the file's order: index 0 belongs to path id 1 and index 1 to path id
        // 4.
        EXPECT_EQ(objects[i].instanceID, manager.GetInstanceIDFromPathAndPathID("mainData", i == 0 ? 1 : 4));
    }
    DynamicArray<SerializedObjectInfo> none;
    // A file that does not exist leaves the list empty.
    m_Services.CollectObjectsInFile("missing", none);
    EXPECT_EQ(none.size(), 0u);
}

TEST_F(EngineLoadingServicesTest, RemappedPathsOpenTheirFileAndLoadedManagersSeparateTheIDRanges) {
    WriteTestFile(m_Folder.Path("stored.assets"),
                  BuildSerializedFile({{2, PersistentTestObject::kClassID, PersistentTestObjectBytes(5, 0, 0)}}, {}));
    m_Services.SetPathRemap("library/shared", m_Folder.Path("stored.assets").c_str());
    EXPECT_TRUE(m_Services.IsKnownFile("library/shared"));

    m_Services.NotifyGlobalManagersLoaded();
    // The file later.assets is never written: asking for an id is enough to get one, and after the
    // notification it must be 10002 or higher.
    EXPECT_GE(GetPersistentManager().GetInstanceIDFromPathAndPathID("later.assets", 1), 10002);
}

TEST_F(EngineLoadingServicesTest, GraphicsStartUpBuildsTheBuiltinResourceTable) {
    EXPECT_TRUE(m_Services.InitializeEngineGraphics());
    EXPECT_FALSE(GetBuiltinResourceManager().GetResources().empty());
    // The graphics start-up started the job workers: they end before the process tears its
    // memory down.
    m_Services.CleanupEngine();
}

} // namespace
} // namespace Orvex
