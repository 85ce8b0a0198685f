// OrvexEngine/MaterialClass.cpp
#include "OrvexEngine/MaterialClass.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/MaterialCalls.h"
#include "OrvexEngine/ShaderClass.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedGCHandleTable.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

namespace Orvex {
namespace {

// Gives scripts access to a material's shader, properties, passes and render queue through engine
// internal calls. Most by-name members turn the name into an ID here and continue in the overload
// taking an ID, which holds the binding; texture offset and scale instead hand the name itself to
// the engine. The main colour and main texture members go the same way with two fixed names, kept
// alive by handles. DefineMaterialClass finally registers the members on the managed class, and
// needs Object, Shader, Texture and the value types defined before it.
int32_t IDOf(ManagedString* propertyName) {
    return ShaderLayout::PropertyToID(propertyName);
}

constexpr const char* kMainColor = "_Color";
constexpr const char* kMainTexture = "_MainTex";

// A property's name made once and held by a strong handle for the process, as a script's literal
// is interned: screens read their materials' main textures every frame, and a string made for each
// read was garbage the collector had to come for.
class InternedName {
public:
    // The handle, not this object, keeps the string alive. There is no destructor to release it,
    // so an instance is meant to live as long as the process, as the two function-local statics
    // below do.
    explicit InternedName(const char* text) : m_Handle(GetManagedGCHandleTable().New(ManagedStringFromUTF8(text))) {}
    // Asks the handle table on each read instead of keeping a raw pointer here, where the
    // collector would not know of it. The cast holds because the constructor stores nothing but a
    // string.
    ManagedString* Get() const { return static_cast<ManagedString*>(GetManagedGCHandleTable().GetTarget(m_Handle)); }

private:
    uint32_t m_Handle;
};

ManagedString* MainTextureName() {
    // Being local to the function, the string is made on the first call and not during program
    // start-up, when the managed runtime might not yet be able to allocate it. Initialisation runs
    // once even if several threads arrive together.
    static const InternedName name(kMainTexture);
    return name.Get();
}

ManagedString* MainColorName() {
    static const InternedName name(kMainColor);
    return name.Get();
}

} // namespace

// Static with the new object passed explicitly, because that is the shape of the internal call;
// ConstructWithShader supplies its own "this" as self. Creating from a material uses the same
// native function type, so only the signature string tells the two calls apart.
void MaterialLayout::Internal_CreateWithShader(EngineObjectLayout* self, EngineObjectLayout* shader) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.Material::Internal_CreateWithShader(OrvexEngine.Material,OrvexEngine.Shader)");
    binding.Get<MaterialCalls::Internal_Create>()(self, shader);
}

void MaterialLayout::Internal_CreateWithMaterial(EngineObjectLayout* self, EngineObjectLayout* source) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.Material::Internal_CreateWithMaterial(OrvexEngine.Material,OrvexEngine.Material)");
    binding.Get<MaterialCalls::Internal_Create>()(self, source);
}

// Bound through a general object-getter type, so the signature string alone selects the shader.
// The setter below works the same way.
EngineObjectLayout* MaterialLayout::GetShader() {
    static ManagedInternalCallBinding binding("OrvexEngine.Material::get_shader()");
    return binding.Get<MaterialCalls::get_object>()(this);
}

void MaterialLayout::SetShader(EngineObjectLayout* shader) {
    static ManagedInternalCallBinding binding("OrvexEngine.Material::set_shader(OrvexEngine.Shader)");
    binding.Get<MaterialCalls::set_object>()(this, shader);
}

// The colour comes back by value here, whereas SetColor passes its colour by address. The function
// type given to Get must match the convention of the named call, so the two are not
// interchangeable.
ColorLayout MaterialLayout::GetColor(int32_t nameID) {
    static ManagedInternalCallBinding binding("OrvexEngine.Material::GetColor(System.Int32)");
    return binding.Get<MaterialCalls::GetColor>()(this, nameID);
}

// The name is looked up again on each call; code that touches one property often can obtain the ID
// once and use the other overload.
ColorLayout MaterialLayout::GetColor(ManagedString* propertyName) {
    return GetColor(IDOf(propertyName));
}

void MaterialLayout::SetColor(int32_t nameID, ColorLayout color) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.Material::INTERNAL_CALL_SetColor(OrvexEngine.Material,System.Int32,OrvexEngine.Color&)");
    // The named call takes the material as an explicit first parameter, which "this" fills. The
    // colour's address points at the local parameter and must not be used after the call returns.
    binding.Get<MaterialCalls::INTERNAL_CALL_SetColor>()(this, nameID, &color);
}

void MaterialLayout::SetColor(ManagedString* propertyName, ColorLayout color) {
    SetColor(IDOf(propertyName), color);
}

// Reads "_Color" in three steps: the kept string, its ID, then the ID overload. Whatever that
// overload does for a shader lacking the property applies here too.
ColorLayout MaterialLayout::GetMainColor() {
    return GetColor(IDOf(MainColorName()));
}

void MaterialLayout::SetMainColor(ColorLayout color) {
    SetColor(IDOf(MainColorName()), color);
}

EngineObjectLayout* MaterialLayout::GetTexture(int32_t nameID) {
    static ManagedInternalCallBinding binding("OrvexEngine.Material::GetTexture(System.Int32)");
    return binding.Get<MaterialCalls::GetTexture>()(this, nameID);
}

EngineObjectLayout* MaterialLayout::GetTexture(ManagedString* propertyName) {
    return GetTexture(IDOf(propertyName));
}

void MaterialLayout::SetTexture(int32_t nameID, EngineObjectLayout* texture) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.Material::SetTexture(System.Int32,OrvexEngine.Texture)");
    binding.Get<MaterialCalls::SetTexture>()(this, nameID, texture);
}

void MaterialLayout::SetTexture(ManagedString* propertyName, EngineObjectLayout* texture) {
    SetTexture(IDOf(propertyName), texture);
}

EngineObjectLayout* MaterialLayout::GetMainTexture() {
    return GetTexture(IDOf(MainTextureName()));
}

void MaterialLayout::SetMainTexture(EngineObjectLayout* texture) {
    SetTexture(IDOf(MainTextureName()), texture);
}

// The string reaches the engine unconverted, as the signature asks for System.String, so IDOf
// plays no part. Offset and scale share one native function type, and swapping their signature
// strings would still compile but change the wrong value.
void MaterialLayout::SetTextureOffset(ManagedString* propertyName, Vector2Layout offset) {
    static ManagedInternalCallBinding binding("OrvexEngine.Material::INTERNAL_CALL_SetTextureOffset("
                                              "OrvexEngine.Material,System.String,OrvexEngine.Vector2&)");
    binding.Get<MaterialCalls::SetTextureVector>()(this, propertyName, &offset);
}

void MaterialLayout::SetTextureScale(ManagedString* propertyName, Vector2Layout scale) {
    static ManagedInternalCallBinding binding("OrvexEngine.Material::INTERNAL_CALL_SetTextureScale("
                                              "OrvexEngine.Material,System.String,OrvexEngine.Vector2&)");
    binding.Get<MaterialCalls::SetTextureVector>()(this, propertyName, &scale);
}

void MaterialLayout::SetMainTextureOffset(Vector2Layout offset) {
    SetTextureOffset(MainTextureName(), offset);
}

void MaterialLayout::SetMainTextureScale(Vector2Layout scale) {
    SetTextureScale(MainTextureName(), scale);
}

void MaterialLayout::SetFloat(int32_t nameID, float value) {
    static ManagedInternalCallBinding binding("OrvexEngine.Material::SetFloat(System.Int32,System.Single)");
    binding.Get<MaterialCalls::SetFloat>()(this, nameID, value);
}

void MaterialLayout::SetFloat(ManagedString* propertyName, float value) {
    SetFloat(IDOf(propertyName), value);
}

// Components are carried over by position: (1, 2, 3, 4) fills the colour's first to fourth fields
// in that order. No clamping happens here, so values outside 0 to 1 are passed on as they are.
void MaterialLayout::SetVector(ManagedString* propertyName, Vector4Layout vector) {
    SetColor(propertyName, ColorLayout{vector.x, vector.y, vector.z, vector.w});
}

// Stored as a float, so whole numbers are exact only up to 16777216 in magnitude; 16777217 arrives
// as 16777216.
void MaterialLayout::SetInt(ManagedString* propertyName, int32_t value) {
    SetFloat(propertyName, static_cast<float>(value));
}

bool MaterialLayout::HasProperty(int32_t nameID) {
    static ManagedInternalCallBinding binding("OrvexEngine.Material::HasProperty(System.Int32)");
    return binding.Get<MaterialCalls::HasProperty>()(this, nameID);
}

bool MaterialLayout::HasProperty(ManagedString* propertyName) {
    return HasProperty(IDOf(propertyName));
}

int32_t MaterialLayout::GetPassCount() {
    static ManagedInternalCallBinding binding("OrvexEngine.Material::get_passCount()");
    // Shares its integer-getter type with GetRenderQueue; the signature string decides which
    // number is read.
    return binding.Get<MaterialCalls::get_int>()(this);
}

bool MaterialLayout::SetPass(int32_t pass) {
    static ManagedInternalCallBinding binding("OrvexEngine.Material::SetPass(System.Int32)");
    return binding.Get<MaterialCalls::SetPass>()(this, pass);
}

int32_t MaterialLayout::GetRenderQueue() {
    static ManagedInternalCallBinding binding("OrvexEngine.Material::get_renderQueue()");
    return binding.Get<MaterialCalls::get_int>()(this);
}

void MaterialLayout::SetRenderQueue(int32_t queue) {
    static ManagedInternalCallBinding binding("OrvexEngine.Material::set_renderQueue(System.Int32)");
    binding.Get<MaterialCalls::set_int>()(this, queue);
}

void MaterialLayout::CopyPropertiesFromMaterial(EngineObjectLayout* source) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.Material::CopyPropertiesFromMaterial(OrvexEngine.Material)");
    binding.Get<MaterialCalls::CopyPropertiesFromMaterial>()(this, source);
}

void DefineMaterialClass(ManagedImage& image) {
    using namespace EngineAssemblyDefinition;
    using M = MaterialLayout;
    // MaterialLayout declares methods but no fields, so the base object layout gives the right
    // instance size.
    ManagedClass& material =
        *DefineClass<EngineObjectLayout>(image, "Material", image.FindClass(kNamespace, "Object"));
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* int32 = GetCoreType(kCoreInt32);
    const ManagedType* string = GetCoreType(kCoreString);
    // Available only once the class exists; the copying constructor and CopyPropertiesFromMaterial
    // take it as their parameter type.
    const ManagedType* self = material.GetType();
    const ManagedType* shader = image.FindClass(kNamespace, "Shader")->GetType();
    const ManagedType* color = image.FindClass(kNamespace, "Color")->GetType();
    const ManagedType* texture = image.FindClass(kNamespace, "Texture")->GetType();
    const ManagedType* single = GetCoreType(kCoreSingle);
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    // Both constructors are named ".ctor" and take one argument, so the managed parameter type is
    // what separates them.
    DefineManagedMethod<&M::ConstructWithShader>(material, ".ctor", kConstructor, none, {shader});
    DefineManagedMethod<&M::ConstructWithMaterial>(material, ".ctor", kConstructor, none, {self});
    // As a static method it lists the new material among its parameters; instance members leave it
    // out, since "this" is implied.
    DefineManagedMethod<&M::Internal_CreateWithShader>(material, "Internal_CreateWithShader", kPrivateStatic,
                                                       none, {self, shader});
    DefineManagedMethod<&M::Internal_CreateWithMaterial>(material, "Internal_CreateWithMaterial",
                                                         kPrivateStatic, none, {self, self});
    DefineManagedMethod<&M::GetShader>(material, "get_shader", kProperty, shader, {});
    DefineManagedMethod<&M::SetShader>(material, "set_shader", kProperty, none, {shader});
    // The managed property "color" maps to the main colour members, apart from the "GetColor"
    // methods that take a property.
    DefineManagedMethod<&M::GetMainColor>(material, "get_color", kProperty, color, {});
    DefineManagedMethod<&M::SetMainColor>(material, "set_color", kProperty, none, {color});
    // The cast picks one C++ overload, since the bare member name is ambiguous. The managed
    // parameter list must agree with it: int32_t goes with int32, ManagedString* with string. A
    // mismatch would make the runtime pass arguments the function does not expect.
    DefineManagedMethod<static_cast<ColorLayout (M::*)(int32_t)>(&M::GetColor)>(
        material, "GetColor", kPublicMethod, color, {int32});
    DefineManagedMethod<static_cast<ColorLayout (M::*)(ManagedString*)>(&M::GetColor)>(
        material, "GetColor", kPublicMethod, color, {string});
    DefineManagedMethod<static_cast<void (M::*)(int32_t, ColorLayout)>(&M::SetColor)>(
        material, "SetColor", kPublicMethod, none, {int32, color});
    DefineManagedMethod<static_cast<void (M::*)(ManagedString*, ColorLayout)>(&M::SetColor)>(
        material, "SetColor", kPublicMethod, none, {string, color});
    DefineManagedMethod<&M::GetMainTexture>(material, "get_mainTexture", kProperty, texture, {});
    DefineManagedMethod<&M::SetMainTexture>(material, "set_mainTexture", kProperty, none, {texture});
    DefineManagedMethod<static_cast<EngineObjectLayout* (M::*)(int32_t)>(&M::GetTexture)>(
        material, "GetTexture", kPublicMethod, texture, {int32});
    DefineManagedMethod<static_cast<EngineObjectLayout* (M::*)(ManagedString*)>(&M::GetTexture)>(
        material, "GetTexture", kPublicMethod, texture, {string});
    DefineManagedMethod<static_cast<void (M::*)(int32_t, EngineObjectLayout*)>(&M::SetTexture)>(
        material, "SetTexture", kPublicMethod, none, {int32, texture});
    DefineManagedMethod<static_cast<void (M::*)(ManagedString*, EngineObjectLayout*)>(&M::SetTexture)>(
        material, "SetTexture", kPublicMethod, none, {string, texture});
    DefineManagedMethod<static_cast<void (M::*)(int32_t, float)>(&M::SetFloat)>(
        material, "SetFloat", kPublicMethod, none, {int32, single});
    DefineManagedMethod<static_cast<void (M::*)(ManagedString*, float)>(&M::SetFloat)>(
        material, "SetFloat", kPublicMethod, none, {string, single});
    // Looked up and dereferenced straight away, so Vector2 must already be in the image; the same
    // holds for Vector4 below.
    const ManagedType* vector2 = image.FindClass(kNamespace, "Vector2")->GetType();
    DefineManagedMethod<&M::SetTextureOffset>(material, "SetTextureOffset", kPublicMethod, none,
                                              {string, vector2});
    DefineManagedMethod<&M::SetTextureScale>(material, "SetTextureScale", kPublicMethod, none,
                                             {string, vector2});
    DefineManagedMethod<&M::SetMainTextureOffset>(material, "set_mainTextureOffset", kProperty, none,
                                                  {vector2});
    DefineManagedMethod<&M::SetMainTextureScale>(material, "set_mainTextureScale", kProperty, none,
                                                 {vector2});
    DefineManagedMethod<&M::SetVector>(material, "SetVector", kPublicMethod, none,
                                       {string, image.FindClass(kNamespace, "Vector4")->GetType()});
    // Registered by name only, like SetVector: neither has an overload taking an ID.
    DefineManagedMethod<&M::SetInt>(material, "SetInt", kPublicMethod, none, {string, int32});
    DefineManagedMethod<static_cast<bool (M::*)(int32_t)>(&M::HasProperty)>(material, "HasProperty",
                                                                            kPublicMethod, boolean, {int32});
    DefineManagedMethod<static_cast<bool (M::*)(ManagedString*)>(&M::HasProperty)>(
        material, "HasProperty", kPublicMethod, boolean, {string});
    DefineManagedMethod<&M::GetPassCount>(material, "get_passCount", kProperty, int32, {});
    DefineManagedMethod<&M::SetPass>(material, "SetPass", kPublicMethod, boolean, {int32});
    DefineManagedMethod<&M::GetRenderQueue>(material, "get_renderQueue", kProperty, int32, {});
    DefineManagedMethod<&M::SetRenderQueue>(material, "set_renderQueue", kProperty, none, {int32});
    DefineManagedMethod<&M::CopyPropertiesFromMaterial>(material, "CopyPropertiesFromMaterial", kPublicMethod,
                                                        none, {self});
}

} // namespace Orvex
