// OrvexEngine/Api/ParticleSystem.h
#pragma once
// OrvexEngine.ParticleSystem for compiled game code: play, stop and clear a system, by default with
// the systems below it that hang from it through unbroken chains of systems, and set its start
// colour (channels clamped to 0..1 by the engine).
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/Component.h"
#include "OrvexEngine/ParticleSystemClass.h"

namespace OrvexEngine {

class ParticleSystem : public Component {
public:
    using Layout = Orvex::ComponentLayout;
    static constexpr const char* kClassName = "ParticleSystem";
    static ParticleSystem FromManagedReference(Orvex::ManagedObject* object) {
        return ParticleSystem(static_cast<Layout*>(object));
    }

    using Component::Component;

    void startColor(Orvex::ColorLayout value) const {
        EngineFrame<"ParticleSystem", "set_startColor", 1> frame;
        Members().SetStartColor(value);
    }
    void Play(bool withChildren = true) const {
        EngineFrame<"ParticleSystem", "Play", 1> frame;
        Members().Play(withChildren);
    }
    void Stop(bool withChildren = true) const {
        EngineFrame<"ParticleSystem", "Stop", 1> frame;
        Members().Stop(withChildren);
    }
    void Clear(bool withChildren = true) const {
        EngineFrame<"ParticleSystem", "Clear", 1> frame;
        Members().Clear(withChildren);
    }

private:
    Orvex::ParticleSystemLayout& Members() const { return MembersAs<Orvex::ParticleSystemLayout>(); }
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(ParticleSystem, Setter<"set_startColor">(&ParticleSystem::startColor),
                  Method<"Play">(&ParticleSystem::Play).Defaulting(1),
                  Method<"Stop">(&ParticleSystem::Stop).Defaulting(1),
                  Method<"Clear">(&ParticleSystem::Clear).Defaulting(1))
