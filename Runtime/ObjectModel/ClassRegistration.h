// Runtime/ObjectModel/ClassRegistration.h
#pragma once
#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/ObjectModel/Object.h"

#include <new>

namespace Orvex {

// The optional callbacks of a class's record in the per-class callback table.
struct ClassCallbacks {
    ClassCallback initialize = nullptr;
    ClassCallback postInitialize = nullptr;
    ClassCallback cleanup = nullptr;
};

// The body of every class's registration function: the base class is registered first (through
// its own registration function in the per-class callback table), then the class itself.
void RegisterClassAfterBase(int32_t classID, int32_t baseClassID, const char* name, uint32_t size,
                            ObjectFactory factory, bool isAbstract);

// The factory of a concrete class: the object on labelled memory, the creation mode handed on.
template <class T>
Object* ProduceObject(MemLabelId label, ObjectCreationMode mode) {
    constexpr size_t alignment = alignof(T) > 16 ? alignof(T) : 16;
    void* memory = AllocateWithLabel(sizeof(T), alignment, label, kAllocateOptionNone, __FILE__, __LINE__);
    return memory != nullptr ? new (memory) T(label, mode) : nullptr;
}

} // namespace Orvex

// Declares the wrapper a class list calls to put a class's record in the per-class callback table.
#define ORVEX_DECLARE_CLASS(Class) void Register##Class##ClassCallbacks();

// Defines Register<Class>ClassCallbacks() in the enclosing namespace. The optional arguments are
// the initialize, post-initialize and clean-up callbacks, in that order. Use inside namespace Orvex.
#define ORVEX_IMPLEMENT_CLASS(Class, classID, baseClassID, ...)                                              \
    ORVEX_IMPLEMENT_CLASS_RECORD(Class, classID, baseClassID, sizeof(Class), &::Orvex::ProduceObject<Class>, \
                                 false, __VA_ARGS__)
#define ORVEX_IMPLEMENT_ABSTRACT_CLASS(Class, classID, baseClassID, ...)                                     \
    ORVEX_IMPLEMENT_CLASS_RECORD(Class, classID, baseClassID, sizeof(Class), nullptr, true, __VA_ARGS__)

#define ORVEX_IMPLEMENT_CLASS_RECORD(Class, classID, baseClassID, size, factory, isAbstract, ...)            \
    static void Register##Class##Class() {                                                                   \
        ::Orvex::RegisterClassAfterBase(classID, baseClassID, #Class, static_cast<uint32_t>(size), factory,  \
                                        isAbstract);                                                         \
    }                                                                                                        \
    void Register##Class##ClassCallbacks() {                                                                 \
        const ::Orvex::ClassCallbacks callbacks{__VA_ARGS__};                                                \
        ::Orvex::RegisterClassCallbacks(classID, &Register##Class##Class, callbacks.initialize,              \
                                        callbacks.postInitialize, callbacks.cleanup);                        \
    }
