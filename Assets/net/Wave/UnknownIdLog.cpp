// Assets/net/Wave/UnknownIdLog.cpp
#include "Assets/net/Wave/UnknownIdLog.h"

#include "Assets/net/Logging/Log.h"
#include "Assets/net/Network/TCP/LinkTrace.h"
#include "Runtime/Core/Utilities/MonotonicClock.h"

#include <string>

namespace Tovrel::Wave {
namespace {

// Thins out the error lines for dropped frames. The caller asks MayWriteFullLines before dispatch
// and hands the answer to Dropped afterwards; the lock is released between the two, and Dropped
// honours a true answer without checking the clock again.
constexpr double kQuietSeconds = 1.0;

} // namespace

bool UnknownIdLog::QuietSpellOver() const {
    return !m_Written || Orvex::GetMonotonicTimeSeconds() - m_LastLineTime >= kQuietSeconds;
}

bool UnknownIdLog::MayWriteFullLines() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Uncounted == 0 && QuietSpellOver();
}

void UnknownIdLog::Dropped(uint32_t id, bool fullLines) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!fullLines && !QuietSpellOver()) {
        ++m_Uncounted;
        return;
    }
    if (fullLines) {
        Network::TCP::LinkTrace::Error("[Wave.PacketHandler] Unknown message id: {0:X}", id);
    } else {
        // The frame in hand was not added to m_Uncounted, so it is added here: 4 counted and this
        // one make 5.
        const uint32_t count = m_Uncounted + 1;
        Logging::Log::Error("[Wave.PacketHandler] Unknown message ids: " + std::to_string(count) +
                            " frames dropped since the last line");
        m_Uncounted = 0;
    }
    m_Written = true;
    m_LastLineTime = Orvex::GetMonotonicTimeSeconds();
}

} // namespace Tovrel::Wave
