// OrvexEngine/Api/GUILayer.h
#pragma once
// OrvexEngine.GUIElement and GUILayer for compiled game code: the screen-space pictures a camera's
// layer draws, and which of them is under a screen position.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/Behaviour.h"
#include "OrvexEngine/Api/Vector3.h"
#include "OrvexEngine/GUILayerClasses.h"

namespace OrvexEngine {

class GUIElement : public Behaviour {
public:
    using Layout = Orvex::EngineObjectLayout;
    static constexpr const char* kClassName = "GUIElement";
    // The handle an invoker passes for a reference argument of this class.
    static GUIElement FromManagedReference(Orvex::ManagedObject* object) {
        return GUIElement(static_cast<Layout*>(object));
    }

    using Behaviour::Behaviour;
    explicit GUIElement(Orvex::EngineObjectLayout* layout)
        : Behaviour(static_cast<Orvex::ComponentLayout*>(layout)) {}
};

class GUILayer : public Behaviour {
public:
    using Layout = Orvex::GUILayerLayout;
    static constexpr const char* kClassName = "GUILayer";
    // The handle an invoker passes for a reference argument of this class.
    static GUILayer FromManagedReference(Orvex::ManagedObject* object) {
        return GUILayer(static_cast<Layout*>(object));
    }

    using Behaviour::Behaviour;
    explicit GUILayer(Orvex::EngineObjectLayout* layout)
        : Behaviour(static_cast<Orvex::ComponentLayout*>(layout)) {}

    // The element under the screen position, or null.
    GUIElement HitTest(Vector3 screenPosition) const {
        EngineFrame<"GUILayer", "HitTest", 1> frame;
        return GUIElement(MembersAs<Orvex::GUILayerLayout>().HitTest(screenPosition));
    }
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(GUILayer, Method<"HitTest">(&GUILayer::HitTest))
