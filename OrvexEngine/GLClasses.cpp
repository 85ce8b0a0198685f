// OrvexEngine/GLClasses.cpp
#include "OrvexEngine/GLClasses.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/GLMembers.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

namespace Orvex {
namespace {

using namespace EngineAssemblyDefinition;

void DefineGraphics(ManagedImage& image) {
    using A = InternalDrawTextureArgumentsLayout;
    const ManagedType* rect = image.FindClass(kNamespace, "Rect")->GetType();
    const ManagedType* int32 = GetCoreType(kCoreInt32);
    ManagedClass* arguments = image.DefineValueType<A>(kNamespace, "InternalDrawTextureArguments", kPublicClass);
    arguments->AddField("screenRect", &A::screenRect, rect, kManagedFieldPublic);
    arguments->AddField("texture", &A::texture, image.FindClass(kNamespace, "Texture")->GetType(),
                        kManagedFieldPublic);
    arguments->AddField("sourceRect", &A::sourceRect, rect, kManagedFieldPublic);
    arguments->AddField("leftBorder", &A::leftBorder, int32, kManagedFieldPublic);
    arguments->AddField("rightBorder", &A::rightBorder, int32, kManagedFieldPublic);
    arguments->AddField("topBorder", &A::topBorder, int32, kManagedFieldPublic);
    arguments->AddField("bottomBorder", &A::bottomBorder, int32, kManagedFieldPublic);
    arguments->AddField("color", &A::color, image.FindClass(kNamespace, "Color32")->GetType(),
                        kManagedFieldPublic);
    arguments->AddField("mat", &A::mat, image.FindClass(kNamespace, "Material")->GetType(), kManagedFieldPublic);
    ManagedClass* graphics =
        DefineClass(image, "Graphics", GetCoreClass(kCoreObject), kPublicClass | kManagedTypeSealed);
    DefineManagedMethod<&GraphicsMembers::DrawTexture>(*graphics, "DrawTexture", kStaticMethod,
                                                       GetCoreType(kCoreVoid), {arguments->GetType()});
    using G = GraphicsMembers;
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* texture = image.FindClass(kNamespace, "Texture")->GetType();
    const ManagedType* renderTexture = image.FindClass(kNamespace, "RenderTexture")->GetType();
    const ManagedType* material = image.FindClass(kNamespace, "Material")->GetType();
    DefineManagedMethod<&G::Blit>(*graphics, "Blit", kStaticMethod, none, {texture, renderTexture});
    DefineManagedMethod<&G::BlitMaterial>(*graphics, "Blit", kStaticMethod, none, {texture, renderTexture, material});
    DefineManagedMethod<&G::BlitMaterialPass>(*graphics, "Blit", kStaticMethod, none,
                                              {texture, renderTexture, material, int32});
    DefineManagedMethod<&G::Internal_BlitMaterial>(*graphics, "Internal_BlitMaterial", kStaticMethod, none,
                                                   {texture, renderTexture, material, int32,
                                                    GetCoreType(kCoreBoolean)});
}

void DefineGL(ManagedImage& image) {
    using G = GLMembers;
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* single = GetCoreType(kCoreSingle);
    ManagedClass* gl = DefineClass(image, "GL", GetCoreClass(kCoreObject), kPublicClass | kManagedTypeSealed);
    DefineManagedMethod<&G::Vertex3>(*gl, "Vertex3", kStaticMethod, none, {single, single, single});
    DefineManagedMethod<&G::TexCoord2>(*gl, "TexCoord2", kStaticMethod, none, {single, single});
    DefineManagedMethod<&G::Begin>(*gl, "Begin", kStaticMethod, none, {GetCoreType(kCoreInt32)});
    DefineManagedMethod<&G::End>(*gl, "End", kStaticMethod, none, {});
    DefineManagedMethod<&G::LoadOrtho>(*gl, "LoadOrtho", kStaticMethod, none, {});
    DefineManagedMethod<&G::PushMatrix>(*gl, "PushMatrix", kStaticMethod, none, {});
    DefineManagedMethod<&G::PopMatrix>(*gl, "PopMatrix", kStaticMethod, none, {});
}

void DefineGizmos(ManagedImage& image) {
    using G = GizmosMembers;
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* vector3 = image.FindClass(kNamespace, "Vector3")->GetType();
    ManagedClass* gizmos =
        DefineClass(image, "Gizmos", GetCoreClass(kCoreObject), kPublicClass | kManagedTypeSealed);
    DefineManagedMethod<&G::DrawLine>(*gizmos, "DrawLine", kStaticMethod, none, {vector3, vector3});
    DefineManagedMethod<&G::DrawIcon>(*gizmos, "DrawIcon", kStaticMethod, none,
                                      {vector3, GetCoreType(kCoreString)});
    DefineManagedMethod<&G::SetColor>(*gizmos, "set_color", kStaticProperty, none,
                                      {image.FindClass(kNamespace, "Color")->GetType()});
}

} // namespace

void DefineGLClasses(ManagedImage& image) {
    DefineGraphics(image);
    DefineGL(image);
    DefineGizmos(image);
}

} // namespace Orvex
