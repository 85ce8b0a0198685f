#include "Runtime/Graphics/TextureModule.h"

#include "Runtime/GfxDevice/GfxImageServices.h"
#include "Runtime/Graphics/TextureImageServices.h"

namespace Orvex {

void InstallTextureModule() {
    TextureImageServices::Install();
}

const ModuleAreaDoors& GetTextureDoors() {
    static const ModuleDoor doors[] = {
        {"GfxImageServices", &IsModuleInterfaceInstalled<GfxImageServices>},
    };
    static const ModuleAreaDoors area{"textures", doors};
    return area;
}

} // namespace Orvex
