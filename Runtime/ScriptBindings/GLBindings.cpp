// Runtime/ScriptBindings/GLBindings.cpp
#include "Runtime/ScriptBindings/GLBindings.h"

#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Camera/GraphicsBlit.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MatrixStack.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/IMGUI/DrawGUITexture.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"
#include "Runtime/Shaders/Material.h"

namespace Orvex {
namespace {

// Empty bodies that are still registered below, so script calls to Gizmos find a native function
// and return with nothing drawn. No argument is read, so a null pointer does no harm in them.
void Gizmos_INTERNAL_CALL_DrawLine(const Vector3Layout*, const Vector3Layout*) {}
void Gizmos_INTERNAL_CALL_DrawIcon(const Vector3Layout*, ManagedString*, bool) {}
void Gizmos_INTERNAL_set_color(const ColorLayout*) {}

Rectf ToRect(const RectLayout& rect) {
    return Rectf{rect.x, rect.y, rect.width, rect.height};
}

} // namespace

// Unpacks the script's argument record, which must not be null, and turns its two wrappers into
// native objects by class ID. A wrapper with nothing behind it travels on as a null pointer. The
// Graphics and GL bodies sit outside the unnamed namespace because the header declares them for
// native callers too.
void Graphics_DrawTexture(const InternalDrawTextureArgumentsLayout* arguments) {
    auto* texture = static_cast<Texture*>(ScriptingObjectToObject(AsScripting(arguments->texture), Texture::kClassID));
    auto* material = static_cast<Material*>(ScriptingObjectToObject(AsScripting(arguments->mat), Material::kClassID));
    ColorRGBA32 color;
    color.r = arguments->color.r;
    color.g = arguments->color.g;
    color.b = arguments->color.b;
    color.a = arguments->color.a;
    // The borders go in the order left, right, top, bottom. All four have the same kind of value,
    // so a changed order would compile and stretch the wrong edges.
    DrawGUITexture(ToRect(arguments->screenRect), texture, ToRect(arguments->sourceRect), arguments->leftBorder,
                   arguments->rightBorder, arguments->topBorder, arguments->bottomBorder, color, material);
}

// The source may be any Texture, but the destination is looked up as a RenderTexture; each static
// cast relies on the class ID passed beside it.
void Graphics_Blit(EngineObjectLayout* source, EngineObjectLayout* dest) {
    GraphicsBlit(static_cast<Texture*>(ScriptingObjectToObject(AsScripting(source), Texture::kClassID)),
                 static_cast<RenderTexture*>(ScriptingObjectToObject(AsScripting(dest), RenderTexture::kClassID)));
}

void Graphics_Internal_BlitMaterial(EngineObjectLayout* source, EngineObjectLayout* dest, EngineObjectLayout* mat,
                                    int32_t pass, bool setRT) {
    auto* material = static_cast<Material*>(ScriptingObjectToObject(AsScripting(mat), Material::kClassID));
    // The test has to come first because BlitWithMaterial takes the material by reference. The
    // failure is logged and not raised, so the calling script carries on after the call.
    if (material == nullptr) {
        ReportError(0, "Graphics.Blit: material is null");
        return;
    }
    BlitWithMaterial(static_cast<Texture*>(ScriptingObjectToObject(AsScripting(source), Texture::kClassID)),
                     static_cast<RenderTexture*>(ScriptingObjectToObject(AsScripting(dest), RenderTexture::kClassID)),
                     *material, pass, setRT);
}

void GL_Vertex3(float x, float y, float z) {
    GetGfxDevice().ImmediateVertex(x, y, z);
}

// Scripts give two coordinates here; the third is set to 0.
void GL_TexCoord2(float x, float y) {
    GetGfxDevice().ImmediateTexCoordAll(x, y, 0.0f);
}

// Opens a batch that GL_Vertex3 fills and GL_End closes. An unknown mode leaves by the raise
// before the device is touched, so no batch is open afterwards.
void GL_Begin(int32_t mode) {
    GfxPrimitiveType primitive;
    // The script's numbers are translated and not cast, so GfxPrimitiveType is free to number its
    // values differently. Mode 7 selects quads, for example, while mode 2 has no case and raises.
    switch (mode) {
    case 1:
        primitive = kPrimitiveLines;
        break;
    case 4:
        primitive = kPrimitiveTriangles;
        break;
    case 5:
        primitive = kPrimitiveTriangleStrip;
        break;
    case 7:
        primitive = kPrimitiveQuads;
        break;
    default:
        // No break follows and primitive is still unset here, so the code depends on this raise
        // not returning.
        RaiseOrvexException("%s", "Invalid mode for GL.Begin");
    }
    GetGfxDevice().ImmediateBegin(primitive);
}

// Belongs after a GL_Begin that succeeded; nothing here checks that one was made.
void GL_End() {
    GetGfxDevice().ImmediateEnd();
}

void GL_LoadOrtho() {
    LoadFullViewportOrtho(GetGfxDevice(), -1.0f, 100.0f);
}

// Pushes and pops are paired by call order alone. Nothing in these two bodies counts them, so a
// script has to match each push with one pop, also on its early exits.
void GL_PushMatrix() {
    PushDeviceMatrices();
}

void GL_PopMatrix() {
    PopDeviceMatrices();
}

// Each string must equal the script method's full name, including prefixes such as Internal_, and
// each body must fit the signature named in the template argument. Adding a call takes a body, a
// signature and a line here.
void RegisterGraphicsInternalCalls() {
    using C = GraphicsCalls;
    RegisterInternalCall<C::DrawTexture>("OrvexEngine.Graphics::DrawTexture", &Graphics_DrawTexture);
    RegisterInternalCall<C::Blit>("OrvexEngine.Graphics::Blit", &Graphics_Blit);
    RegisterInternalCall<C::Internal_BlitMaterial>("OrvexEngine.Graphics::Internal_BlitMaterial",
                                                   &Graphics_Internal_BlitMaterial);
}

void RegisterGLInternalCalls() {
    using C = GLCalls;
    RegisterInternalCall<C::Vertex3>("OrvexEngine.GL::Vertex3", &GL_Vertex3);
    RegisterInternalCall<C::TexCoord2>("OrvexEngine.GL::TexCoord2", &GL_TexCoord2);
    RegisterInternalCall<C::Begin>("OrvexEngine.GL::Begin", &GL_Begin);
    RegisterInternalCall<C::End>("OrvexEngine.GL::End", &GL_End);
    RegisterInternalCall<C::LoadOrtho>("OrvexEngine.GL::LoadOrtho", &GL_LoadOrtho);
    RegisterInternalCall<C::PushMatrix>("OrvexEngine.GL::PushMatrix", &GL_PushMatrix);
    RegisterInternalCall<C::PopMatrix>("OrvexEngine.GL::PopMatrix", &GL_PopMatrix);
}

// The names carry the INTERNAL_CALL_ or INTERNAL_ prefix because those are the methods bound
// natively, not the plain DrawLine, DrawIcon or color.
void RegisterGizmosInternalCalls() {
    using C = GizmosCalls;
    RegisterInternalCall<C::INTERNAL_CALL_DrawLine>("OrvexEngine.Gizmos::INTERNAL_CALL_DrawLine",
                                                    &Gizmos_INTERNAL_CALL_DrawLine);
    RegisterInternalCall<C::INTERNAL_CALL_DrawIcon>("OrvexEngine.Gizmos::INTERNAL_CALL_DrawIcon",
                                                    &Gizmos_INTERNAL_CALL_DrawIcon);
    RegisterInternalCall<C::INTERNAL_set_color>("OrvexEngine.Gizmos::INTERNAL_set_color",
                                                &Gizmos_INTERNAL_set_color);
}

// One registration function per script class, keyed by the bare class name, whereas the calls
// themselves are registered with the namespace in front.
void InstallGLInternalCalls() {
    SetInternalCallClassRegistration("Graphics", &RegisterGraphicsInternalCalls);
    SetInternalCallClassRegistration("GL", &RegisterGLInternalCalls);
    SetInternalCallClassRegistration("Gizmos", &RegisterGizmosInternalCalls);
}

} // namespace Orvex
