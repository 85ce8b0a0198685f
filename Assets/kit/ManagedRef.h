// Assets/kit/ManagedRef.h
#pragma once
// A managed reference held in native memory, which the collector never scans: a strong GC handle
// that keeps its object alive until the reference is reset or destroyed. Move-only, so exactly one
// owner frees the handle. Not for layouts: a layout declares its references as fields.
#include "Platform/ManagedRuntime/ManagedGCHandleTable.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

#include <cstdint>
#include <utility>

namespace Game {

template <typename T>
class ManagedRef {
public:
    ManagedRef() = default;
    explicit ManagedRef(T object) { Reset(object); }
    ManagedRef(const ManagedRef&) = delete;
    ManagedRef& operator=(const ManagedRef&) = delete;
    ManagedRef(ManagedRef&& other) noexcept : m_Handle(std::exchange(other.m_Handle, 0)) {}
    ManagedRef& operator=(ManagedRef&& other) noexcept {
        if (this != &other) {
            Reset();
            m_Handle = std::exchange(other.m_Handle, 0);
        }
        return *this;
    }
    ~ManagedRef() { Reset(); }

    // Null (or the empty handle) when nothing is held.
    T Get() const {
        Orvex::ManagedObject* target =
            m_Handle != 0 ? Orvex::GetManagedGCHandleTable().GetTarget(m_Handle) : nullptr;
        if constexpr (Orvex::ManagedReferenceHandle<T>)
            return T::FromManagedReference(target);
        else
            return static_cast<T>(target);
    }
    explicit operator bool() const { return m_Handle != 0; }

    void Reset(T object = T()) {
        if (m_Handle != 0)
            Orvex::GetManagedGCHandleTable().Free(std::exchange(m_Handle, 0));
        Orvex::ManagedObject* target = ObjectOf(object);
        if (target != nullptr)
            m_Handle = Orvex::GetManagedGCHandleTable().New(target);
    }

private:
    static Orvex::ManagedObject* ObjectOf(const T& object) {
        if constexpr (Orvex::ManagedReferenceHandle<T>)
            return object.ToManagedObject();
        else
            return object;
    }

    uint32_t m_Handle = 0;
};

} // namespace Game
