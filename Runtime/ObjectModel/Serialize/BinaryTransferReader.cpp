// Runtime/ObjectModel/Serialize/BinaryTransferReader.cpp
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"

#include "Runtime/ObjectModel/Serialize/PersistentManager.h"

namespace Orvex {

int32_t BinaryTransferReader::ReadCount(size_t elementSize) {
    int32_t count = 0;
    m_Cache.ReadValue(count);
    // The check weighs the count against the bytes left: with 4-byte elements and 10 bytes left, a
    // count of 3 needs 12 and gives -1.
    return m_Cache.CheckCount(count, elementSize) ? count : -1;
}

void BinaryTransferReader::TransferTypeless(int32_t* length, const char*, uint32_t) {
    *length = ReadCount(1);
    // Turns the -1 of a failed count into an empty blob, for which TransferTypelessData returns at
    // once.
    if (*length < 0)
        *length = 0;
}

void BinaryTransferReader::TransferTypelessData(int32_t length, void* destination) {
    if (length <= 0)
        return;
    if (destination != nullptr)
        ReadDirect(destination, static_cast<size_t>(length));
    else
        m_Cache.Skip(static_cast<size_t>(length));
    Align();
}

int32_t BinaryTransferReader::ReadFileReference() {
    LocalFileReference reference;
    // File ID before path ID, the order in which WriteFileReference stores them.
    m_Cache.ReadValue(reference.fileID);
    m_Cache.ReadValue(reference.pathID);
    return LocalFileReferenceToInstanceID(reference);
}

} // namespace Orvex
