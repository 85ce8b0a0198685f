// MirvenHub/popups/MVToast.h
#pragma once
// Short messages floating over everything: every request joins one queue that shows a toast at a
// time, each starting the table's seconds (2 short, 4 long) after the one before.
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace Orvex {
class Font;
}

namespace Mirven {

class MVToast {
public:
    struct Request {
        std::string message;
        int duration = 0;
    };
    // Runs the block on the main thread after the seconds, called there too; the application's main
    // run loop unless a test steps its own clock.
    using Scheduler = std::function<void(double seconds, std::function<void()> block)>;

    static constexpr double kDurations[] = {2.0, 4.0};
    static constexpr int kBottom = 2;
    static constexpr float kFontSize = 16.0f;

    // Any thread; returns at once. Durations other than 0 and 1 count as 0.
    static void showToastWithMessage(const std::string& message, int duration);
    static MVToast& toastManager();
    void enqueueToastWithMessage(const std::string& message, int duration);

    // Every request made, in order.
    static std::vector<Request> requests();
    static void clearRequests();

    // Null restores the default.
    static void setScheduler(Scheduler scheduler);
    static void Schedule(double seconds, std::function<void()> block);
    // The font toasts are measured and drawn in; the engine's built-in font unless set.
    static void setFont(Orvex::Font* font);
    static Orvex::Font* font();

private:
    MVToast() = default;
    void RunNext();

    std::mutex m_Mutex;
    std::vector<Request> m_Queue;
    bool m_Running = false;
};

} // namespace Mirven
