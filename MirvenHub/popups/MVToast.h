// MirvenHub/popups/MVToast.h
#pragma once
// The hub's toasts in their least form: a toast asked for is queued with its duration (0 short,
// 1 long) and nothing shows it yet; the hub pages' toast manager will.
#include <mutex>
#include <string>
#include <vector>

namespace Mirven {

class MVToast {
public:
    struct Request {
        std::string message;
        int duration = 0;
    };

    // Returns at once.
    static void showToastWithMessage(const std::string& message, int duration);
    static std::vector<Request> requests();
    static void clearRequests();
};

} // namespace Mirven
