// OrvexEngine/EventCallSupport.h
#pragma once
// What the event classes and their invokable calls share: the script's null dereference, class
// names as scripts print them, the type argument a class inherits, and calls through a class's
// own override that raise its exception on into the caller.
#include "Platform/ManagedRuntime/ManagedObject.h"

#include <string>

namespace Orvex {

class ManagedClass;
class ManagedMethod;

[[noreturn]] void RaiseNullReference();
std::string FullNameOf(const ManagedClass* klass);
// The type argument of the generic definition the class is, or derives from an instance of; null
// when it is neither.
ManagedClass* GenericArgumentOf(const ManagedClass* klass, const ManagedClass* definition);
ManagedObject* CallVirtual(ManagedObject* self, const ManagedMethod* method, void** arguments);

} // namespace Orvex
