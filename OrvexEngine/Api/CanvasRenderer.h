// OrvexEngine/Api/CanvasRenderer.h
#pragma once
// OrvexEngine.CanvasRenderer for compiled game code: a UI element's vertices (at most 65535, more
// are refused with a warning), colour, material and texture, and the mask switch, handed to the
// element's native canvas renderer.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/Component.h"
#include "OrvexEngine/Api/Material.h"
#include "OrvexEngine/Api/Texture.h"
#include "OrvexEngine/Api/TextGenerator.h"
#include "OrvexEngine/CanvasRendererClass.h"

namespace OrvexEngine {

class CanvasRenderer : public Component {
public:
    using Layout = Orvex::ComponentLayout;
    static constexpr const char* kClassName = "CanvasRenderer";
    static CanvasRenderer FromManagedReference(Orvex::ManagedObject* object) {
        return CanvasRenderer(static_cast<Layout*>(object));
    }

    using Component::Component;

    void SetColor(Orvex::ColorLayout color) const {
        EngineFrame<"CanvasRenderer", "SetColor", 1> frame;
        Members().SetColor(color);
    }
    Orvex::ColorLayout GetColor() const {
        EngineFrame<"CanvasRenderer", "GetColor", 0> frame;
        return Members().GetColor();
    }
    void isMask(bool value) const {
        EngineFrame<"CanvasRenderer", "set_isMask", 1> frame;
        Members().SetIsMask(value);
    }
    void SetMaterial(Material material, Texture texture) const {
        EngineFrame<"CanvasRenderer", "SetMaterial", 2> frame;
        Members().SetMaterial(material.GetLayout(), texture.GetLayout());
    }
    // A List of UIVertex; above the limit the list is emptied.
    void SetVertices(Orvex::ManagedObject* vertices) const {
        EngineFrame<"CanvasRenderer", "SetVertices", 1> frame;
        Members().SetVertices(vertices);
    }
    // An array of UIVertex, of which the first size records are taken.
    void SetVertices(Orvex::ManagedArray* vertices, int32_t size) const {
        EngineFrame<"CanvasRenderer", "SetVertices", 2> frame;
        Members().SetVerticesArray(vertices, size);
    }
    void Clear() const {
        EngineFrame<"CanvasRenderer", "Clear", 0> frame;
        Members().Clear();
    }
    // -1 while no canvas holds the renderer.
    int32_t absoluteDepth() const {
        EngineFrame<"CanvasRenderer", "get_absoluteDepth", 0> frame;
        return Members().GetAbsoluteDepth();
    }

private:
    Orvex::CanvasRendererLayout& Members() const { return MembersAs<Orvex::CanvasRendererLayout>(); }
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(CanvasRenderer, Method<"SetColor">(&CanvasRenderer::SetColor),
                  Method<"GetColor">(&CanvasRenderer::GetColor), Setter<"set_isMask">(&CanvasRenderer::isMask),
                  Method<"SetMaterial">(&CanvasRenderer::SetMaterial),
                  Method<"SetVertices">(Pick<void(Orvex::ManagedObject*) const>(&CanvasRenderer::SetVertices)),
                  Method<"SetVertices">(Pick<void(Orvex::ManagedArray*, int32_t) const>(&CanvasRenderer::SetVertices)),
                  Method<"Clear">(&CanvasRenderer::Clear), Getter<"get_absoluteDepth">(&CanvasRenderer::absoluteDepth))
