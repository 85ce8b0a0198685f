// Runtime/Physics2D/Physics2DSolverSettings.h
#pragma once

namespace Orvex {

// The solver's thirteen tuning values, written from the 2D settings and read where the world
// takes them at run time: the skin radius of every polygon, edge and chain shape, the restitution
// threshold of every fixture, the rest as the settings give them (the library compiles its own).
struct Physics2DSolverSettings {
    float polygonSkinRadius = 0.01f;
    float restitutionVelocityThreshold = 1.0f;
    float maxLinearCorrection = 0.2f;
    float maxAngularCorrection = 0.13962635f;
    float maxTranslation = 100.0f;
    float maxTranslationSquared = 10000.0f;
    float maxRotation = 157.07964f;
    float maxRotationSquared = 24674.012f;
    float baumgarte = 0.2f;
    float timeOfImpactBaumgarte = 0.75f;
    float timeToSleep = 0.5f;
    float linearSleepTolerance = 0.01f;
    float angularSleepTolerance = 0.034906588f;
};

// The one record; holds the values above until a settings object writes it.
Physics2DSolverSettings& GetPhysics2DSolverSettings();

} // namespace Orvex
