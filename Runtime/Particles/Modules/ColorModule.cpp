/*
 * Multiplies particle colours in place by a gradient's colour, so the array must already hold the
 * base colours and successive tints combine. Both modules share Tint and differ in the time they
 * feed it, normalized age or mapped speed, and in the constant added to the seed.
 */
#include "Runtime/Particles/Modules/ColorModule.h"

#include "Runtime/Particles/ParticleBuffer.h"

namespace Orvex {

namespace {

// Separate constants give the two modules separate random streams for the same particle.
constexpr uint32_t kColorRandom = 0x591BC05Cu;
constexpr uint32_t kColorBySpeedRandom = 0x40EB95E4u;

uint8_t Scale(uint8_t c, uint8_t g) {
    // The + 1 makes 255 neutral, as c * 256 >> 8 is c; 200 scaled by 127 gives 100.
    return static_cast<uint8_t>((c * (g + 1)) >> 8);
}

template <class TimeOf>
void Tint(const MinMaxGradient& gradient, const ParticleBuffer& particles, ColorRGBA32* colors, size_t first,
          size_t end, uint32_t constant, TimeOf timeOf) {
    OptimizedGradient max, min;
    // Compiled once ahead of the loop, so each particle costs just table lookups.
    gradient.PrepareEvaluation(max, min);
    const bool random = gradient.GetState() != kSingleGradient;
    for (size_t i = first; i < end; ++i) {
        uint8_t b = 0;
        if (random) {
            ParticleRandom stream;
            stream.SetSeed(particles.randomSeed[i] + constant);
            b = ParticleRandom::ByteOf(stream.Get());
        }
        const ColorRGBA32 g = gradient.Evaluate(timeOf(i), b, max, min);
        ColorRGBA32& c = colors[i];
        c.r = Scale(c.r, g.r);
        c.g = Scale(c.g, g.g);
        c.b = Scale(c.b, g.b);
        c.a = Scale(c.a, g.a);
    }
}

} // namespace

void ColorModule::Update(const ParticleBuffer& particles, ColorRGBA32* colors, size_t first, size_t end) const {
    Tint(m_Gradient, particles, colors, first, end, kColorRandom,
         [&](size_t i) { return NormalizedAge(particles.startLifetime[i], particles.lifetime[i]); });
}

void ColorBySpeedModule::Update(const ParticleBuffer& particles, ColorRGBA32* colors, size_t first, size_t end) const {
    // Built once, since the range is the same for all particles.
    const SpeedRange range(m_Range.x, m_Range.y);
    Tint(m_Gradient, particles, colors, first, end, kColorBySpeedRandom, [&](size_t i) {
        return range.Map(Magnitude(particles.velocity[i] + particles.animatedVelocity[i]));
    });
}

} // namespace Orvex
