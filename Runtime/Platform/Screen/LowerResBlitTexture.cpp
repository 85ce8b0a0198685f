#include "Runtime/Platform/Screen/LowerResBlitTexture.h"

namespace Orvex {

namespace {

// An object made on the main thread wakes with this mode.
constexpr int32_t kCreatedFromCodeAwakeMode = 4;

} // namespace

LowerResBlitTexture* LowerResBlitTexture::CreateHidden() {
    Object* object = ProduceObject<LowerResBlitTexture>(kMemTexture, kCreateObjectDefault);
    if (object == nullptr)
        return nullptr;
    Object::AllocateNextInstanceID(object);
    object->Reset();
    object->OnLoaded(kCreatedFromCodeAwakeMode);
    object->SetHideFlags(kHideFlags);
    return static_cast<LowerResBlitTexture*>(object);
}

} // namespace Orvex
