/*
 * Connects the font and GUI code to the engine through two service objects and a table of GUI
 * script calls. Callers reach them by interface: the font object loads built-in fonts and tells
 * scripts about rebuilt textures, and the GUI object forwards to the GUI manager, the input queue
 * and the text mesh cache. InstallFontServices publishes all three and has to run before anyone
 * asks for them. The service objects hold no state of their own.
 */
#include "Runtime/ScriptBindings/FontServicesBindings.h"

#include "Runtime/Core/Utilities/ModuleAreaDoors.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIServices.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/InputEventQueue.h"
#include "Runtime/Loading/BuiltinResourceManager.h"
#include "Runtime/Managed/ScriptBehaviourGUICalls.h"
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
    // The cast relies on the lookup being made with Font's own class ID.
    Font* LoadBuiltinFont(const char* name) override {
        return static_cast<Font*>(GetBuiltinResourceManager().GetResource(Font::kClassID, name));
    }

    void InvokeTextureRebuilt(Font& font) override {
        const ScriptingManager* manager = GetScriptingManagerPtr();
        // A texture can be rebuilt while no scripting manager exists, or when the managed method
        // was not found; the notice is then dropped without an error.
        if (manager == nullptr || manager->GetCommonClasses().fontInvokeTextureRebuilt == nullptr)
            return;
        ScriptingInvocationNoArgs invocation(manager->GetCommonClasses().fontInvokeTextureRebuilt);
        // The script method runs on the font's wrapper, which is created here if the font has none
        // yet. The font's instance ID goes along as the context for log messages.
        invocation.SetObject(GetOrCreateScriptingObject(&font));
        invocation.SetLogContext(font.GetInstanceID());
        invocation.InvokeDefault();
    }
};

// The GUI services: the immediate-mode GUI's manager and the text meshes and fonts.
class EngineGUIServices : public GUIServices {
public:
    void ProcessInputEvents() override {
        if (GUIManager* manager = GetGUIManagerPtr())
            manager->ProcessInputEvents();
    }
    // Without a GUI manager no event counts as used, so the answer is false.
    bool WasLastEventUsedByGUI() const override {
        const GUIManager* manager = GetGUIManagerPtr();
        return manager != nullptr && manager->GetMouseUsed();
    }
    void RepaintAll() override {
        if (GUIManager* manager = GetGUIManagerPtr())
            manager->RepaintAll();
    }
    void ClearInputEventQueue() override { GetInputEventQueue().Clear(); }
    void CollectTextMeshes() override { TextMeshCache::Collect(); }
    void SetupDefaultFont() override { GUIStyle::SetDefaultFont(nullptr); }
};

} // namespace

void InstallFontServices() {
    // Static because the registries are given the addresses of these objects: locals would leave
    // them dangling on return. A second call passes the same two objects again.
    static EngineFontServices s_Fonts;
    static EngineGUIServices s_GUI;
    InstallModuleInterface<FontEngineServices>(&s_Fonts);
    InstallAreaDoor<GUIServices>(kFontServicesLibrary, "GUIServices", &s_GUI);
    InstallAreaDoor<GUIScriptCalls>(kFontServicesLibrary, "GUIScriptCalls", &GetScriptBehaviourGUICalls());
}

} // namespace Orvex
