// OrvexEngine/Api/GUITexture.h
#pragma once
// OrvexEngine.GUITexture for compiled game code: the screen-space picture's texture and colour.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/Color.h"
#include "OrvexEngine/Api/GUILayer.h"
#include "OrvexEngine/Api/Texture.h"
#include "OrvexEngine/GUITextureClass.h"

namespace OrvexEngine {

// Gives game code a handle whose getters and setters each open a named frame and then forward to
// the engine's picture record through Members(). Textures cross as handles around pointers, so
// reading one and setting it on another picture passes the same pointer along, while colours cross
// by value. No state is kept here beyond the inherited reference.
class GUITexture : public GUIElement {
public:
    using Layout = Orvex::GUITextureLayout;
    static constexpr const char* kClassName = "GUITexture";
    // The handle an invoker passes for a reference argument of this class.
    static GUITexture FromManagedReference(Orvex::ManagedObject* object) {
        return GUITexture(static_cast<Layout*>(object));
    }

    using GUIElement::GUIElement;

    // Null when it shows none.
    Texture texture() const {
        EngineFrame<"GUITexture", "get_texture", 0> frame;
        return Texture(Members().GetTexture());
    }
    void texture(Texture value) const {
        EngineFrame<"GUITexture", "set_texture", 1> frame;
        Members().SetTexture(value.GetLayout());
    }
    Color color() const {
        EngineFrame<"GUITexture", "get_color", 0> frame;
        return Members().GetColor();
    }
    // The colour from color() is a copy, so changing it has no effect until it is passed back
    // here.
    void color(Color value) const {
        EngineFrame<"GUITexture", "set_color", 1> frame;
        Members().SetColor(value);
    }

private:
    Orvex::GUITextureLayout& Members() const { return MembersAs<Orvex::GUITextureLayout>(); }
};

} // namespace OrvexEngine

// Both properties have a getter and a setter under one name, so each entry picks its overload by
// signature.
ORVEX_API_MEMBERS(GUITexture, Getter<"get_texture">(Pick<Texture() const>(&GUITexture::texture)),
                  Setter<"set_texture">(Pick<void(Texture) const>(&GUITexture::texture)),
                  Getter<"get_color">(Pick<Color() const>(&GUITexture::color)),
                  Setter<"set_color">(Pick<void(Color) const>(&GUITexture::color)))
