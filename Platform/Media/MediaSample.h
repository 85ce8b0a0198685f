// Platform/Media/MediaSample.h
#pragma once
#include <cstddef>
#include <cstdint>

typedef struct _GstSample GstSample;

namespace Orvex {

// One decoded BGRA frame with its presentation time, mapped for reading while the sample lives.
class MediaSample {
public:
    // Takes the sample's reference; null data when it cannot be mapped.
    explicit MediaSample(GstSample* sample);
    ~MediaSample();
    MediaSample(const MediaSample&) = delete;
    MediaSample& operator=(const MediaSample&) = delete;

    bool IsMapped() const { return m_Data != nullptr; }
    uint32_t GetWidth() const { return m_Width; }
    uint32_t GetHeight() const { return m_Height; }
    size_t GetBytesPerRow() const { return m_BytesPerRow; }
    const uint8_t* GetData() const { return m_Data; }
    // Negative when the frame carries none.
    int64_t GetPresentationNanoseconds() const { return m_Presentation; }

private:
    GstSample* m_Sample;
    struct Mapping;
    Mapping* m_Mapping = nullptr;
    const uint8_t* m_Data = nullptr;
    uint32_t m_Width = 0;
    uint32_t m_Height = 0;
    size_t m_BytesPerRow = 0;
    int64_t m_Presentation = -1;
};

} // namespace Orvex
