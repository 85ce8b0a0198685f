// Runtime/Managed/ScriptFieldElementReaders.h
#pragma once
// Reads the stored element vectors of script array fields: a checked int32 count, then the elements,
// into a native vector the caller owns.
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"

#include <cstddef>
#include <cstdint>

namespace Orvex {

// Elements that may be stored in no bytes cannot be bounded by the data, so their count is.
constexpr int32_t kMaxElementsWithoutStoredBytes = 1 << 16;

// What ReadElementCount found before the elements.
enum class StoredElementCount : uint8_t {
    kElements,
    // The data lies in the file's resource image: count and offset were consumed, nothing follows.
    kInResourceImage,
    // Reported; nothing may be allocated for it.
    kCorrupt,
};

// A negative count, or one whose elements of at least minimumElementBytes each cannot fit in the
// bytes left, is corrupt; so is a count above kMaxElementsWithoutStoredBytes when elements may take
// no bytes. A count in a resource image is not the window's to check.
inline StoredElementCount ReadElementCount(BinaryTransferReader& reader, size_t minimumElementBytes,
                                           int32_t& count) {
    CachedReader& cache = reader.GetCachedReader();
    count = 0;
    cache.ReadValue(count);
    if (cache.HasActiveResourceImage()) {
        int32_t offset = 0;
        cache.ReadValue(offset);
        const size_t bytes = count > 0 ? static_cast<size_t>(count) * minimumElementBytes : 0;
        cache.FetchResourceImageData(static_cast<uint32_t>(offset), bytes);
        cache.SetActiveResourceImage(-1);
        count = 0;
        return StoredElementCount::kInResourceImage;
    }
    if (!cache.CheckCount(count, minimumElementBytes))
        return StoredElementCount::kCorrupt;
    if (minimumElementBytes == 0 && count > kMaxElementsWithoutStoredBytes) {
        ReportErrorFormat(0, "Element count %d is above the limit of %d for elements without stored bytes",
                          count, kMaxElementsWithoutStoredBytes);
        return StoredElementCount::kCorrupt;
    }
    return StoredElementCount::kElements;
}

// Reads the count and sizes the vector to exactly that many default elements. A corrupt count
// leaves it empty; data in a resource image leaves it as it was.
template <class Vector>
StoredElementCount ReadElementVectorSize(BinaryTransferReader& reader, Vector& vector,
                                         size_t minimumElementBytes) {
    int32_t count = 0;
    const StoredElementCount result = ReadElementCount(reader, minimumElementBytes, count);
    if (result == StoredElementCount::kCorrupt) {
        vector.clear();
    } else if (result == StoredElementCount::kElements) {
        vector.resize(static_cast<size_t>(count));
        vector.shrink_to_fit();
    }
    return result;
}

// False when the count was corrupt: the vector is left empty and nothing was allocated. Data in a
// resource image leaves the vector as it was. Otherwise the vector holds exactly count elements,
// each filled by readElement(reader, element).
template <class Vector, class ReadElement>
bool ReadElementVector(BinaryTransferReader& reader, Vector& vector, size_t minimumElementBytes,
                       ReadElement&& readElement) {
    const StoredElementCount result = ReadElementVectorSize(reader, vector, minimumElementBytes);
    if (result == StoredElementCount::kElements) {
        for (auto& element : vector)
            readElement(reader, element);
    }
    return result != StoredElementCount::kCorrupt;
}

// Elements whose native form is their stored form, read with one bulk copy.
template <class Vector>
bool ReadRawElementVector(BinaryTransferReader& reader, Vector& vector) {
    using Element = typename Vector::value_type;
    const StoredElementCount result = ReadElementVectorSize(reader, vector, sizeof(Element));
    if (result == StoredElementCount::kElements && !vector.empty())
        reader.ReadDirect(vector.data(), vector.size() * sizeof(Element));
    return result != StoredElementCount::kCorrupt;
}

} // namespace Orvex
