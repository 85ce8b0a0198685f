// OrvexEngine/Api/Renderer.h
#pragma once
// OrvexEngine.Renderer and MeshRenderer for compiled game code. Reading `material` or `materials`
// gives the renderer its own copies ("<name> (Instance)") on the first read, kept from then on;
// `sharedMaterial` never copies.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/Component.h"
#include "OrvexEngine/Api/Material.h"
#include "OrvexEngine/RendererClass.h"

namespace OrvexEngine {

class Renderer : public Component {
public:
    using Layout = Orvex::ComponentLayout;
    static constexpr const char* kClassName = "Renderer";
    static Renderer FromManagedReference(Orvex::ManagedObject* object) {
        return Renderer(static_cast<Layout*>(object));
    }

    using Component::Component;

    // A disabled renderer leaves the scene and is not drawn.
    void enabled(bool value) const {
        EngineFrame<"Renderer", "set_enabled", 1> frame;
        Members().SetEnabled(value);
    }
    Material material() const {
        EngineFrame<"Renderer", "get_material", 0> frame;
        return Material(Members().GetMaterial());
    }
    void material(Material value) const {
        EngineFrame<"Renderer", "set_material", 1> frame;
        Members().SetMaterial(value.GetLayout());
    }
    Material sharedMaterial() const {
        EngineFrame<"Renderer", "get_sharedMaterial", 0> frame;
        return Material(Members().GetSharedMaterial());
    }
    // Material[]; null empties the list.
    void sharedMaterials(Orvex::ManagedArray* value) const {
        EngineFrame<"Renderer", "set_sharedMaterials", 1> frame;
        Members().SetSharedMaterials(value);
    }
    // Material[] of the renderer's own copies.
    Orvex::ManagedArray* materials() const {
        EngineFrame<"Renderer", "get_materials", 0> frame;
        return Members().GetMaterials();
    }
    // Whether a camera saw it in the last frame.
    bool isVisible() const {
        EngineFrame<"Renderer", "get_isVisible", 0> frame;
        return Members().GetIsVisible();
    }
    int32_t sortingLayerID() const {
        EngineFrame<"Renderer", "get_sortingLayerID", 0> frame;
        return Members().GetSortingLayerID();
    }
    int32_t sortingOrder() const {
        EngineFrame<"Renderer", "get_sortingOrder", 0> frame;
        return Members().GetSortingOrder();
    }

private:
    Orvex::RendererLayout& Members() const { return MembersAs<Orvex::RendererLayout>(); }
};

// Draws its game object's mesh filter's mesh.
class MeshRenderer : public Renderer {
public:
    static constexpr const char* kClassName = "MeshRenderer";
    static MeshRenderer FromManagedReference(Orvex::ManagedObject* object) {
        return MeshRenderer(static_cast<Layout*>(object));
    }

    using Renderer::Renderer;
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(Renderer, Setter<"set_enabled">(&Renderer::enabled),
                  Getter<"get_material">(Pick<Material() const>(&Renderer::material)),
                  Setter<"set_material">(Pick<void(Material) const>(&Renderer::material)),
                  Getter<"get_sharedMaterial">(&Renderer::sharedMaterial),
                  Setter<"set_sharedMaterials">(&Renderer::sharedMaterials),
                  Getter<"get_materials">(&Renderer::materials),
                  Getter<"get_isVisible">(&Renderer::isVisible),
                  Getter<"get_sortingLayerID">(&Renderer::sortingLayerID),
                  Getter<"get_sortingOrder">(&Renderer::sortingOrder))
ORVEX_API_MEMBERS(MeshRenderer)
