// Assets/net/Wave/UnknownIdLog.h
#pragma once
#include <cstdint>
#include <mutex>

namespace Tovrel::Wave {

// The error lines for frames whose id has no handler. A peer can send such frames as fast as the
// link carries them, so after a line the next second's frames are only counted, and the first
// frame past that second writes one line with the count instead of its own lines.
class UnknownIdLog {
public:
    // Whether the frame about to be dispatched may write the full lines if its id is unknown.
    bool MayWriteFullLines();
    // A frame for id was dropped; `fullLines` is what MayWriteFullLines answered for it.
    void Dropped(uint32_t id, bool fullLines);

private:
    bool QuietSpellOver() const;

    std::mutex m_Mutex;
    bool m_Written = false;
    double m_LastLineTime = 0;
    uint32_t m_Uncounted = 0;
};

} // namespace Tovrel::Wave
