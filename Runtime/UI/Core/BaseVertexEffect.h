// Runtime/UI/Core/BaseVertexEffect.h
#pragma once
// The base of components that rewrite the vertices of the graphic beside them: they mark its
// vertices dirty when they come and go.
#include "Runtime/UI/Core/GraphicModifiers.h"
#include "Runtime/UI/EventSystems/UIBehaviour.h"

namespace OrvexEngine::UI {

struct Graphic;

struct BaseVertexEffect : EventSystems::UIBehaviour {
    Graphic* m_Graphic;

    // Null without a live graphic beside it.
    Graphic* graphic();
    void OnEnable();
    void OnDisable();
    // Abstract: runs the override of the effect's class.
    void ModifyVertices(VertexList* verts) { Game::CallVirtual<&BaseVertexEffect::ModifyVertices>(this, verts); }

protected:
    void SetGraphicVerticesDirty();
    bool ActiveNow();
};

void DefineVertexEffects(Orvex::ManagedImage& image);

} // namespace OrvexEngine::UI
