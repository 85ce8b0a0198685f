// Platform/Media/MediaPlayer.h
#pragma once
#include <cstdint>
#include <memory>
#include <string>

typedef struct _GstElement GstElement;

namespace Orvex {

class RunLoop;
class MediaPlayerListener;

// What the players' positions are read from. Tests may put a clock of their own in its place, so
// that they step a movie's time instead of waiting for it.
using MediaPositionSource = int64_t (*)();
// A null source restores each pipeline's own position.
void SetMediaPositionSource(MediaPositionSource source);

// Plays a movie file or stream in real time: the clock that texture mode keeps its frames in step
// with, and the sound. It loads asynchronously; what it has to say reaches its listener as blocks
// of the given run loop, never after the player has gone.
class MediaPlayer {
public:
    // Null when the URI is not one, or, with a logged error, when no pipeline can be made.
    static std::unique_ptr<MediaPlayer> Create(const std::string& uri, RunLoop& loop,
                                               MediaPlayerListener& listener);
    ~MediaPlayer();
    MediaPlayer(const MediaPlayer&) = delete;
    MediaPlayer& operator=(const MediaPlayer&) = delete;

    const std::string& GetUri() const { return m_Uri; }
    // Loaded and able to start at once.
    bool IsReady() const { return m_Ready; }
    bool HasAudioOrVideo() const;
    bool HasVideo() const;
    // The first video stream's size; zero without one.
    int32_t GetVideoWidth() const { return m_VideoWidth; }
    int32_t GetVideoHeight() const { return m_VideoHeight; }
    // Negative while unknown.
    int64_t GetDurationNanoseconds() const;
    int64_t GetPositionNanoseconds() const;

    // 0 while paused, 1 while playing.
    float GetRate() const { return m_Rate; }
    // 0 pauses; any other rate plays at normal speed.
    void SetRate(float rate);
    void SeekToNanoseconds(int64_t position);
    void SetVolume(float volume);

private:
    struct Mailbox;

    MediaPlayer(GstElement* pipeline, const std::string& uri, MediaPlayerListener& listener);
    void HandleLoaded();

    GstElement* m_Pipeline;
    std::string m_Uri;
    MediaPlayerListener& m_Listener;
    std::shared_ptr<Mailbox> m_Mailbox;
    bool m_Ready = false;
    float m_Rate = 0.0f;
    int32_t m_VideoWidth = 0;
    int32_t m_VideoHeight = 0;
};

// What a media player tells its owner; the defaults do nothing.
class MediaPlayerListener {
public:
    virtual ~MediaPlayerListener() = default;
    // Once the movie is loaded, and again after a seek has settled.
    virtual void OnPlayerReady() {}
    virtual void OnPlayerFailed(const std::string& /*description*/) {}
    virtual void OnPlayerReachedEnd() {}
};

} // namespace Orvex
