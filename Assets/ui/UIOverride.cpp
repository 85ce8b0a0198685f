// Assets/ui/UIOverride.cpp
#include "Assets/ui/UIOverride.h"

#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedMethod.h"

#include <map>
#include <tuple>

namespace Game {
namespace {

// Classes live for the process, so their look-ups are kept; the steps run every frame.
using Key = std::tuple<const Orvex::ManagedClass*, const char*, int32_t>;
std::map<Key, const Orvex::ManagedMethod*>& Cache() {
    // Allocated once and never deleted, so no destructor runs at exit while something might still
    // look a method up.
    static std::map<Key, const Orvex::ManagedMethod*>* const cache =
        new std::map<Key, const Orvex::ManagedMethod*>;
    return *cache;
}

} // namespace

const Orvex::ManagedMethod* UIOverride::Find(Orvex::ManagedObject* self, const char* name,
                                             int32_t parameterCount) {
    if (self == nullptr)
        return nullptr;
    // The name is compared by address, not by text: it must keep its place and its text for the
    // process, as a literal does. The same text at another address only makes a second entry.
    const Key key{self->m_Class, name, parameterCount};
    auto found = Cache().find(key);
    if (found != Cache().end())
        return found->second;
    const Orvex::ManagedMethod* method = self->m_Class->FindMethod(name, parameterCount, 0);
    // A null result is kept too, so a class without the method is searched once.
    Cache().emplace(key, method);
    return method;
}

bool UIOverride::Call(Orvex::ManagedObject* self, const char* name, void** arguments,
                      int32_t parameterCount) {
    const Orvex::ManagedMethod* method = Find(self, name, parameterCount);
    if (method == nullptr)
        return false;
    // The exception is collected here and raised only once Invoke has returned.
    Orvex::ManagedObject* exception = nullptr;
    method->Invoke(self, arguments, &exception);
    if (exception != nullptr)
        Orvex::RaiseManagedException(static_cast<Orvex::ManagedException*>(exception));
    return true;
}

} // namespace Game
