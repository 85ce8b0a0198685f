/*
 * Maps a sample's video buffer once, in the constructor, and keeps it mapped until the destructor,
 * so the data pointer is good for just as long.
 */
#include "Platform/Media/MediaSample.h"

#include <gst/gst.h>
#include <gst/video/video.h>

namespace Orvex {

struct MediaSample::Mapping {
    GstVideoFrame frame;
};

MediaSample::MediaSample(GstSample* sample) : m_Sample(sample) {
    GstVideoInfo info;
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    GstCaps* caps = gst_sample_get_caps(sample);
    // On either early return the fields keep their defaults, so IsMapped is false, but the sample
    // is still owned and released later.
    if (buffer == nullptr || caps == nullptr || !gst_video_info_from_caps(&info, caps))
        return;
    auto* mapping = new Mapping;
    if (!gst_video_frame_map(&mapping->frame, &info, buffer, GST_MAP_READ)) {
        delete mapping;
        return;
    }
    m_Mapping = mapping;
    m_Data = static_cast<const uint8_t*>(GST_VIDEO_FRAME_PLANE_DATA(&mapping->frame, 0));
    m_Width = static_cast<uint32_t>(GST_VIDEO_FRAME_WIDTH(&mapping->frame));
    m_Height = static_cast<uint32_t>(GST_VIDEO_FRAME_HEIGHT(&mapping->frame));
    // The stride may exceed the width times the pixel size, so readers must step rows by it.
    m_BytesPerRow = static_cast<size_t>(GST_VIDEO_FRAME_PLANE_STRIDE(&mapping->frame, 0));
    if (GST_BUFFER_PTS_IS_VALID(buffer))
        m_Presentation = static_cast<int64_t>(GST_BUFFER_PTS(buffer));
}

MediaSample::~MediaSample() {
    if (m_Mapping != nullptr) {
        gst_video_frame_unmap(&m_Mapping->frame);
        delete m_Mapping;
    }
    gst_sample_unref(m_Sample);
}

} // namespace Orvex
