// Platform/SoundKit/KitDSP.cpp
#include "Platform/SoundKit/KitDSP.h"

#include "Platform/SoundKit/KitChannelGroup.h"
#include "Platform/SoundKit/KitSystem.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>
#include <span>

namespace Orvex::SoundKit {

namespace {

struct ParameterRange {
    float initial, minimum, maximum;
};

// Each unit's parameters by index: the value a new unit holds and the range it keeps them in.
constexpr ParameterRange kLowpass[] = {{5000, 10, 22000}, {1, 1, 10}};
constexpr ParameterRange kHighpass[] = {{5000, 10, 22000}, {1, 1, 10}};
// Delay (ms), decay ratio, maximum channels, dry and wet levels.
constexpr ParameterRange kEcho[] = {{500, 10, 5000}, {0.5f, 0, 1}, {0, 0, 16}, {1, 0, 1}, {1, 0, 1}};
constexpr ParameterRange kDistortion[] = {{0.5f, 0, 1}};
// Dry and three tap levels, delay (ms), modulation rate (Hz) and depth, feedback.
constexpr ParameterRange kChorus[] = {{0.5f, 0, 1}, {0.5f, 0, 1}, {0.5f, 0, 1}, {0.5f, 0, 1},
                                      {40, 0.1f, 100}, {0.8f, 0, 20}, {0.03f, 0, 1}, {0, 0, 1}};
// Levels in millibels, times in seconds, diffusion and density in percent, references in Hz.
constexpr ParameterRange kSfxReverb[] = {
    {0, -10000, 0},        {-10000, -10000, 0}, {0, -10000, 0},     {1, 0.1f, 20},     {0.5f, 0.1f, 2},
    {-10000, -10000, 1000}, {0.02f, 0, 0.3f},   {0, -10000, 2000},  {0.04f, 0, 0.1f},  {100, 0, 100},
    {100, 0, 100},          {5000, 20, 20000},  {0, -10000, 0},     {250, 20, 1000},
};

// Gives an empty span for a type without a table, callback units included; IsKnownDSPType and the
// index check in setParameter both rest on that.
std::span<const ParameterRange> RangesOf(DSPType type) {
    switch (type) {
    case kDSPTypeLowpass:
        return kLowpass;
    case kDSPTypeHighpass:
        return kHighpass;
    case kDSPTypeEcho:
        return kEcho;
    case kDSPTypeDistortion:
        return kDistortion;
    case kDSPTypeChorus:
        return kChorus;
    case kDSPTypeSfxReverb:
        return kSfxReverb;
    default:
        return {};
    }
}

} // namespace

bool IsKnownDSPType(DSPType type) {
    return !RangesOf(type).empty();
}

// One value is stored per range, so an index that passes the check against the ranges in
// setParameter is valid in m_Parameters too.
DSP::DSP(System& system, DSPType type) : m_System(system), m_Type(type) {
    for (const ParameterRange& range : RangesOf(type))
        m_Parameters.push_back(range.initial);
}

// A callback unit gets no parameters: its count reads 0 and each index is refused.
DSP::DSP(System& system, const DSPDescription& description)
    : m_System(system), m_Type(kDSPTypeUnknown), m_Read(description.read), m_UserData(description.userData) {}

Result DSP::setUserData(void* data) {
    std::lock_guard lock(m_System.GetLock());
    m_UserData = data;
    return kOk;
}

Result DSP::getUserData(void** data) {
    if (!data)
        return kErrInvalidParam;
    std::lock_guard lock(m_System.GetLock());
    *data = m_UserData;
    return kOk;
}

Result DSP::setParameter(int32_t index, float value) {
    const std::span<const ParameterRange> ranges = RangesOf(m_Type);
    // The last test catches NaN, which clamp would let through because its comparisons are all
    // false, and which would then stay in the filters' memory.
    if (index < 0 || size_t(index) >= ranges.size() || value != value)
        return kErrInvalidParam;
    std::lock_guard lock(m_System.GetLock());
    // A value out of range is not an error: a low-pass cutoff of 50000 is stored, and read back,
    // as 22000.
    m_Parameters[size_t(index)] = std::clamp(value, ranges[size_t(index)].minimum, ranges[size_t(index)].maximum);
    return kOk;
}

Result DSP::getParameter(int32_t index, float* value) {
    if (!value || index < 0 || size_t(index) >= m_Parameters.size())
        return kErrInvalidParam;
    std::lock_guard lock(m_System.GetLock());
    *value = m_Parameters[size_t(index)];
    return kOk;
}

Result DSP::getNumParameters(int32_t* count) {
    if (!count)
        return kErrInvalidParam;
    *count = int32_t(m_Parameters.size());
    return kOk;
}

Result DSP::setBypass(bool bypass) {
    std::lock_guard lock(m_System.GetLock());
    m_Bypass = bypass;
    return kOk;
}

Result DSP::getBypass(bool* bypass) {
    if (!bypass)
        return kErrInvalidParam;
    std::lock_guard lock(m_System.GetLock());
    *bypass = m_Bypass;
    return kOk;
}

Result DSP::setActive(bool active) {
    std::lock_guard lock(m_System.GetLock());
    m_Active = active;
    return kOk;
}

Result DSP::getActive(bool* active) {
    if (!active)
        return kErrInvalidParam;
    std::lock_guard lock(m_System.GetLock());
    *active = m_Active;
    return kOk;
}

Result DSP::getType(DSPType* type) {
    if (!type)
        return kErrInvalidParam;
    *type = m_Type;
    return kOk;
}

Result DSP::remove() {
    std::lock_guard lock(m_System.GetLock());
    // A unit in no chain is left as it is and still answers kOk; a removed one keeps its
    // parameters and can be added again.
    if (m_Group)
        m_Group->RemoveDSPUnlocked(this);
    return kOk;
}

Result DSP::release() {
    return m_System.ReleaseDSP(this);
}

// Works in place on interleaved frames. The stream pointer serves as a key to the unit's memory,
// so one unit can run over several voices without mixing their histories. A bypassed or inactive
// unit leaves both the frames and that memory as they were.
void DSP::Process(const void* stream, float* frames, int64_t count, int32_t channels, int32_t rate) {
    if (m_Bypass || !m_Active || channels <= 0 || rate <= 0)
        return;
    StreamState& state = m_Streams[stream];
    // The first block of a stream, or a change in its channel count, starts from silent state, so
    // echoes still ringing are dropped.
    if (state.channels.size() != size_t(channels))
        state.channels.assign(size_t(channels), ChannelState());
    switch (m_Type) {
    case kDSPTypeLowpass:
    case kDSPTypeHighpass:
        ProcessPass(state, frames, count, channels, rate);
        break;
    case kDSPTypeEcho:
        ProcessEcho(state, frames, count, channels, rate);
        break;
    case kDSPTypeDistortion:
        // The clipper has no memory, so the interleaved frames can go through as one flat run of
        // samples.
        ProcessDistortion(frames, count * channels);
        break;
    case kDSPTypeChorus:
        ProcessChorus(state, frames, count, channels, rate);
        break;
    case kDSPTypeUnknown:
        ProcessCallback(frames, count, channels);
        break;
    default:
        // The reverb lands here. Each channel has a room of its own, which is given the address of
        // that channel's first sample and the channel count.
        for (int32_t c = 0; c < channels; ++c)
            state.channels[size_t(c)].room.Process(m_Parameters, frames + c, count, channels, rate);
        break;
    }
}

// The second-order low- or high-pass at the cutoff and resonance Q, as a state-variable filter in
// the trapezoidal form: the response of the bilinear-transformed analogue filter, and no burst when
// the cutoff moves from block to block as a source's distance drives it.
void DSP::ProcessPass(StreamState& state, float* frames, int64_t count, int32_t channels, int32_t rate) {
    // The tangent below grows without bound at half the sample rate, so the cutoff stops just
    // short of it: at 8000 Hz, a setting of 22000 becomes 3920.
    const double cutoff = std::min(double(m_Parameters[0]), 0.49 * rate);
    const double g = std::tan(std::numbers::pi * cutoff / rate);
    const double k = 1.0 / double(m_Parameters[1]);
    // A cutoff at a quarter of the rate gives g = 1; with Q = 1, k is 1 and all three factors come
    // to 1/3.
    const double a1 = 1.0 / (1.0 + g * (g + k)), a2 = g * a1, a3 = g * a2;
    const bool low = m_Type == kDSPTypeLowpass;
    for (int32_t c = 0; c < channels; ++c) {
        ChannelState& s = state.channels[size_t(c)];
        for (int64_t i = 0; i < count; ++i) {
            float& sample = frames[i * channels + c];
            // first and second are the two integrators' memories, v1 the band-pass and v2 the
            // low-pass output. Both outputs must be computed before either memory is updated. With
            // the factors at 1/3 and silent memories, an input of 1 gives v1 = v2 = 1/3, and both
            // memories become 2/3.
            const double v3 = sample - s.second;
            const double v1 = a1 * s.first + a2 * v3;
            const double v2 = s.second + a2 * s.first + a3 * v3;
            s.first = 2.0 * v1 - s.first;
            s.second = 2.0 * v2 - s.second;
            // The high-pass is what remains of the input once the band and low parts are taken
            // off, so sample must still hold the input here.
            sample = float(low ? v2 : sample - k * v1 - v2);
        }
    }
}

// Each echo is the delayed sound fed back at the decay ratio; the output mixes dry and echo.
void DSP::ProcessEcho(StreamState& state, float* frames, int64_t count, int32_t channels, int32_t rate) {
    // 500 ms at 48000 Hz is 24000 frames. At least one frame is kept, since the line is indexed
    // and wrapped by this length.
    const size_t delay = std::max<size_t>(1, size_t(double(m_Parameters[0]) * rate / 1000.0));
    const float decay = m_Parameters[1], dry = m_Parameters[3], wet = m_Parameters[4];
    for (int32_t c = 0; c < channels; ++c) {
        ChannelState& s = state.channels[size_t(c)];
        // The line is exactly one delay long, so the slot about to be written holds the sample
        // from one delay ago. A new delay or rate clears it.
        if (s.line.size() != delay) {
            s.line.assign(delay, 0.0f);
            s.write = 0;
        }
        for (int64_t i = 0; i < count; ++i) {
            float& sample = frames[i * channels + c];
            // The old sample is read before its slot is overwritten. With decay 0.5 and wet 1, a
            // single click of 1 comes back as 1, then 0.5, then 0.25.
            const float echo = s.line[s.write];
            s.line[s.write] = sample + echo * decay;
            s.write = (s.write + 1) % delay;
            sample = sample * dry + echo * wet;
        }
    }
}

// A soft clipper whose knee sharpens with the level.
void DSP::ProcessDistortion(float* samples, int64_t count) {
    // The cap keeps the division below from reaching zero at level 1. Level 0.5 gives k = 2, which
    // lifts a sample of 0.5 to 0.75 and leaves 1 at 1; level 0 changes nothing.
    const float level = std::min(m_Parameters[0], 0.999f);
    const float k = 2.0f * level / (1.0f - level);
    for (int64_t i = 0; i < count; ++i)
        samples[i] = (1.0f + k) * samples[i] / (1.0f + k * std::fabs(samples[i]));
}

// Three taps a third of a period apart read a delay line at the modulated delay.
void DSP::ProcessChorus(StreamState& state, float* frames, int64_t count, int32_t channels, int32_t rate) {
    const float dry = m_Parameters[0], depth = m_Parameters[6], feedback = m_Parameters[7];
    const float wets[3] = {m_Parameters[1], m_Parameters[2], m_Parameters[3]};
    const double delayFrames = double(m_Parameters[4]) * rate / 1000.0;
    // At depth 1 a tap reaches back twice the delay plus one frame. 40 ms at 48000 Hz is 1920
    // frames, so the reach is 3841 and the line holds 3844.
    const size_t length = size_t(delayFrames * 2.0) + 4;
    const double step = 2.0 * std::numbers::pi * double(m_Parameters[5]) / rate;
    for (int32_t c = 0; c < channels; ++c) {
        ChannelState& s = state.channels[size_t(c)];
        if (s.line.size() != length) {
            s.line.assign(length, 0.0f);
            s.write = 0;
        }
        // Channels start from the same phase because the stream's time moves on after the last of
        // them; the next block then takes up the sweep where this one ended.
        double phase = state.time * 2.0 * std::numbers::pi * double(m_Parameters[5]);
        for (int64_t i = 0; i < count; ++i, phase += step) {
            float& sample = frames[i * channels + c];
            float out = sample * dry, fed = 0.0f;
            for (int tap = 0; tap < 3; ++tap) {
                // The extra frame keeps a tap off the slot not yet written in this step, even when
                // full depth swings the delay down to zero.
                const double offset =
                    delayFrames * (1.0 + depth * std::sin(phase + tap * 2.0 * std::numbers::pi / 3.0)) + 1.0;
                // Adding the length keeps the position positive before it is cut to an unsigned
                // index.
                const double read = double(s.write) + double(length) - offset;
                const size_t index = size_t(read) % length;
                const float fraction = float(read - std::floor(read));
                // A read at 10.25 takes three quarters of slot 10 and one quarter of slot 11.
                const float value = s.line[index] * (1.0f - fraction) + s.line[(index + 1) % length] * fraction;
                out += value * wets[tap];
                fed += value;
            }
            // The taps are averaged before their wet levels apply, so feedback sets the share
            // returned to the line whatever the mix.
            s.line[s.write] = sample + fed * feedback / 3.0f;
            s.write = (s.write + 1) % length;
            sample = out;
        }
    }
    state.time += double(count) / rate;
}

void DSP::ProcessCallback(float* frames, int64_t count, int32_t channels) {
    if (!m_Read)
        return;
    // The callback reads from a copy because its output goes straight over the frames. They still
    // hold the input when it is called, so samples it does not write pass unchanged.
    m_Input.assign(frames, frames + count * channels);
    DSPState state{this};
    m_Read(&state, m_Input.data(), frames, uint32_t(count), channels, channels);
}

} // namespace Orvex::SoundKit
