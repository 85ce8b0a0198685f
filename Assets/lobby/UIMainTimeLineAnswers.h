// Assets/lobby/UIMainTimeLineAnswers.h
#pragma once
// The chat panel as the hub listener's timeline receiver: each answer goes on to the panel that
// owns the receiver. The panel registers it and takes it off again before it goes.
#include "Assets/hub/ITimeline.h"

#include <string>

namespace Game {

struct UIMainTimeLine;

class UIMainTimeLineAnswers : public ITimeline {
public:
    explicit UIMainTimeLineAnswers(UIMainTimeLine* panel) : m_Panel(panel) {}

    void OnSendTimelineMessage(const std::string& msg) override;
    void OnFailedToSendTimelineMessage(const std::string& msg) override;
    void OnGetTimelineList(const std::string& msg) override;
    void OnNewTimeline(const std::string& msg) override;
    void OnRefreshTimeline(const std::string& msg) override;
    void OnInitTimeline(const std::string& msg) override;

private:
    UIMainTimeLine* m_Panel;
};

} // namespace Game
