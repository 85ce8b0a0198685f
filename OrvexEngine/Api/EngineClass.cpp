// OrvexEngine/Api/EngineClass.cpp
#include "OrvexEngine/Api/EngineClass.h"

#include "OrvexEngine/Api/Object.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Runtime/Core/Utilities/Log.h"

#include <cstring>
#include <string>

namespace OrvexEngine {

using namespace Orvex;

namespace {

constexpr const char* kNullDereference = "Object reference not set to an instance of an object";

// The override the object's class runs of OrvexEngine.Object's virtual member, found once.
const ManagedMethod* ObjectVirtual(const char* name, int32_t parameterCount) {
    ManagedClass* object = ManagedClassOf<Object>();
    return object != nullptr ? object->FindMethod(name, parameterCount, 0) : nullptr;
}

ManagedObject* CallVirtual(ManagedObject* self, const ManagedMethod* method, void** arguments) {
    ManagedObject* exception = nullptr;
    ManagedObject* result = self->m_Class->GetVirtualMethod(method)->Invoke(self, arguments, &exception);
    if (exception != nullptr)
        RaiseManagedException(static_cast<ManagedException*>(exception));
    return result;
}

template <typename Value>
Value Unboxed(ManagedObject* boxed) {
    return boxed != nullptr ? *static_cast<Value*>(ManagedObjectGetData(boxed)) : Value{};
}

} // namespace

ManagedClass* FindEngineClass(const char* name) {
    // "Sprites.DataUtility" is DataUtility of the namespace OrvexEngine.Sprites.
    std::string nameSpace = "OrvexEngine";
    const char* shortName = name;
    if (const char* dot = std::strrchr(name, '.')) {
        nameSpace.append(".").append(name, dot);
        shortName = dot + 1;
    }
    for (const ManagedImage* image : ManagedRuntime::GetDomain()->GetImages()) {
        if (ManagedClass* klass = image->FindClass(nameSpace.c_str(), shortName))
            return klass;
    }
    ReportErrorFormat(0, "The engine assembly has no class OrvexEngine.%s", name);
    return nullptr;
}

const ManagedMethod* FindEngineMethod(const char* className, const char* name, int32_t parameterCount) {
    ManagedClass* klass = FindEngineClass(className);
    const ManagedMethod* method = klass != nullptr ? klass->FindMethod(name, parameterCount, 0) : nullptr;
    if (method == nullptr)
        ReportErrorFormat(0, "The engine assembly has no method OrvexEngine.%s.%s of %d parameters",
                          className, name, parameterCount);
    return method;
}

void Object::RequireReference(const ManagedObject* reference) {
    if (reference == nullptr)
        RaiseManagedException(ManagedException::NewCore(kCoreNullReferenceException, kNullDereference));
}

ManagedString* Object::ToString() const {
    static const ManagedMethod* const method = ObjectVirtual("ToString", 0);
    return static_cast<ManagedString*>(CallVirtual(&Require(), method, nullptr));
}

bool Object::Equals(ManagedObject* other) const {
    static const ManagedMethod* const method = ObjectVirtual("Equals", 1);
    void* arguments[] = {other};
    return Unboxed<bool>(CallVirtual(&Require(), method, arguments));
}

int32_t Object::GetHashCode() const {
    static const ManagedMethod* const method = ObjectVirtual("GetHashCode", 0);
    return Unboxed<int32_t>(CallVirtual(&Require(), method, nullptr));
}

} // namespace OrvexEngine
