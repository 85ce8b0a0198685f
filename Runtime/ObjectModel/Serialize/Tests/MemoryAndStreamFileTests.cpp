/*
 * Opens serialized files in the persistent manager by two routes other than the file's own path:
 * from a block of memory, and from an external path under a chosen name. Both put a file into the
 * slot of that name, after which its objects resolve through the usual instance IDs. The tests
 * tell apart whether the slot is open, whether the name is listed as a loaded stream, and which ID
 * an object has. Closing a file empties the slot, while the IDs stay valid for the next opening.
 */
#include "Runtime/ObjectModel/Serialize/PathNamePersistentManager.h"
#include "Runtime/ObjectModel/Serialize/SerializedAssetFile.h"
#include "Runtime/ObjectModel/Serialize/Tests/PersistentTestFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex {
namespace {

constexpr const char* kAlreadyLoadedMessage = "Tryng to load a stream which is already loaded.";

// A file image as a container hands it over: one block holding the whole file.
class MemoryImage {
public:
    explicit MemoryImage(std::string bytes)
        : m_Bytes(std::move(bytes)), m_Block(reinterpret_cast<uint8_t*>(m_Bytes.data())) {}

    uint8_t** GetBlocks() { return &m_Block; }
    size_t GetLength() const { return m_Bytes.size(); }

private:
    // Declared before m_Block because members are initialised in declaration order and m_Block
    // takes its address from this string's buffer.
    std::string m_Bytes;
    uint8_t* m_Block;
};

class MemoryAndStreamFileTest : public PersistentFileTest {
protected:
    bool LoadFromMemory(const std::string& name, MemoryImage& image) {
        return m_Manager->LoadFromMemory(name, image.GetBlocks(), 0, image.GetLength());
    }
};

TEST_F(MemoryAndStreamFileTest, TheSweepClosesFilesOpenedFromTheirPathsOnlyAndTheyReopenWithTheirIDs) {
    WriteFile("a.assets", {TestObjectRow(1, 11), TestObjectRow(2, 12)});
    WriteFile("b.assets", {TestObjectRow(1, 22)});
    MemoryImage bundle(BuildSerializedFile({TestObjectRow(1, 33)}, {}));
    // Taken before the sweep for an object that is not loaded yet, so resolving it afterwards has
    // to read the file again.
    const int32_t a = InstanceID("a.assets", 2);
    ASSERT_NE(Resolve(InstanceID("a.assets", 1)), nullptr);
    ASSERT_NE(Resolve(InstanceID("b.assets", 1)), nullptr);
    ASSERT_TRUE(LoadFromMemory("bundle", bundle));

    m_Manager->UnloadUnusedSerializedFiles();
    // The two unloaded files are a.assets and b.assets, opened by the resolves above; the one
    // still loaded is the memory image.
    EXPECT_EQ(
        m_Console.GetText(),
        "Unloading 2 Unused Serialized files (Serialized files now loaded: 1 / Dirty serialized files: 0)\n");
    EXPECT_FALSE(m_Manager->IsFileOpen("a.assets"));
    EXPECT_FALSE(m_Manager->IsFileOpen("b.assets"));
    EXPECT_TRUE(m_Manager->IsFileOpen("bundle"));

    // A later load reopens the file, under the ID given before the sweep.
    EXPECT_EQ(InstanceID("a.assets", 2), a);
    PersistentTestObject* reloaded = Resolve(a);
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(reloaded->m_Value, 12);
    EXPECT_TRUE(m_Manager->IsFileOpen("a.assets"));
}

TEST_F(MemoryAndStreamFileTest, StreamNamesDifferInCaseWhileTheyShareOneFileIndex) {
    // The row's last two numbers are its target, file ID 1 and path ID 2; file ID 1 is the first
    // external, shared.assets.
    MemoryImage bundle(BuildSerializedFile({TestObjectRow(1, 33, 1, 2)}, {"shared.assets"}));
    ASSERT_TRUE(LoadFromMemory("Bundle/Level", bundle));
    EXPECT_TRUE(m_Manager->IsStreamLoaded("Bundle/Level"));
    EXPECT_FALSE(m_Manager->IsStreamLoaded("bundle/level"));
    EXPECT_EQ(m_Manager->InsertPathName("bundle/level", false),
              m_Manager->InsertPathName("Bundle/Level", false));
    PersistentTestObject* object = Resolve(InstanceID("bundle/LEVEL", 1));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->m_Value, 33);
    EXPECT_EQ(object->m_Target.GetInstanceID(), InstanceID("shared.assets", 2));

    // Closed under the other spelling, the loaded name stays listed; with the slot empty, unloading
    // it again changes nothing.
    m_Manager->UnloadStream("bundle/level");
    EXPECT_FALSE(m_Manager->IsFileOpen("Bundle/Level"));
    EXPECT_TRUE(m_Manager->IsStreamLoaded("Bundle/Level"));
    m_Manager->UnloadStream("Bundle/Level");
    EXPECT_TRUE(m_Manager->IsStreamLoaded("Bundle/Level"));
    m_Manager->UnloadStream("never/registered");

    // Loaded again, the name keeps its index and its objects their IDs.
    ASSERT_TRUE(LoadFromMemory("Bundle/Level", bundle));
    // Unloading with the spelling it was loaded under, while the slot is open, is what takes the
    // name off the list.
    m_Manager->UnloadStream("Bundle/Level");
    EXPECT_FALSE(m_Manager->IsStreamLoaded("Bundle/Level"));
    EXPECT_EQ(InstanceID("Bundle/Level", 1), object->GetInstanceID());
}

TEST_F(MemoryAndStreamFileTest, AnExternalStreamOpensAnotherPathUnderTheNameAndSurvivesTheSweep) {
    WriteFile("cache-0001", {TestObjectRow(1, 44)});
    WriteFile("cache-0002", {TestObjectRow(1, 55)});
    EXPECT_FALSE(m_Manager->LoadExternalStream("cached.assets", m_Folder.Path("cache-none")));
    EXPECT_FALSE(m_Manager->IsStreamLoaded("cached.assets"));
    ASSERT_TRUE(m_Manager->LoadExternalStream("cached.assets", m_Folder.Path("cache-0001")));
    EXPECT_TRUE(m_Manager->IsStreamLoaded("cached.assets"));
    m_Manager->UnloadUnusedSerializedFiles();
    // Nothing is unloaded and one file stays counted as loaded, since the sweep passes over a
    // stream opened under another name.
    EXPECT_EQ(
        m_Console.GetText(),
        "Unloading 0 Unused Serialized files (Serialized files now loaded: 1 / Dirty serialized files: 0)\n");

    // A missing path leaves the open file in its slot.
    EXPECT_FALSE(m_Manager->LoadExternalStream("cached.assets", m_Folder.Path("cache-none")));
    PersistentTestObject* first = Resolve(InstanceID("cached.assets", 1));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_Value, 44);
    // One report so far: the first two loads found an empty slot, and the failed one just above
    // found it open.
    EXPECT_EQ(Reports(), std::vector<std::string>{kAlreadyLoadedMessage});

    // Loading over an open file reports it, destroys the earlier file and reads the new one.
    DestroySingleObject(first);
    ASSERT_TRUE(m_Manager->LoadExternalStream("cached.assets", m_Folder.Path("cache-0002")));
    EXPECT_EQ(Reports(), (std::vector<std::string>{kAlreadyLoadedMessage, kAlreadyLoadedMessage}));
    // The first object had to be destroyed beforehand: both share one ID, and a live object would
    // be returned with its 44 in place of a read.
    PersistentTestObject* second = Resolve(InstanceID("cached.assets", 1));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->m_Value, 55);
}

TEST_F(MemoryAndStreamFileTest, AFileReplacedFromMemoryIsDestroyedAndItsReferencesForgotten) {
    WriteFile("level.assets", {TestObjectRow(1, 11, 1, 5)}, {"shared.assets"});
    ASSERT_NE(Resolve(InstanceID("level.assets", 1)), nullptr);
    DestroySingleObject(Resolve(InstanceID("level.assets", 1)));

    // The new file has no externals: file ID 1 now names nothing.
    MemoryImage replacement(BuildSerializedFile({TestObjectRow(1, 66, 1, 5)}, {}));
    ASSERT_TRUE(LoadFromMemory("level.assets", replacement));
    EXPECT_TRUE(Reports().empty());
    PersistentTestObject* object = Resolve(InstanceID("level.assets", 1));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->m_Value, 66);
    // Had the old list of externals survived the replacement, file ID 1 would still lead to object
    // 5 of shared.assets and give a nonzero ID.
    EXPECT_EQ(object->m_Target.GetInstanceID(), 0);
    m_Manager->Lock();
    EXPECT_TRUE(m_Manager->GetSerializedFile("level.assets")->IsFromMemory());
    m_Manager->Unlock();
}

TEST_F(MemoryAndStreamFileTest, AnImageThatIsNoSerializedFileLeavesTheSlotEmpty) {
    MemoryImage garbage(std::string(40, '\x7f'));
    EXPECT_FALSE(LoadFromMemory("broken", garbage));
    EXPECT_FALSE(m_Manager->IsFileOpen("broken"));
    EXPECT_FALSE(m_Manager->IsStreamLoaded("broken"));
    WriteFile("not-a-file", {});
    // Overwrites the file just written with ten bytes of text, so the path exists and the failure
    // comes from the content, unlike the missing path tried in the test of external streams.
    WriteTestFile(m_Folder.Path("not-a-file"), std::string(10, 'x'));
    EXPECT_FALSE(m_Manager->LoadExternalStream("broken", m_Folder.Path("not-a-file")));
    EXPECT_FALSE(m_Manager->IsFileOpen("broken"));
}

} // namespace
} // namespace Orvex
