// Classes/Orvex/VideoPlayer.h
#pragma once
#include "Classes/Orvex/CMVideoSampling.h"
#include "Platform/AppFramework/Geometry.h"
#include "Platform/Media/MediaPlayer.h"
#include "Platform/Media/MediaTime.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Orvex {

class MediaAssetReader;
class MediaSample;
class VideoPlayerView;

// What the owner of a video player hears; the defaults do nothing.
class VideoPlayerDelegate {
public:
    virtual ~VideoPlayerDelegate() = default;
    virtual void OnPlayerReady() {}
    virtual void OnPlayerDidFinishPlayingVideo() {}
};

// Plays a movie into a view, or into a texture: for a local file the video is decoded a second time
// beside the player and each frame due by the player's clock becomes the current texture. Loading
// completes on the main run loop of the shared application. Main thread only.
class VideoPlayer : private MediaPlayerListener {
public:
    VideoPlayer();
    ~VideoPlayer() override;
    VideoPlayer(const VideoPlayer&) = delete;
    VideoPlayer& operator=(const VideoPlayer&) = delete;

    // Whether the URL names a local file.
    static bool CanPlayToTexture(const std::string& url);
    // Process-wide: a changed audio route pauses players; texture mode starts them again.
    static void AudioRouteChanged();

    // False when nothing can be made for the URL; else readiness follows on the run loop.
    bool LoadVideo(const std::string& url);
    bool PlayToView(VideoPlayerView& view) { return Play(&view); }
    bool PlayToTexture() { return Play(nullptr); }

    bool IsPlaying() const;
    void Pause();
    void Resume();
    void Rewind() { SeekToTimestamp(MediaTime{}); }
    // Seeks to whole seconds.
    void SeekTo(float seconds);
    void SeekToTimestamp(const MediaTime& time);

    // The GPU texture of the frame due now, or 0.
    uintptr_t CurFrameTexture();
    bool SetAudioVolume(float volume);

    bool ReadyToPlay() const { return m_PlayerReady; }
    Size GetVideoSize() const { return m_VideoSize; }
    const MediaTime& GetDuration() const { return m_Duration; }
    // 0 unless the duration is known.
    float GetDurationSeconds() const;
    VideoPlayerDelegate* GetDelegate() const { return m_Delegate; }
    void SetDelegate(VideoPlayerDelegate* delegate) { m_Delegate = delegate; }

    void UnloadPlayer();

    static void ReportErrorWithString(const char* text, const char* category);

private:
    void OnPlayerReady() override;
    void OnPlayerFailed(const std::string& description) override;
    void OnPlayerReachedEnd() override;

    bool Play(VideoPlayerView* view);
    void PrepareAsset();
    void CheckReadiness();
    void PrepareReader();
    void CleanupCVTextureCache();
    void CleanupAssetReader();
    void CleanupPlayer();
    bool ReadNextSampleBuffer();
    uintptr_t SampleCurrentFrame();
    CVPixelBuffer* CopyToPixelBuffer(const MediaSample& sample);

    VideoPlayerDelegate* m_Delegate = nullptr;
    std::unique_ptr<MediaPlayer> m_Player;
    // The view showing the player, told when the player goes.
    VideoPlayerView* m_View = nullptr;
    std::unique_ptr<MediaAssetReader> m_Reader;
    // The last frame read from the reader; copied for the texture only when it is shown.
    std::unique_ptr<MediaSample> m_CMSampleBuffer;
    // The buffer of the frame shown before the current one, kept for the next frame's copy.
    CVPixelBuffer* m_SpareBuffer = nullptr;
    CMVideoSampling m_VideoSampling{};
    MediaTime m_Duration;
    MediaTime m_CurTime;
    MediaTime m_CurFrameTimestamp;
    MediaTime m_LastFrameTimestamp;
    Size m_VideoSize;
    bool m_PlayerReady = false;
    bool m_AssetReady = false;
    bool m_ItemReady = false;
};

} // namespace Orvex
