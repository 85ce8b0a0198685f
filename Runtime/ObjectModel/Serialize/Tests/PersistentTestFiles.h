// Runtime/ObjectModel/Serialize/Tests/PersistentTestFiles.h
#pragma once
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/ObjectModel/Serialize/PathNamePersistentManager.h"
#include "Runtime/ObjectModel/Serialize/Tests/SerializedFileBytes.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace Orvex {

// A stored object that holds a number and one reference, and notes what its reference, and the
// probe ID, would be written back as while it is read, and which after-load steps it was given.
class PersistentTestObject : public Object {
public:
    static constexpr int32_t kClassID = 189;

    PersistentTestObject(MemLabelId label, ObjectCreationMode mode);
    ~PersistentTestObject() override;

    int32_t GetClassID() const override { return kClassID; }
    void TransferRead(BinaryTransferReader& transfer) override;
    void OnLoaded(int32_t awakeMode) override {
        m_AwakeModes.push_back(awakeMode);
        s_AwakeOrder.push_back(GetInstanceID());
    }
    void OnLoadedThreaded() override { ++m_ThreadedAwakeCount; }

    int32_t m_Value = 0;
    PPtr<Object> m_Target;
    LocalFileReference m_TargetWrittenBack;
    LocalFileReference m_ProbeWrittenBack;
    std::vector<int32_t> m_AwakeModes;
    int32_t m_ThreadedAwakeCount = 0;

    // Any instance ID, converted while each object is read; 0 converts nothing.
    static int32_t s_ProbeID;
    // Every object of the class that exists, in or out of the loaded-object map.
    static std::set<PersistentTestObject*> s_Existing;
    // The instance IDs given an after-load step, in the order of the steps.
    static std::vector<int32_t> s_AwakeOrder;
    // Run on the reading thread at the end of each read; empty runs nothing.
    static std::function<void(PersistentTestObject&)> s_ReadHook;
};

// Registered without a factory, as an abstract class.
constexpr int32_t kPersistentTestAbstractClassID = 190;

// Registers the engine's classes and the two above, once per test program.
void EnsurePersistentTestClassesRegistered();

inline bool operator==(const LocalFileReference& a, const LocalFileReference& b) {
    return a.fileID == b.fileID && a.pathID == b.pathID;
}

inline std::ostream& operator<<(std::ostream& out, const LocalFileReference& reference) {
    return out << "(" << reference.fileID << ", " << reference.pathID << ")";
}

// The stored bytes of a PersistentTestObject.
std::string PersistentTestObjectBytes(int32_t value, int32_t fileID, int32_t pathID);

// A file row holding a PersistentTestObject.
inline StoredObject TestObjectRow(int32_t pathID, int32_t value, int32_t fileID = 0,
                                  int32_t targetPathID = 0) {
    return {pathID, PersistentTestObject::kClassID, PersistentTestObjectBytes(value, fileID, targetPathID)};
}

// A manager of the test's own installed as the engine's, over a fresh folder that is the current
// directory; the reports made meanwhile are recorded. The test objects still loaded are destroyed
// before the manager goes.
class PersistentFileTest : public testing::Test {
protected:
    PersistentFileTest();
    ~PersistentFileTest() override;

    void WriteFile(const std::string& name, const std::vector<StoredObject>& objects,
                   const std::vector<std::string>& externals = {}) const;
    int32_t InstanceID(const std::string& path, int32_t pathID) {
        return m_Manager->GetInstanceIDFromPathAndPathID(path, pathID);
    }
    // Through the object model, as a reference would be resolved on the main thread.
    PersistentTestObject* Resolve(int32_t instanceID) const;
    static const std::vector<std::string>& Reports();
    static void ClearReports();

    TemporaryFolder m_Folder;
    std::unique_ptr<PathNamePersistentManager> m_Manager;
    ConsoleCapture m_Console;

private:
    std::string m_SavedDirectory;
};

} // namespace Orvex
