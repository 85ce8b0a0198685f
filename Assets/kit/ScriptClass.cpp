// Assets/kit/ScriptClass.cpp
#include "Assets/kit/ScriptClass.h"

#include "OrvexEngine/Api/InspectorAttributes.h"
#include "Platform/ManagedRuntime/ManagedField.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/Log.h"

#include <cstring>
#include <memory>

namespace Game {

using namespace Orvex;

// Supports the declaration of game classes on the managed runtime: it places fields at their
// native offsets, defines methods, and matches overrides and interface methods against what they
// stand for. What needs a type that has no managed class yet is queued on the image through
// DeferDefinition, so the class and the name strings passed in must outlive that queue. Declared
// fields also mark their bytes in a LayoutCoverage, which Check reads to find members nobody
// declared. Misfits are logged, and the functions called directly answer false or null for them.
ManagedClass* ClassOfEngineLayout(const ScriptBehaviourLayout*) {
    return OrvexEngine::FindEngineClass("ScriptBehaviour");
}

ManagedClass* ClassOfEngineLayout(const ManagedObject*) {
    return GetCoreClass(kCoreObject);
}

void LayoutCoverage::Cover(size_t offset, size_t size) {
    // One bit stands for one byte: offset 72 with size 8 sets bits 8 to 15 of element 1. Bytes
    // from kMaxLayoutBytes on are dropped to stay inside the array, which is why Check refuses
    // larger classes outright.
    for (size_t at = offset; at < offset + size && at < kMaxLayoutBytes; ++at)
        m_Covered[at / 64] |= uint64_t{1} << (at % 64);
}

// A reference is pointer-aligned, so only an uncovered aligned word can hide one; shorter runs are
// the padding the compiler leaves.
bool LayoutCoverage::Check(const ManagedClass& klass) const {
    if (m_End > kMaxLayoutBytes) {
        ReportErrorFormat(0, "Game class %s is larger than the %zu bytes a declaration checks",
                          klass.GetName(), kMaxLayoutBytes);
        return false;
    }
    constexpr size_t kWord = sizeof(void*);
    // The start is rounded up to a whole word: with 8-byte words, a begin of 20 starts the scan at
    // 24. A partial word at the end is not examined.
    for (size_t word = (m_Begin + kWord - 1) / kWord * kWord; word + kWord <= m_End; word += kWord) {
        bool covered = false;
        // One covered byte is enough for the word to pass, so a 4-byte field followed by 4 bytes
        // of padding is accepted.
        for (size_t at = word; at < word + kWord; ++at)
            covered = covered || (m_Covered[at / 64] >> (at % 64) & 1) != 0;
        if (!covered) {
            ReportErrorFormat(0, "Game class %s leaves bytes %zu to %zu of its layout undeclared",
                              klass.GetName(), word, word + kWord);
            // Only the first undeclared word is reported; further gaps show once that one is
            // declared.
            return false;
        }
    }
    return true;
}

void AddFormerNames(ManagedField& field, std::initializer_list<const char*> formerNames) {
    for (const char* formerName : formerNames) {
        const OrvexEngine::FormerlySerializedAsAttribute attribute(ManagedStringFromUTF8(formerName));
        field.AddAttributeObject(attribute.ToManagedObject());
    }
}

bool ReportUndefinedType(const ManagedClass& klass, const char* member) {
    ReportErrorFormat(0, "Game class %s declares %s with a type that has no managed class yet",
                      klass.GetName(), member);
    return false;
}

namespace {

// A layout's offset is the member's; a value type's fields lie after the header it is boxed with.
ManagedField* AddLayoutField(ManagedClass& klass, const char* name, const ManagedType* type,
                             uint32_t attributes, size_t offset) {
    const size_t header = klass.IsValueType() ? kManagedObjectHeaderSize : 0;
    return klass.AddFieldAtOffset(name, type, attributes, offset + header);
}

// The field's record until the image completes, for the former names declared after it.
DeferredField& DeferField(ManagedImage& image, DeferredField field) {
    // The record is shared with the queued closure, so the reference returned below stays valid
    // while the image keeps that closure. Former names appended through it before completion are
    // seen when the closure runs.
    auto deferred = std::make_shared<DeferredField>(std::move(field));
    image.DeferDefinition([deferred] {
        const ManagedType* type = deferred->typeOf();
        // A type still missing at completion is reported and the field is left out of the class.
        if (type == nullptr) {
            ReportUndefinedType(*deferred->klass, deferred->name);
            return;
        }
        if (ManagedField* defined = AddLayoutField(*deferred->klass, deferred->name, type,
                                                   deferred->attributes, deferred->offset)) {
            for (const char* formerName : deferred->formerNames)
                AddFormerNames(*defined, {formerName});
        }
    });
    return *deferred;
}

} // namespace

DeclaredField DeclareFieldAt(ManagedImage& image, ManagedClass& klass, LayoutCoverage& coverage,
                             const char* name, size_t offset, size_t size, uint32_t attributes,
                             const ManagedType* (*typeOf)()) {
    // Coverage is marked before the type is known, so a deferred field does not show up in Check
    // as undeclared bytes.
    coverage.Cover(offset, size);
    // Exactly one path is taken: a known type adds the field now and leaves the deferred half
    // null, an unknown one returns the record with the field half null.
    if (const ManagedType* type = typeOf())
        return {AddLayoutField(klass, name, type, attributes, offset), nullptr};
    return {nullptr, &DeferField(image, {&klass, name, offset, attributes, typeOf, {}})};
}

// `call` completes the sentence: "start or stop a coroutine" logs "Cannot start or stop a
// coroutine whose class is not defined yet". The null result lets a caller report and return in
// one statement.
const char* ReportUndefinedScriptMethod(const char* call) {
    ReportErrorFormat(0, "Cannot %s whose class is not defined yet", call);
    return nullptr;
}

void DefineMethodWhenTyped(ManagedImage& image, ManagedClass& klass, const char* name, uint32_t attributes,
                           bool typed, ScriptMethodDefine define) {
    // Defining late changes the order in which methods are added, so a check that looks a method
    // up by name has to be queued after this call.
    if (typed)
        define(klass, name, attributes);
    else
        image.DeferDefinition([&klass, name, attributes, define] { define(klass, name, attributes); });
}

// Deferred to the image's completion, after the methods whose types were defined late.
void CheckNamedByData(ManagedImage& image, const ManagedClass& klass, const char* name) {
    image.DeferDefinition([&klass, name] {
        if (klass.FindMethod(name, -1, 0) == nullptr)
            ReportErrorFormat(0, "Game class %s has no method %s, which its data sends by name",
                              klass.GetName(), name);
    });
}

bool ReportParentMismatch(const char* name, size_t parentLayoutSize, const ManagedClass* parent) {
    if (parent == nullptr)
        ReportErrorFormat(0, "Game class %s derives from a layout no class was defined with", name);
    else
        ReportErrorFormat(0, "Game class %s derives from a layout of %zu bytes, but its parent %s has %zu",
                          name, parentLayoutSize, parent->GetName(), parent->GetInstanceSize());
    return false;
}

const ManagedMethod* FindOverridable(const ManagedClass& klass, const char* name, int32_t parameterCount) {
    const ManagedClass* parent = klass.GetParent();
    // The search begins at the parent, so a method of the same name on the class itself is not
    // mistaken for the one to override.
    const ManagedMethod* method = parent != nullptr ? parent->FindMethod(name, parameterCount, 0) : nullptr;
    // The null test has to come first, because the later conditions read the method. Only the
    // first reason that applies is reported.
    const char* refusal = method == nullptr      ? "no parent declares it"
                          : !method->IsVirtual() ? "the parent's method is not virtual"
                          : (method->GetAttributes() & kManagedMethodFinal) != 0
                              ? "the parent's method is sealed"
                              : nullptr;
    if (refusal == nullptr)
        return method;
    ReportErrorFormat(0, "Game class %s cannot override %s: %s", klass.GetName(), name, refusal);
    return nullptr;
}

bool ReportOverrideMismatch(const ManagedClass& klass, const ManagedMethod& overridden) {
    ReportErrorFormat(0, "Game class %s cannot override %s.%s: the signatures differ", klass.GetName(),
                      overridden.GetClass()->GetName(), overridden.GetName());
    return false;
}

namespace {

bool SameSignature(const ManagedMethod& method, const ManagedMethod& other) {
    // Equal parameter counts are established here, so the loop below can index both methods.
    if (method.GetReturnType() != other.GetReturnType() || method.GetParamCount() != other.GetParamCount())
        return false;
    for (int32_t index = 0; index < method.GetParamCount(); ++index) {
        if (method.GetParamType(index) != other.GetParamType(index))
            return false;
    }
    return true;
}

ManagedMethod* FindOwnMethod(const ManagedClass& klass, const ManagedMethod& like) {
    for (ManagedMethod* method : klass.GetMethods()) {
        // Name and signature must both match, since overloads share a name.
        if (std::strcmp(method->GetName(), like.GetName()) == 0 && SameSignature(*method, like))
            return method;
    }
    return nullptr;
}

// An own method that already overrides a parent's cannot stand for the interface's as well.
bool BindInterfaceMethod(const ManagedClass& klass, const ManagedMethod& interfaceMethod) {
    // Getting the interface's own method back means nothing in the class stands for it yet; any
    // other result counts as already bound.
    if (klass.GetVirtualMethod(&interfaceMethod) != &interfaceMethod)
        return true;
    ManagedMethod* own = FindOwnMethod(klass, interfaceMethod);
    // A static method of the same name and signature is refused too, as it has no instance to be
    // called on.
    if (own != nullptr && own->GetOverridden() == nullptr && own->IsInstance()) {
        own->SetOverridden(&interfaceMethod);
        return true;
    }
    ReportErrorFormat(0, "Game class %s does not implement %s.%s", klass.GetName(),
                      interfaceMethod.GetClass()->GetName(), interfaceMethod.GetName());
    return false;
}

} // namespace

bool BindInterfaceMethods(const ManagedClass& klass, const ManagedClass& interfaceClass) {
    // An interface without methods counts as bound.
    bool bound = true;
    // The call stands left of `&&` so that it runs even after a failure: with two methods
    // unimplemented, both are reported in one pass.
    for (const ManagedMethod* method : interfaceClass.GetMethods())
        bound = BindInterfaceMethod(klass, *method) && bound;
    return bound;
}

} // namespace Game
