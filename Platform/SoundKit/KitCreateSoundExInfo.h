// Platform/SoundKit/KitCreateSoundExInfo.h
#pragma once
#include "Platform/SoundKit/KitTypes.h"

namespace Orvex::SoundKit {

// File callbacks through which the kit reads a sound from the caller's own store.
using FileOpenCallback = Result (*)(const char* name, int unicode, uint32_t* fileSize, void** handle,
                                    void** userData);
using FileCloseCallback = Result (*)(void* handle, void* userData);
using FileReadCallback = Result (*)(void* handle, void* buffer, uint32_t count, uint32_t* bytesRead,
                                    void* userData);
using FileSeekCallback = Result (*)(void* handle, uint32_t position, void* userData);

// What a caller tells the kit about a sound it creates. Zero-filled means "not given"; the size
// field must hold kCreateSoundExInfoSize, the size the stored layout of this record has.
struct CreateSoundExInfo {
    int32_t cbsize = 0;
    uint32_t length = 0;
    uint32_t fileoffset = 0;
    int32_t numchannels = 0;
    int32_t defaultfrequency = 0;
    SoundFormat format = kFormatNone;
    uint32_t decodebuffersize = 0;
    SoundType suggestedsoundtype = kTypeUnknown;
    FileOpenCallback useropen = nullptr;
    FileCloseCallback userclose = nullptr;
    FileReadCallback userread = nullptr;
    FileSeekCallback userseek = nullptr;
    void* userdata = nullptr;
    // 0 lets the platform decoder use hardware, 1 keeps it in software.
    int32_t audioqueuepolicy = 0;
};

} // namespace Orvex::SoundKit
