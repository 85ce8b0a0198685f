// OrvexEngine/Api/TextMesh.h
#pragma once
// OrvexEngine.TextMesh for compiled game code: text shown in the scene, laid again only when it
// changes.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/Component.h"
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/TextMeshClass.h"

namespace OrvexEngine {

class TextMesh : public Component {
public:
    using Layout = Orvex::ComponentLayout;
    static constexpr const char* kClassName = "TextMesh";
    static TextMesh FromManagedReference(Orvex::ManagedObject* object) {
        return TextMesh(static_cast<Layout*>(object));
    }

    using Component::Component;

    // Null is the empty text.
    void text(String value) const {
        EngineFrame<"TextMesh", "set_text", 1> frame;
        MembersAs<Orvex::TextMeshLayout>().SetText(static_cast<Orvex::ManagedString*>(value));
    }
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(TextMesh, Setter<"set_text">(&TextMesh::text))
