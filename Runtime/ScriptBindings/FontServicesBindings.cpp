#include "Runtime/ScriptBindings/FontServicesBindings.h"

#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/IMGUI/GUIServices.h"
#include "Runtime/Loading/BuiltinResourceManager.h"
#include "Runtime/Managed/ScriptingInvocation.h"
#include "Runtime/Managed/ScriptingManager.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/FontEngineServices.h"
#include "Runtime/Text/TextMeshCache.h"

namespace Orvex {
namespace {

class EngineFontServices : public FontEngineServices {
public:
    Font* LoadBuiltinFont(const char* name) override {
        return static_cast<Font*>(GetBuiltinResourceManager().GetResource(Font::kClassID, name));
    }

    void InvokeTextureRebuilt(Font& font) override {
        const ScriptingManager* manager = GetScriptingManagerPtr();
        if (manager == nullptr || manager->GetCommonClasses().fontInvokeTextureRebuilt == nullptr)
            return;
        ScriptingInvocationNoArgs invocation(manager->GetCommonClasses().fontInvokeTextureRebuilt);
        invocation.SetObject(GetOrCreateScriptingObject(&font));
        invocation.SetLogContext(font.GetInstanceID());
        invocation.InvokeDefault();
    }
};

// The text share of the GUI services; the immediate-mode GUI completes the rest.
class TextGUIServices : public GUIServices {
public:
    void CollectTextMeshes() override { TextMeshCache::Collect(); }
    void SetupDefaultFont() override { Font::GetDefaultFont(); }
};

} // namespace

void InstallFontServices() {
    static EngineFontServices s_Fonts;
    static TextGUIServices s_GUI;
    InstallModuleInterface<FontEngineServices>(&s_Fonts);
    InstallModuleInterface<GUIServices>(&s_GUI);
}

} // namespace Orvex
