// OrvexEngine/CanvasRendererClass.cpp
#include "OrvexEngine/CanvasRendererClass.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/CanvasRendererCalls.h"
#include "OrvexEngine/Interop/DebugMembers.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedList.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

namespace Orvex {

using C = CanvasRendererCalls;

// Passes a UI element's colour, material, mask switch and vertices from scripts to the engine's
// canvas renderer. Most members only forward their arguments through a binding that is kept after
// the first call. The two vertex setters first compare the count with kMaxVertices; above it they
// log a warning through WarnTooManyVertices and still make the engine call, with a count of zero.
// DefineCanvasRendererClass then registers the members, and needs the types they name to be in the
// image already.
void CanvasRendererLayout::SetColor(ColorLayout color) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.CanvasRenderer::INTERNAL_CALL_SetColor(OrvexEngine.CanvasRenderer,OrvexEngine.Color&)");
    // The signature takes Color by reference, so the address of the by-value parameter is passed;
    // it is valid only until this function returns.
    binding.Get<C::INTERNAL_CALL_SetColor>()(this, &color);
}

ColorLayout CanvasRendererLayout::GetColor() {
    static ManagedInternalCallBinding binding("OrvexEngine.CanvasRenderer::GetColor()");
    return binding.Get<C::GetColor>()(this);
}

void CanvasRendererLayout::SetIsMask(bool value) {
    static ManagedInternalCallBinding binding("OrvexEngine.CanvasRenderer::set_isMask(System.Boolean)");
    binding.Get<C::set_isMask>()(this, value);
}

void CanvasRendererLayout::SetMaterial(EngineObjectLayout* material, EngineObjectLayout* texture) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.CanvasRenderer::SetMaterial(OrvexEngine.Material,OrvexEngine.Texture)");
    binding.Get<C::SetMaterial>()(this, material, texture);
}

// Shared by both vertex setters, with the renderer itself passed along with the message. The limit
// is written out in the text, so a change to kMaxVertices has to be repeated here.
void CanvasRendererLayout::WarnTooManyVertices() {
    DebugMembers::InternalLog(
        DebugMembers::kWarningLevel,
        ManagedStringFromUTF8("Number of vertices set exceeds 65535, rendering of this element will be skipped"),
        this);
}

void CanvasRendererLayout::SetVertices(ManagedObject* vertices) {
    // The script parameter is typed as plain object, and this cast does not check it: the caller
    // must pass a list.
    auto* list = static_cast<ManagedList*>(vertices);
    // A null list skips the check and goes on to the engine call. Exactly 65535 vertices pass;
    // 65536 are too many.
    if (list != nullptr && list->m_Size > kMaxVertices) {
        WarnTooManyVertices();
        // Only the count is reset; the list's backing array stays allocated, and the caller sees
        // its own list emptied.
        list->m_Size = 0;
        // A list's version tells running enumerators that its contents changed, so it has to move
        // whenever the size is altered by hand.
        ++list->m_Version;
    }
    static ManagedInternalCallBinding binding("OrvexEngine.CanvasRenderer::SetVerticesInternal(System.Object)");
    binding.Get<C::SetVerticesInternal>()(this, vertices);
}

void CanvasRendererLayout::SetVerticesArray(ManagedArray* vertices, int32_t size) {
    if (size > kMaxVertices) {
        WarnTooManyVertices();
        // Changes the local count only: a size of 70000 reaches the engine as 0 together with the
        // untouched array.
        size = 0;
    }
    static ManagedInternalCallBinding binding(
        "OrvexEngine.CanvasRenderer::SetVerticesInternalArray(OrvexEngine.UIVertex[],System.Int32)");
    binding.Get<C::SetVerticesInternalArray>()(this, vertices, size);
}

void CanvasRendererLayout::Clear() {
    static ManagedInternalCallBinding binding("OrvexEngine.CanvasRenderer::Clear()");
    binding.Get<C::Clear>()(this);
}

int32_t CanvasRendererLayout::GetAbsoluteDepth() {
    static ManagedInternalCallBinding binding("OrvexEngine.CanvasRenderer::get_absoluteDepth()");
    return binding.Get<C::get_absoluteDepth>()(this);
}

void DefineCanvasRendererClass(ManagedImage& image) {
    using namespace EngineAssemblyDefinition;
    using R = CanvasRendererLayout;
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    const ManagedType* integer = GetCoreType(kCoreInt32);
    const ManagedType* color = image.FindClass(kNamespace, "Color")->GetType();
    const ManagedType* material = image.FindClass(kNamespace, "Material")->GetType();
    const ManagedType* texture = image.FindClass(kNamespace, "Texture")->GetType();
    // The one-dimensional array type UIVertex[], as named in the signature that SetVerticesArray
    // binds.
    const ManagedType* vertices = image.FindClass(kNamespace, "UIVertex")->GetArrayClass(1)->GetType();
    ManagedClass& renderer =
        *DefineClass<EngineObjectLayout>(image, "CanvasRenderer", image.FindClass(kNamespace, "Component"));
    DefineManagedMethod<&R::SetColor>(renderer, "SetColor", kPublicMethod, none, {color});
    DefineManagedMethod<&R::GetColor>(renderer, "GetColor", kPublicMethod, color, {});
    DefineManagedMethod<&R::SetIsMask>(renderer, "set_isMask", kProperty, none, {boolean});
    DefineManagedMethod<&R::SetMaterial>(renderer, "SetMaterial", kPublicMethod, none, {material, texture});
    DefineManagedMethod<&R::SetVertices>(renderer, "SetVertices", kPublicMethod, none, {GetCoreType(kCoreObject)});
    // Shares the script name SetVertices with the list version; the parameter lists, one object
    // against an array and a count, keep the overloads apart.
    DefineManagedMethod<&R::SetVerticesArray>(renderer, "SetVertices", kPublicMethod, none, {vertices, integer});
    DefineManagedMethod<&R::Clear>(renderer, "Clear", kPublicMethod, none, {});
    DefineManagedMethod<&R::GetAbsoluteDepth>(renderer, "get_absoluteDepth", kProperty, integer, {});
}

} // namespace Orvex
