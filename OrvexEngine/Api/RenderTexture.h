// OrvexEngine/Api/RenderTexture.h
#pragma once
// OrvexEngine.RenderTexture for compiled game code: textures to render into, made by the game or
// borrowed from the engine's pool of temporary ones, and the active render target.
#include "OrvexEngine/Api/Texture.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"

namespace OrvexEngine {

// OrvexEngine.RenderTextureFormat, the formats a game renders into.
enum class RenderTextureFormat : int32_t { ARGB32 = 0, Depth = 1, ARGBHalf = 2, RGB565 = 4, Default = 7 };
// The specialization stands right after its enum because C++ wants it declared before the first
// use that would otherwise instantiate the primary template.
template <>
inline constexpr const char* kManagedName<RenderTextureFormat> = "OrvexEngine.RenderTextureFormat";
// OrvexEngine.RenderTextureReadWrite.
enum class RenderTextureReadWrite : int32_t { Default = 0, Linear = 1, sRGB = 2 };
// The same pairing of enum and name as above; the string is separate from the C++ identifier, so
// renaming one does not rename the other.
template <>
inline constexpr const char* kManagedName<RenderTextureReadWrite> = "OrvexEngine.RenderTextureReadWrite";

// A handle to a render texture object. New and the two GetTemporary overloads hand handles out,
// ReleaseTemporary gives a pooled one back, and the instance members work on the object through
// Members. Copying the handle copies a reference, not a texture, so a size set through one copy is
// seen through the others.
class RenderTexture : public Texture {
public:
    using Layout = Orvex::EngineObjectLayout;
    static constexpr const char* kClassName = "RenderTexture";
    // The cast is not checked at run time, so the object must already be known to be a render
    // texture. A null reference stays null and gives an empty handle.
    static RenderTexture FromManagedReference(Orvex::ManagedObject* object) {
        return RenderTexture(static_cast<Layout*>(object));
    }

    using Texture::Texture;

    // "new RenderTexture(width, height, depth)": no surfaces until first made active.
    static RenderTexture New(int32_t width, int32_t height, int32_t depth) {
        // Allocation and construction are two steps: NewObject makes the object, and Construct
        // below must run on it before the handle is given out. The frame is opened between them,
        // so it covers the constructor but not the allocation.
        RenderTexture texture(
            static_cast<Layout*>(Orvex::ManagedHeap::NewObject(ManagedClassOf<RenderTexture>())));
        EngineFrame<"RenderTexture", ".ctor", 3> frame;
        texture.Members().Construct(width, height, depth);
        return texture;
    }
    // A size below 1 follows the camera being rendered (-n: its size over n); null when refused.
    static RenderTexture GetTemporary(int32_t width, int32_t height, int32_t depthBuffer, RenderTextureFormat format,
                                      RenderTextureReadWrite readWrite, int32_t antiAliasing) {
        // The enums cross into the layout as their numbers, so ARGBHalf with Linear arrives as 2
        // and 1. The enum values must therefore stay as they are, including the gaps between 2, 4
        // and 7.
        EngineFrame<"RenderTexture", "GetTemporary", 6> frame;
        return RenderTexture(Orvex::RenderTextureLayout::GetTemporary(width, height, depthBuffer,
                                                                      static_cast<int32_t>(format),
                                                                      static_cast<int32_t>(readWrite), antiAliasing));
    }
    // Chosen for calls with two or three arguments; the longer overload has no defaults and needs
    // all six. GetTemporary(256, 128) passes a depthBuffer of 0, and the frame still says 3
    // because it counts parameters, not the arguments written. Format, colour conversion and
    // antialiasing are left to the layout's own three-argument version.
    static RenderTexture GetTemporary(int32_t width, int32_t height, int32_t depthBuffer = 0) {
        EngineFrame<"RenderTexture", "GetTemporary", 3> frame;
        return RenderTexture(Orvex::RenderTextureLayout::GetTemporary(width, height, depthBuffer));
    }
    // The counterpart of GetTemporary. The handle comes in by value, so the caller's copy is not
    // cleared and still refers to the texture afterwards; drop it once it has been released.
    static void ReleaseTemporary(RenderTexture temporary) {
        EngineFrame<"RenderTexture", "ReleaseTemporary", 1> frame;
        Orvex::RenderTextureLayout::ReleaseTemporary(temporary.GetLayout());
    }
    // Null renders into the back buffer again.
    static void active(RenderTexture texture) {
        // Static, because the target is a single current setting and not a property of one
        // texture. Code that changes it for a while has to set it again when done, and this class
        // offers no getter to ask what it was.
        EngineFrame<"RenderTexture", "set_active", 1> frame;
        Orvex::RenderTextureLayout::SetActive(texture.GetLayout());
    }

    // width and height are each a pair of overloads: without an argument they read, with one they
    // write. The frame names keep the two apart as get_ and set_.
    int32_t width() const {
        EngineFrame<"RenderTexture", "get_width", 0> frame;
        return Members().GetWidth();
    }
    int32_t height() const {
        EngineFrame<"RenderTexture", "get_height", 0> frame;
        return Members().GetHeight();
    }
    // Refused, with an error, once the texture has been rendered into.
    void width(int32_t value) const {
        EngineFrame<"RenderTexture", "set_width", 1> frame;
        Members().SetWidth(value);
    }
    void height(int32_t value) const {
        EngineFrame<"RenderTexture", "set_height", 1> frame;
        Members().SetHeight(value);
    }
    // Write only, as is format below: this class has no getter for either.
    void depth(int32_t bits) const {
        EngineFrame<"RenderTexture", "set_depth", 1> frame;
        Members().SetDepth(bits);
    }
    void format(RenderTextureFormat value) const {
        // The enum goes down as its number, as in GetTemporary, so Default is sent as 7.
        EngineFrame<"RenderTexture", "set_format", 1> frame;
        Members().SetFormat(static_cast<int32_t>(value));
    }
    void MarkRestoreExpected() const {
        EngineFrame<"RenderTexture", "MarkRestoreExpected", 0> frame;
        Members().MarkRestoreExpected();
    }

private:
    // Const, yet it gives a reference that can be written through: the handle itself does not
    // change, only the object it refers to. That is what lets the setters above be const.
    Orvex::RenderTextureLayout& Members() const { return MembersAs<Orvex::RenderTextureLayout>(); }
};

} // namespace OrvexEngine

// The constructor is listed by signature alone, since C++ cannot take a constructor's address; New
// is its counterpart for C++ callers. Pick separates the overloads of GetTemporary, width and
// height, while depth and format have one form each and need none. Defaulting(1) belongs to the
// short GetTemporary, whose last parameter has a default.
ORVEX_API_MEMBERS(RenderTexture, DeclaredInstance<".ctor", void(int32_t, int32_t, int32_t) const, RenderTexture>(),
                  Method<"GetTemporary">(Pick<RenderTexture(int32_t, int32_t, int32_t, RenderTextureFormat,
                                                            RenderTextureReadWrite, int32_t)>(&RenderTexture::GetTemporary)),
                  Method<"GetTemporary">(Pick<RenderTexture(int32_t, int32_t, int32_t)>(&RenderTexture::GetTemporary))
                      .Defaulting(1),
                  Method<"ReleaseTemporary">(&RenderTexture::ReleaseTemporary),
                  Setter<"set_active">(&RenderTexture::active),
                  Getter<"get_width">(Pick<int32_t() const>(&RenderTexture::width)),
                  Getter<"get_height">(Pick<int32_t() const>(&RenderTexture::height)),
                  Setter<"set_width">(Pick<void(int32_t) const>(&RenderTexture::width)),
                  Setter<"set_height">(Pick<void(int32_t) const>(&RenderTexture::height)),
                  Setter<"set_depth">(&RenderTexture::depth), Setter<"set_format">(&RenderTexture::format),
                  Method<"MarkRestoreExpected">(&RenderTexture::MarkRestoreExpected))
