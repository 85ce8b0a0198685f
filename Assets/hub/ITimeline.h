// Assets/hub/ITimeline.h
#pragma once
// A timeline screen as the hub's timeline answers reach it: each gets the body as the bridge sent it.
#include <string>

namespace Game {

class ITimeline {
public:
    virtual ~ITimeline() = default;
    virtual void OnSendTimelineMessage(const std::string& msg) = 0;
    virtual void OnFailedToSendTimelineMessage(const std::string& msg) = 0;
    virtual void OnGetTimelineList(const std::string& msg) = 0;
    virtual void OnNewTimeline(const std::string& msg) = 0;
    virtual void OnRefreshTimeline(const std::string& msg) = 0;
    virtual void OnInitTimeline(const std::string& msg) = 0;
};

} // namespace Game
