// Assets/kit/NativeHandle.h
#pragma once
// Native state inside a managed component: made on first use, released by the component's
// OnDestroy or its finalizer. The component's layout holds one pointer word (an IntPtr field), so
// the layout stays plain; the state is shared, so a socket thread that took a share while it
// answers keeps it alive past the release. Native memory is never scanned: what the state refers
// to on the managed side it holds through ManagedRef.
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"

#include <memory>
#include <utility>

namespace Game {

template <typename T>
struct NativeHandle {
    static constexpr Orvex::ManagedCoreClass kManagedCore = Orvex::kCoreIntPtr;

    // The state, made with the arguments on the first call; later calls ignore them.
    template <typename... Arguments>
    T& Get(Arguments&&... arguments) {
        if (m_Shared == nullptr)
            m_Shared = new std::shared_ptr<T>(std::make_shared<T>(std::forward<Arguments>(arguments)...));
        return **m_Shared;
    }
    // A share for a holder on another thread; empty when nothing was made.
    std::shared_ptr<T> Share() const { return m_Shared != nullptr ? *m_Shared : nullptr; }
    bool IsMade() const { return m_Shared != nullptr; }
    // The component's share goes; holders on other threads keep theirs.
    void Release() {
        delete m_Shared;
        m_Shared = nullptr;
    }

    std::shared_ptr<T>* m_Shared;
};

} // namespace Game
