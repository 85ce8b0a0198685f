// Runtime/ObjectModel/LazyObjectRef.h
#pragma once
#include <cstdint>

namespace Orvex {

class Object;

// One pointer-sized word referring to an engine object: its address, or its instance ID with the
// lowest bit set (instance IDs are even). The first read resolves the ID, loading the object when
// needed, and keeps the address; an ID that resolves to nothing becomes null for good.
class LazyObjectRefBase {
public:
    bool IsNull() const { return m_Word == 0; }
    bool IsResolved() const { return (m_Word & kUnresolvedBit) == 0; }
    // The stored ID when unresolved, else the object's instance ID; 0 for null.
    int32_t GetInstanceID() const;
    // Stored unresolved; 0 is null.
    void SetInstanceID(int32_t instanceID);

protected:
    Object* ResolveObject() const;
    void SetObject(Object* object) { m_Word = reinterpret_cast<uintptr_t>(object); }
    void StoreResolved(Object* object) const { m_Word = reinterpret_cast<uintptr_t>(object); }
    Object* GetStoredObject() const { return reinterpret_cast<Object*>(m_Word); }

private:
    static constexpr uintptr_t kUnresolvedBit = 1;

    mutable uintptr_t m_Word = 0;
};

// Reads as a T; an ID naming an object of another class resolves to null.
template <class T>
class LazyObjectRef : public LazyObjectRefBase {
public:
    LazyObjectRef() = default;
    LazyObjectRef(T* object) { SetObject(object); }

    LazyObjectRef& operator=(T* object) {
        SetObject(object);
        return *this;
    }

    T* Get() const {
        if (IsResolved())
            return GetResolved();
        T* object = dynamic_cast<T*>(ResolveObject());
        StoreResolved(object);
        return object;
    }
    // The object of a resolved reference, read without the resolving path and its store, for loops
    // that must neither call nor store; test IsResolved first.
    T* GetResolved() const { return static_cast<T*>(GetStoredObject()); }
    T* operator->() const { return Get(); }
    operator T*() const { return Get(); }
};

} // namespace Orvex
