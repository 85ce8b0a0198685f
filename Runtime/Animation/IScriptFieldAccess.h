// Runtime/Animation/IScriptFieldAccess.h
#pragma once
// What the generic bindings need of the script host to animate script fields: the script host
// sits above animation, so it installs this in the binding cache. Bindings keep the component and
// the field's offset and ask for the component's current instance at every access, because a
// managed instance can be replaced while the binding lives.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Orvex {

class GameObject;
class Object;

class IScriptFieldAccess {
public:
    // A top-level field of a script class that holds an engine object.
    struct ReferenceField {
        std::string name;
        int32_t offset;
        int32_t classID;
    };

    virtual ~IScriptFieldAccess() = default;

    // The first script component of the game object whose script is the given one or derives
    // from it; null when none.
    virtual Object* FindScriptComponent(GameObject& gameObject, int32_t scriptInstanceID) = 0;
    // The managed class of the component's instance; null without an instance.
    virtual const void* GetInstanceClass(Object& script) = 0;
    // The storage of the component's current instance and its size; null without one.
    virtual uint8_t* GetInstanceData(Object& script, size_t& size) = 0;
    virtual void CollectReferenceFields(Object& script, std::vector<ReferenceField>& fields) = 0;
    // The instance ID of the object the field holds; 0 for none.
    virtual int32_t ReadObjectReference(Object& script, int32_t offset) = 0;
    // Stores the object's wrapper (null for none); true when the stored reference changed.
    virtual bool WriteObjectReference(Object& script, int32_t offset, Object* object) = 0;
};

} // namespace Orvex
