// OrvexEngine/Api/Material.h
#pragma once
// OrvexEngine.Material for compiled game code: materials made from a shader or copied, with their
// colour, texture and float properties by name or by Shader.PropertyToID's ID.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Api/Shader.h"
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/Api/Texture.h"
#include "OrvexEngine/MaterialClass.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"

namespace OrvexEngine {

// A handle on a managed material. Passing one by value, as New and CopyPropertiesFromMaterial do,
// still refers to the same material; only New makes another. That is also why the setters can be
// const: they change the material and leave the handle alone.
class Material : public Object {
public:
    using Layout = Orvex::EngineObjectLayout;
    static constexpr const char* kClassName = "Material";
    // A static_cast with no check of the object's class, so it is for references already known to
    // be materials. Null gives a handle around null.
    static Material FromManagedReference(Orvex::ManagedObject* object) {
        return Material(static_cast<Layout*>(object));
    }

    using Object::Object;

    // "new Material(shader)"; a null or destroyed shader raises.
    static Material New(Shader shader) {
        // Allocation and construction are two steps, as in a managed "new": the object must exist
        // before its constructor can run on it. If the constructor raises, the return is not
        // reached and the caller gets no half-made material.
        Material material = Allocate();
        EngineFrame<"Material", ".ctor", 1> frame;
        material.Members().ConstructWithShader(shader.GetLayout());
        return material;
    }
    // "new Material(source)": its name, shader and saved values.
    static Material New(Material source) {
        Material material = Allocate();
        EngineFrame<"Material", ".ctor", 1> frame;
        // Works on the fresh object and takes the source only as an argument. Which New runs is
        // settled at compile time by the handle's static type, Shader or Material.
        material.Members().ConstructWithMaterial(source.GetLayout());
        return material;
    }

    Shader shader() const {
        EngineFrame<"Material", "get_shader", 0> frame;
        // The engine side deals in layout pointers and this API in handles, so getters wrap what
        // they receive and setters unwrap with GetLayout().
        return Shader(Members().GetShader());
    }
    void shader(Shader value) const {
        EngineFrame<"Material", "set_shader", 1> frame;
        Members().SetShader(value.GetLayout());
    }
    // "_Color".
    Orvex::ColorLayout color() const {
        EngineFrame<"Material", "get_color", 0> frame;
        return Members().GetMainColor();
    }
    void color(Orvex::ColorLayout value) const {
        EngineFrame<"Material", "set_color", 1> frame;
        Members().SetMainColor(value);
    }
    // For a property used often, take the ID once from Shader.PropertyToID and keep it: this
    // overload then passes a plain number and no string.
    Orvex::ColorLayout GetColor(int32_t nameID) const {
        EngineFrame<"Material", "GetColor", 1> frame;
        return Members().GetColor(nameID);
    }
    Orvex::ColorLayout GetColor(String propertyName) const {
        // The same frame arguments as in the overload by ID, because a frame is described by name
        // and parameter count, not by parameter types. The two are told apart in the member list
        // at the end, where the full signature is given.
        EngineFrame<"Material", "GetColor", 1> frame;
        // Members() offers GetColor by number and by managed string. The explicit cast turns the
        // String wrapper into the pointer type, so the call by name is chosen without relying on
        // an implicit conversion. The other methods taking a property name do the same.
        return Members().GetColor(static_cast<Orvex::ManagedString*>(propertyName));
    }
    void SetColor(int32_t nameID, Orvex::ColorLayout value) const {
        EngineFrame<"Material", "SetColor", 2> frame;
        Members().SetColor(nameID, value);
    }
    void SetColor(String propertyName, Orvex::ColorLayout value) const {
        EngineFrame<"Material", "SetColor", 2> frame;
        Members().SetColor(static_cast<Orvex::ManagedString*>(propertyName), value);
    }
    // "_MainTex".
    Texture mainTexture() const {
        EngineFrame<"Material", "get_mainTexture", 0> frame;
        return Texture(Members().GetMainTexture());
    }
    void mainTexture(Texture value) const {
        EngineFrame<"Material", "set_mainTexture", 1> frame;
        Members().SetMainTexture(value.GetLayout());
    }
    // Null when the property holds no texture.
    Texture GetTexture(int32_t nameID) const {
        EngineFrame<"Material", "GetTexture", 1> frame;
        // A missing texture comes back as a Texture handle around null, so callers must test the
        // handle before using it.
        return Texture(Members().GetTexture(nameID));
    }
    Texture GetTexture(String propertyName) const {
        EngineFrame<"Material", "GetTexture", 1> frame;
        return Texture(Members().GetTexture(static_cast<Orvex::ManagedString*>(propertyName)));
    }
    void SetTexture(int32_t nameID, Texture value) const {
        EngineFrame<"Material", "SetTexture", 2> frame;
        // The ID comes first and the value second, and both count towards the frame's 2
        // parameters; the material itself does not.
        Members().SetTexture(nameID, value.GetLayout());
    }
    void SetTexture(String propertyName, Texture value) const {
        EngineFrame<"Material", "SetTexture", 2> frame;
        Members().SetTexture(static_cast<Orvex::ManagedString*>(propertyName), value.GetLayout());
    }
    // Offset and scale can be set by name only here; there is no overload taking an ID, unlike
    // SetTexture.
    void SetTextureOffset(String propertyName, Orvex::Vector2Layout offset) const {
        EngineFrame<"Material", "SetTextureOffset", 2> frame;
        Members().SetTextureOffset(static_cast<Orvex::ManagedString*>(propertyName), offset);
    }
    void SetTextureScale(String propertyName, Orvex::Vector2Layout scale) const {
        EngineFrame<"Material", "SetTextureScale", 2> frame;
        Members().SetTextureScale(static_cast<Orvex::ManagedString*>(propertyName), scale);
    }
    // Of "_MainTex".
    void mainTextureOffset(Orvex::Vector2Layout value) const {
        EngineFrame<"Material", "set_mainTextureOffset", 1> frame;
        Members().SetMainTextureOffset(value);
    }
    void mainTextureScale(Orvex::Vector2Layout value) const {
        EngineFrame<"Material", "set_mainTextureScale", 1> frame;
        Members().SetMainTextureScale(value);
    }
    void SetFloat(int32_t nameID, float value) const {
        EngineFrame<"Material", "SetFloat", 2> frame;
        Members().SetFloat(nameID, value);
    }
    void SetFloat(String propertyName, float value) const {
        EngineFrame<"Material", "SetFloat", 2> frame;
        Members().SetFloat(static_cast<Orvex::ManagedString*>(propertyName), value);
    }
    // As a colour, so converted like one in linear colour space.
    void SetVector(String propertyName, Orvex::Vector4Layout vector) const {
        EngineFrame<"Material", "SetVector", 2> frame;
        Members().SetVector(static_cast<Orvex::ManagedString*>(propertyName), vector);
    }
    void SetInt(String propertyName, int32_t value) const {
        // Takes the number as int32_t down to the engine's own SetInt rather than converting it to
        // float here.
        EngineFrame<"Material", "SetInt", 2> frame;
        Members().SetInt(static_cast<Orvex::ManagedString*>(propertyName), value);
    }
    // Lets a caller ask about a property before reading or writing it, for a material whose shader
    // is not known in advance.
    bool HasProperty(int32_t nameID) const {
        EngineFrame<"Material", "HasProperty", 1> frame;
        return Members().HasProperty(nameID);
    }
    bool HasProperty(String propertyName) const {
        EngineFrame<"Material", "HasProperty", 1> frame;
        return Members().HasProperty(static_cast<Orvex::ManagedString*>(propertyName));
    }
    int32_t passCount() const {
        EngineFrame<"Material", "get_passCount", 0> frame;
        return Members().GetPassCount();
    }
    // False, after an error, for a pass the material does not have.
    bool SetPass(int32_t pass) const {
        EngineFrame<"Material", "SetPass", 1> frame;
        // A pass that does not exist is reported by the result and not by an exception, so a
        // caller that ignores the result carries on without the pass it asked for.
        return Members().SetPass(pass);
    }
    int32_t renderQueue() const {
        EngineFrame<"Material", "get_renderQueue", 0> frame;
        return Members().GetRenderQueue();
    }
    void renderQueue(int32_t value) const {
        EngineFrame<"Material", "set_renderQueue", 1> frame;
        // The number is handed on as given; no range is checked at this level.
        Members().SetRenderQueue(value);
    }

    // Texture, float and colour properties; a null source logs and changes nothing.
    void CopyPropertiesFromMaterial(Material source) const {
        // Copies from the source into this material, which keeps its identity, so existing handles
        // to it see the new values. New(source) differs in making a separate material and in
        // taking the name and shader as well.
        EngineFrame<"Material", "CopyPropertiesFromMaterial", 1> frame;
        // A null source is not caught here. GetLayout() passes the null on, and the engine's
        // method does the logging.
        Members().CopyPropertiesFromMaterial(source.GetLayout());
    }

private:
    // Gives an object on which no constructor has been run yet, so each use must be followed by
    // one of the Construct calls. It is private so that such an object cannot be had from outside;
    // New is the way in.
    static Material Allocate() {
        return Material(static_cast<Layout*>(Orvex::ManagedHeap::NewObject(ManagedClassOf<Material>())));
    }
    // Layout above is the general engine object's, enough for holding the handle. The material's
    // own operations need MaterialLayout, and the methods above reach it through here, after
    // opening their frame.
    Orvex::MaterialLayout& Members() const { return MembersAs<Orvex::MaterialLayout>(); }
};

} // namespace OrvexEngine

// Constructors have no address to take, so they are declared by signature alone: void(Shader)
// const and void(Material) const stand for the two New functions. Pick is needed wherever a name
// has several overloads: Pick<void(int32_t, float) const> selects SetFloat by ID and
// Pick<void(String, float) const> the one by name. Methods with a single form, such as SetPass,
// are given directly, so adding an overload to one of them means adding a Pick to its entry as
// well.
ORVEX_API_MEMBERS(Material, DeclaredInstance<".ctor", void(Shader) const, Material>(),
                  DeclaredInstance<".ctor", void(Material) const, Material>(),
                  Getter<"get_shader">(Pick<Shader() const>(&Material::shader)),
                  Setter<"set_shader">(Pick<void(Shader) const>(&Material::shader)),
                  Getter<"get_color">(Pick<Orvex::ColorLayout() const>(&Material::color)),
                  Setter<"set_color">(Pick<void(Orvex::ColorLayout) const>(&Material::color)),
                  Method<"GetColor">(Pick<Orvex::ColorLayout(int32_t) const>(&Material::GetColor)),
                  Method<"GetColor">(Pick<Orvex::ColorLayout(String) const>(&Material::GetColor)),
                  Method<"SetColor">(Pick<void(int32_t, Orvex::ColorLayout) const>(&Material::SetColor)),
                  Method<"SetColor">(Pick<void(String, Orvex::ColorLayout) const>(&Material::SetColor)),
                  Getter<"get_mainTexture">(Pick<Texture() const>(&Material::mainTexture)),
                  Setter<"set_mainTexture">(Pick<void(Texture) const>(&Material::mainTexture)),
                  Method<"GetTexture">(Pick<Texture(int32_t) const>(&Material::GetTexture)),
                  Method<"GetTexture">(Pick<Texture(String) const>(&Material::GetTexture)),
                  Method<"SetTexture">(Pick<void(int32_t, Texture) const>(&Material::SetTexture)),
                  Method<"SetTexture">(Pick<void(String, Texture) const>(&Material::SetTexture)),
                  Method<"SetFloat">(Pick<void(int32_t, float) const>(&Material::SetFloat)),
                  Method<"SetFloat">(Pick<void(String, float) const>(&Material::SetFloat)),
                  Method<"SetTextureOffset">(&Material::SetTextureOffset),
                  Method<"SetTextureScale">(&Material::SetTextureScale),
                  Setter<"set_mainTextureOffset">(&Material::mainTextureOffset),
                  Setter<"set_mainTextureScale">(&Material::mainTextureScale),
                  Method<"SetVector">(&Material::SetVector), Method<"SetInt">(&Material::SetInt),
                  Method<"HasProperty">(Pick<bool(int32_t) const>(&Material::HasProperty)),
                  Method<"HasProperty">(Pick<bool(String) const>(&Material::HasProperty)),
                  Getter<"get_passCount">(&Material::passCount), Method<"SetPass">(&Material::SetPass),
                  Getter<"get_renderQueue">(Pick<int32_t() const>(&Material::renderQueue)),
                  Setter<"set_renderQueue">(Pick<void(int32_t) const>(&Material::renderQueue)),
                  Method<"CopyPropertiesFromMaterial">(&Material::CopyPropertiesFromMaterial))
