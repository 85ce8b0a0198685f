// Reads arbitrary bytes as a stored animator controller, with its constant, names and clip list,
// then builds its clip bindings; every outcome must be a clean load or a refused constant, never a
// fault or an allocation the bytes cannot back.
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/Fuzz/ObjectReadFuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Orvex::InitializeObjectReadFuzz();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Orvex::ObjectHandle controller = Orvex::ReadObjectFromBytes(Orvex::AnimatorController::kClassID, data, size);
    if (controller != nullptr)
        controller->OnLoaded(0);
    return 0;
}
