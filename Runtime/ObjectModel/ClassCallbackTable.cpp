/*
 * Keeps the callbacks of classes in two parallel arrays indexed by class ID, one of records and
 * one of bits telling which once-only kinds have run. Register grows both together, the call
 * functions walk them in ID order, and clean-up zeroes the bits so that the next start-up reaches
 * the classes again. One index serves both arrays, so their lengths must stay equal.
 */
#include "Runtime/ObjectModel/ClassCallbackTable.h"

#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Core/Utilities/Log.h"

namespace Orvex {

namespace {

constexpr int32_t kDuplicateRegistrationLine = 1083;
constexpr uint32_t kDuplicateRegistrationMode = kLogSevere | kLogFatal | kLogError;

} // namespace

ClassCallbackTable::~ClassCallbackTable() {
    for (size_t i = 0; i < m_Records.size(); ++i) {
        // CallCleanupCallbacks zeroes these bits, so after it nothing is cleaned up a second time
        // here.
        if ((m_CalledOnce[i] & kInitialized) != 0 && m_Records[i].cleanup != nullptr)
            m_Records[i].cleanup();
    }
}

void ClassCallbackTable::Register(int32_t classID, const ClassCallbackRecord& record) {
    if (classID < 0)
        return;
    const size_t index = static_cast<size_t>(classID);
    const size_t oldSize = m_Records.size();
    if (index >= oldSize) {
        // Both reserves come before either length changes: running out of memory leaves the arrays
        // equally long and the class unregistered.
        if (!m_Records.reserve(index + 1) || !m_CalledOnce.reserve(index + 1))
            return;
        m_Records.resize_uninitialized(index + 1);
        m_CalledOnce.resize_uninitialized(index + 1);
        // ID 5 in an empty table makes six entries, of which 0 to 4 become empty records that the
        // calls pass over.
        for (size_t i = oldSize; i < m_Records.size(); ++i) {
            m_Records[i] = ClassCallbackRecord();
            m_CalledOnce[i] = 0;
        }
    }
    ClassCallbackRecord& registered = m_Records[index];
    if (!registered.IsEmpty()) {
        const std::string message =
            Format("ClassID: %d is already registered. ClassID's have to be unique", classID);
        ReportLogMessage(message.c_str(), 0, "", kDuplicateRegistrationLine, kDuplicateRegistrationMode, 0,
                         0);
    }
    // The same class registered again keeps what its start-up made: initialising it a second time
    // would replace its module state (a physics world, a manager) without cleaning up the first.
    if (registered == record)
        return;
    registered = record;
    m_CalledOnce[index] = 0;
}

ClassCallback ClassCallbackTable::GetRegisterCallback(int32_t classID) const {
    if (classID < 0 || static_cast<size_t>(classID) >= m_Records.size())
        return nullptr;
    return m_Records[static_cast<size_t>(classID)].registerClass;
}

void ClassCallbackTable::Call(ClassCallback ClassCallbackRecord::*kind) const {
    for (size_t i = 0; i < m_Records.size(); ++i) {
        const ClassCallback callback = m_Records[i].*kind;
        if (callback != nullptr)
            callback();
    }
}

void ClassCallbackTable::CallOnce(ClassCallback ClassCallbackRecord::*kind, uint8_t calledBit) {
    for (size_t i = 0; i < m_Records.size(); ++i) {
        if ((m_CalledOnce[i] & calledBit) != 0)
            continue;
        // Marked before the call, so a callback that starts the same pass again is not run twice.
        m_CalledOnce[i] |= calledBit;
        // Copied out first, as the callback may register a class and so move the records.
        const ClassCallback callback = m_Records[i].*kind;
        if (callback != nullptr)
            callback();
    }
}

void ClassCallbackTable::CallCleanupCallbacks() {
    Call(&ClassCallbackRecord::cleanup);
    for (size_t i = 0; i < m_CalledOnce.size(); ++i)
        m_CalledOnce[i] = 0;
}

} // namespace Orvex
