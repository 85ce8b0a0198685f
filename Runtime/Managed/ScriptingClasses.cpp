// Classes, types and fields of the wrapper layer.
#include "Runtime/Managed/ScriptingWrappers.h"

#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedField.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Platform/ManagedRuntime/ManagedType.h"
#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Managed/ScriptingHandles.h"

#include <cstdlib>
#include <cstring>

namespace Orvex {

// The domain is used without a check, so the managed runtime must have one by the time this is
// called.
ScriptingImage* ScriptingGetCorlib() {
    return AsHandle(ManagedRuntime::GetDomain()->GetCorlib());
}

// The pattern of this layer: AsManaged turns a handle into the runtime's own object, and AsHandle
// turns the result back into a handle. The image is dereferenced at once, so it must not be null.
ScriptingClass* ScriptingClassFromName(ScriptingImage* image, const char* nameSpace, const char* name) {
    return AsHandle(AsManaged(image)->FindClass(nameSpace, name));
}

const char* ScriptingClassGetName(ScriptingClass* klass) {
    return AsManaged(klass)->GetName();
}

const char* ScriptingClassGetNamespace(ScriptingClass* klass) {
    return AsManaged(klass)->GetNamespace();
}

ScriptingClass* ScriptingClassGetParent(ScriptingClass* klass) {
    return AsHandle(AsManaged(klass)->GetParent());
}

ScriptingImage* ScriptingClassGetImage(ScriptingClass* klass) {
    return AsHandle(AsManaged(klass)->GetImage());
}

// The text is the file name of the image that holds the class, reached through the class's image.
const char* ScriptingClassGetAssemblyName(ScriptingClass* klass) {
    return AsManaged(klass)->GetImage()->GetFileName();
}

size_t ScriptingClassGetInstanceSize(ScriptingClass* klass) {
    return AsManaged(klass)->GetInstanceSize();
}

uint32_t ScriptingClassGetFlags(ScriptingClass* klass) {
    return AsManaged(klass)->GetFlags();
}

bool ScriptingClassIsAbstract(ScriptingClass* klass) {
    return AsManaged(klass)->IsAbstract();
}

bool ScriptingClassIsInterface(ScriptingClass* klass) {
    return AsManaged(klass)->IsInterface();
}

// True for a generic instance, which is what the runtime is asked about here.
bool ScriptingClassIsGeneric(ScriptingClass* klass) {
    return AsManaged(klass)->IsGenericInstance();
}

bool ScriptingClassIsValueType(ScriptingClass* klass) {
    return AsManaged(klass)->IsValueType();
}

bool ScriptingClassIsEnum(ScriptingClass* klass) {
    return AsManaged(klass)->IsEnum();
}

// Neither class is checked for null here. Callers whose base class may be missing test it first,
// as DerivesFromScriptableObject does.
bool ScriptingClassIsSubclassOf(ScriptingClass* klass, ScriptingClass* other) {
    return AsManaged(klass)->IsSubclassOf(AsManaged(other));
}

bool ScriptingClassHasAttribute(ScriptingClass* klass, ScriptingClass* attributeClass) {
    return AsManaged(klass)->HasAttribute(AsManaged(attributeClass));
}

ScriptingType* ScriptingClassGetEnumBaseType(ScriptingClass* enumClass) {
    return AsHandle(AsManaged(enumClass)->GetEnumBaseType());
}

ScriptingType* ScriptingClassGetType(ScriptingClass* klass) {
    return AsHandle(AsManaged(klass)->GetType());
}

// Accepts null and passes it on as a null type, unlike most getters here, which dereference their
// class straight away.
ScriptingObject* ScriptingClassGetSystemType(ScriptingClass* klass) {
    return klass != nullptr ? AsHandle(GetCoreSystemType(AsManaged(klass))) : nullptr;
}

ScriptingClass* ScriptingSystemTypeToClass(ScriptingObject* systemType) {
    return AsHandle(CoreSystemTypeToClass(AsManaged(systemType)));
}

// A second name for ScriptingSystemTypeToClass: a change to that lookup changes this one. The
// result can be null, which CreateScriptableObjectFromType tests for.
ScriptingClass* ScriptingClassFromSystemType(ScriptingObject* systemType) {
    return ScriptingSystemTypeToClass(systemType);
}

ScriptingClass* ScriptingClassFromType(ScriptingType* type) {
    return AsHandle(AsManaged(type)->m_Class);
}

// Starts from the same class that ScriptingClassFromType gives, then lets that class decide
// whether to answer itself or its element class. The type must have a class, since m_Class is
// dereferenced.
ScriptingClass* ScriptingTypeGetClassOrElementClass(ScriptingType* type) {
    return AsHandle(AsManaged(type)->m_Class->GetClassOrElementClass());
}

int32_t ScriptingTypeGetTypeCode(ScriptingType* type) {
    return AsManaged(type)->m_Code;
}

// The name is a new allocation that belongs to the caller, to be released with std::free as
// FormatUnsupportedEnumTypeMessage does with its own.
char* ScriptingTypeGetName(ScriptingType* type) {
    return AsManaged(type)->m_Class->NewFullName();
}

// The `1 in the name stands for one type parameter, so lists match whatever their element type.
// The image comparison keeps out a script's own class that is also called List; the namespace is
// not compared.
bool ScriptingClassIsGenericList(ScriptingClass* klass) {
    return std::strcmp(AsManaged(klass)->GetName(), "List`1") == 0 &&
           AsManaged(klass)->GetImage() == ManagedRuntime::GetDomain()->GetCorlib();
}

ScriptingField* ScriptingListGetItemsField(ScriptingClass* klass) {
    if (!ScriptingClassIsGenericList(klass))
        return nullptr;
    const ManagedFieldList& fields = AsManaged(klass)->GetFields();
    // The field is picked by position, not by name: index 1 is the second field of the core
    // library's list. A core library that declared those fields in another order would give a
    // different field here. With fewer than two fields the answer is null.
    return fields.size() > 1 ? AsHandle(fields[1]) : nullptr;
}

// Fields.

void ScriptingClassGetFields(ScriptingClass* klass, std::vector<ScriptingField*>& fields) {
    // Fields are appended and the vector is not cleared first: one that holds 2 entries has 5
    // after a class with 3 fields. Callers can so gather several classes in one vector.
    for (ManagedField* field : AsManaged(klass)->GetFields())
        fields.push_back(AsHandle(field));
}

ScriptingField* ScriptingClassGetField(ScriptingClass* klass, const char* name) {
    return AsHandle(AsManaged(klass)->GetField(name));
}

const char* ScriptingFieldGetName(ScriptingField* field) {
    return AsManaged(field)->GetName();
}

uint32_t ScriptingFieldGetAttributes(ScriptingField* field) {
    return AsManaged(field)->GetAttributes();
}

ScriptingClass* ScriptingFieldGetParent(ScriptingField* field) {
    return AsHandle(AsManaged(field)->GetParent());
}

size_t ScriptingFieldGetOffset(ScriptingField* field) {
    return AsManaged(field)->GetOffset();
}

ScriptingType* ScriptingFieldGetType(ScriptingField* field) {
    return AsHandle(AsManaged(field)->GetType());
}

// The class parameter is ignored; the field alone decides, so the answer is the same whichever
// class is passed.
bool ScriptingFieldHasAttribute(ScriptingClass* /*klass*/, ScriptingField* field,
                                ScriptingClass* attributeClass) {
    return AsManaged(field)->HasAttribute(AsManaged(attributeClass));
}

// The earlier content of text is replaced, not extended. The field's type must have a class, as
// its name is taken from there.
void FormatUnsupportedEnumTypeMessage(std::string& text, ScriptingField* field) {
    const ManagedField* managed = AsManaged(field);
    char* typeName = managed->GetType()->m_Class->NewFullName();
    // The type appears with its full name but the declaring class with its short one: "Unsupported
    // enum type 'Game.Mode' used for field 'mode' in class 'Player'".
    text = Format("Unsupported enum type '%s' used for field '%s' in class '%s'", typeName,
                  managed->GetName(), managed->GetParent()->GetName());
    // NewFullName handed over ownership, so the name is released here, and only now, because
    // Format still had to read it above.
    std::free(typeName);
}

} // namespace Orvex
