/*
 * Loads a movie into a MediaPlayer, reports when it can play, and shows it in a view or hands out
 * its frames as textures. Texture mode runs a second decoder, the reader, beside the player: the
 * player's clock says how far to read, and CurFrameTexture, called regularly, moves the reader up
 * to it and uploads one frame. LoadVideo has to succeed and readiness has to follow before Play
 * does anything. UnloadPlayer lets go of everything but the delegate.
 */
#include "Classes/Orvex/VideoPlayer.h"

#include "Classes/Orvex/CVTextureCache.h"
#include "Classes/Orvex/VideoPlayerView.h"
#include "Platform/AppFramework/Application.h"
#include "Platform/Media/MediaAssetReader.h"
#include "Platform/Media/MediaSample.h"

#include <cstdio>
#include <cstring>

namespace Orvex {

namespace {

bool g_AudioRouteChanged = false;

void ReportError(const std::string& description, const char* category) {
    VideoPlayer::ReportErrorWithString(description.c_str(), category);
}

} // namespace

VideoPlayer::VideoPlayer() = default;

VideoPlayer::~VideoPlayer() {
    UnloadPlayer();
}

bool VideoPlayer::CanPlayToTexture(const std::string& url) {
    // Searching backwards from position 0 can match only at the very start, so this is a
    // case-sensitive prefix test.
    return url.rfind("file:", 0) == 0;
}

void VideoPlayer::AudioRouteChanged() {
    g_AudioRouteChanged = true;
}

void VideoPlayer::ReportErrorWithString(const char* text, const char* category) {
    std::printf("[%s]Error: %s\n", category, text);
}

bool VideoPlayer::LoadVideo(const std::string& url) {
    Application* application = Application::GetShared();
    if (application == nullptr)
        return false;
    CleanupPlayer();
    m_Player = MediaPlayer::Create(url, application->GetMainRunLoop(), *this);
    if (!m_Player)
        return false;
    // The player takes its item at once.
    m_ItemReady = true;
    return true;
}

void VideoPlayer::OnPlayerReady() {
    // The flag stays set until UnloadPlayer, so a repeated notice does not prepare the asset
    // again.
    if (!m_AssetReady)
        PrepareAsset();
}

void VideoPlayer::OnPlayerFailed(const std::string& description) {
    ReportError(description, "prepareAsset");
}

void VideoPlayer::OnPlayerReachedEnd() {
    if (m_Delegate != nullptr)
        m_Delegate->OnPlayerDidFinishPlayingVideo();
}

void VideoPlayer::PrepareAsset() {
    // Such an item never becomes ready, and the delegate hears nothing.
    if (!m_Player->HasAudioOrVideo()) {
        ReportErrorWithString("Item cannot be played", "prepareAsset");
        return;
    }
    if (m_Player->HasVideo())
        m_VideoSize = Size{static_cast<float>(m_Player->GetVideoWidth()), static_cast<float>(m_Player->GetVideoHeight())};
    // A negative duration stands for an unknown one and is stored as an empty time.
    const int64_t duration = m_Player->GetDurationNanoseconds();
    m_Duration = duration >= 0 ? MediaTimeFromNanoseconds(duration) : MediaTime{};
    m_AssetReady = true;
    CheckReadiness();
}

void VideoPlayer::CheckReadiness() {
    if (!m_ItemReady || !m_AssetReady)
        return;
    m_PlayerReady = true;
    if (m_Delegate != nullptr)
        m_Delegate->OnPlayerReady();
}

bool VideoPlayer::Play(VideoPlayerView* view) {
    if (!m_PlayerReady)
        return false;
    if (view != nullptr) {
        view->SetPlayer(m_Player.get());
        m_View = view;
    } else {
        // Without a usable reader the movie still plays and Play still returns true; with no
        // reader at all, CurFrameTexture gives 0.
        PrepareReader();
    }
    // Equal timestamps mean that no unseen frame is waiting, so CurFrameTexture has to read a
    // sample before it uploads anything.
    m_CurFrameTimestamp = m_LastFrameTimestamp = MakeMediaTime(0, 1);
    m_Player->SetRate(1.0f);
    return true;
}

bool VideoPlayer::IsPlaying() const {
    return m_PlayerReady && m_Player->GetRate() != 0.0f;
}

void VideoPlayer::Pause() {
    if (IsPlaying())
        m_Player->SetRate(0.0f);
}

void VideoPlayer::Resume() {
    if (m_PlayerReady && m_Player->GetRate() == 0.0f)
        m_Player->SetRate(1.0f);
}

void VideoPlayer::SeekTo(float seconds) {
    // The cast drops the fraction: 12.9 seeks to second 12.
    SeekToTimestamp(MakeMediaTime(static_cast<int64_t>(seconds), 1));
}

void VideoPlayer::SeekToTimestamp(const MediaTime& time) {
    if (m_Player)
        m_Player->SeekToNanoseconds(MediaTimeToNanoseconds(time));
    m_CurFrameTimestamp = m_LastFrameTimestamp = time;
}

void VideoPlayer::PrepareReader() {
    if (!m_PlayerReady)
        return;
    CleanupAssetReader();
    if (!CanPlayToTexture(m_Player->GetUri())) {
        ReportErrorWithString("non-file url. no video to texture.", "prepareReader");
        return;
    }
    std::string error;
    m_Reader = MediaAssetReader::Create(m_Player->GetUri(), error);
    if (!m_Reader) {
        ReportError(error, "prepareReader");
        return;
    }
    if (!m_Reader->StartReading()) {
        ReportError(m_Reader->GetError(), "prepareReader");
        return;
    }
    CleanupCVTextureCache();
    CMVideoSampling_Initialize(&m_VideoSampling);
}

uintptr_t VideoPlayer::CurFrameTexture() {
    if (!m_Reader)
        return 0;
    // The answer whenever no newer frame is due, so callers keep the picture they have.
    const uintptr_t lastTexture = CMVideoSampling_LastSampledTexture(&m_VideoSampling);
    const MediaTime now = MediaTimeFromNanoseconds(m_Player->GetPositionNanoseconds());
    if (g_AudioRouteChanged && m_Player->GetRate() == 0.0f)
        m_Player->SetRate(1.0f);
    if (CompareMediaTimes(now, m_CurTime) == 0 || m_Reader->GetStatus() != MediaAssetReader::Status::Reading)
        return lastTexture;
    m_CurTime = now;
    // Reads until a frame lies beyond the clock. With frames at 0, 33 and 67 ms and the clock at
    // 50 ms, it stops at 67 and that frame is shown; at 60 ms nothing is read and the same texture
    // comes back. Frames passed over are never copied.
    while (m_Reader->GetStatus() == MediaAssetReader::Status::Reading) {
        if (CompareMediaTimes(m_CurFrameTimestamp, m_CurTime) > 0)
            break;
        // When no further sample comes, the textures are dropped and the caller gets 0.
        if (!ReadNextSampleBuffer()) {
            CleanupCVTextureCache();
            return 0;
        }
    }
    if (CompareMediaTimes(m_LastFrameTimestamp, m_CurFrameTimestamp) >= 0)
        return lastTexture;
    m_LastFrameTimestamp = m_CurFrameTimestamp;
    return SampleCurrentFrame();
}

bool VideoPlayer::ReadNextSampleBuffer() {
    m_CMSampleBuffer = m_Reader->CopyNextSample();
    if (!m_CMSampleBuffer)
        return false;
    m_CurFrameTimestamp = MediaTimeFromNanoseconds(m_CMSampleBuffer->GetPresentationNanoseconds());
    return true;
}

uintptr_t VideoPlayer::SampleCurrentFrame() {
    // The copy arrives with a reference owned by this method, given up once the sampling has taken
    // the buffer.
    const CMSampleBuffer buffer{CopyToPixelBuffer(*m_CMSampleBuffer)};
    // Sampling gives back the previous frame's buffer; held here, it is reused rather than freed.
    CVPixelBuffer* previous = RetainPixelBuffer(m_VideoSampling.cvImageBuffer);
    int32_t width = 0;
    int32_t height = 0;
    const uintptr_t texture = CMVideoSampling_SampleBuffer(&m_VideoSampling, &buffer, &width, &height);
    ReleasePixelBuffer(buffer.imageBuffer);
    // A count of 1 means that only the reference taken above is left, so nothing else still uses
    // the memory and it can be overwritten. That reference passes to the spare field. Two buffers
    // then take turns: frame 1 fills A, frame 2 fills B and frees A, frame 3 fills A again.
    if (previous != nullptr && previous->referenceCount == 1 && m_SpareBuffer == nullptr)
        m_SpareBuffer = previous;
    else
        ReleasePixelBuffer(previous);
    m_VideoSize = Size{static_cast<float>(width), static_cast<float>(height)};
    return texture;
}

// The frame in a buffer the texture cache can wrap, its rows packed; in the spare buffer when
// that has the frame's size, so that frame after frame lands in memory already touched.
CVPixelBuffer* VideoPlayer::CopyToPixelBuffer(const MediaSample& sample) {
    // The spare leaves its field here, so it has one owner: it is either returned to the caller or
    // released for having the wrong size.
    CVPixelBuffer* buffer = m_SpareBuffer;
    m_SpareBuffer = nullptr;
    if (buffer == nullptr || buffer->width != sample.GetWidth() || buffer->height != sample.GetHeight()) {
        ReleasePixelBuffer(buffer);
        buffer = CreatePixelBufferForTextureCache(sample.GetWidth(), sample.GetHeight());
    }
    if (buffer == nullptr || !sample.IsMapped())
        return buffer;
    // The two row lengths can differ, so rows are copied one by one. With 4000-byte rows in the
    // buffer and 4096-byte rows in the sample, row 2 goes from offset 8192 to 8000 and the padding
    // is left behind.
    for (uint32_t row = 0; row < sample.GetHeight(); ++row)
        std::memcpy(buffer->baseAddress + row * buffer->bytesPerRow, sample.GetData() + row * sample.GetBytesPerRow(),
                    buffer->bytesPerRow);
    return buffer;
}

bool VideoPlayer::SetAudioVolume(float volume) {
    if (!m_PlayerReady)
        return false;
    m_Player->SetVolume(volume);
    return true;
}

float VideoPlayer::GetDurationSeconds() const {
    return m_Duration.IsValid() ? static_cast<float>(MediaTimeToSeconds(m_Duration)) : 0.0f;
}

// Also run by the destructor. The delegate stays set, so the object can load another movie.
void VideoPlayer::UnloadPlayer() {
    CleanupCVTextureCache();
    CleanupAssetReader();
    CleanupPlayer();
    m_VideoSize = Size{};
    m_Duration = m_CurTime = m_CurFrameTimestamp = m_LastFrameTimestamp = MediaTime{};
    m_PlayerReady = m_AssetReady = m_ItemReady = false;
}

// Leaves the reader and the player alone, so playback goes on when the reader runs out of samples.
void VideoPlayer::CleanupCVTextureCache() {
    m_CMSampleBuffer.reset();
    ReleasePixelBuffer(m_SpareBuffer);
    m_SpareBuffer = nullptr;
    CMVideoSampling_Uninitialize(&m_VideoSampling);
}

void VideoPlayer::CleanupAssetReader() {
    // Reading is stopped before the reader is destroyed.
    if (m_Reader)
        m_Reader->CancelReading();
    m_Reader.reset();
}

void VideoPlayer::CleanupPlayer() {
    // The view was given a bare pointer to the player, so it has to be cleared before the player
    // is destroyed.
    if (m_View != nullptr)
        m_View->SetPlayer(nullptr);
    m_View = nullptr;
    m_Player.reset();
}

} // namespace Orvex
