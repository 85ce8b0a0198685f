// Assets/kit/Tests/LegacyAnimationFrames.h
#pragma once
// The legacy animations of a test's scene moved on as the player loop moves them, which a kit
// scene's frames leave out: the animation manager, the engine's clock stepping a fixed part of a
// second a frame, and the invoker that hands the clips' events to their objects' scripts, each
// installed for the helper's life unless something else installed it first.
//
//     LegacyAnimationFrames animations;
//     scene.RunUntil([&] { animations.Step(); return revealed(); });

namespace Orvex {

class LegacyAnimationFrames {
public:
    static constexpr float kFrameSeconds = 0.05f;

    LegacyAnimationFrames();
    ~LegacyAnimationFrames();
    LegacyAnimationFrames(const LegacyAnimationFrames&) = delete;
    LegacyAnimationFrames& operator=(const LegacyAnimationFrames&) = delete;

    // One frame of every playing legacy animation, its clips' events sent.
    void Step();

private:
    bool m_OwnsAnimations = false;
    bool m_OwnsInvoker = false;
};

} // namespace Orvex
