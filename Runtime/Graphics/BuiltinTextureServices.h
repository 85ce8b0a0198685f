// Runtime/Graphics/BuiltinTextureServices.h
#pragma once

namespace Orvex {

class Texture;

// What the built-in resource file offers the areas below loading: its 2D textures by file name.
// Loading installs the table's own once it is built; the default finds none.
class BuiltinTextureServices {
public:
    virtual ~BuiltinTextureServices() = default;

    // The built-in 2D texture of that file name ("Soft.psd"), null when missing.
    virtual Texture* LoadBuiltinTexture2D(const char* /*name*/) { return nullptr; }
};

} // namespace Orvex
