// OrvexEngine/Api/Particle.h
#pragma once
// OrvexEngine.Particle for compiled game code: a plain value for particle data a script builds.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/ParticleClass.h"

namespace OrvexEngine {

// Adds no data of its own to the inherited layout, so a script's value and the engine's record
// have the same fields in the same places and need no conversion. It is held by value: changing a
// copy leaves the particle it was copied from as it was. No accessor functions are defined here.
// The member table below gives accessor signatures without function pointers, and compiled code
// can reach the inherited fields directly.
struct Particle : Orvex::ParticleLayout {
    using Layout = Orvex::ParticleLayout;
    static constexpr const char* kClassName = "Particle";
};
// A data member or virtual function added to the struct would enlarge it and stop the build here.
// Static members such as kClassName take no room in an instance.
static_assert(sizeof(Particle) == sizeof(Orvex::ParticleLayout));

} // namespace OrvexEngine

// Every member is the accessor of one of the layout's own fields.
ORVEX_API_MEMBERS(Particle,
                  DeclaredInstance<"get_position", Orvex::Vector3Layout() const, Particle>(),
                  DeclaredInstance<"set_position", void(Orvex::Vector3Layout) const, Particle>(),
                  DeclaredInstance<"get_velocity", Orvex::Vector3Layout() const, Particle>(),
                  DeclaredInstance<"set_velocity", void(Orvex::Vector3Layout) const, Particle>(),
                  DeclaredInstance<"get_size", float() const, Particle>(),
                  DeclaredInstance<"set_size", void(float) const, Particle>(),
                  DeclaredInstance<"get_rotation", float() const, Particle>(),
                  DeclaredInstance<"set_rotation", void(float) const, Particle>(),
                  DeclaredInstance<"get_angularVelocity", float() const, Particle>(),
                  DeclaredInstance<"set_angularVelocity", void(float) const, Particle>(),
                  DeclaredInstance<"get_energy", float() const, Particle>(),
                  DeclaredInstance<"set_energy", void(float) const, Particle>(),
                  DeclaredInstance<"get_startEnergy", float() const, Particle>(),
                  DeclaredInstance<"set_startEnergy", void(float) const, Particle>(),
                  DeclaredInstance<"get_color", Orvex::ColorLayout() const, Particle>(),
                  DeclaredInstance<"set_color", void(Orvex::ColorLayout) const, Particle>())
