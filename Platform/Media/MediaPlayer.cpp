/*
 * Builds a GStreamer playbin for one URI and turns its bus messages into calls on a listener.
 * Create installs a handler on the bus and then pauses the pipeline, which starts the loading. The
 * handler runs on whichever thread posts a message, so it touches no player state and only posts a
 * block to the run loop. That block reaches the player through the mailbox. The other methods act
 * on the pipeline directly.
 */
#include "Platform/Media/MediaPlayer.h"

#include "Platform/AppFramework/RunLoop.h"
#include "Platform/Media/MediaFramework.h"
#include "Runtime/Core/Utilities/Log.h"

#include <gst/gst.h>

#include <atomic>

namespace Orvex {

// The bus is read on the streaming threads; each message of interest becomes a block of the
// main loop that finds the player through here, cleared when the player goes.
struct MediaPlayer::Mailbox {
    RunLoop& loop;
    // Read only inside posted blocks and cleared by the destructor, with no lock, so the player
    // has to be destroyed on the run loop's thread.
    MediaPlayer* player;
};

namespace {

enum class PlayerMessage { Loaded, Failed, ReachedEnd };

// One source for the whole process: while it is set, every player reports its value as the
// position, whatever its own pipeline or rate.
std::atomic<MediaPositionSource> g_PositionSource{nullptr};

std::string ErrorDescription(GstMessage* message) {
    GError* error = nullptr;
    gst_message_parse_error(message, &error, nullptr);
    std::string description = error != nullptr ? error->message : "unknown error";
    g_clear_error(&error);
    return description;
}

} // namespace

std::unique_ptr<MediaPlayer> MediaPlayer::Create(const std::string& uri, RunLoop& loop,
                                                 MediaPlayerListener& listener) {
    if (!EnsureMediaFramework() || !gst_uri_is_valid(uri.c_str()))
        return nullptr;
    GstElement* pipeline = gst_element_factory_make("playbin", nullptr);
    // A fakesink by default takes frames as fast as they are decoded, which is why sync is
    // switched on below.
    GstElement* videoSink = gst_element_factory_make("fakesink", nullptr);
    if (pipeline == nullptr || videoSink == nullptr) {
        ReportErrorFormat(0, "Media player: the playback elements are missing");
        if (pipeline != nullptr)
            gst_object_unref(pipeline);
        if (videoSink != nullptr)
            gst_object_unref(videoSink);
        return nullptr;
    }
    // Frames to the screen or a texture come from elsewhere; this sink paces the clock.
    g_object_set(videoSink, "sync", TRUE, nullptr);
    g_object_set(pipeline, "uri", uri.c_str(), "video-sink", videoSink, nullptr);

    // From here the player's destructor releases the pipeline. The mailbox must be set next,
    // because the destructor writes through it.
    std::unique_ptr<MediaPlayer> player(new MediaPlayer(pipeline, uri, listener));
    player->m_Mailbox = std::make_shared<Mailbox>(Mailbox{loop, player.get()});
    // The handler gets a weak pointer of its own on the heap, so the bus does not keep the mailbox
    // alive. The destroy callback passed with it deletes it when the handler is replaced.
    auto* weak = new std::weak_ptr<Mailbox>(player->m_Mailbox);
    GstBus* bus = gst_element_get_bus(pipeline);
    // Installed before the state change below, so that the first messages of the load are not
    // missed. Every path returns GST_BUS_DROP, so nothing piles up on a bus that no one polls.
    gst_bus_set_sync_handler(
        bus,
        [](GstBus*, GstMessage* message, gpointer data) -> GstBusSyncReply {
            auto mailbox = static_cast<std::weak_ptr<Mailbox>*>(data)->lock();
            if (!mailbox)
                return GST_BUS_DROP;
            const GstMessageType type = GST_MESSAGE_TYPE(message);
            std::string description;
            PlayerMessage kind;
            if (type == GST_MESSAGE_ASYNC_DONE)
                kind = PlayerMessage::Loaded;
            else if (type == GST_MESSAGE_EOS)
                kind = PlayerMessage::ReachedEnd;
            else if (type == GST_MESSAGE_ERROR) {
                kind = PlayerMessage::Failed;
                description = ErrorDescription(message);
            } else
                return GST_BUS_DROP;
            // The block holds the mailbox weakly too: one that runs after the player has gone
            // finds it expired, or finds a null player if a streaming thread still held it for a
            // moment.
            std::weak_ptr<Mailbox> target = mailbox;
            mailbox->loop.PostBlock([target, kind, description] {
                auto box = target.lock();
                if (!box || box->player == nullptr)
                    return;
                MediaPlayer& player = *box->player;
                if (kind == PlayerMessage::Loaded)
                    player.HandleLoaded();
                else if (kind == PlayerMessage::ReachedEnd)
                    player.m_Listener.OnPlayerReachedEnd();
                else
                    player.m_Listener.OnPlayerFailed(description);
            });
            return GST_BUS_DROP;
        },
        weak, [](gpointer data) { delete static_cast<std::weak_ptr<Mailbox>*>(data); });
    gst_object_unref(bus);

    // A load that fails at once reports through the bus like a later failure.
    gst_element_set_state(pipeline, GST_STATE_PAUSED);
    return player;
}

MediaPlayer::MediaPlayer(GstElement* pipeline, const std::string& uri, MediaPlayerListener& listener)
    : m_Pipeline(pipeline), m_Uri(uri), m_Listener(listener) {}

MediaPlayer::~MediaPlayer() {
    // Cleared first, so that a block already waiting in the run loop does nothing. The pipeline
    // must then reach the NULL state before its last reference goes.
    m_Mailbox->player = nullptr;
    gst_element_set_state(m_Pipeline, GST_STATE_NULL);
    GstBus* bus = gst_element_get_bus(m_Pipeline);
    gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
    gst_object_unref(bus);
    gst_object_unref(m_Pipeline);
}

// Runs for each ASYNC_DONE message: after the first load and again after a flushing seek. The size
// is read before the listener is called, so OnPlayerReady can already use it.
void MediaPlayer::HandleLoaded() {
    m_Ready = true;
    GstPad* pad = nullptr;
    g_signal_emit_by_name(m_Pipeline, "get-video-pad", 0, &pad);
    // No pad means no video stream, and the size stays as it was, zero at first. The pad and its
    // caps arrive as references that are released here.
    if (pad != nullptr) {
        if (GstCaps* caps = gst_pad_get_current_caps(pad)) {
            const GstStructure* structure = gst_caps_get_structure(caps, 0);
            gst_structure_get_int(structure, "width", &m_VideoWidth);
            gst_structure_get_int(structure, "height", &m_VideoHeight);
            gst_caps_unref(caps);
        }
        gst_object_unref(pad);
    }
    m_Listener.OnPlayerReady();
}

bool MediaPlayer::HasAudioOrVideo() const {
    gint audio = 0;
    g_object_get(m_Pipeline, "n-audio", &audio, nullptr);
    return audio > 0 || HasVideo();
}

bool MediaPlayer::HasVideo() const {
    gint video = 0;
    g_object_get(m_Pipeline, "n-video", &video, nullptr);
    return video > 0;
}

int64_t MediaPlayer::GetDurationNanoseconds() const {
    gint64 duration = -1;
    if (!gst_element_query_duration(m_Pipeline, GST_FORMAT_TIME, &duration))
        return -1;
    return duration;
}

void SetMediaPositionSource(MediaPositionSource source) {
    g_PositionSource.store(source, std::memory_order_release);
}

// Without a replacement source the pipeline is asked, and a failed query gives 0, unlike the
// duration, where it gives -1.
int64_t MediaPlayer::GetPositionNanoseconds() const {
    if (MediaPositionSource source = g_PositionSource.load(std::memory_order_acquire))
        return source();
    gint64 position = 0;
    if (!gst_element_query_position(m_Pipeline, GST_FORMAT_TIME, &position))
        return 0;
    return position;
}

void MediaPlayer::SetRate(float rate) {
    // Any rate but zero becomes 1, so 2.0 and 0.5 both play at normal speed.
    m_Rate = rate != 0.0f ? 1.0f : 0.0f;
    gst_element_set_state(m_Pipeline, m_Rate != 0.0f ? GST_STATE_PLAYING : GST_STATE_PAUSED);
}

// A negative position seeks to the start. The flush makes the pipeline settle again, which brings
// another OnPlayerReady.
void MediaPlayer::SeekToNanoseconds(int64_t position) {
    gst_element_seek_simple(m_Pipeline, GST_FORMAT_TIME,
                            static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE),
                            position < 0 ? 0 : position);
}

void MediaPlayer::SetVolume(float volume) {
    g_object_set(m_Pipeline, "volume", static_cast<gdouble>(volume), nullptr);
}

} // namespace Orvex
