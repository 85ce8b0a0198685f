// Platform/SoundKit/KitRoomReverb.cpp
#include "Platform/SoundKit/KitRoomReverb.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Orvex::SoundKit {

namespace {

// The unit's parameters by index.
enum Parameter {
    kDryLevel, kRoom, kRoomHF, kDecayTime, kDecayHFRatio, kReflectionsLevel, kReflectionsDelay, kReverbLevel,
    kReverbDelay, kDiffusion, kDensity, kHFReference, kRoomLF, kLFReference
};

// Comb lengths of mutually prime sample counts at 44.1 kHz, so their echoes do not line up; the
// density scales them between half and all of these.
constexpr float kCombSeconds[] = {0.0297f, 0.0371f, 0.0411f, 0.0437f};
constexpr float kAllPassSeconds[] = {0.0050f, 0.0017f};
// The longest pre-delay: the reflections' 0.3 s and the tail's 0.1 s after them.
constexpr float kLongestDelaySeconds = 0.4f;

float Gain(float millibels) {
    return millibels <= -10000.0f ? 0.0f : std::pow(10.0f, millibels / 2000.0f);
}

// The pole of a one-pole low-pass at the frequency.
float PoleAt(float frequency, int32_t rate) {
    return std::exp(-2.0f * std::numbers::pi_v<float> * std::min(frequency, 0.49f * rate) / rate);
}

size_t Samples(float seconds, int32_t rate) {
    return std::max<size_t>(1, size_t(seconds * rate));
}

} // namespace

void RoomReverb::Prepare(std::span<const float> p, int32_t rate) {
    if (rate != m_Rate || p[kDensity] != m_Density) {
        m_Rate = rate;
        m_Density = p[kDensity];
        const float scale = 0.5f + 0.5f * m_Density / 100.0f;
        m_Combs.assign(std::size(kCombSeconds), Line());
        for (size_t i = 0; i < m_Combs.size(); ++i)
            m_Combs[i].samples.assign(Samples(kCombSeconds[i] * scale, rate), 0.0f);
        m_AllPasses.assign(std::size(kAllPassSeconds), Line());
        for (size_t i = 0; i < m_AllPasses.size(); ++i)
            m_AllPasses[i].samples.assign(Samples(kAllPassSeconds[i], rate), 0.0f);
        m_Delay = Line();
        m_Delay.samples.assign(Samples(kLongestDelaySeconds, rate) + 1, 0.0f);
    }
    m_Dry = Gain(p[kDryLevel]);
    m_Room = Gain(p[kRoom]);
    m_RoomHF = Gain(p[kRoomHF]);
    m_RoomLF = Gain(p[kRoomLF]);
    m_Reflections = Gain(p[kReflectionsLevel]);
    m_Reverb = Gain(p[kReverbLevel]);
    m_HFPole = PoleAt(p[kHFReference], rate);
    m_LFPole = PoleAt(p[kLFReference], rate);
    m_Diffusion = 0.7f * p[kDiffusion] / 100.0f;
    m_ReflectionsTap = std::min(Samples(p[kReflectionsDelay], rate), m_Delay.samples.size() - 1);
    m_TailTap = std::min(m_ReflectionsTap + Samples(p[kReverbDelay], rate), m_Delay.samples.size() - 1);
    // Each pass round a comb of d seconds loses 60 dB × d / T; high frequencies decay at the
    // decay time times the HF ratio, through the loop's low-pass at the HF reference.
    m_Feedback.clear();
    m_Damping.clear();
    const float decay = p[kDecayTime];
    for (const Line& comb : m_Combs) {
        const float seconds = float(comb.samples.size()) / rate;
        const float low = std::pow(10.0f, -3.0f * seconds / decay);
        const float high = std::pow(10.0f, -3.0f * seconds / (decay * p[kDecayHFRatio]));
        m_Feedback.push_back(low);
        m_Damping.push_back(high >= low ? 0.0f : m_HFPole * (1.0f - high / low));
    }
}

// The late tail of one sample of the room's sound.
float RoomReverb::Tail(float input) {
    float sum = 0.0f;
    for (size_t i = 0; i < m_Combs.size(); ++i) {
        Line& comb = m_Combs[i];
        const float out = comb.Read();
        comb.damped = out * (1.0f - m_Damping[i]) + comb.damped * m_Damping[i];
        comb.Write(input + comb.damped * m_Feedback[i]);
        sum += out;
    }
    sum *= 1.0f / float(m_Combs.size());
    for (Line& pass : m_AllPasses) {
        const float delayed = pass.Read();
        const float written = sum + delayed * m_Diffusion;
        pass.Write(written);
        sum = delayed - written * m_Diffusion;
    }
    return sum;
}

void RoomReverb::Process(std::span<const float> parameters, float* frames, int64_t count, int32_t stride,
                         int32_t rate) {
    Prepare(parameters, rate);
    const size_t length = m_Delay.samples.size();
    for (int64_t i = 0; i < count; ++i) {
        float& sample = frames[i * stride];
        // The room's tone: its level, the part above the HF reference and below the LF one scaled.
        float room = sample * m_Room;
        m_BelowHF = room * (1.0f - m_HFPole) + m_BelowHF * m_HFPole;
        room = m_BelowHF + (room - m_BelowHF) * m_RoomHF;
        m_BelowLF = room * (1.0f - m_LFPole) + m_BelowLF * m_LFPole;
        room += m_BelowLF * (m_RoomLF - 1.0f);
        m_Delay.Write(room);
        const size_t newest = m_Delay.cursor == 0 ? length - 1 : m_Delay.cursor - 1;
        const float reflected = m_Delay.samples[(newest + length - m_ReflectionsTap) % length];
        const float late = m_Delay.samples[(newest + length - m_TailTap) % length];
        sample = sample * m_Dry + reflected * m_Reflections + Tail(late) * m_Reverb;
    }
}

} // namespace Orvex::SoundKit
