// Assets/net/Network/TCP/ActiveLinkHandles.h
#pragma once
#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

namespace Orvex {
class ManagedSocket;
}

namespace Tovrel::Network::TCP {

// The engine's list of socket handles, under its own lock. Closing links remove theirs.
class ActiveLinkHandles {
public:
    ~ActiveLinkHandles() {
        std::lock_guard<std::recursive_mutex> lock(m_Monitor);
        handles_.clear();
    }
    void Add(Orvex::ManagedSocket* handle) {
        std::lock_guard<std::recursive_mutex> lock(m_Monitor);
        handles_.push_back(handle);
    }
    // An absent handle is ignored.
    void Remove(Orvex::ManagedSocket* handle) {
        std::lock_guard<std::recursive_mutex> lock(m_Monitor);
        const auto found = std::find(handles_.begin(), handles_.end(), handle);
        if (found != handles_.end())
            handles_.erase(found);
    }

private:
    std::recursive_mutex m_Monitor;
    std::vector<Orvex::ManagedSocket*> handles_;
};

} // namespace Tovrel::Network::TCP
