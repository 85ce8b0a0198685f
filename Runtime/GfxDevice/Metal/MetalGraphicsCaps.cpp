/*
 * Fills the shared capability record with fixed values for Metal, taking just the renderer name
 * from the device it is given.
 */
#include "Runtime/GfxDevice/Metal/MetalGraphicsCaps.h"

#include "Platform/Metal/MetalDevice.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"

#include <algorithm>
#include <iterator>

namespace Orvex {
namespace {

// Every render-texture format the record holds but 7 (Default), 9 (DefaultHDR) and 10; the
// defaults are resolved to real formats before they reach the device.
void InitRenderTextureFormats(GfxDeviceCaps& caps) {
    // The loop writes every element, true or false, so the result does not depend on what the
    // array held before; format 6 becomes true and 7 false.
    for (int32_t format = 0; format < kGfxDeviceCapsRenderTextureFormatCount; ++format)
        caps.supportsRenderTextureFormat[format] = format != 7 && format != 9 && format != 10;
}

} // namespace

void InitMetalGraphicsCaps(const MetalDevice& device) {
    PrintfConsole("Initializing Metal device caps\n");
    GfxDeviceCaps& caps = GetGfxDeviceCaps();
    // Assigns through the base type, so the whole GfxDeviceCapsValues part returns to its defaults
    // and nothing from an earlier set-up survives in it. It has to come first: run later, it would
    // wipe the values set below.
    static_cast<GfxDeviceCapsValues&>(caps) = GfxDeviceCapsValues();
    caps.rendererString = device.GetName().c_str();
    caps.vendorString = "Apple";
    caps.versionString = "Metal";
    caps.driverVersionString = "Metal";
    caps.versionDetail = "Metal";
    caps.shaderLevel = 30;
    caps.videoMemoryMB = 128.0f;
    caps.maxLights = 8;
    caps.maxAnisoLevel = 16;
    caps.maxTexUnits = 16;
    caps.maxTexCoords = 16;
    // The generated fixed-function programs take up to eight stages.
    caps.maxTexCombinerStages = 8;
    caps.maxTextureSize = 4096;
    caps.maxCubeMapSize = 4096;
    caps.maxRenderTextureSize = 4096;
    caps.maxRenderTargets = 4;
    caps.hasMultisampling = true;
    caps.hasBlendMinMax = true;
    caps.npotTextures = 2;
    caps.npotRenderTextures = 2;
    caps.hasSRGBReadWrite = true;
    // Marks the whole array, whatever its length, so each PVRTC entry reads as supported.
    std::fill(std::begin(caps.hasPVRTC), std::end(caps.hasPVRTC), true);
    std::fill(std::begin(caps.hasEACETC2), std::end(caps.hasEACETC2), true);
    caps.hasRenderTextures = true;
    caps.hasDepthTextures = true;
    caps.hasVertexHalfFloat = true;
    InitRenderTextureFormats(caps);
}

} // namespace Orvex
