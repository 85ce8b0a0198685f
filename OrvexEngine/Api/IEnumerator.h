// OrvexEngine/Api/IEnumerator.h
#pragma once
// A managed System.Collections.IEnumerator for compiled game code: the routine a coroutine steps,
// or the enumerator a collection answers.
#include "OrvexEngine/Api/ApiMembers.h"

namespace OrvexEngine {

struct IEnumerator {
    IEnumerator(Orvex::ManagedObject* routine) : object(routine) {}
    Orvex::ManagedObject* object;
};
template <>
inline constexpr const char* kManagedName<IEnumerator> = "System.Collections.IEnumerator";

} // namespace OrvexEngine
