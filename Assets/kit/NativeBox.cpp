// Assets/kit/NativeBox.cpp
#include "Assets/kit/NativeBox.h"

#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Runtime/Core/Utilities/Log.h"

namespace Game {

// Keeps one heap-allocated shared_ptr per box, made by NewNativeBox and deleted by Finalize.
void NativeBox::Finalize() {
    delete m_State.m_Shared;
    // Nulling the pointer makes a repeated Finalize harmless, since deleting null does nothing,
    // and lets NativeBoxOf::Get answer null.
    m_State.m_Shared = nullptr;
}

NativeBox* NewNativeBox(Orvex::ManagedClass* boxClass, std::shared_ptr<void> state) {
    if (boxClass == nullptr) {
        Orvex::ReportErrorFormat(0, "Cannot box native state before the box's class is defined");
        return nullptr;
    }
    auto* box = static_cast<NativeBox*>(Orvex::ManagedHeap::NewObject(boxClass));
    if (box != nullptr)
        box->m_State.m_Shared = new std::shared_ptr<void>(std::move(state));
    return box;
}

} // namespace Game
