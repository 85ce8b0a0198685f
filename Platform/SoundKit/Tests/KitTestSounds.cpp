#include "Platform/SoundKit/Tests/KitTestSounds.h"

#include <lame/lame.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstring>
#include <numbers>

namespace Orvex::SoundKit::Testing {

namespace {

void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(tag[i]));
}

void PutLE(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(uint8_t(value >> (8 * i)));
}

void PutBE(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(uint8_t(value >> (8 * i)));
}

// Writes out the pages ready so far; flushing also ends the page being filled.
void WritePages(ogg_stream_state& stream, bool flush, std::vector<uint8_t>& out) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    }
}

} // namespace

std::vector<uint8_t> MakeWav(uint16_t formatTag, uint16_t channels, uint32_t rate, uint16_t bits,
                             const std::vector<uint8_t>& data) {
    std::vector<uint8_t> out;
    PutTag(out, "RIFF");
    PutLE(out, uint32_t(36 + data.size()), 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLE(out, 16, 4);
    PutLE(out, formatTag, 2);
    PutLE(out, channels, 2);
    PutLE(out, rate, 4);
    PutLE(out, rate * channels * bits / 8, 4);
    PutLE(out, channels * bits / 8, 2);
    PutLE(out, bits, 2);
    PutTag(out, "data");
    PutLE(out, uint32_t(data.size()), 4);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

std::vector<uint8_t> MakeAiff(uint16_t channels, uint32_t frames, uint16_t bits, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> out;
    PutTag(out, "FORM");
    PutBE(out, uint32_t(4 + 26 + 16 + data.size()), 4);
    PutTag(out, "AIFF");
    PutTag(out, "COMM");
    PutBE(out, 18, 4);
    PutBE(out, channels, 2);
    PutBE(out, frames, 4);
    PutBE(out, bits, 2);
    // 44100 as an 80-bit extended float.
    const uint8_t rate[10] = {0x40, 0x0E, 0xAC, 0x44, 0, 0, 0, 0, 0, 0};
    out.insert(out.end(), rate, rate + 10);
    PutTag(out, "SSND");
    PutBE(out, uint32_t(8 + data.size()), 4);
    PutBE(out, 0, 4);
    PutBE(out, 0, 4);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

std::vector<uint8_t> SinePcm16(int channels, int frames, double frequency, int rate, double peak) {
    std::vector<uint8_t> out;
    for (int frame = 0; frame < frames; ++frame) {
        const double value = peak * std::sin(2.0 * std::numbers::pi * frequency * frame / rate);
        const int16_t sample = int16_t(std::lround(value * 32767.0));
        for (int channel = 0; channel < channels; ++channel)
            PutLE(out, uint16_t(sample), 2);
    }
    return out;
}

std::vector<uint8_t> Mp3Sine(int channels, int frames, double frequency, int rate, double peak) {
    const std::vector<uint8_t> bytes = SinePcm16(channels, frames, frequency, rate, peak);
    std::vector<short> pcm(bytes.size() / 2);
    std::memcpy(pcm.data(), bytes.data(), pcm.size() * sizeof(short));
    lame_t encoder = lame_init();
    lame_set_num_channels(encoder, channels);
    lame_set_in_samplerate(encoder, rate);
    lame_set_out_samplerate(encoder, rate);
    lame_set_mode(encoder, channels == 1 ? MONO : STEREO);
    lame_set_brate(encoder, 192);
    lame_init_params(encoder);
    std::vector<uint8_t> out(size_t(frames) * 5 / 4 + 7200);
    int written = channels == 1 ? lame_encode_buffer(encoder, pcm.data(), nullptr, frames, out.data(), int(out.size()))
                                : lame_encode_buffer_interleaved(encoder, pcm.data(), frames, out.data(), int(out.size()));
    written += lame_encode_flush(encoder, out.data() + written, int(out.size()) - written);
    lame_close(encoder);
    out.resize(size_t(written));
    return out;
}

std::vector<uint8_t> OggSine(int channels, int frames, double frequency, int rate, double peak) {
    vorbis_info info;
    vorbis_info_init(&info);
    vorbis_encode_init_vbr(&info, channels, rate, 0.5f);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    std::vector<uint8_t> out;
    WritePages(stream, true, out);
    float** buffer = vorbis_analysis_buffer(&dsp, frames);
    for (int frame = 0; frame < frames; ++frame)
        for (int channel = 0; channel < channels; ++channel)
            buffer[channel][frame] = float(peak * std::sin(2.0 * std::numbers::pi * frequency * frame / rate));
    vorbis_analysis_wrote(&dsp, frames);
    vorbis_analysis_wrote(&dsp, 0);
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
            ogg_stream_packetin(&stream, &packet);
            WritePages(stream, false, out);
        }
    }
    WritePages(stream, true, out);
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

double Rms(const float* samples, int frames, int channels, int channel) {
    double sum = 0;
    for (int frame = 0; frame < frames; ++frame) {
        const double value = samples[frame * channels + channel];
        sum += value * value;
    }
    return std::sqrt(sum / frames);
}

} // namespace Orvex::SoundKit::Testing
