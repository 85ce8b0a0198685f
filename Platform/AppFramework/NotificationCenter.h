// Platform/AppFramework/NotificationCenter.h
#pragma once
#include "Platform/AppFramework/Notification.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Orvex {

class RunLoop;

// Observers by notification name and sender. A post reaches, synchronously and in the order they
// were added, the observers registered when it began; one removed meanwhile is skipped.
class NotificationCenter {
public:
    using Observer = std::function<void(const Notification&)>;
    using ObserverToken = uint64_t;

    explicit NotificationCenter(RunLoop& mainLoop);
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    // A null or empty name observes every name; a null object observes every sender.
    ObserverToken AddObserver(const char* name, const void* object, Observer observer);
    void RemoveObserver(ObserverToken token);

    void Post(const Notification& notification);
    void Post(const char* name, const void* object, const UserInfo& userInfo = {});
    // From any thread: the post happens on the main run loop in a later turn.
    void PostOnMainRunLoop(Notification notification);

private:
    struct Registration {
        ObserverToken token;
        std::string name;
        const void* object;
        std::shared_ptr<Observer> observer;
    };

    bool IsRegistered(ObserverToken token);

    RunLoop& m_MainLoop;
    std::mutex m_Mutex;
    std::vector<Registration> m_Registrations;
    ObserverToken m_NextToken = 1;
};

} // namespace Orvex
