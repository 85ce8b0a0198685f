// OrvexEngine/EventCallSupport.cpp
#include "OrvexEngine/EventCallSupport.h"

#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedException.h"

#include <cstdlib>
#include <memory>

namespace Orvex {

void RaiseNullReference() {
    RaiseManagedException(ManagedException::NewCore(kCoreNullReferenceException,
                                                    "Object reference not set to an instance of an object"));
}

std::string FullNameOf(const ManagedClass* klass) {
    std::unique_ptr<char, decltype(&free)> name(klass->NewFullName(), &free);
    return name.get();
}

ManagedClass* GenericArgumentOf(const ManagedClass* klass, const ManagedClass* definition) {
    for (const ManagedClass* c = klass; c != nullptr; c = c->GetParent()) {
        if (c->GetGenericDefinition() == definition)
            return c->GetGenericArgument();
    }
    return nullptr;
}

ManagedObject* CallVirtual(ManagedObject* self, const ManagedMethod* method, void** arguments) {
    if (self == nullptr)
        RaiseNullReference();
    ManagedObject* exception = nullptr;
    ManagedObject* result = self->m_Class->GetVirtualMethod(method)->Invoke(self, arguments, &exception);
    if (exception != nullptr)
        RaiseManagedException(static_cast<ManagedException*>(exception));
    return result;
}

} // namespace Orvex
