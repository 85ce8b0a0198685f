/*
 * Builds the ground the persistent manager tests stand on: a stored test class that logs its own
 * life and reads, and a fixture that installs a private manager, folder and report recorder for
 * one test. Test objects enter a shared set on construction and leave it on destruction, and the
 * fixture's destructor empties that set before it removes the manager. The logs and hooks are
 * static, so the fixture resets them between tests.
 */
#include "Runtime/ObjectModel/Serialize/Tests/PersistentTestFiles.h"

#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/Tests/EngineClassesForTests.h"

#include <gtest/gtest.h>

#include <mutex>

namespace Orvex {

namespace {

// Held at file scope because the log hook is a plain function pointer and carries no fixture with
// it.
std::vector<std::string> g_Reports;

void RecordReport(const char* message, std::string&, std::string&, int32_t, std::string&, int32_t&, uint32_t,
                  int32_t) {
    g_Reports.push_back(message);
}

} // namespace

int32_t PersistentTestObject::s_ProbeID = 0;
std::set<PersistentTestObject*> PersistentTestObject::s_Existing;
std::vector<int32_t> PersistentTestObject::s_AwakeOrder;
std::function<void(PersistentTestObject&)> PersistentTestObject::s_ReadHook;

PersistentTestObject::PersistentTestObject(MemLabelId label, ObjectCreationMode mode) : Object(label, mode) {
    s_Existing.insert(this);
}

PersistentTestObject::~PersistentTestObject() {
    s_Existing.erase(this);
}

// The read order must match the three words of PersistentTestObjectBytes: the value, then the
// reference's file ID and path ID. The write-back conversions run inside the read, ahead of the
// hook, so the hook already sees their results.
void PersistentTestObject::TransferRead(BinaryTransferReader& transfer) {
    transfer.Transfer(m_Value, "m_Value");
    transfer.Transfer(m_Target, "m_Target");
    m_TargetWrittenBack = InstanceIDToLocalFileReference(m_Target.GetInstanceID());
    if (s_ProbeID != 0)
        m_ProbeWrittenBack = InstanceIDToLocalFileReference(s_ProbeID);
    if (s_ReadHook)
        s_ReadHook(*this);
}

void EnsurePersistentTestClassesRegistered() {
    static std::once_flag once;
    std::call_once(once, [] {
        EnsureEngineClassesRegistered();
        // Checked after the engine's classes are in, so that an ID one of them already uses fails
        // here instead of being registered twice.
        ASSERT_EQ(Object::ClassIDToRTTI(PersistentTestObject::kClassID), nullptr);
        ASSERT_EQ(Object::ClassIDToRTTI(kPersistentTestAbstractClassID), nullptr);
        Object::RegisterClass(PersistentTestObject::kClassID, Object::kObjectClassID, "PersistentTestObject",
                              sizeof(PersistentTestObject), &ProduceObject<PersistentTestObject>, false);
        Object::RegisterClass(kPersistentTestAbstractClassID, Object::kObjectClassID,
                              "PersistentTestAbstract", sizeof(Object), nullptr, true);
    });
}

std::string PersistentTestObjectBytes(int32_t value, int32_t fileID, int32_t pathID) {
    return LittleEndianWords({value, fileID, pathID});
}

PersistentFileTest::PersistentFileTest()
    : m_Manager(std::make_unique<PathNamePersistentManager>()), m_SavedDirectory(GetCurrentDirectory()) {
    EnsurePersistentTestClassesRegistered();
    SetCurrentDirectory(m_Folder.Path());
    SetPersistentManager(m_Manager.get());
    g_Reports.clear();
    PersistentTestObject::s_AwakeOrder.clear();
    SetLogPreprocessHook(&RecordReport);
}

PersistentFileTest::~PersistentFileTest() {
    // Objects still queued for integration are outside the map and are freed directly.
    while (!PersistentTestObject::s_Existing.empty()) {
        // Taken afresh from the front each time, because destroying the object erases it from the
        // set and would invalidate a held iterator.
        Object* object = *PersistentTestObject::s_Existing.begin();
        if (FindObjectInIDMapLocked(object->GetInstanceID()) == object)
            DestroySingleObject(object);
        else
            DeleteObjectMemory(object);
    }
    SetLogPreprocessHook(nullptr);
    // Uninstalled before it is freed, so the global pointer is not left on a dead manager.
    SetPersistentManager(nullptr);
    m_Manager.reset();
    // These are static and would otherwise carry over into the next test's reads.
    PersistentTestObject::s_ProbeID = 0;
    PersistentTestObject::s_ReadHook = nullptr;
    if (m_SavedDirectory.empty())
        ClearCurrentDirectory();
    else
        SetCurrentDirectory(m_SavedDirectory);
}

void PersistentFileTest::WriteFile(const std::string& name, const std::vector<StoredObject>& objects,
                                   const std::vector<std::string>& externals) const {
    WriteTestFile(m_Folder.Path(name), BuildSerializedFile(objects, externals));
}

PersistentTestObject* PersistentFileTest::Resolve(int32_t instanceID) const {
    return PPtr<PersistentTestObject>::Resolve(instanceID);
}

const std::vector<std::string>& PersistentFileTest::Reports() {
    return g_Reports;
}

void PersistentFileTest::ClearReports() {
    g_Reports.clear();
}

} // namespace Orvex
