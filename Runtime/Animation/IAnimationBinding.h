// Runtime/Animation/IAnimationBinding.h
#pragma once
// What the animation system binds a class's animated properties through: each engine class that
// animates properties of its own kind supplies one object of this interface, which turns a curve's
// attribute name into a binding and reads and writes the bound value as a float.
#include "Runtime/ObjectModel/PPtr.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Orvex {

class Object;

// A curve's binding record as the animation system keeps it: the CRC-32 of its path and attribute,
// the script of a script field, the class it animates and whether it switches object references.
struct GenericBinding {
    uint32_t path = 0;
    uint32_t attribute = 0;
    PPtr<Object> script;
    uint16_t classID = 0;
    uint8_t customType = 0;
    uint8_t isPPtrCurve = 0;

    // No alignment follows the two single bytes.
    static constexpr size_t kMinimumStoredSize = 20;
    static const char* GetTypeString() { return "GenericBinding"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(path, "path");
        transfer.Transfer(attribute, "attribute");
        transfer.Transfer(script, "script");
        transfer.Transfer(classID, "classID");
        transfer.Transfer(customType, "customType");
        transfer.Transfer(isPPtrCurve, "isPPtrCurve");
    }
};

class IAnimationBinding;

// A binding's concrete target: the animated field's address (an engine component's, which the
// component's destruction makes the binder clear), the kind of value there, and for a custom
// binding the binding object with the value it chose (a channel index, a slot). A script field
// has no address: its offset in the script's current instance is the bound value.
struct BoundCurve {
    enum Kind : int32_t {
        kUnbound = 0,
        kFloatField = 5,
        kBoolField = 6,
        kGameObjectActive = 7,
        kObjectReferenceField = 9,
    };
    Object* targetObject = nullptr;
    uint32_t boundValue = 0;
    void* targetAddress = nullptr;
    int32_t kind = kUnbound;
    const IAnimationBinding* customBinding = nullptr;
    // The class an object-reference field accepts.
    int32_t referencedClassID = -1;
};

class IAnimationBinding {
public:
    IAnimationBinding() = default;
    IAnimationBinding(const IAnimationBinding&) = delete;
    IAnimationBinding& operator=(const IAnimationBinding&) = delete;
    virtual ~IAnimationBinding() = default;

    virtual float GetFloatValue(const BoundCurve& bind) const = 0;
    virtual void SetFloatValue(const BoundCurve& bind, float value) const = 0;
    virtual void SetPPtrValue(const BoundCurve& bind, int32_t instanceID) const = 0;
    virtual int32_t GetPPtrValue(const BoundCurve& bind) const = 0;
    virtual bool GenerateBinding(const std::string& attribute, bool pptrCurve, GenericBinding& outBinding) const = 0;
    virtual int32_t BindValue(Object& target, const GenericBinding& binding, BoundCurve& outBound) const = 0;
    // Attribute names and serialized property paths; a class without such names answers empty.
    virtual void SerializedPropertyPathToCurveAttribute(Object& target, const char* propertyPath,
                                                        std::string& outAttribute) const {
        (void)target;
        (void)propertyPath;
        outAttribute.clear();
    }
    virtual void BoundCurveToPropertyPath(const BoundCurve& bound, std::string& outPath) const {
        (void)bound;
        outPath.clear();
    }
};

} // namespace Orvex
