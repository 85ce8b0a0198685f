// Runtime/NavMesh/Crowd/VelocitySampler.h
#pragma once
#include "Runtime/NavMesh/Crowd/AvoidancePreset.h"

namespace Orvex {

// Chooses a velocity near the desired one that keeps one member clear of nearby members and
// obstacles (discs) and walls: candidates on a polar pattern round a biased centre are scored and
// the best is refined. One per job; it lives on the job's stack.
class VelocitySampler {
public:
    static constexpr int32_t kMaxDiscs = 8;
    static constexpr int32_t kMaxWalls = 8;

    void clearShapes();
    void addDisc(const float* position, float radius, float weight, const float* velocity, const float* desiredVelocity);
    void addWall(const float* start, const float* end);
    // Writes the chosen velocity; answers how many candidates were scored.
    int32_t chooseVelocity(const float* position, float radius, float cruiseSpeed, const float* velocity,
                           const float* desiredVelocity, const AvoidancePreset& preset, float* chosen);

    void precompute(const float* position, const float* desiredVelocity, float cruiseSpeed,
                    const AvoidancePreset& preset);
    float scoreCandidate(const float* candidate, const float* position, float radius, const float* velocity,
                         const float* desiredVelocity) const;

private:
    struct Disc {
        float position[3];
        float velocity[3];
        float radius;
        float weight;
        float desiredVelocity[3];
        float direction[3];
        float sideNormal[3];
    };
    struct Wall {
        float start[3];
        float end[3];
        uint8_t touching;
    };

    float discImpactTime(const float* candidate, const float* position, float radius, const float* velocity,
                         float& side) const;
    float wallImpactTime(const float* candidate, const float* position) const;

    AvoidancePreset m_Preset;
    float m_InverseLookAhead = 0.0f;
    float m_InverseCruiseSpeed = 0.0f;
    Disc m_Discs[kMaxDiscs];
    Wall m_Walls[kMaxWalls];
    int32_t m_DiscCount = 0;
    int32_t m_WallCount = 0;
};

VelocitySampler* newVelocitySampler();
void deleteVelocitySampler(VelocitySampler* sampler);

} // namespace Orvex
