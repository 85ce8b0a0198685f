#include "Runtime/Graphics/TextureModule.h"

#include "Runtime/GfxDevice/GfxImageServices.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/TextureImageServices.h"
#include "Runtime/Graphics/TextureServices.h"

namespace Orvex {

namespace {

// Render textures and their pool are not built yet: those calls keep the base's answers.
class GraphicsTextureServices : public TextureServices {
public:
    int32_t GetDefaultTextureID(int32_t dimension) override { return GetDefaultTextureIDForDimension(dimension); }
};

} // namespace

void InstallTextureModule() {
    static GraphicsTextureServices services;
    InstallModuleInterface<TextureServices>(&services);
    TextureImageServices::Install();
}

const ModuleAreaDoors& GetTextureDoors() {
    static const ModuleDoor doors[] = {
        {"TextureServices", &IsModuleInterfaceInstalled<TextureServices>},
        {"GfxImageServices", &IsModuleInterfaceInstalled<GfxImageServices>},
    };
    static const ModuleAreaDoors area{"textures", true, doors};
    return area;
}

} // namespace Orvex
