// Classes/Orvex/VideoPlayerView.h
#pragma once
#include "Platform/AppFramework/View.h"

namespace Orvex {

class MediaPlayer;

// A view whose layer shows a movie player; it only refers to the player, which its owner keeps.
class VideoPlayerView : public View {
public:
    explicit VideoPlayerView(const Rect& frame) : View(frame) {}

    MediaPlayer* GetPlayer() const { return m_Player; }
    void SetPlayer(MediaPlayer* player) { m_Player = player; }

private:
    MediaPlayer* m_Player = nullptr;
};

} // namespace Orvex
