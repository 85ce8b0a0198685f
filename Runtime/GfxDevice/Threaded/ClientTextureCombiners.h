// Runtime/GfxDevice/Threaded/ClientTextureCombiners.h
#pragma once
#include "Runtime/GfxDevice/TextureBinding.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace Orvex {

class TextureCombiners;

// The record behind every combiners handle the client hands out: copies of the pass's stages, which
// the real device keeps pointing at, and the real object the worker fills in.
struct ClientTextureCombiners {
    std::atomic<TextureCombiners*> real{nullptr};
    std::unique_ptr<ShaderLang::TextureBinding[]> stages;
    int32_t count = 0;

    static ClientTextureCombiners* From(TextureCombiners* handle) {
        return reinterpret_cast<ClientTextureCombiners*>(handle);
    }
    TextureCombiners* AsHandle() { return reinterpret_cast<TextureCombiners*>(this); }
};

} // namespace Orvex
