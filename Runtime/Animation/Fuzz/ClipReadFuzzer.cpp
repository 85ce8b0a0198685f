// Reads arbitrary bytes as a stored animation clip, with its curve lists, packed rotations, muscle
// clip and events; every outcome must be a clean read or a reported failure, never a fault or an
// allocation the bytes cannot back.
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Fuzz/ObjectReadFuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Orvex::InitializeObjectReadFuzz();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Orvex::ReadObjectFromBytes(Orvex::AnimationClip::kClassID, data, size);
    return 0;
}
