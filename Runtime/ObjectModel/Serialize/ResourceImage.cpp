// Runtime/ObjectModel/Serialize/ResourceImage.cpp
#include "Runtime/ObjectModel/Serialize/ResourceImage.h"

#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/Core/Utilities/File.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Core/Utilities/Log.h"

namespace Orvex {

ResourceImage::ResourceImage(const char* path, bool deferred) {
    if (deferred) {
        m_Path = path;
        return;
    }
    m_Size = static_cast<size_t>(GetFileLength(path));
    m_Data = static_cast<uint8_t*>(AllocateWithLabel(m_Size == 0 ? 1 : m_Size, 16, kMemResource,
                                                     kAllocateOptionNone, __FILE__, __LINE__));
    File file;
    const bool read = m_Data != nullptr && file.Open(path, kFileRead, kFileOpenSilently) &&
                      file.Read(m_Data, m_Size) == m_Size;
    if (!read)
        ReportError(0, "Resource image couldn't be loaded completely");
    if (m_Data == nullptr)
        m_Size = 0;
}

ResourceImage::~ResourceImage() {
    FreeWithLabel(m_Data, kMemResource);
}

} // namespace Orvex
