// OrvexEngine/Api/Shader.h
#pragma once
// OrvexEngine.Shader for compiled game code: shaders by name and the IDs of property names, which
// stand for the names in every material of the process.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/ShaderClass.h"

namespace OrvexEngine {

class Shader : public Object {
public:
    using Layout = Orvex::EngineObjectLayout;
    static constexpr const char* kClassName = "Shader";
    static Shader FromManagedReference(Orvex::ManagedObject* object) {
        return Shader(static_cast<Layout*>(object));
    }

    using Object::Object;

    // Null when no shader has the name.
    static Shader Find(String name) {
        EngineFrame<"Shader", "Find", 1> frame;
        return Shader(Orvex::ShaderLayout::Find(static_cast<Orvex::ManagedString*>(name)));
    }
    // -1 for a null name.
    static int32_t PropertyToID(String name) {
        EngineFrame<"Shader", "PropertyToID", 1> frame;
        return Orvex::ShaderLayout::PropertyToID(static_cast<Orvex::ManagedString*>(name));
    }
    bool isSupported() const {
        EngineFrame<"Shader", "get_isSupported", 0> frame;
        return MembersAs<Orvex::ShaderLayout>().GetIsSupported();
    }
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(Shader, Method<"Find">(&Shader::Find), Method<"PropertyToID">(&Shader::PropertyToID),
                  Getter<"get_isSupported">(&Shader::isSupported))
