// Runtime/UI/Core/GraphicModifiers.h
#pragma once
// What other components on a graphic's object implement to take part in its work: substituting the
// material it draws with, editing its vertices in place, and hearing that it was enabled or
// disabled. Each operation runs the implementation of its target's class.
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/kit/VirtualCall.h"
#include "OrvexEngine/Api/Material.h"
#include "OrvexEngine/Api/TextGenerator.h"
#include "Platform/ManagedRuntime/ManagedObject.h"

namespace OrvexEngine::UI {

using VertexList = Game::ListOf<UIVertex>;

struct IMaterialModifier : Orvex::ManagedObject {
    Material GetModifiedMaterial(Material baseMaterial) {
        return Game::CallVirtual<&IMaterialModifier::GetModifiedMaterial>(this, baseMaterial);
    }
};

struct IVertexModifier : Orvex::ManagedObject {
    void ModifyVertices(VertexList* verts) { Game::CallVirtual<&IVertexModifier::ModifyVertices>(this, verts); }
};

struct IGraphicEnabledDisabled : Orvex::ManagedObject {
    void OnSiblingGraphicEnabledDisabled() {
        Game::CallVirtual<&IGraphicEnabledDisabled::OnSiblingGraphicEnabledDisabled>(this);
    }
};

void DefineGraphicModifiers(Orvex::ManagedImage& image);

} // namespace OrvexEngine::UI
