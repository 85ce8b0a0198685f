// Platform/SoundKit/KitUserFile.h
#pragma once
#include "Platform/SoundKit/KitCreateSoundExInfo.h"

#include <cstdint>
#include <vector>

namespace Orvex::SoundKit {

// A sound's file in the caller's own store, read through its callbacks: what the store has so far,
// and later what has come since. Never past the size the store gives nor the kit's bound; closed
// when it goes.
class UserFile {
public:
    explicit UserFile(const CreateSoundExInfo& info);
    ~UserFile();
    UserFile(const UserFile&) = delete;
    UserFile& operator=(const UserFile&) = delete;

    Result Open(const char* name);
    // Appends what the store has now; a store with nothing more yet is no failure.
    Result ReadAvailable(std::vector<uint8_t>& bytes);
    // Every byte of a file of known size has been read.
    bool IsComplete() const;

private:
    CreateSoundExInfo m_Info;
    void* m_Handle = nullptr;
    void* m_UserData = nullptr;
    bool m_Open = false;
    uint32_t m_Limit = 0;
    uint32_t m_Read = 0;
};

} // namespace Orvex::SoundKit
