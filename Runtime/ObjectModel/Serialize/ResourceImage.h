// Runtime/ObjectModel/Serialize/ResourceImage.h
#pragma once
#include "Runtime/Core/Utilities/EngineString.h"

#include <cstddef>
#include <cstdint>

namespace Orvex {

// Large companion data of a serialized file: either read whole into memory and handed out by
// offset, or (deferred) only located by path for data that is streamed later.
class ResourceImage {
public:
    ResourceImage(const char* path, bool deferred);
    ResourceImage(const ResourceImage&) = delete;
    ResourceImage& operator=(const ResourceImage&) = delete;
    ~ResourceImage();

    const uint8_t* GetData() const { return m_Data; }
    size_t GetSize() const { return m_Size; }
    // Empty for a loaded image.
    const EngineString& GetPath() const { return m_Path; }

private:
    uint8_t* m_Data = nullptr;
    size_t m_Size = 0;
    EngineString m_Path;
};

// The resource images of one serialized file, by slot; the file owns them.
struct ResourceImageGroup {
    static constexpr int32_t kSlotCount = 3;
    ResourceImage* images[kSlotCount] = {};
};

} // namespace Orvex
