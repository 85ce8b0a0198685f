// Runtime/Camera/ImageFilter.h
#pragma once
#include <cstdint>

namespace Orvex {

class Component;
class RenderTexture;

// A script component's "OnRenderImage": reads the source picture and writes the destination.
using ImageFilterCallback = void (*)(Component& component, RenderTexture* source, RenderTexture* destination);

// One entry of a camera's image-filter list.
struct ImageFilter {
    Component* component = nullptr;
    ImageFilterCallback callback = nullptr;
    // The component's class says it turns HDR pictures into LDR ones.
    bool transformsToLDR = false;
    // Set by the list: an entry whose component went without leaving the list is dropped by it.
    int32_t componentID = 0;
};

} // namespace Orvex
