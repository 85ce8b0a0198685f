// Assets/ui/UIInputGate.h
#pragma once
// The one gate in front of every touch the event camera dispatches: screens close it while they
// must not be touched (a request in flight, a transition, a cover over the screen). Closes are
// counted and each is a handle, so the gate opens again only when the last holder lets go, on
// whatever path that holder leaves by.
#include <cstdint>

namespace Game {

class UIInputGate {
public:
    // One close of the gate; releasing it (or destroying it) reopens that close, once.
    class Handle {
    public:
        Handle() = default;
        ~Handle() { Release(); }
        Handle(Handle&& other) noexcept : m_Held(other.m_Held) { other.m_Held = false; }
        Handle& operator=(Handle&& other) noexcept;
        Handle(const Handle&) = delete;
        Handle& operator=(const Handle&) = delete;

        bool IsHeld() const { return m_Held; }
        void Release();

    private:
        friend class UIInputGate;
        explicit Handle(bool held) : m_Held(held) {}
        bool m_Held = false;
    };

    [[nodiscard]] static Handle Close();
    static bool IsOpen() { return s_Closes == 0; }
    static int32_t GetCloseCount() { return s_Closes; }

private:
    static inline int32_t s_Closes = 0;
};

} // namespace Game
