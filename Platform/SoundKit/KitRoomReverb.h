// Platform/SoundKit/KitRoomReverb.h
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace Orvex::SoundKit {

// The reverb unit's room for one channel, rendered in software: the room's tone, its early
// reflections after their delay, and a late tail of four damped feedback combs through two
// all-passes whose level falls 60 dB over the decay time. The parameters are the unit's, by index.
class RoomReverb {
public:
    // Adds the room to the block in place: dry level times the sound, plus the room's sound.
    void Process(std::span<const float> parameters, float* frames, int64_t count, int32_t stride, int32_t rate);

private:
    struct Line {
        std::vector<float> samples;
        size_t cursor = 0;
        // The comb's one-pole damping in its loop.
        float damped = 0.0f;
        float Read() const { return samples[cursor]; }
        void Write(float value) {
            samples[cursor] = value;
            cursor = cursor + 1 == samples.size() ? 0 : cursor + 1;
        }
    };

    void Prepare(std::span<const float> parameters, int32_t rate);
    float Tail(float input);

    int32_t m_Rate = 0;
    float m_Density = -1.0f;
    Line m_Delay;
    std::vector<Line> m_Combs;
    std::vector<Line> m_AllPasses;
    size_t m_ReflectionsTap = 0;
    size_t m_TailTap = 0;
    // The room's tone: the one-pole low parts below its HF and LF references.
    float m_BelowHF = 0.0f, m_BelowLF = 0.0f;
    // Coefficients of the current parameters.
    float m_Dry = 1.0f, m_Room = 0.0f, m_RoomHF = 1.0f, m_RoomLF = 1.0f, m_Reflections = 0.0f, m_Reverb = 0.0f;
    float m_HFPole = 0.0f, m_LFPole = 0.0f, m_Diffusion = 0.0f;
    std::vector<float> m_Feedback, m_Damping;
};

} // namespace Orvex::SoundKit
