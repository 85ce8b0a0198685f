// Platform/SoundKit/Tests/KitTestSounds.h
#pragma once
#include <cstdint>
#include <vector>

namespace Orvex::SoundKit::Testing {

// Small encoded files written here byte by byte, so each reader meets exactly the layout under test.
std::vector<uint8_t> MakeWav(uint16_t formatTag, uint16_t channels, uint32_t rate, uint16_t bits,
                             const std::vector<uint8_t>& data);
std::vector<uint8_t> MakeAiff(uint16_t channels, uint32_t frames, uint16_t bits, const std::vector<uint8_t>& data);
// Interleaved 16-bit frames of a sine of the given peak on every channel.
std::vector<uint8_t> SinePcm16(int channels, int frames, double frequency, int rate, double peak);
std::vector<uint8_t> OggSine(int channels, int frames, double frequency, int rate, double peak);
std::vector<uint8_t> Mp3Sine(int channels, int frames, double frequency, int rate, double peak);
double Rms(const float* samples, int frames, int channels, int channel);

} // namespace Orvex::SoundKit::Testing
