// Platform/ManagedRuntime/ManagedDomain.cpp
#include "Platform/ManagedRuntime/ManagedDomain.h"

#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Runtime/Core/Memory/Allocation.h"

#include <cstring>

namespace Orvex {
namespace {

// Keeps the list of registered images and finds them by assembly name or file name. RegisterImage
// appends in call order, and the image at the front is taken as the core library, so that one must
// be registered first. Lookups scan the list from the front, so the earliest match wins.
bool EndsWith(const char* text, const char* ending) {
    const size_t length = std::strlen(text);
    const size_t endingLength = std::strlen(ending);
    // The length test comes first, as a shorter text would put the pointer before its start. For
    // "a.dll" the comparison starts at index 1.
    return length >= endingLength && std::strcmp(text + length - endingLength, ending) == 0;
}

} // namespace

ManagedDomain::ManagedDomain(const char* name) : m_Name(name) {}

ManagedImage* ManagedDomain::GetCorlib() const {
    return m_Images.empty() ? nullptr : m_Images.front();
}

ManagedImage* ManagedDomain::RegisterImage(const char* assemblyName, const char* fileName,
                                           ManagedImageDefinition define) {
    ManagedImage* image = ORVEX_NEW(ManagedImage, kMemManaged, assemblyName, fileName);
    // The image joins the domain first, so that its definition may already find its own classes.
    m_Images.push_back(image);
    // The definition fills the image before Complete runs on it.
    define(*image);
    image->Complete();
    return image;
}

void ManagedDomain::DropImagesAfterCorlib() {
    // Without this return, an empty list would be resized to one null image.
    if (m_Images.size() <= 1)
        return;
    m_DroppedImages.insert(m_DroppedImages.end(), m_Images.begin() + 1, m_Images.end());
    m_Images.resize(1);
}

ManagedImage* ManagedDomain::FindByFileName(const char* fileName) const {
    for (ManagedImage* image : m_Images) {
        if (std::strcmp(image->GetFileName(), fileName) == 0)
            return image;
    }
    return nullptr;
}

ManagedImage* ManagedDomain::OpenAssembly(const char* name) const {
    if (EndsWith(name, ".dll") || EndsWith(name, ".exe"))
        return FindByFileName(name);
    for (ManagedImage* image : m_Images) {
        if (std::strcmp(image->GetAssemblyName(), name) == 0)
            return image;
    }
    // The ".dll" name is tried on all images before ".exe".
    for (const char* ending : {".dll", ".exe"}) {
        ManagedMetadataString fileName(name);
        fileName += ending;
        if (ManagedImage* image = FindByFileName(fileName.c_str()))
            return image;
    }
    return nullptr;
}

} // namespace Orvex
