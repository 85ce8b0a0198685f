/*
 * Keeps a list of registrations under a mutex and hands each post to those whose name and object
 * filters both match. Post first collects the matches under the lock and then calls them with the
 * lock released, so an observer may itself add, remove or post without deadlocking.
 * PostOnMainRunLoop queues a block that goes through the same Post.
 */
#include "Platform/AppFramework/NotificationCenter.h"

#include "Platform/AppFramework/RunLoop.h"

#include <algorithm>
#include <utility>

namespace Orvex {

NotificationCenter::NotificationCenter(RunLoop& mainLoop) : m_MainLoop(mainLoop) {}

NotificationCenter::ObserverToken NotificationCenter::AddObserver(const char* name, const void* object,
                                                                  Observer observer) {
    // An empty observer gets token 0. Real tokens start at 1, so removing token 0 does nothing.
    if (!observer)
        return 0;
    std::lock_guard<std::mutex> lock(m_Mutex);
    const ObserverToken token = m_NextToken++;
    m_Registrations.push_back(
        {token, name ? name : "", object, std::make_shared<Observer>(std::move(observer))});
    return token;
}

void NotificationCenter::RemoveObserver(ObserverToken token) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::erase_if(m_Registrations, [token](const Registration& r) { return r.token == token; });
}

bool NotificationCenter::IsRegistered(ObserverToken token) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return std::any_of(m_Registrations.begin(), m_Registrations.end(),
                       [token](const Registration& r) { return r.token == token; });
}

void NotificationCenter::Post(const Notification& notification) {
    std::vector<std::pair<ObserverToken, std::shared_ptr<Observer>>> matching;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // The shared pointer copied here keeps a callable alive even if it removes its own
        // registration while it runs.
        for (const Registration& r : m_Registrations) {
            const bool nameMatches = r.name.empty() || r.name == notification.name;
            const bool objectMatches = r.object == nullptr || r.object == notification.object;
            if (nameMatches && objectMatches)
                matching.emplace_back(r.token, r.observer);
        }
    }
    // Registration is checked again just before each call: if the first observer removes the
    // second, the second is not called.
    for (auto& [token, observer] : matching)
        if (IsRegistered(token))
            (*observer)(notification);
}

void NotificationCenter::Post(const char* name, const void* object, const UserInfo& userInfo) {
    Post(Notification{name ? name : "", object, userInfo});
}

void NotificationCenter::PostOnMainRunLoop(Notification notification) {
    // The block owns a copy of the name and userInfo, while object and content travel as bare
    // pointers.
    m_MainLoop.PostBlock([this, posted = std::move(notification)] { Post(posted); });
}

} // namespace Orvex
