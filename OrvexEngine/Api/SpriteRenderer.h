// OrvexEngine/Api/SpriteRenderer.h
#pragma once
// OrvexEngine.SpriteRenderer for compiled game code: setting the sprite makes its texture the
// renderer's main texture; the same sprite again changes nothing. There is no getter.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/Renderer.h"
#include "OrvexEngine/Api/Sprite.h"
#include "OrvexEngine/SpriteRendererClass.h"

namespace OrvexEngine {

class SpriteRenderer : public Renderer {
public:
    static constexpr const char* kClassName = "SpriteRenderer";
    static SpriteRenderer FromManagedReference(Orvex::ManagedObject* object) {
        return SpriteRenderer(static_cast<Layout*>(object));
    }

    using Renderer::Renderer;

    void sprite(Sprite value) const {
        EngineFrame<"SpriteRenderer", "set_sprite", 1> frame;
        MembersAs<Orvex::SpriteRendererLayout>().SetSprite(value.GetLayout());
    }
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(SpriteRenderer, Setter<"set_sprite">(&SpriteRenderer::sprite))
