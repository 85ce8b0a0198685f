// Assets/clan/UIClanTimeLineAnswers.h
#pragma once
// The clan chat as the hub listener's timeline receiver.
#include "Assets/clan/UIClanTimeLine.h"
#include "Assets/hub/TimelineAnswers.h"

namespace Game {

class UIClanTimeLineAnswers : public TimelineAnswers<UIClanTimeLine> {
public:
    using TimelineAnswers::TimelineAnswers;
};

} // namespace Game
