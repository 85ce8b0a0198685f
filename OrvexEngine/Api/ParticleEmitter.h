// OrvexEngine/Api/ParticleEmitter.h
#pragma once
// OrvexEngine.ParticleEmitter for compiled game code: switch a legacy emitter's emission, read its
// emission range, and emit a burst where it stands, of a given size or one drawn between the range.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/Component.h"
#include "OrvexEngine/ParticleEmitterClass.h"

#include <cstdint>

namespace OrvexEngine {

// A handle over a managed reference, with no fields of its own, so copies of it name the same
// emitter. Each public call opens an EngineFrame, then forwards to the layout that Members()
// answers.
class ParticleEmitter : public Component {
public:
    using Layout = Orvex::ComponentLayout;
    static constexpr const char* kClassName = "ParticleEmitter";
    // The cast is static and checks nothing at run time; the caller must pass an object of this
    // class.
    static ParticleEmitter FromManagedReference(Orvex::ManagedObject* object) {
        return ParticleEmitter(static_cast<Layout*>(object));
    }

    using Component::Component;

    void emit(bool value) const {
        EngineFrame<"ParticleEmitter", "set_emit", 1> frame;
        Members().SetEmit(value);
    }
    float minEmission() const {
        EngineFrame<"ParticleEmitter", "get_minEmission", 0> frame;
        return Members().GetMinEmission();
    }
    float maxEmission() const {
        EngineFrame<"ParticleEmitter", "get_maxEmission", 0> frame;
        return Members().GetMaxEmission();
    }
    void Emit() const {
        EngineFrame<"ParticleEmitter", "Emit", 0> frame;
        Members().Emit();
    }
    // Shares its managed name with the overload above; the frame's last argument, 0 or 1, is the
    // parameter count that tells them apart. The count is forwarded as given.
    void Emit(int32_t count) const {
        EngineFrame<"ParticleEmitter", "Emit", 1> frame;
        Members().EmitCount(count);
    }

private:
    Orvex::ParticleEmitterLayout& Members() const { return MembersAs<Orvex::ParticleEmitterLayout>(); }
};

} // namespace OrvexEngine

// Pick names the signature because the address of the overloaded Emit is ambiguous by itself.
ORVEX_API_MEMBERS(ParticleEmitter, Setter<"set_emit">(&ParticleEmitter::emit),
                  Getter<"get_minEmission">(&ParticleEmitter::minEmission),
                  Getter<"get_maxEmission">(&ParticleEmitter::maxEmission),
                  Method<"Emit">(Pick<void() const>(&ParticleEmitter::Emit)),
                  Method<"Emit">(Pick<void(int32_t) const>(&ParticleEmitter::Emit)))
