// OrvexEngine/ParticleClass.cpp
#include "OrvexEngine/ParticleClass.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/ValueComponents.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedImage.h"

namespace Orvex {

// Registers the managed value type Particle over ParticleLayout, giving each field a getter and
// setter pair. Vector3 and Color are looked up in the image and used at once, so both must be
// defined there before this runs, while the float type comes from the core library.
void DefineParticleValueType(ManagedImage& image) {
    using namespace EngineAssemblyDefinition;
    using ValueComponents::DefineFieldProperty;
    using L = ParticleLayout;
    ManagedClass& particle = *image.DefineValueType<L>(kNamespace, "Particle", kSerializableClass);
    // Ties the C++ layout to its managed class, so templates keyed on ParticleLayout can reach it.
    ManagedValueClass<L>::s_Class = &particle;
    const ManagedType* vector3 = image.FindClass(kNamespace, "Vector3")->GetType();
    const ManagedType* single = GetCoreType(kCoreSingle);
    const ManagedType* color = image.FindClass(kNamespace, "Color")->GetType();
    // The managed type is named separately from the member pointer, so the two have to be kept in
    // step by hand: vector3 for Vector3Layout, single for float, color for ColorLayout.
    DefineFieldProperty<&L::m_Position>(particle, "m_Position", "get_position", "set_position", vector3);
    DefineFieldProperty<&L::m_Velocity>(particle, "m_Velocity", "get_velocity", "set_velocity", vector3);
    DefineFieldProperty<&L::m_Size>(particle, "m_Size", "get_size", "set_size", single);
    DefineFieldProperty<&L::m_Rotation>(particle, "m_Rotation", "get_rotation", "set_rotation", single);
    DefineFieldProperty<&L::m_AngularVelocity>(particle, "m_AngularVelocity", "get_angularVelocity",
                                               "set_angularVelocity", single);
    DefineFieldProperty<&L::m_Energy>(particle, "m_Energy", "get_energy", "set_energy", single);
    DefineFieldProperty<&L::m_StartEnergy>(particle, "m_StartEnergy", "get_startEnergy", "set_startEnergy",
                                           single);
    DefineFieldProperty<&L::m_Color>(particle, "m_Color", "get_color", "set_color", color);
}

} // namespace Orvex
