// Assets/lobby/UIMainTimeLineAnswers.h
#pragma once
// The chat panel as the hub listener's timeline receiver.
#include "Assets/hub/TimelineAnswers.h"
#include "Assets/lobby/UIMainTimeLine.h"

namespace Game {

class UIMainTimeLineAnswers : public TimelineAnswers<UIMainTimeLine> {
public:
    using TimelineAnswers::TimelineAnswers;
};

} // namespace Game
