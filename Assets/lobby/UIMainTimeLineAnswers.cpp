// Assets/lobby/UIMainTimeLineAnswers.cpp
#include "Assets/lobby/UIMainTimeLineAnswers.h"

#include "Assets/lobby/UIMainTimeLine.h"

namespace Game {

// Each of the hub's timeline answers goes straight to the panel method of the same name, its text
// unparsed and its order unchanged. The panel pointer is used without a test, so it must point at
// a live panel while answers can arrive.
void UIMainTimeLineAnswers::OnSendTimelineMessage(const std::string& msg) {
    m_Panel->OnSendTimelineMessage(msg);
}

void UIMainTimeLineAnswers::OnFailedToSendTimelineMessage(const std::string& msg) {
    m_Panel->OnFailedToSendTimelineMessage(msg);
}

void UIMainTimeLineAnswers::OnGetTimelineList(const std::string& msg) {
    m_Panel->OnGetTimelineList(msg);
}

void UIMainTimeLineAnswers::OnNewTimeline(const std::string& msg) {
    m_Panel->OnNewTimeline(msg);
}

void UIMainTimeLineAnswers::OnRefreshTimeline(const std::string& msg) {
    m_Panel->OnRefreshTimeline(msg);
}

void UIMainTimeLineAnswers::OnInitTimeline(const std::string& msg) {
    m_Panel->OnInitTimeline(msg);
}

} // namespace Game
