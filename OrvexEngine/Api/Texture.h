// OrvexEngine/Api/Texture.h
#pragma once
// OrvexEngine.Texture for compiled game code: its size and wrap mode.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/TextureClasses.h"

namespace OrvexEngine {

// OrvexEngine.TextureWrapMode.
enum class TextureWrapMode : int32_t { Repeat = 0, Clamp = 1 };
template <>
inline constexpr const char* kManagedName<TextureWrapMode> = "OrvexEngine.TextureWrapMode";

class Texture : public Object {
public:
    using Layout = Orvex::EngineObjectLayout;
    static constexpr const char* kClassName = "Texture";
    // The handle an invoker passes for a reference argument of this class.
    static Texture FromManagedReference(Orvex::ManagedObject* object) {
        return Texture(static_cast<Layout*>(object));
    }

    using Object::Object;

    int32_t width() const {
        EngineFrame<"Texture", "get_width", 0> frame;
        return Members().GetWidth();
    }
    int32_t height() const {
        EngineFrame<"Texture", "get_height", 0> frame;
        return Members().GetHeight();
    }
    // A plain texture's size cannot be set; these raise as the script's setters do.
    void width(int32_t value) const {
        EngineFrame<"Texture", "set_width", 1> frame;
        Members().SetWidth(value);
    }
    void height(int32_t value) const {
        EngineFrame<"Texture", "set_height", 1> frame;
        Members().SetHeight(value);
    }
    void wrapMode(TextureWrapMode value) const {
        EngineFrame<"Texture", "set_wrapMode", 1> frame;
        Members().SetWrapMode(static_cast<int32_t>(value));
    }

private:
    Orvex::TextureLayout& Members() const { return MembersAs<Orvex::TextureLayout>(); }
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(Texture, Getter<"get_width">(&Texture::width), Getter<"get_height">(&Texture::height),
                  Setter<"set_width">(&Texture::width), Setter<"set_height">(&Texture::height),
                  Setter<"set_wrapMode">(&Texture::wrapMode))
