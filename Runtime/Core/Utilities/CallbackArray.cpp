/*
 * Keeps callbacks in a fixed array where null marks a free slot, so a registration after a removal
 * fills the gap and may be called before older ones.
 */
#include "Runtime/Core/Utilities/CallbackArray.h"

namespace Orvex {

void CallbackArray::Register(Callback callback) {
    for (Callback& slot : m_Callbacks) {
        if (slot == nullptr) {
            slot = callback;
            return;
        }
    }
}

void CallbackArray::Unregister(Callback callback) {
    for (Callback& slot : m_Callbacks) {
        if (slot == callback)
            slot = nullptr;
    }
}

void CallbackArray::Invoke() const {
    for (Callback slot : m_Callbacks) {
        if (slot != nullptr)
            slot();
    }
}

} // namespace Orvex
