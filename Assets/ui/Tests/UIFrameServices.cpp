// Assets/ui/Tests/UIFrameServices.cpp
#include "Assets/ui/Tests/UIFrameServices.h"

#include "Runtime/Camera/RenderLoopServices.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Graphics/TextureImageServices.h"

namespace Game::UITests {

// Sets up and takes down the global services a drawn frame relies on. Construction and destruction
// are a pair over process-wide state, so two of these alive at once would share one window and one
// set of registrations.
UIFrameServices::UIFrameServices(int32_t size) {
    // The device converts the textures' ARGB texels to what the driver takes through them.
    Orvex::TextureImageServices::Install();
    Orvex::InstallModuleInterface<Orvex::RenderLoopServices>(&Orvex::GetRenderManager());
    Orvex::GetRenderManager().SetWindowRect(
        Orvex::Rectf{0.0f, 0.0f, static_cast<float>(size), static_cast<float>(size)});
}

UIFrameServices::~UIFrameServices() {
    // The camera goes first, while the render manager is still the registered loop.
    Orvex::GetRenderManager().SetCurrentCamera(nullptr);
    Orvex::GetRenderManager().SetWindowRect(Orvex::Rectf{});
    Orvex::InstallModuleInterface<Orvex::RenderLoopServices>(nullptr);
    Orvex::InstallModuleInterface<Orvex::GfxImageServices>(nullptr);
}

} // namespace Game::UITests
