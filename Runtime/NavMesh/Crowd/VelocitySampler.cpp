// Runtime/NavMesh/Crowd/VelocitySampler.cpp
#include "Runtime/NavMesh/Crowd/VelocitySampler.h"

#include "Runtime/NavMesh/Core/NavGeometry.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <new>

namespace Orvex {

namespace {

// Picks a velocity by sampling: candidates are laid out round a point short of the desired
// velocity, scored against discs and walls, and the cheapest becomes the centre of a pattern half
// as wide. Shapes are added first, then chooseVelocity runs precompute to derive the per-shape
// data that scoring reads. A penalty joins deviation from the desired and current velocities, a
// passing-side term and the time to the first impact. Motion is judged in the XZ plane only.
// Shapes stay in the sampler between calls until clearShapes is called.
constexpr float kPi = 3.14159265f;
// The centre plus 4 rings of 32 sectors, 129 points. These factors must match the clamps in
// chooseVelocity, or layOutPattern would write past the stack buffer.
constexpr int32_t kMaxPatternPoints = 1 + 4 * 32;

float dotXZ(const float* a, const float* b) { return a[0] * b[0] + a[2] * b[2]; }
float lengthXZ(float x, float z) { return std::sqrt(x * x + z * z); }

// Point 0 at the centre, then `rings` rings of `sectors` points from the outermost inwards; odd
// rings are turned by half a sector, and ring 0 starts along the desired direction.
int32_t layOutPattern(float* pattern, int32_t sectors, int32_t rings, float firstAngle) {
    pattern[0] = 0.0f;
    pattern[1] = 0.0f;
    int32_t count = 1;
    const float sectorAngle = 2.0f * kPi / float(sectors);
    for (int32_t j = 0; j < rings; ++j) {
        // Three rings get the radii 1, 2/3 and 1/3, so no ring collapses onto the centre point.
        const float fraction = float(rings - j) / float(rings);
        float angle = firstAngle + sectorAngle * 0.5f * float(j % 2);
        for (int32_t k = 0; k < sectors; ++k, angle += sectorAngle) {
            pattern[count * 2] = fraction * std::cos(angle);
            pattern[count * 2 + 1] = fraction * std::sin(angle);
            ++count;
        }
    }
    return count;
}

} // namespace

// Only the counts are reset; old entries stay in the arrays until overwritten. chooseVelocity does
// not do this itself, so a sampler reused for another member needs it first.
void VelocitySampler::clearShapes() {
    m_DiscCount = 0;
    m_WallCount = 0;
}

// Once eight discs are held, further ones are dropped silently, so the order of adding decides
// which count. The direction and side normal stay unset until precompute.
void VelocitySampler::addDisc(const float* position, float radius, float weight, const float* velocity,
                              const float* desiredVelocity) {
    if (m_DiscCount >= kMaxDiscs)
        return;
    Disc& disc = m_Discs[m_DiscCount++];
    navCopy(disc.position, position);
    navCopy(disc.velocity, velocity);
    disc.radius = radius;
    disc.weight = weight;
    navCopy(disc.desiredVelocity, desiredVelocity);
}

void VelocitySampler::addWall(const float* start, const float* end) {
    if (m_WallCount >= kMaxWalls)
        return;
    Wall& wall = m_Walls[m_WallCount++];
    navCopy(wall.start, start);
    navCopy(wall.end, end);
    // Whether the member touches the wall depends on its position, which is known only in
    // precompute.
    wall.touching = 0;
}

// Derives what depends on the member but not on the candidate, so it is done once per choice. Both
// cruiseSpeed and lookAheadTime are inverted here and must not be zero; chooseVelocity turns tiny
// cruise speeds away beforehand.
void VelocitySampler::precompute(const float* position, const float* desiredVelocity, float cruiseSpeed,
                                 const AvoidancePreset& preset) {
    for (int32_t i = 0; i < m_DiscCount; ++i) {
        Disc& disc = m_Discs[i];
        float* d = disc.direction;
        d[0] = disc.position[0] - position[0];
        d[1] = disc.position[1] - position[1];
        d[2] = disc.position[2] - position[2];
        // Two members on the same spot have no direction between them; taking the x axis avoids a
        // division by zero.
        if (d[0] * d[0] + d[1] * d[1] + d[2] * d[2] < 0.00001f)
            d[0] = 1.0f;
        const float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        d[0] /= length;
        d[1] /= length;
        d[2] /= length;
        const float wx = disc.desiredVelocity[0] - desiredVelocity[0];
        const float wz = disc.desiredVelocity[2] - desiredVelocity[2];
        // The sign tells to which side the disc wants to move relative to this member. The normal
        // points to the side that will cost: with d along x and a standing disc, a desired
        // velocity along x gives 0, hence the normal (0, 0, 1), and candidates towards +z pay. The
        // 0.01 margin makes near ties fall on the same relative side for both members.
        const bool passLeft = d[2] * wx - d[0] * wz < 0.01f;
        disc.sideNormal[0] = passLeft ? -d[2] : d[2];
        disc.sideNormal[1] = 0.0f;
        disc.sideNormal[2] = passLeft ? d[0] : -d[0];
    }
    for (int32_t i = 0; i < m_WallCount; ++i) {
        float t = 0.0f;
        // The distance is squared, so 0.0001 means within 0.01 units of the wall.
        m_Walls[i].touching = segmentDistanceSqrXZ(position, m_Walls[i].start, m_Walls[i].end, t) < 0.0001f ? 1 : 0;
    }
    m_Preset = preset;
    m_InverseLookAhead = 1.0f / preset.lookAheadTime;
    m_InverseCruiseSpeed = 1.0f / cruiseSpeed;
}

// Finds the earliest contact by solving a*t*t - 2*b*t + k = 0, the moment when the centres are one
// summed radius apart. The result starts at the look-ahead time and can only shrink, so no impact
// and a late impact score alike.
float VelocitySampler::discImpactTime(const float* candidate, const float* position, float radius,
                                      const float* velocity, float& side) const {
    float tDisc = m_Preset.lookAheadTime;
    side = 0.0f;
    for (int32_t i = 0; i < m_DiscCount; ++i) {
        const Disc& disc = m_Discs[i];
        float r[3];
        // The weight blends the member's own velocity with the disc's. At 1 this is the plain
        // relative velocity, so the member does all the avoiding; at 0.5 the mean of both is
        // subtracted, which leaves part of the avoidance to the other.
        r[0] = candidate[0] - (velocity[0] + disc.weight * (disc.velocity[0] - velocity[0]));
        r[1] = 0.0f;
        r[2] = candidate[2] - (velocity[2] + disc.weight * (disc.velocity[2] - velocity[2]));
        side += std::clamp(std::min(0.5f * dotXZ(disc.direction, r) + 0.5f, 2.0f * dotXZ(disc.sideNormal, r)),
                           0.0f, 1.0f);
        const float a = dotXZ(r, r);
        // Without relative motion there is no impact, and the divisions by a below would fail. The
        // side term has already been added and still counts.
        if (a < 0.0001f)
            continue;
        const float s[3] = {disc.position[0] - position[0], 0.0f, disc.position[2] - position[2]};
        const float reach = disc.radius + radius;
        const float b = dotXZ(r, s);
        const float k = dotXZ(s, s) - reach * reach;
        const float discriminant = b * b - a * k;
        if (discriminant < 0.0f)
            continue;
        const float root = std::sqrt(discriminant);
        float t1 = (b - root) / a;
        const float t2 = (b + root) / a;
        // Roots on both sides of zero mean the circles already overlap. With centres 0.5 apart and
        // a reach of 1, heading inwards at speed 1 gives t1 = -0.5 and so 0.25, while heading out
        // gives -1.5 and so 0.75; the way out is therefore cheaper.
        if (t1 < 0.0f && t2 > 0.0f)
            t1 = -0.5f * t1;
        if (t1 >= 0.0f && t1 < tDisc)
            tDisc = t1;
    }
    // The mean keeps the side term between 0 and 1 however many discs there are; the test covers a
    // sampler holding walls only.
    if (m_DiscCount > 0)
        side /= float(m_DiscCount);
    return tDisc;
}

// Intersects the candidate's path from the member's centre with each wall; the member's radius
// plays no part.
float VelocitySampler::wallImpactTime(const float* candidate, const float* position) const {
    float tWall = m_Preset.lookAheadTime;
    for (int32_t i = 0; i < m_WallCount; ++i) {
        const Wall& wall = m_Walls[i];
        const float ex = wall.end[0] - wall.start[0], ez = wall.end[2] - wall.start[2];
        if (wall.touching) {
            // The order of start and end decides which side is away. For a wall from (-1,0) to
            // (1,0), a candidate towards -z gives a positive value and is let go; other
            // candidates, also those along the wall, count as an immediate hit.
            if (ez * candidate[0] - ex * candidate[2] > 0.0f)
                continue;
            return 0.0f;
        }
        const float den = ex * candidate[2] - ez * candidate[0];
        // A path parallel to the wall, or a candidate of zero, has no crossing point to divide
        // for.
        if (std::fabs(den) < 0.000001f)
            continue;
        const float wx = position[0] - wall.start[0], wz = position[2] - wall.start[2];
        const float t = (ez * wx - ex * wz) / den;
        const float u = (candidate[2] * wx - candidate[0] * wz) / den;
        // t is the time along the path and u the place on the wall, so a crossing beyond either
        // end is ignored.
        if (t >= 0.0f && u >= 0.0f && u <= 1.0f)
            tWall = std::min(tWall, t);
    }
    return tWall;
}

float VelocitySampler::scoreCandidate(const float* candidate, const float* position, float radius,
                                      const float* velocity, const float* desiredVelocity) const {
    float side = 0.0f;
    const float tDisc = discImpactTime(candidate, position, radius, velocity, side);
    // Walls are avoided less keenly than discs.
    const float tMin = std::min(tDisc, 2.0f * wallImpactTime(candidate, position));
    const float desiredDeviation = lengthXZ(desiredVelocity[0] - candidate[0], desiredVelocity[2] - candidate[2]);
    const float currentDeviation = lengthXZ(velocity[0] - candidate[0], velocity[2] - candidate[2]);
    // Lower is better. Dividing by the cruise speed lets the same weights serve slow and fast
    // members. The 0.1 bounds the last term: an impact at once costs ten times its weight, none
    // within the look-ahead costs the weight divided by 1.1.
    return m_Preset.desiredDeviationWeight * desiredDeviation * m_InverseCruiseSpeed +
           m_Preset.currentDeviationWeight * currentDeviation * m_InverseCruiseSpeed + m_Preset.sideBiasWeight * side +
           m_Preset.impactTimeWeight / (tMin * m_InverseLookAhead + 0.1f);
}

int32_t VelocitySampler::chooseVelocity(const float* position, float radius, float cruiseSpeed, const float* velocity,
                                        const float* desiredVelocity, const AvoidancePreset& preset, float* chosen) {
    if (m_DiscCount == 0 && m_WallCount == 0) {
        navCopy(chosen, desiredVelocity);
        return 0;
    }
    // Clearing the output first makes a member without cruise speed stand still. It also means
    // that chosen must not share memory with the input vectors, which are read afterwards.
    chosen[0] = chosen[1] = chosen[2] = 0.0f;
    if (cruiseSpeed < 0.00001f)
        return 0;
    precompute(position, desiredVelocity, cruiseSpeed, preset);
    // The lower limit of 1 keeps layOutPattern from dividing by zero.
    const int32_t sectors = std::clamp(int32_t(preset.sectorCount), 1, 32);
    const int32_t rings = std::clamp(int32_t(preset.ringCount), 1, 4);
    float pattern[kMaxPatternPoints * 2];
    const int32_t points = layOutPattern(pattern, sectors, rings, std::atan2(desiredVelocity[2], desiredVelocity[0]));

    // With bias 0.7, cruise speed 1 and a desired velocity of (1, 0), the centre is 0.7 and the
    // spread 0.3, so the first outer point lands on the desired velocity itself.
    float centre[2] = {desiredVelocity[0] * preset.biasTowardDesired, desiredVelocity[2] * preset.biasTowardDesired};
    float spread = cruiseSpeed * (1.0f - preset.biasTowardDesired);
    // The slack of 0.001 keeps rounding from rejecting a point that lies exactly at cruise speed.
    const float limitSqr = (cruiseSpeed + 0.001f) * (cruiseSpeed + 0.001f);
    int32_t scored = 0;
    for (int32_t level = 0; level < preset.refineSteps; ++level) {
        // If every point of a level is too fast, the next centre is zero velocity.
        float best[2] = {0.0f, 0.0f};
        float bestPenalty = FLT_MAX;
        for (int32_t k = 0; k < points; ++k) {
            const float candidate[3] = {centre[0] + spread * pattern[k * 2], 0.0f,
                                        centre[1] + spread * pattern[k * 2 + 1]};
            if (candidate[0] * candidate[0] + candidate[2] * candidate[2] > limitSqr)
                continue;
            const float penalty = scoreCandidate(candidate, position, radius, velocity, desiredVelocity);
            ++scored;
            // Strictly less, so on a tie the earlier point wins, beginning with the centre.
            if (penalty < bestPenalty) {
                bestPenalty = penalty;
                best[0] = candidate[0];
                best[1] = candidate[2];
            }
        }
        centre[0] = best[0];
        centre[1] = best[1];
        // Spreads run 0.3, 0.15, 0.075 and so on. Point 0 of the next level scores the previous
        // best again, so refining never ends with a worse penalty.
        spread *= 0.5f;
    }
    chosen[0] = centre[0];
    chosen[1] = 0.0f;
    chosen[2] = centre[1];
    return scored;
}

// Answers null when memory runs out instead of throwing, so the caller must check.
VelocitySampler* newVelocitySampler() { return new (std::nothrow) VelocitySampler; }

void deleteVelocitySampler(VelocitySampler* sampler) { delete sampler; }

} // namespace Orvex
