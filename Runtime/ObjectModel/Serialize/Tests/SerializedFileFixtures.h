// Runtime/ObjectModel/Serialize/Tests/SerializedFileFixtures.h
#pragma once
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"

#include <cstdint>
#include <mutex>
#include <string>

namespace Orvex {

// A test class whose stored form is one int32; it remembers the flags of the pass that read it.
class StoredIntObject : public Object {
public:
    static constexpr int32_t kClassID = 175;

    using Object::Object;
    int32_t GetClassID() const override { return kClassID; }
    void TransferRead(BinaryTransferReader& transfer) override {
        m_ReadFlags = transfer.GetFlags();
        transfer.Transfer(m_Value, "m_Value");
    }
    void TransferWrite(BinaryTransferWriter& transfer) override { transfer.Transfer(m_Value, "m_Value"); }

    int32_t m_Value = 0;
    uint32_t m_ReadFlags = 0;
};

// Registers the class once per test program, beside whatever else the program registers.
inline void EnsureStoredIntObjectRegistered() {
    static std::once_flag once;
    std::call_once(once, [] {
        Object::RegisterClass(StoredIntObject::kClassID, Object::kObjectClassID, "StoredIntObject",
                              sizeof(StoredIntObject), &ProduceObject<StoredIntObject>, false);
    });
}

// Worked out by hand: a version-9 little-endian file holding one StoredIntObject (value 0x12345678)
// at path id 1, its 4 bytes at data offset 80.
inline std::string Version9Fixture() {
    static const uint8_t bytes[] = {
        // Header, big-endian: metadata size 49, file size 84, version 9, data offset 80, little-endian.
        0, 0, 0, 49, 0, 0, 0, 84, 0, 0, 0, 9, 0, 0, 0, 80, 0, 0, 0, 0,
        // 20: engine version, build target 9, no type trees, narrow path ids, one object.
        '4', '.', '6', '.', '5', 'f', '1', 0, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0,
        // 44: path id 1, byte start 0, byte size 4, type id 175, class id 175, not destroyed.
        1, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 175, 0, 0, 0, 175, 0, 0, 0,
        // 64: no external files, the trailing string; padding up to the data at 80.
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        // 80: the object.
        0x78, 0x56, 0x34, 0x12};
    static_assert(sizeof(bytes) == 84);
    return std::string(reinterpret_cast<const char*>(bytes), sizeof(bytes));
}

} // namespace Orvex
