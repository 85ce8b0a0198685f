// MirvenHub/analytics/MVSession.h
#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace Mirven {

class MirvenTimer;

// The play session: "start", a "session" code every 10 s while it runs, and "stop"; a start within
// the interval of the last stop continues the last session's id. Every sixth tick re-registers the
// push id when the last registration failed, asks for a system pop-up and runs the server monitor.
class MVSession {
public:
    static constexpr double kFirstTickSeconds = 5.0;
    static constexpr double kTickSeconds = 10.0;

    static MVSession& session();

    void startSession();
    void stopSession();
    void clearSession();
    void onTick();

    std::optional<std::string> sessionId() const;
    // Below 1 means 10 seconds.
    int sessionInterval() const;
    void setSessionInterval(int seconds);
    int64_t lastSeesionTimeStamp() const;
    int sessionTickCount() const;
    void setSessionTickCount(int count);
    bool isRunning() const;

private:
    MVSession() = default;

    mutable std::mutex m_Mutex;
    std::shared_ptr<MirvenTimer> m_SessionTimer;
    int m_SessionInterval = 0;
    int64_t m_LastSeesionTimeStamp = 0;
    std::optional<std::string> m_SessionId;
    int m_SessionTickCount = 0;
};

} // namespace Mirven
