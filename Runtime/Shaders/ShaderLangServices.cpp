/*
 * Connects the lower areas to the shader system through three service objects with static
 * lifetime. The first answers the device's look-ups by reading a property sheet and translating
 * where the value came from; the second runs set-up and clean-up of the shader globals; the third
 * handles reloads, skinning and sprite outlines. InstallShaderLangServices registers all three and
 * RemoveShaderLangServices registers null in their place. The objects hold no data of their own,
 * so the state they work on is that of ShaderLangModule, Shader and the sheets passed in.
 */
#include "Runtime/Shaders/ShaderLangServices.h"

#include "Runtime/Core/Utilities/ModuleAreaDoors.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/GfxDeviceUpcalls.h"
#include "Runtime/GfxDevice/GfxShaderServices.h"
#include "Runtime/GfxDevice/GfxTextureBinding.h"
#include "Runtime/GfxDevice/Polygon2D.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Meshes/SkinnedMeshDeformation.h"
#include "Runtime/Shaders/PassProgram.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderErrors.h"
#include "Runtime/Shaders/ShaderLangModule.h"
#include "Runtime/Shaders/ShaderServices.h"
#include "Runtime/Shaders/TexEnv.h"

#include <limits>
#include <vector>

namespace ShaderLang {

using namespace Orvex;

namespace {

// The device patches replayed display lists from sheet and global values and from values that were
// missing; built-ins and nameless reads are the device's own.
int32_t ToDeviceSource(int32_t source) {
    switch (source) {
    case kSourceOwn:
        return kPropertyFromSheet;
    case kSourceGlobal:
        return kPropertyFromGlobalSheet;
    case kSourceDefault:
        return kPropertyNoValue;
    default:
        return kPropertyFromDefault;
    }
}

// Each look-up follows one pattern: PropertySheet::OrGlobal picks the sheet to read, the sheet
// writes its own source code into the out parameter, and ToDeviceSource replaces that with the
// device's code before returning. The device must not see the sheet's codes, as the two sets are
// separate.
class SheetGfxServices : public GfxShaderServices {
public:
    const PropertySheet* GetGlobalSheet() override { return GetGlobalPropertySheet(); }

    const float* GetFloat(const PropertySheet* sheet, int32_t id, int32_t& source) override {
        const float* value = PropertySheet::OrGlobal(sheet).GetFloat(id, source);
        source = ToDeviceSource(source);
        return value;
    }

    const float* GetVector(const PropertySheet* sheet, int32_t id, int32_t& source) override {
        const float* value = PropertySheet::OrGlobal(sheet).GetVector(id, source);
        source = ToDeviceSource(source);
        return value;
    }

    const float* GetValueArray(const PropertySheet* sheet, int32_t id, int32_t& count,
                               int32_t& source) override {
        const float* values = PropertySheet::OrGlobal(sheet).GetFloatArray(
            id, std::numeric_limits<int32_t>::max(), count, source);
        // Tested before the translation below overwrites source. An array that came from none of
        // these three sources is reported as null with count 0, whatever pointer the sheet
        // returned, while the single-value reads pass their pointer on.
        const bool found = source == kSourceOwn || source == kSourceGlobal || source == kSourceBuiltin;
        source = ToDeviceSource(source);
        if (!found)
            count = 0;
        return found ? values : nullptr;
    }

    const uint32_t* GetBuffer(const PropertySheet* sheet, int32_t id, int32_t& source) override {
        const uint32_t* value = PropertySheet::OrGlobal(sheet).GetBuffer(id, source);
        source = ToDeviceSource(source);
        return value;
    }

    const TexEnv* GetTexEnv(const PropertySheet* sheet, int32_t id, int32_t dimension,
                            int32_t& source) override {
        const TexEnv* environment = PropertySheet::OrGlobal(sheet).FindTexEnvForRead(id, dimension, source);
        source = ToDeviceSource(source);
        return environment;
    }

    bool PrepareTextureBinding(const TexEnv* environment, int32_t textureId, int32_t matrixId,
                               const PropertySheet* sheet, GfxTextureBinding& binding) override {
        // A null environment gives false before the binding is touched.
        return environment != nullptr && environment->PrepareData(textureId, matrixId, sheet, binding);
    }

    // The index is ignored, so the environments are all alike. The device hands each one back to
    // DestroyBuiltinTexEnv, which must delete it because it was made with new here.
    TexEnv* CreateBuiltinTexEnv(int32_t /*index*/) override { return new TexEnv(); }
    void DestroyBuiltinTexEnv(TexEnv* environment) override { delete environment; }

    std::unique_ptr<GpuProgramErrors> CreateProgramErrors() override {
        return std::make_unique<ShaderErrors>();
    }
    // The qualified name reaches the free function; without it the method would call itself. The
    // pointer is into the shared string and holds until the name next changes.
    const char* GetCurrentShaderName() override { return ShaderLang::GetCurrentShaderName().c_str(); }

    void DestroyPassProgram(void* passProgram) override {
        auto* variant = static_cast<PassProgram*>(passProgram);
        // Destroy comes first, while the object still exists, and delete then frees the object
        // itself. The pointer must be a non-null PassProgram, since the cast from void* checks
        // nothing.
        variant->Destroy();
        delete variant;
    }

    bool GetPassProgramParts(void* passProgram, int32_t fogMode, GpuProgram*& program,
                             GpuProgramParameters*& parameters,
                             const VertexChannelBindings*& bindings) override {
        const auto* entry = static_cast<const PassProgram*>(passProgram);
        // All three conditions are checked before anything is written, so on false the caller's
        // program, parameters and bindings keep their old values. The parameters are those of the
        // given fog mode, and a variant may lack them for one mode and have them for another.
        if (entry == nullptr || entry->GetGpuProgram() == nullptr || entry->GetParameters(fogMode) == nullptr)
            return false;
        program = entry->GetGpuProgram();
        parameters = entry->GetParameters(fogMode);
        bindings = &entry->GetChannelBindings();
        return true;
    }
};

// Ties the start-up and clean-up calls of the player to the shader language's state; both
// directions go through the functions of ShaderLangModule.
class ShaderGlobalsServices : public ShaderServices {
public:
    void UnloadQueuedShaderLang() override { Shader::UnloadQueuedShaderLang(); }
    void CreateShaderGlobals() override { InitializeShaderLang(); }
    void ReleaseShaderGlobals() override {
        // The error form goes first, while the global sheet, the default environments and the tag
        // registry still exist.
        Shader::CleanupErrorForm();
        CleanupShaderLang();
    }
    // The returned shader is dropped; the call is made for its effect of having the error shader
    // loaded.
    void LoadErrorShader() override { Shader::GetErrorShader(); }
};

// The device's reload after a lost context releases every render texture (made again at its next
// use), re-parses every shader and uploads every texture again; a 2D polygon collider's outline is
// its sprite's, traced with the sprite's own extrude; skinned meshes deform on the processor here.
class ShaderReloadUpcalls : public GfxDeviceUpcalls {
public:
    void ReloadAllRenderTextures() override { RenderTexture::ReleaseAll(); }
    void ReloadAllShaders() override { Shader::RecreateAll(); }
    void ReloadAllTextures() override { Texture::ReloadAll(true, true); }
    // Qualified for the same reason as the shader name above: the method hides the free function
    // of the same name.
    void DeformSkinnedMesh(SkinMeshInfo& info) override { Orvex::DeformSkinnedMesh(info); }
    void GenerateSpriteOutline(const Sprite* sprite, float detail, uint8_t alphaTolerance, bool holeDetection,
                               Polygon2D& outline) override {
        // Without a sprite the outline is left as it came.
        if (sprite == nullptr)
            return;
        std::vector<std::vector<Vector2f>> paths;
        sprite->GenerateOutline(detail, alphaTolerance, holeDetection, paths, -1);
        for (const std::vector<Vector2f>& path : paths) {
            // Paths are appended to those the outline already holds, one per traced path and with
            // the points in the same order.
            Polygon2D::Path& points = outline.GetPaths().emplace_back();
            for (const Vector2f& point : path)
                points.push_back({point.x, point.y});
        }
    }
};

// The registry is given the addresses of these objects, so they have to outlive its use of them;
// as statics they do.
SheetGfxServices g_GfxServices;
ShaderGlobalsServices g_GlobalsServices;
ShaderReloadUpcalls g_ReloadUpcalls;

} // namespace

void InstallShaderLangServices() {
    InstallModuleInterface<GfxShaderServices>(&g_GfxServices);
    InstallModuleInterface<ShaderServices>(&g_GlobalsServices);
    InstallModuleInterface<GfxDeviceUpcalls>(&g_ReloadUpcalls);
}

const ModuleAreaDoors& GetShaderDoors() {
    // The entries hold the addresses of the check functions and not their results, so a door
    // reports its state at the time it is asked, before or after an install.
    static const ModuleDoor doors[] = {
        {"GfxShaderServices", &IsModuleInterfaceInstalled<GfxShaderServices>},
        {"ShaderServices", &IsModuleInterfaceInstalled<ShaderServices>},
        {"GfxDeviceUpcalls", &IsModuleInterfaceInstalled<GfxDeviceUpcalls>},
    };
    // Static because the function returns it by reference.
    static const ModuleAreaDoors area{"the shader system", doors};
    return area;
}

void RemoveShaderLangServices() {
    // Must name the same interfaces as InstallShaderLangServices; one left out would stay
    // registered after removal.
    InstallModuleInterface<GfxShaderServices>(nullptr);
    InstallModuleInterface<ShaderServices>(nullptr);
    InstallModuleInterface<GfxDeviceUpcalls>(nullptr);
}

} // namespace ShaderLang
