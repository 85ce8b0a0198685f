/*
 * Fills one serialized file with the resources the player expects to find built in: font, shaders,
 * sprite material, GUI skin, spot cookie and primitive meshes. The objects are made in memory,
 * added to a writer under fixed path IDs and kept on one list, which is destroyed after the file
 * is written. A failed step does not stop the run; it clears a flag that keeps the file from being
 * written. A second entry point writes the shader texts as separate files, drawing on the same
 * shader table, and makes no engine objects.
 */
#include "Tools/ContentBuilder/EngineDemo/BuiltinResources.h"

#include "Game/ForwardLitShader.h"
#include "Runtime/Camera/BlitCopyShaderSource.h"
#include "Runtime/Camera/DepthTextureShaderSources.h"
#include "Runtime/Camera/FlareShaderSource.h"
#include "Runtime/Camera/PrePassShaderSources.h"
#include "Runtime/Camera/HaloShaderSource.h"
#include "Runtime/Camera/Shadows/ScreenSpaceShadowShaderSources.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/IMGUI/GUIClipShaderSources.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/IMGUI/GUITextureShaderSource.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/Renderers/SpriteShaderSource.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderLangModule.h"
#include "Runtime/Text/FontShaderSource.h"
#include "Runtime/UI/UIShaderSources.h"
#include "Tools/ContentBuilder/EngineDemo/BuiltinFont.h"
#include "Tools/ContentBuilder/EngineDemo/BuiltinSkin.h"
#include "Tools/ContentBuilder/EngineDemo/BuiltinSpotCookie.h"
#include "Tools/ContentBuilder/Meshes/MeshBuilder.h"
#include "Tools/ContentBuilder/SerializedFileWriter.h"

#include <iterator>
#include <optional>
#include <vector>

namespace Orvex {

namespace {

// Named because it is used twice: in the shader table and to pick out the shader that the sprite
// material is made from.
constexpr int32_t kSpriteShaderPathID = 10753;
constexpr int32_t kSpriteMaterialPathID = 10754;

// One row of the shader table, used both for the resources file and for the separate text files.
struct BuiltinShader {
    // As the built-in resource table lists it.
    int32_t pathID;
    // The stored object's name and also the file name WriteShaderTexts uses, so it has to be
    // unique and free of slashes. It differs from the name inside the text: "Internal-Clear" here
    // is "Hidden/Internal-Clear" there.
    const char* name;
    // Only a pointer is kept, without a length: the text must end in a zero byte and outlive the
    // row.
    const char* text;
};

// The quad clear's shader: pass n writes colour, depth and stencil as the clear mask n's bits 0, 1
// and 2 say, so the quad it draws at the far plane clears what the mask names.
const char* const kClearShaderSource = "Shader \"Hidden/Internal-Clear\" {\n"
                                       "    SubShader {\n"
                                       // Pass 0: nothing.
                                       "        Pass {\n"
                                       "            ZTest Always Cull Off\n"
                                       "            ColorMask 0\n"
                                       "            ZWrite Off\n"
                                       "        }\n"
                                       // Pass 1: colour.
                                       "        Pass {\n"
                                       "            ZTest Always Cull Off\n"
                                       "            ColorMask RGBA\n"
                                       "            ZWrite Off\n"
                                       "        }\n"
                                       // Pass 2: depth.
                                       "        Pass {\n"
                                       "            ZTest Always Cull Off\n"
                                       "            ColorMask 0\n"
                                       "            ZWrite On\n"
                                       "        }\n"
                                       // Pass 3: colour, depth.
                                       "        Pass {\n"
                                       "            ZTest Always Cull Off\n"
                                       "            ColorMask RGBA\n"
                                       "            ZWrite On\n"
                                       "        }\n"
                                       // Pass 4: stencil.
                                       "        Pass {\n"
                                       "            ZTest Always Cull Off\n"
                                       "            ColorMask 0\n"
                                       "            ZWrite Off\n"
                                       "            Stencil { Ref 0 Comp Always Pass Replace }\n"
                                       "        }\n"
                                       // Pass 5: colour, stencil.
                                       "        Pass {\n"
                                       "            ZTest Always Cull Off\n"
                                       "            ColorMask RGBA\n"
                                       "            ZWrite Off\n"
                                       "            Stencil { Ref 0 Comp Always Pass Replace }\n"
                                       "        }\n"
                                       // Pass 6: depth, stencil.
                                       "        Pass {\n"
                                       "            ZTest Always Cull Off\n"
                                       "            ColorMask 0\n"
                                       "            ZWrite On\n"
                                       "            Stencil { Ref 0 Comp Always Pass Replace }\n"
                                       "        }\n"
                                       // Pass 7: colour, depth, stencil.
                                       "        Pass {\n"
                                       "            ZTest Always Cull Off\n"
                                       "            ColorMask RGBA\n"
                                       "            ZWrite On\n"
                                       "            Stencil { Ref 0 Comp Always Pass Replace }\n"
                                       "        }\n"
                                       "    }\n"
                                       "}\n";

// The path IDs share one file with the font's 10100 to 10103, the sprite material and the meshes
// below, so a new row needs a number that none of them uses. The row for kSpriteShaderPathID has
// to stay, because WriteBuiltinResources makes the sprite material from it.
const BuiltinShader kShaders[] = {
    {17, "Internal-ErrorShader",
     "Shader \"Hidden/InternalErrorShader\" {\n"
     "    SubShader {\n"
     "        Pass {\n"
     "            Color (1,0,1,1)\n"
     "        }\n"
     "    }\n"
     "}\n"},
    {61, "Camera-DepthTexture", kCameraDepthTextureShaderSource},
    {66, "Internal-BlitCopy", kBlitCopyShaderSource},
    {68, "Internal-Clear", kClearShaderSource},
    {102, "Internal-Flare", kFlareShaderSource},
    {9002, "Internal-GUITexture", kGUITextureShaderSource},
    // The immediate-mode GUI's, clipped by its clip texture.
    {9000, "Internal-GUITextureClip", kGUITextureClipShaderSource},
    {9001, "Internal-GUITextureClipText", kGUITextureClipTextShaderSource},
    {9003, "Internal-GUITextureBlit", kGUITextureBlitShaderSource},
    {105, "Internal-Halo", kHaloShaderSource},
    {kSpriteShaderPathID, "Sprites-Default", kSpriteShaderSource},
    // The canvases' default materials find these by their shader names.
    {10770, "UI-Default", UI::kUIDefaultShaderSource},
    {10771, "UI-DefaultFont", UI::kUIDefaultFontShaderSource},
};

// The fixed texts and those composed at run time.
std::vector<BuiltinShader> BuiltinShaders() {
    // Each call returns a fresh list, the 13 fixed rows followed by the 6 composed ones. The texts
    // are not copied with it.
    std::vector<BuiltinShader> shaders(std::begin(kShaders), std::end(kShaders));
    // The row keeps just the pointer, so the storage behind each of these getters has to last
    // beyond the call and be zero-terminated.
    shaders.push_back({62, "Camera-DepthNormalTexture", GetCameraDepthNormalTextureShaderText().data()});
    shaders.push_back({63, "Internal-PrePassLighting", GetPrePassLightingShaderText().data()});
    shaders.push_back({60, "Shadow-ScreenBlur", GetScreenBlurShaderText().data()});
    shaders.push_back({64, "Internal-PrePassCollectShadows", GetCollectShadowsShaderText().data()});
    shaders.push_back({65, "Internal-CombineDepthNormals", GetCombineDepthNormalsShaderText().data()});
    shaders.push_back({67, "Shadow-ScreenBlurRotated", GetScreenBlurRotatedShaderText().data()});
    return shaders;
}

// Fixes the box's size, so that the cube has the same signature as the other producers and fits
// the mesh table.
Mesh* ProduceCubeMesh(const char* name, uint8_t compressionLevel) {
    return ProduceBoxMesh(name, Vector3f(0.5f, 0.5f, 0.5f), compressionLevel);
}

// One row of the mesh table: the producer is called with the row's name and a compression level,
// and the mesh it returns is stored under the path ID.
struct PrimitiveMesh {
    // As the built-in resource table lists its file.
    int32_t pathID;
    const char* name;
    Mesh* (*produce)(const char*, uint8_t);
};

// The primitives' meshes, stored raw; the default sphere and capsule colliders fit their sizes.
const PrimitiveMesh kPrimitiveMeshes[] = {
    {10202, "Cube", ProduceCubeMesh},         {10206, "Cylinder", ProduceCylinderMesh},
    {10207, "Sphere", ProduceSphereMesh},     {10208, "Capsule", ProduceCapsuleMesh},
    {10209, "Plane", ProducePlaneMesh},       {10210, "Quad", ProduceQuadMesh},
    // The light pre-pass's light volumes.
    {10211, "icosphere", ProduceIcosphereMesh}, {10212, "icosahedron", ProduceIcosahedronMesh},
    {10213, "pyramid", ProducePyramidMesh},
};

} // namespace

// Returns true only when every object was added and the file was written. The order matters: a
// scripting manager must be in place before the skin is made, the objects must live until the file
// is written, and the shader system goes down only after they are destroyed.
bool WriteBuiltinResources(const std::string& dataFolder) {
    // The skin is a script object of the engine assembly: its script needs a scripting manager over
    // that assembly, made here for the file when the content written before left none.
    std::optional<ScriptAssemblyManager> scripting;
    // A manager that is already in the slot is used as it is and left there at the end.
    if (GetManagerPtrFromContext(kScriptingManagerSlot) == nullptr) {
        scripting.emplace(kMemManager, kCreateObjectDefault);
        ScriptAssemblyManager::AssemblyNameList names;
        names.emplace_back("OrvexEngine.dll");
        scripting->SetAssemblyNames(names);
        // The manager gets its assembly names and its place in the context before OnLoaded runs,
        // so that code reached from there can find both.
        SetManagerInContext(kScriptingManagerSlot, &*scripting);
        scripting->OnLoaded(kCreateObjectDefault);
    }
    // Everything made below goes on this list, whether or not the writer accepts it, so the one
    // loop at the end can destroy it all.
    std::vector<Object*> made;
    SerializedFileWriter writer;
    bool added = AddBuiltinFont(writer, kBuiltinFontFile, made);
    Shader* spriteShader = nullptr;
    // Runs even when the font failed, so one run reports as many problems as it can, and the
    // sprite shader needed below is always made.
    for (const BuiltinShader& entry : BuiltinShaders()) {
        auto* shader =
            static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        made.push_back(shader);
        shader->SetName(entry.name);
        // The text alone is stored: the player parses it on load, against its device.
        shader->TextAsset::SetScript(entry.text);
        // The call stands before the && on purpose: with the flag first, one failure would skip
        // adding all the later objects.
        added = writer.AddObject(*shader, entry.pathID) && added;
        if (entry.pathID == kSpriteShaderPathID)
            spriteShader = shader;
    }
    // New sprite renderers draw with it.
    Material* spriteMaterial = Material::CreateMaterial(*spriteShader, 0);
    made.push_back(spriteMaterial);
    spriteMaterial->SetName("Sprites-Default");
    added = writer.AddObject(*spriteMaterial, kSpriteMaterialPathID) && added;
    added = AddBuiltinSkin(writer, made) && added;
    added = AddBuiltinSpotCookie(writer, made) && added;
    for (const PrimitiveMesh& entry : kPrimitiveMeshes) {
        // Level 0 asks the producer for an uncompressed mesh.
        Mesh* mesh = entry.produce(entry.name, 0);
        made.push_back(mesh);
        added = writer.AddObject(*mesh, entry.pathID) && added;
    }
    const std::string path = AppendPathName(dataFolder, "orvex default resources");
    // One failed add is enough to skip writing altogether, so no file with a resource left out is
    // produced.
    const bool written = added && writer.WriteToFile(path);
    // Going backwards destroys users before what they use: the sprite material was made after its
    // shader, and the font after its material, texture and shader.
    for (auto object = made.rbegin(); object != made.rend(); ++object)
        DestroySingleObject(*object);
    // Comes after the loop, since the shaders destroyed there belong to the system being shut
    // down.
    CleanupShaderSystem();
    // Only the manager made here is taken out of the slot. It is a local that ends with this
    // function, so the context would otherwise keep a dangling pointer.
    if (scripting)
        SetManagerInContext(kScriptingManagerSlot, nullptr);
    // Printed for a failed add as well as for a failed write, so an earlier line may name the real
    // cause.
    if (!written)
        PrintfConsole("%s cannot be written\n", path.c_str());
    return written;
}

// The builder's main calls this without setting up a BuilderRuntime, so it has to manage with
// texts and file functions alone.
bool WriteShaderTexts(const std::string& folder) {
    if (!CreateDirectoryIfMissing(folder)) {
        PrintfConsole("%s cannot be made\n", folder.c_str());
        return false;
    }
    // The view's length decides how much is written, so the terminating zero does not end up in
    // the file.
    const auto writeText = [&folder](std::string_view text, const char* name) {
        return WriteBytesToFile(text.data(), text.size(), AppendPathName(folder, name));
    };
    // The forward-lit shader has no row in the table, so it is written on its own; so is the
    // font's below, which AddBuiltinFont adds to the resources file itself.
    bool written = writeText(GetForwardLitShaderText(), "ForwardLit");
    for (const BuiltinShader& entry : BuiltinShaders())
        written = writeText(entry.text, entry.name) && written;
    written = writeText(kFontShaderSource, "Font") && written;
    if (!written)
        PrintfConsole("The shader texts cannot be written into %s\n", folder.c_str());
    return written;
}

// The error form is released first, while the shader language module is still up. Shaders should
// be destroyed before this is called, as WriteBuiltinResources does.
void CleanupShaderSystem() {
    Shader::CleanupErrorForm();
    ShaderLang::CleanupShaderLang();
}

} // namespace Orvex
