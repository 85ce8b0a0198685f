// Platform/ManagedRuntime/ManagedDomain.h
#pragma once
#include "Platform/ManagedRuntime/ManagedMetadataContainers.h"

namespace Orvex {

class ManagedImage;

// Builds the classes of one image; runs once, when the image is registered.
using ManagedImageDefinition = void (*)(ManagedImage& image);

// The single process-wide domain: its display name and the images registered in it, the core
// library's first.
class ManagedDomain {
public:
    explicit ManagedDomain(const char* name);
    ManagedDomain(const ManagedDomain&) = delete;
    ManagedDomain& operator=(const ManagedDomain&) = delete;

    const char* GetName() const { return m_Name.c_str(); }
    ManagedImage* GetCorlib() const;
    const ManagedMetadataVector<ManagedImage*>& GetImages() const { return m_Images; }

    // Names are not copied: they are the program's own literals. Registration happens on the main
    // thread before other threads look images up.
    ManagedImage* RegisterImage(const char* assemblyName, const char* fileName,
                                ManagedImageDefinition define);
    // The image whose assembly name is the given one; a name ending in ".dll" or ".exe" is
    // compared with the file names instead, and a name without either ending is tried with each.
    ManagedImage* OpenAssembly(const char* name) const;

    // For test programs that bring up several sets of images in turn: the domain keeps only the
    // core library. The dropped images stay allocated, since objects of their classes may still
    // live in the collected heap.
    void DropImagesAfterCorlib();

private:
    ManagedImage* FindByFileName(const char* fileName) const;

    ManagedMetadataString m_Name;
    ManagedMetadataVector<ManagedImage*> m_Images;
    ManagedMetadataVector<ManagedImage*> m_DroppedImages;
};

} // namespace Orvex
