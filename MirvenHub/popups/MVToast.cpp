// MirvenHub/popups/MVToast.cpp
#include "MirvenHub/popups/MVToast.h"

namespace Mirven {
namespace {

struct Queue {
    std::mutex mutex;
    std::vector<MVToast::Request> requests;
};

Queue& Toasts() {
    static Queue queue;
    return queue;
}

} // namespace

void MVToast::showToastWithMessage(const std::string& message, int duration) {
    std::lock_guard<std::mutex> lock(Toasts().mutex);
    Toasts().requests.push_back(Request{message, duration});
}

std::vector<MVToast::Request> MVToast::requests() {
    std::lock_guard<std::mutex> lock(Toasts().mutex);
    return Toasts().requests;
}

void MVToast::clearRequests() {
    std::lock_guard<std::mutex> lock(Toasts().mutex);
    Toasts().requests.clear();
}

} // namespace Mirven
