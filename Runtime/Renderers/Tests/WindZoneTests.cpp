/*
 * Checks the wind force of single zones, the sum over all active zones, and the noise function
 * against fixed values. Most wind tests set the pulse to zero, which makes the force independent
 * of time.
 */
#include "Runtime/Renderers/WindZone.h"

#include "Runtime/Core/Math/AABB.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Renderers/PerlinNoise.h"
#include "Runtime/Renderers/Tests/RendererTestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Orvex {
namespace {

class WindZoneTest : public RendererTest {
protected:
    WindZone& AddZone(const Vector3f& position = Vector3f::zero) {
        std::string error;
        auto* zone =
            static_cast<WindZone*>(MakeObject(position).ProduceAndAttachComponent(WindZone::kClassID, error));
        EXPECT_NE(zone, nullptr) << error;
        return *zone;
    }
    // A box with no extent, so the force is taken at exactly one position.
    static AABB Point(const Vector3f& centre) { return AABB(centre, Vector3f::zero); }
};

// w is the turbulence, which is checked apart from the direction in x, y and z because it can
// remain when they are zero.
void ExpectForce(const WindForce& force, float x, float y, float z, float w) {
    EXPECT_NEAR(force.x, x, 1e-5f);
    EXPECT_NEAR(force.y, y, 1e-5f);
    EXPECT_NEAR(force.z, z, 1e-5f);
    EXPECT_NEAR(force.w, w, 1e-5f);
}

TEST_F(WindZoneTest, ADirectionalZoneBlowsAlongItsForwardAxisWithThePulse) {
    WindZone& zone = AddZone();
    // A yaw of 90 degrees turns the forward axis from +z to +x, so the force is expected in x.
    zone.GetGameObject()->GetTransformComponent()->SetLocalEulerAngles(Vector3f(0, 90, 0));
    // 1 + 0.5 x 0.333 x (cos 0 + cos 0 + cos 0)
    ExpectForce(zone.ComputeForce(Point(Vector3f::zero), 0.0f), 1.4995f, 0.0f, 0.0f, 1.4995f);
    zone.SetWindPulseMagnitude(0.0f);
    // No pulse: a constant strength.
    ExpectForce(zone.ComputeForce(Point(Vector3f(7, 0, 3)), 12.0f), 1.0f, 0.0f, 0.0f, 1.0f);
}

TEST_F(WindZoneTest, ASphericalZoneFallsOffToNothingAtItsRadius) {
    WindZone& zone = AddZone();
    zone.SetMode(WindZone::kSpherical);
    zone.SetWindPulseMagnitude(0.0f);
    ExpectForce(zone.ComputeForce(Point(Vector3f(10, 0, 0)), 0.0f), 0.75f, 0.0f, 0.0f, 0.75f);
    // 30 lies beyond the radius, so turbulence vanishes along with the directional force.
    ExpectForce(zone.ComputeForce(Point(Vector3f(30, 0, 0)), 0.0f), 0.0f, 0.0f, 0.0f, 0.0f);
    // At the target point itself there is no direction, but the turbulence stays.
    const WindForce still = zone.ComputeForce(Point(Vector3f::zero), 0.0f);
    // The offset from the zone has zero length here; normalising it by plain division would give
    // NaN.
    ExpectForce(still, 0.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_FALSE(std::isnan(still.x));
}

TEST_F(WindZoneTest, OnlyActiveEnabledZonesBlowAndTheySum) {
    WindZone& first = AddZone();
    WindZone& second = AddZone();
    first.SetWindPulseMagnitude(0.0f);
    second.SetWindPulseMagnitude(0.0f);
    // Unrotated zones blow along +z with strength 1, so two give 2 in both z and w. Disabling one
    // and then deactivating the other's object removes 1 each time.
    ExpectForce(ComputeWindForce(Point(Vector3f::zero)), 0.0f, 0.0f, 2.0f, 2.0f);
    second.SetEnabled(false);
    ExpectForce(ComputeWindForce(Point(Vector3f::zero)), 0.0f, 0.0f, 1.0f, 1.0f);
    first.GetGameObject()->Deactivate(0);
    ExpectForce(ComputeWindForce(Point(Vector3f::zero)), 0.0f, 0.0f, 0.0f, 0.0f);
}

TEST(PerlinNoise, MatchesTheReferenceNoiseMirroredAboutBothAxes) {
    struct Case {
        float x, y, expected;
    };
    // The improved-noise reference at z = 0.
    const Case cases[] = {
        {0.5f, 0.5f, -0.25f},
        {1.25f, 3.75f, -0.2089577f},
        {10.3f, 7.9f, -0.1553376f},
        {100.7f, 0.1f, 0.2125551f},
    };
    // Mirroring must match exactly, but adding 256 to a fraction such as 100.7 rounds away low
    // bits, so the period is checked with a tolerance.
    for (const Case& c : cases) {
        EXPECT_NEAR(PerlinNoise(c.x, c.y), c.expected, 1e-5f) << c.x << " " << c.y;
        EXPECT_EQ(PerlinNoise(-c.x, c.y), PerlinNoise(c.x, c.y));
        EXPECT_EQ(PerlinNoise(c.x, -c.y), PerlinNoise(c.x, c.y));
        EXPECT_NEAR(PerlinNoise(c.x + 256.0f, c.y), PerlinNoise(c.x, c.y), 1e-4f) << "period 256";
    }
    // At whole coordinates the offset to the nearest lattice corner is zero, so the gradient
    // contributes nothing.
    for (const float lattice : {0.0f, 1.0f, 17.0f, 255.0f})
        EXPECT_EQ(PerlinNoise(lattice, 3.0f), 0.0f) << lattice;
}

TEST(PerlinNoise, CoordinatesPastTheIntegerRangeStayInTheTable) {
    // These values exceed a 32-bit integer, so converting them directly would be undefined. Floats
    // this large are multiples of 256, so each must behave like x = 0.
    for (const float huge : {3.0e9f, 1.0e20f, 3.0e38f})
        EXPECT_EQ(PerlinNoise(huge, 0.5f), PerlinNoise(std::fmod(huge, 256.0f), 0.5f)) << huge;
}

} // namespace
} // namespace Orvex
