// Assets/net/Common/EngineCalls.h
#pragma once
#include <cstring>
#include <initializer_list>

namespace Orvex {
class ManagedMethod;
struct ManagedType;
struct ManagedObject;
} // namespace Orvex

namespace Game::Common {

// The game's calls of the engine assembly's static members, made as a compiled script makes them:
// each member is bound by class, name and parameter types on first use and then invoked.
class EngineCalls {
public:
    // Null, with an error report, when the engine assembly lacks the member.
    static const Orvex::ManagedMethod* Bind(const char* className, const char* name,
                                            std::initializer_list<const Orvex::ManagedType*> parameters);
    // A missing member does nothing and answers null; the member's exception goes on up through the
    // calling script.
    static Orvex::ManagedObject* Call(const Orvex::ManagedMethod* member, std::initializer_list<void*> arguments);

    // A value-type result unboxed; its default when the call answered nothing.
    template <typename Value>
    static Value CallFor(const Orvex::ManagedMethod* member, std::initializer_list<void*> arguments) {
        Value value{};
        if (Orvex::ManagedObject* boxed = Call(member, arguments))
            std::memcpy(&value, BoxedData(boxed), sizeof value);
        return value;
    }

private:
    static const void* BoxedData(Orvex::ManagedObject* boxed);
};

} // namespace Game::Common
