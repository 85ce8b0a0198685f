// Classes/UI/CancelMovieView.h
#pragma once
#include "Platform/AppFramework/View.h"

namespace Orvex {

class MoviePlayerContext;

// An invisible view over the whole window that ends its movie at the first touch.
class CancelMovieView : public View {
public:
    // Not owned; the view's start time is taken now.
    CancelMovieView(const Rect& frame, MoviePlayerContext* context);

    double GetMovieStartTime() const { return m_MovieStartTime; }
    void TouchesEnded(const TouchSet& touches, const TouchEvent& event) override;

private:
    MoviePlayerContext* m_MoviePlayerContext;
    double m_MovieStartTime;
};

} // namespace Orvex
