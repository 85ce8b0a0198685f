// Runtime/ObjectModel/Serialize/BinaryTransferWriter.cpp
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/ObjectModel/Serialize/PersistentManager.h"

#include <limits>

namespace Orvex {

int32_t BinaryTransferWriter::WriteCount(size_t count) {
    int32_t stored = static_cast<int32_t>(count);
    // Tests the original size, since the cast above may already have lost bits: 2,147,483,648
    // elements are one too many and are stored as 0.
    if (count > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
        ReportError(0, "Array too large to serialize");
        stored = 0;
    }
    m_Cache.WriteValue(stored);
    // Callers must write this many elements, not the container's size, or the bytes would not
    // match the stored count.
    return stored;
}

void BinaryTransferWriter::TransferTypeless(int32_t* length, const char*, uint32_t) {
    m_Cache.WriteValue(*length);
}

void BinaryTransferWriter::TransferTypelessData(int32_t length, const void* source) {
    if (length > 0)
        WriteDirect(source, static_cast<size_t>(length));
    Align();
}

void BinaryTransferWriter::WriteFileReference(int32_t instanceID) {
    // The ID itself is not stored here; the reader turns the pair back into one.
    const LocalFileReference reference = InstanceIDToLocalFileReference(instanceID);
    m_Cache.WriteValue(reference.fileID);
    m_Cache.WriteValue(reference.pathID);
}

} // namespace Orvex
