// Runtime/Text/FontEngineServices.h
#pragma once
// What fonts need of the areas above them: the built-in default font, which the loading area's
// resource table holds, and the script callback of a rebuilt atlas, which the script bindings
// invoke. The default has no built-in font and no scripts.
namespace Orvex {

class Font;

class FontEngineServices {
public:
    virtual ~FontEngineServices() = default;

    // The built-in font of that name ("Arial.ttf"), null when missing.
    virtual Font* LoadBuiltinFont(const char* /*name*/) { return nullptr; }
    // Calls Font.InvokeTextureRebuilt_Internal on the font's script object; a script exception is
    // logged, not passed on.
    virtual void InvokeTextureRebuilt(Font& /*font*/) {}
};

} // namespace Orvex
