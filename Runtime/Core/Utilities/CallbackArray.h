// Runtime/Core/Utilities/CallbackArray.h
#pragma once

namespace Orvex {

// Six function slots for one engine event, so that classes and modules can react to it without
// the engine core knowing them. A full array drops further registrations without a report.
class CallbackArray {
public:
    using Callback = void (*)();
    static constexpr int kSlotCount = 6;

    constexpr CallbackArray() = default;

    // Takes the lowest empty slot; the same function registered twice takes two.
    void Register(Callback callback);
    // Clears every slot that holds the function.
    void Unregister(Callback callback);
    // Calls the filled slots in slot order.
    void Invoke() const;

private:
    Callback m_Callbacks[kSlotCount] = {};
};

} // namespace Orvex
