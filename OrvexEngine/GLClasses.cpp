// OrvexEngine/GLClasses.cpp
#include "OrvexEngine/GLClasses.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/GLMembers.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

namespace Orvex {
namespace {

using namespace EngineAssemblyDefinition;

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
    DefineGL(image);
    DefineGizmos(image);
}

} // namespace Orvex
