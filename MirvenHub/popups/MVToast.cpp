// MirvenHub/popups/MVToast.cpp
#include "MirvenHub/popups/MVToast.h"

#include "MirvenHub/popups/ToastView.h"
#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/DispatchQueue.h"
#include "Platform/AppFramework/RunLoop.h"
#include "Runtime/Text/Font.h"

namespace Mirven {
namespace {

// Takes toast requests from any thread and plays them one after another on the main queue.
// showToastWithMessage notes the request in the shared history and hands it to the one manager,
// whose RunNext shows a toast and reschedules itself until its queue is empty. The state's mutex
// guards the history, scheduler and font, the manager's own guards the queue and running flag, and
// no method here takes one while holding the other.
struct Shared {
    std::mutex mutex;
    std::vector<MVToast::Request> history;
    MVToast::Scheduler scheduler;
    Orvex::Font* font = nullptr;
};

Shared& State() {
    // Built on first use, which C++ makes thread-safe.
    static Shared shared;
    return shared;
}

double Seconds(int duration) {
    // Only 1 picks the second entry, so the index never leaves the table.
    return MVToast::kDurations[duration == 1 ? 1 : 0];
}

} // namespace

MVToast& MVToast::toastManager() {
    static MVToast manager;
    return manager;
}

void MVToast::showToastWithMessage(const std::string& message, int duration) {
    {
        std::lock_guard<std::mutex> lock(State().mutex);
        State().history.push_back(Request{message, duration});
    }
    toastManager().enqueueToastWithMessage(message, duration);
}

std::vector<MVToast::Request> MVToast::requests() {
    std::lock_guard<std::mutex> lock(State().mutex);
    return State().history;
}

void MVToast::clearRequests() {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().history.clear();
}

void MVToast::setScheduler(Scheduler scheduler) {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().scheduler = std::move(scheduler);
}

void MVToast::Schedule(double seconds, std::function<void()> block) {
    Scheduler scheduler;
    {
        std::lock_guard<std::mutex> lock(State().mutex);
        // Copied out so the scheduler runs unlocked; one that called back into this class would
        // otherwise lock the same non-recursive mutex twice.
        scheduler = State().scheduler;
    }
    if (scheduler) {
        scheduler(seconds, std::move(block));
        return;
    }
    // Without an application there is no screen to show toasts on.
    if (Orvex::Application* application = Orvex::Application::GetShared())
        application->GetMainRunLoop().PerformAfterDelay(seconds, std::move(block));
}

void MVToast::setFont(Orvex::Font* font) {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().font = font;
}

Orvex::Font* MVToast::font() {
    {
        std::lock_guard<std::mutex> lock(State().mutex);
        if (State().font != nullptr)
            return State().font;
    }
    return Orvex::Font::GetDefaultFont();
}

void MVToast::enqueueToastWithMessage(const std::string& message, int duration) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Queue.push_back(Request{message, duration});
    // A running chain will reach the new entry itself; starting a second one would overlap toasts.
    if (m_Running)
        return;
    m_Running = true;
    // Requests come from any thread; the toasts themselves live on the main one.
    Orvex::DispatchQueue::GetMainQueue().Async([this] { RunNext(); });
}

// One operation: the toast shows, and the next may start only once its seconds have passed.
void MVToast::RunNext() {
    Request next;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_Queue.empty()) {
            // Cleared under the lock that saw the empty queue, so a request arriving now starts a
            // new chain instead of being stranded.
            m_Running = false;
            return;
        }
        next = m_Queue.front();
        m_Queue.erase(m_Queue.begin());
    }
    if (std::shared_ptr<ToastView> toast =
            ToastView::toastWithMessage(next.message, Seconds(next.duration), kBottom, kFontSize))
        toast->show();
    // Waits even when no toast was made. Durations 1 then 0 start at 0 and 4 seconds, and the
    // chain finds the queue empty at 6.
    Schedule(Seconds(next.duration), [this] { RunNext(); });
}

} // namespace Mirven
