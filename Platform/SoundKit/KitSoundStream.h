// Platform/SoundKit/KitSoundStream.h
#pragma once
#include "Platform/SoundKit/KitPcm.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Orvex::SoundKit {

class UserFile;

// The rest of a wave file still arriving through the caller's store: its file stays open, and each
// pull decodes the whole frames that came since, so the sound plays what is whole and goes on.
class SoundStream {
public:
    // The stream of a wave file whose samples have not all come yet, with the frames there are in
    // pcm; null, pcm untouched, for any other file or one already whole.
    static std::unique_ptr<SoundStream> Begin(std::unique_ptr<UserFile> file,
                                              const std::vector<uint8_t>& bytes, Pcm& pcm);
    ~SoundStream();

    // The frames that came since, in more (which takes pcm's format); true once nothing more will.
    bool Pull(const Pcm& pcm, Pcm& more);

private:
    SoundStream(std::unique_ptr<UserFile> file, size_t frameBytes, uint64_t dataLeft);

    std::unique_ptr<UserFile> m_File;
    size_t m_FrameBytes;
    // Sample bytes the file says are still to come.
    uint64_t m_DataLeft;
    // Bytes read past the last whole frame.
    std::vector<uint8_t> m_Pending;
};

} // namespace Orvex::SoundKit
