// OrvexEngine/Api/ScriptableObject.h
#pragma once
// OrvexEngine.ScriptableObject and TextAsset for compiled game code: data assets made at run time
// and text shipped with the game.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Interop/ScriptableObjectMembers.h"

namespace OrvexEngine {

class ScriptableObject : public Object {
public:
    using Layout = Orvex::EngineObjectLayout;
    static constexpr const char* kClassName = "ScriptableObject";
    // The handle an invoker passes for a reference argument of this class.
    static ScriptableObject FromManagedReference(Orvex::ManagedObject* object) {
        return ScriptableObject(static_cast<Layout*>(object));
    }

    using Object::Object;

    // A new instance of the script class of that name; null, with an error logged, when there is none.
    static ScriptableObject CreateInstance(String className) {
        EngineFrame<"ScriptableObject", "CreateInstance", 1> frame;
        return ScriptableObject(
            Orvex::ScriptableObjectMembers::CreateInstance(static_cast<Orvex::ManagedString*>(className)));
    }
    template <typename T>
    static auto CreateInstance() {
        EngineFrame<"ScriptableObject", "CreateInstance", 1> frame;
        return As<T>(Orvex::ScriptableObjectMembers::CreateInstanceOfType(TypeOf<T>()));
    }
};

class TextAsset : public Object {
public:
    using Layout = Orvex::EngineObjectLayout;
    static constexpr const char* kClassName = "TextAsset";
    // The handle an invoker passes for a reference argument of this class.
    static TextAsset FromManagedReference(Orvex::ManagedObject* object) {
        return TextAsset(static_cast<Layout*>(object));
    }

    using Object::Object;

    String text() const {
        EngineFrame<"TextAsset", "get_text", 0> frame;
        return String(Members().GetText());
    }
    // An array of bytes: the asset as it is stored.
    Orvex::ManagedArray* bytes() const {
        EngineFrame<"TextAsset", "get_bytes", 0> frame;
        return Members().GetBytes();
    }
    // The text.
    String ToString() const {
        EngineFrame<"TextAsset", "ToString", 0> frame;
        return String(Members().GetText());
    }

private:
    Orvex::TextAssetMembers& Members() const { return MembersAs<Orvex::TextAssetMembers>(); }
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(ScriptableObject, DeclaredInstance<".ctor", void() const, ScriptableObject>(),
                  Method<"CreateInstance">(Pick<ScriptableObject(String)>(&ScriptableObject::CreateInstance)),
                  Declared<"CreateInstance", ScriptableObject(SystemType)>())
ORVEX_API_MEMBERS(TextAsset, Getter<"get_text">(&TextAsset::text), Getter<"get_bytes">(&TextAsset::bytes),
                  Method<"ToString">(&TextAsset::ToString))
