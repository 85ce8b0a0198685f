/*
 * Synthesises a short sine tone as a complete WAV file in memory and makes an audio clip of it.
 * ToneFile writes the header and then the samples, and MakeToneClip hands those bytes to a new
 * clip. The sizes in the header and the length of the fade both derive from kSamples, so a change
 * of length belongs there.
 */
#include "Tools/ContentBuilder/RaceTrack/ToneClip.h"

#include "Platform/SoundKit/KitTypes.h"
#include "Runtime/Audio/AudioClip.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace Game {
namespace {

constexpr uint32_t kRate = 22050;
constexpr double kPickupFrequency = 1320.0;
// 22050 / 10 = 2205 samples.
constexpr uint32_t kSamples = kRate / 10;

// Writes the low byte first, as WAV requires: 22050 is 0x5622 and goes out as 22 56.
void PutWord(std::vector<uint8_t>& bytes, uint32_t value, int size) {
    for (int byte = 0; byte < size; ++byte)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * byte)));
}

// The fifth character is the terminator, which is not copied.
void PutTag(std::vector<uint8_t>& bytes, const char (&tag)[5]) {
    bytes.insert(bytes.end(), tag, tag + 4);
}

std::vector<uint8_t> ToneFile(double frequency) {
    constexpr uint32_t kDataBytes = kSamples * 2;
    std::vector<uint8_t> bytes;
    PutTag(bytes, "RIFF");
    // Counts the bytes after this field: 36 + 4410 = 4446.
    PutWord(bytes, 36 + kDataBytes, 4);
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    PutWord(bytes, 16, 4);
    PutWord(bytes, 1, 2); // PCM
    PutWord(bytes, 1, 2); // one channel
    PutWord(bytes, kRate, 4);
    PutWord(bytes, kRate * 2, 4);
    PutWord(bytes, 2, 2);
    PutWord(bytes, 16, 2);
    PutTag(bytes, "data");
    PutWord(bytes, kDataBytes, 4);
    for (uint32_t sample = 0; sample < kSamples; ++sample) {
        const double fade = 1.0 - static_cast<double>(sample) / kSamples;
        const double value = 0.4 * fade * std::sin(2.0 * std::numbers::pi * frequency * sample / kRate);
        // Goes through int16_t first, because converting a negative double straight to an unsigned
        // type is undefined.
        PutWord(bytes, static_cast<uint16_t>(static_cast<int16_t>(value * 32767.0)), 2);
    }
    return bytes;
}

} // namespace

Orvex::AudioClip* MakeToneClip(const char* name, double frequency) {
    auto* clip = static_cast<Orvex::AudioClip*>(
        Orvex::Object::Produce(Orvex::AudioClip::kClassID, 0, Orvex::kMemBaseObject, Orvex::kCreateObjectDefault));
    const std::vector<uint8_t> file = ToneFile(frequency);
    // Without a device the kit loads nothing, which is no fault: the bytes are kept to be written.
    clip->InitFromMemory(file.data(), file.size(), false, 0, Orvex::SoundKit::kTypeWav);
    clip->SetName(name);
    return clip;
}

Orvex::AudioClip* MakePickupSound() {
    return MakeToneClip("Pickup", kPickupFrequency);
}

} // namespace Game
