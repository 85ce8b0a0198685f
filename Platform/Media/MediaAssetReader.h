// Platform/Media/MediaAssetReader.h
#pragma once
#include <memory>
#include <string>

typedef struct _GstElement GstElement;

namespace Orvex {

class MediaSample;

// Decodes a movie's first video stream a second time, beside its player, into BGRA frames with
// presentation times, as fast as they are taken: the reader never runs ahead of its taker by more
// than a couple of frames.
class MediaAssetReader {
public:
    enum class Status { Unknown = 0, Reading = 1, Completed = 2, Failed = 3, Cancelled = 4 };

    // Null, with the reason in the error, when the decoding elements cannot be made.
    static std::unique_ptr<MediaAssetReader> Create(const std::string& uri, std::string& error);
    ~MediaAssetReader();
    MediaAssetReader(const MediaAssetReader&) = delete;
    MediaAssetReader& operator=(const MediaAssetReader&) = delete;

    // False, with the reason in GetError, when decoding cannot start.
    bool StartReading();
    void CancelReading();
    // The next frame; null once the stream has ended (completed) or failed.
    std::unique_ptr<MediaSample> CopyNextSample();

    Status GetStatus() const { return m_Status; }
    const std::string& GetError() const { return m_Error; }

private:
    MediaAssetReader(GstElement* pipeline, GstElement* sink);
    // Takes an error off the bus into m_Error; false when there is none.
    bool TakeError();

    GstElement* m_Pipeline;
    GstElement* m_Sink;
    Status m_Status = Status::Unknown;
    std::string m_Error;
};

} // namespace Orvex
