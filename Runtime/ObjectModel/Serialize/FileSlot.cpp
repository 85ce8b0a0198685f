/*
 * Owns one open file and its resource images through raw pointers: replacing or closing the file
 * deletes the file alone, while the images are deleted with the slot.
 */
#include "Runtime/ObjectModel/Serialize/FileSlot.h"

#include "Runtime/ObjectModel/Serialize/SerializedAssetFile.h"

#include <utility>

namespace Orvex {

FileSlot::~FileSlot() {
    // The file goes first: it holds the images' addresses.
    CloseFile();
    for (ResourceImage* image : m_ResourceImages.images)
        delete image;
}

// Leaves the source with no file and a default image group, so its destructor deletes nothing that
// moved here.
FileSlot::FileSlot(FileSlot&& other) noexcept
    : m_File(std::exchange(other.m_File, nullptr)),
      m_ResourceImages(std::exchange(other.m_ResourceImages, ResourceImageGroup())) {}

void FileSlot::SetFile(SerializedAssetFile* file) {
    delete m_File;
    m_File = file;
}

void FileSlot::SetResourceImageIfMissing(int32_t position, const char* path, bool deferred) {
    ResourceImage*& image = m_ResourceImages.images[position];
    if (image == nullptr)
        image = new ResourceImage(path, deferred);
}

} // namespace Orvex
