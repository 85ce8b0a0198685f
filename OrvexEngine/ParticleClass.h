// OrvexEngine/ParticleClass.h
// OrvexEngine.Particle in the engine assembly: a plain value of a particle's position, velocity,
// size, rotation, energies and colour, each read and written by a property as it is.
#pragma once
#include "OrvexEngine/Interop/EngineValueLayouts.h"

namespace Orvex {

class ManagedImage;

struct ParticleLayout {
    Vector3Layout m_Position;
    Vector3Layout m_Velocity;
    float m_Size;
    float m_Rotation;
    float m_AngularVelocity;
    float m_Energy;
    float m_StartEnergy;
    ColorLayout m_Color;
};

// After the vectors and Color, before the table classes, which would otherwise declare it without
// fields.
void DefineParticleValueType(ManagedImage& image);

} // namespace Orvex
