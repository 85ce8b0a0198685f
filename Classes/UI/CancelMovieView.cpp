#include "Classes/UI/CancelMovieView.h"

#include "Classes/UI/MoviePlayerContext.h"
#include "Runtime/Platform/Device/PlatformQueries.h"

namespace Orvex {

CancelMovieView::CancelMovieView(const Rect& frame, MoviePlayerContext* context)
    : View(frame), m_MoviePlayerContext(context), m_MovieStartTime(GetElapsedRealtime()) {}

void CancelMovieView::TouchesEnded(const TouchSet&, const TouchEvent&) {
    RemoveFromSuperview();
    if (m_MoviePlayerContext != nullptr)
        m_MoviePlayerContext->Stop();
}

} // namespace Orvex
