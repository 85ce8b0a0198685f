// Tools/ContentBuilder/EngineDemo/SceneryLevel.cpp
#include "Tools/ContentBuilder/EngineDemo/SceneryLevel.h"

#include "Game/GLESSubPrograms.h"
#include "Platform/OcclusionKit/CellPortalData.h"
#include "Platform/OcclusionKit/CellPortalFormat.h"
#include "Platform/ProceduralKit/KitPackage.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Projector.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/SceneSettings.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Procedural/ProceduralMaterial.h"
#include "Runtime/Procedural/ProceduralTexture.h"
#include "Runtime/Procedural/SubstanceArchive.h"
#include "Runtime/Procedural/SubstanceInput.h"
#include "Runtime/Renderers/LODGroup.h"
#include "Runtime/Renderers/MeshFilter.h"
#include "Runtime/Renderers/MeshRenderer.h"
#include "Runtime/Renderers/OcclusionArea.h"
#include "Runtime/Renderers/OcclusionPortal.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Tools/ContentBuilder/EngineDemo/BuiltinResources.h"
#include "Tools/ContentBuilder/Meshes/MeshBuilder.h"

#include <cstring>
#include <string>

namespace Orvex {

namespace {

using namespace Scenery;

// One pass of a GLSL vertex and fragment program, with its properties and render state.
std::string ShaderText(const char* name, const char* properties, const char* state, const char* vertex,
                       const char* fragment) {
    // Both stages live in one source, told apart by the VERTEX and FRAGMENT defines. The vertex
    // stage gets its position attribute and matrix declared here, so a caller's vertex text uses
    // them without declaring them. The fragment stage needs the default float precision, since
    // GLSL ES has none there. The newline before each #endif matters, as a directive must start
    // its own line.
    const std::string program = std::string("#ifdef VERTEX\nattribute vec4 _glesVertex;\n"
                                            "uniform highp mat4 glstate_matrix_mvp;\n") +
                                vertex + "\n#endif\n#ifdef FRAGMENT\nprecision mediump float;\n" + fragment +
                                "\n#endif\n";
    // The state goes inside the pass, ahead of the program, so a fog or blend command in it
    // governs this pass alone. Empty properties just leave a blank line.
    return std::string("Shader \"") + name + "\" {\n  " + properties + "\n  SubShader {\n    Pass {\n      " + state +
           "\n      Program \"vp\" { " + GLESSubPrograms(program) + "}\n    }\n  }\n}\n";
}

constexpr const char* kPlacingVertex = "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }";

// Its _Color, depth-tested, fogged as the scene says.
std::string SolidShaderText() {
    return ShaderText("Demo/Solid", "Properties { _Color (\"Color\", Color) = (1,1,1,1) }", "Cull Off",
                      kPlacingVertex, "uniform vec4 _Color;\nvoid main() { gl_FragColor = _Color; }");
}

// One colour on every face, behind everything, beyond the fog.
std::string SkyShaderText() {
    // These colour literals repeat kSkyColor of the header, so the two must change together. With
    // depth writes off, the sky leaves no depth that could hide what is drawn after it.
    return ShaderText("Demo/Sky", "", "Cull Off ZWrite Off Fog { Mode Off }", kPlacingVertex,
                      "void main() { gl_FragColor = vec4(0.25, 0.5, 1.0, 1.0); }");
}

// Its _MainTex, fogged as the scene says.
std::string TexturedShaderText() {
    return ShaderText("Demo/FoggedTextured", "Properties { _MainTex (\"Texture\", 2D) = \"white\" {} }", "Cull Off",
                      "attribute vec4 _glesMultiTexCoord0;\nvarying mediump vec2 v_uv;\n"
                      "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; v_uv = _glesMultiTexCoord0.xy; }",
                      "uniform sampler2D _MainTex;\nvarying mediump vec2 v_uv;\n"
                      "void main() { gl_FragColor = texture2D(_MainTex, v_uv); }");
}

// The projector's texture through its matrix, added to the receiver.
std::string ProjectedShaderText() {
    // The texture2DProj call divides the coordinates by their last component, which makes the spot
    // widen with distance. Blend One One adds the result to the receiver, so a black texel leaves
    // it as it was.
    return ShaderText("Demo/Projected", "Properties { _ShadowTex (\"Spot\", 2D) = \"black\" {} }",
                      "Cull Off ZWrite Off Blend One One Fog { Mode Off }",
                      "uniform highp mat4 _Projector;\nvarying highp vec4 v_spot;\n"
                      "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; v_spot = _Projector * _glesVertex; }",
                      "uniform sampler2D _ShadowTex;\nvarying highp vec4 v_spot;\n"
                      "void main() { gl_FragColor = texture2DProj(_ShadowTex, v_spot); }");
}

constexpr int32_t kSceneryWrapClamp = 1;
constexpr int32_t kFilterPoint = 0;
// A box of side 1, so that a transform's scale reads directly as a size in units.
const Vector3f kUnitHalfSize(0.5f, 0.5f, 0.5f);

// The ID starts as kNotInitialised so that Init looks the name up. It is a local, so each call
// does the lookup again.
int32_t PropertyID(const char* name) {
    int32_t id = FastPropertyName::kNotInitialised;
    FastPropertyName::Init(id, name);
    return id;
}

} // namespace

SceneryLevel::~SceneryLevel() {
    // Game objects go first, because their components refer to the meshes and materials in
    // m_Assets.
    for (GameObject* gameObject : m_GameObjects)
        DestroyObjectHighLevel(gameObject, true);
    // Newest first, so that a material made from a shader goes before that shader.
    for (auto asset = m_Assets.rbegin(); asset != m_Assets.rend(); ++asset)
        DestroySingleObject(*asset);
}

// Enters an asset in two lists: m_Assets, from which the destructor frees it, and m_Objects, whose
// order gives the path IDs. The order of the Keep calls is therefore part of the level's layout.
// Null passes through unrecorded, so a caller can wrap a creation directly and test the result
// later.
template <class T>
T* SceneryLevel::Keep(T* object) {
    if (object != nullptr) {
        m_Assets.push_back(object);
        m_Objects.Append(*object);
    }
    return object;
}

Shader* SceneryLevel::AddShader(const std::string& text) {
    auto* shader = Keep(
        static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
    // The text alone is stored: the player parses it on load, against its device.
    if (shader != nullptr)
        shader->TextAsset::SetScript(text);
    return shader;
}

Material* SceneryLevel::AddMaterial(Shader& shader, const ColorRGBAf& color) {
    Material* material = Keep(Material::CreateMaterial(shader, 0));
    // The colour goes among the saved properties, because the shader is stored as text here and
    // has no parsed property list to set it through. The name must match the one in
    // SolidShaderText.
    if (material != nullptr)
        material->SetSavedColor(PropertyID("_Color"), color);
    return material;
}

// Listed in m_GameObjects as well, for Build to activate at its end and for the destructor to
// free. A null is not listed, so both loops can use the entries without a test.
GameObject* SceneryLevel::AddGameObject(const char* name, const Vector3f& position) {
    GameObject* gameObject = m_Objects.AddGameObject(name, position);
    if (gameObject != nullptr)
        m_GameObjects.push_back(gameObject);
    return gameObject;
}

// Makes a new material at each call, so cubes that share a shader still have their own colours.
MeshRenderer* SceneryLevel::AddCube(const Cube& cube, Shader& shader) {
    Material* material = AddMaterial(shader, cube.color);
    return material != nullptr ? AddCube(cube, *material) : nullptr;
}

// The unit box, scaled by the transform to the cube's size.
MeshRenderer* SceneryLevel::AddCube(const Cube& cube, Material& material) {
    // The object is listed before the checks below, so a failure at a later step leaves it to the
    // destructor.
    GameObject* gameObject = AddGameObject(cube.name, cube.position);
    if (m_Box == nullptr || gameObject == nullptr)
        return nullptr;
    // For the board, half sizes of (1, 0.5, 0.1) give a scale of (2, 1, 0.2) on the box of side 1.
    gameObject->GetTransformComponent()->SetLocalScale(cube.halfSize * 2.0f);
    auto* filter = m_Objects.Add<MeshFilter>(*gameObject);
    auto* renderer = filter != nullptr ? m_Objects.Add<MeshRenderer>(*gameObject) : nullptr;
    if (renderer == nullptr)
        return nullptr;
    filter->SetSharedMesh(PPtr<Mesh>(m_Box->GetInstanceID()));
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(PPtr<Material>(material.GetInstanceID()), 0);
    // The cubes are placed without rotation, so position plus and minus half size are exact world
    // bounds. NearCube at (78.5, -0.6, 4.5) gives (78, -1.1, 4) to (79, -0.1, 5). The order of
    // these entries becomes the numbering of the static objects in AddSettings.
    m_Statics.push_back({renderer, {cube.position - cube.halfSize, cube.position + cube.halfSize}});
    return renderer;
}

bool SceneryLevel::AddCamera() {
    GameObject* gameObject = AddGameObject("SceneryCamera", kCameraPosition);
    auto* camera = gameObject != nullptr ? m_Objects.Add<Camera>(*gameObject) : nullptr;
    if (camera == nullptr)
        return false;
    // The sky this clears to is the skybox material that AddSettings gives the render settings.
    camera->SetClearFlags(Camera::kClearSkybox);
    camera->SetFieldOfView(kFieldOfView);
    camera->SetNear(kNear);
    camera->SetFar(kFar);
    // From 0.6 to 1 across and from 0.8 to 1 up, which reaches the right and top edges exactly.
    camera->SetNormalizedViewportRect(Rectf{kViewportX, kViewportY, kViewportWidth, kViewportHeight});
    return true;
}

// The rooms are 10 deep and centred at z 5 and 15, so they span 0 to 10 and 10 to 20 and share the
// wall at z 10, where the portal lies. The camera at z 0.5 is inside the first. Moving one of
// these constants alone would open a gap or leave the portal off the wall.
bool SceneryLevel::AddRooms() {
    for (const Vector3f& center : {kNearRoomCenter, kFarRoomCenter}) {
        GameObject* gameObject = AddGameObject("Room", center);
        auto* area = gameObject != nullptr ? m_Objects.Add<OcclusionArea>(*gameObject) : nullptr;
        if (area == nullptr)
            return false;
        // The box is relative to its game object, which already stands at the room's centre, hence
        // the zero offset.
        area->SetBox(Vector3f::zero, kRoomSize);
    }
    GameObject* gameObject = AddGameObject("Portal", kPortalPosition);
    // AddSettings reads m_Portal without a test, so this function must have succeeded before it
    // runs.
    m_Portal = gameObject != nullptr ? m_Objects.Add<OcclusionPortal>(*gameObject) : nullptr;
    if (m_Portal == nullptr)
        return false;
    m_Portal->SetBox(Vector3f::zero, kPortalSize);
    m_Portal->SetOpen(false);
    return true;
}

bool SceneryLevel::AddLODGroup(Shader& shader) {
    MeshRenderer* nearLevel = AddCube(kLODNearCube, shader);
    MeshRenderer* farLevel = AddCube(kLODFarCube, shader);
    GameObject* gameObject = AddGameObject("LODGroup", kLODPosition);
    auto* group = gameObject != nullptr ? m_Objects.Add<LODGroup>(*gameObject) : nullptr;
    // All three are tested together after being made; whatever was made before a failure is
    // already listed for the destructor.
    if (nearLevel == nullptr || farLevel == nullptr || group == nullptr)
        return false;
    // Levels run from the greatest screen height down. A view of 60 degrees is about 4.6 units
    // tall at a depth of 4, so the group's size of 1 fills roughly 0.22 of it. That lies between
    // 0.05 and 0.5, which selects level 1, the green cube.
    std::vector<LOD> lods(2);
    lods[0].screenRelativeHeight = kLODNearHeight;
    lods[0].renderers.push_back({PPtr<Renderer>(nearLevel->GetInstanceID())});
    lods[1].screenRelativeHeight = kLODFarHeight;
    lods[1].renderers.push_back({PPtr<Renderer>(farLevel->GetInstanceID())});
    group->SetLODs(std::move(lods));
    group->SetSize(kLODSize);
    return true;
}

bool SceneryLevel::AddProjector(Shader& shader) {
    Texture2D* spot = Keep(NewTexture2DObject(Texture2D::kAwakeFromCode, kMemBaseObject));
    Material* material = Keep(Material::CreateMaterial(shader, 0));
    GameObject* gameObject = AddGameObject("Projector", kProjectorPosition);
    auto* projector = gameObject != nullptr ? m_Objects.Add<Projector>(*gameObject) : nullptr;
    // The order of the tests matters: the texture is initialised only once all three objects
    // exist, and its image data is asked for only after InitTexture has succeeded.
    if (spot == nullptr || material == nullptr || projector == nullptr ||
        !spot->InitTexture(kSpotTextureSize, kSpotTextureSize, kTexFormatRGBA32, 0, 1) ||
        spot->GetRawImageData() == nullptr)
        return false;
    spot->SetName("ProjectorSpot");
    uint8_t* texels = spot->GetRawImageData();
    for (int32_t y = 0; y < kSpotTextureSize; ++y) {
        for (int32_t x = 0; x < kSpotTextureSize; ++x) {
            // The outermost texels of the 8 by 8 image are black, which leaves a red square of 6
            // by 6 inside.
            const bool rim = x == 0 || y == 0 || x == kSpotTextureSize - 1 || y == kSpotTextureSize - 1;
            const uint8_t texel[4] = {static_cast<uint8_t>(rim ? 0 : 255), 0, 0, 255};
            // Four bytes a texel, rows one after another: x 1, y 2 starts at byte (2 * 8 + 1) * 4
            // = 68.
            std::memcpy(texels + (y * kSpotTextureSize + x) * 4, texel, 4);
        }
    }
    // Clamping makes coordinates outside the texture read the black rim, which adds nothing. With
    // repeating, the red spot would appear again and again across the board.
    spot->GetSettings().m_WrapMode = kSceneryWrapClamp;
    // Point filtering keeps the red from blending into the rim.
    spot->GetSettings().m_FilterMode = kFilterPoint;
    material->SetSavedTexture(PropertyID("_ShadowTex"), PPtr<Texture>(spot->GetInstanceID()));
    projector->SetFieldOfView(kProjectorFieldOfView);
    // From z 4.5 a range of 3 ends at 7.5, past the board's face at 6.4 and short of the wall at
    // 10.
    projector->SetFarClipPlane(kProjectorFar);
    projector->SetMaterial(PPtr<Material>(material->GetInstanceID()));
    return true;
}

// The archive's package holds one graph of one colour output driven by one float input; the material
// generates its texture as it loads.
bool SceneryLevel::AddProceduralCube(Shader& shader) {
    // These two IDs tie the parts together: the package's input and output, the output's driver,
    // the texture's UID and the material's input must all use the same values.
    constexpr uint32_t kTintUID = 100;
    constexpr uint32_t kColourUID = 200;
    constexpr int32_t kGenerateAtLoad = 1;
    KitPackage package;
    package.inputs.push_back({.uid = kTintUID, .type = 0, .defaultValue = {kProceduralTint}});
    KitOutput output{.uid = kColourUID, .width = 2, .height = 2, .kind = kKitOutputColour, .driverUID = kTintUID};
    // The size comes from the destination, so kProceduralColour must hold at least that many
    // bytes.
    std::memcpy(output.colour, kProceduralColour, sizeof(output.colour));
    package.outputs.push_back(output);
    auto* archive = Keep(static_cast<SubstanceArchive*>(
        Object::Produce(SubstanceArchive::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
    // Before its material, which finds it loaded as the load's thread wakes the material.
    ProceduralTexture* texture = Keep(ProceduralTexture::Create(0, kMemBaseObject));
    auto* material = Keep(static_cast<ProceduralMaterial*>(
        Object::Produce(ProceduralMaterial::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
    if (archive == nullptr || material == nullptr || texture == nullptr)
        return false;
    archive->SetName("SceneryGraphs");
    archive->SetPackageData(package.Write());
    texture->SetName("SceneryGraph_colour");
    // The output's UID sits in the upper 32 bits with zero below: 200 becomes 858993459200. The
    // value is widened first, since shifting a 32-bit integer by 32 is undefined.
    texture->SetSubstanceTextureUID(uint64_t{kColourUID} << 32);
    texture->SetFormatSetting(1);
    texture->SetMipmapSetting(1);
    texture->SetAlphaSourceIsGrayscale(false);
    // The link runs both ways: the texture names its material here, and the material lists the
    // texture among its references below. The _MainTex entry is separate, and is what the shader
    // samples.
    texture->SetSubstanceMaterial(material->GetInstanceID());
    material->SetName("SceneryGraph");
    material->SetShader(&shader);
    material->SetPrototypeName("Graph");
    material->SetLoadingBehavior(kGenerateAtLoad);
    material->SetSubstancePackage(archive->GetInstanceID());
    material->GetTextureReferences().emplace_back(texture->GetInstanceID());
    material->SetSavedTexture(PropertyID("_MainTex"), PPtr<Texture>(texture->GetInstanceID()));
    SubstanceInput tint;
    tint.name = "tint";
    tint.internalIdentifier = kTintUID;
    // The same value as the package's default for this input, so the two agree on the colour
    // generated.
    tint.value.scalar[0] = kProceduralTint;
    tint.maximum = 1.0f;
    tint.flags = SubstanceInput::kPushNextStep;
    tint.alteredTexturesUID = {kColourUID};
    material->GetInputs() = {tint};
    // This overload takes the finished material and ignores the cube's own colour.
    return AddCube(kProceduralCube, *material) != nullptr;
}

// The occlusion data of the rooms and the portal: every scenery renderer is a static object, its
// user ID its entry in the objects array; the portal's follows them.
bool SceneryLevel::AddSettings(Shader& skyShader) {
    Material* sky = Keep(Material::CreateMaterial(skyShader, 0));
    auto* render = Keep(static_cast<RenderSettings*>(
        Object::Produce(RenderSettings::kClassID, 0, kMemManager, kCreateObjectDefault)));
    auto* scene = Keep(static_cast<SceneSettings*>(
        Object::Produce(SceneSettings::kClassID, 0, kMemManager, kCreateObjectDefault)));
    if (sky == nullptr || render == nullptr || scene == nullptr)
        return false;
    // Exponential-squared fog keeps exp(-(density * distance)^2) of a surface's colour. At density
    // 0.1 that is about 0.85 at distance 4 and 0.37 at distance 10.
    render->SetFog(true, RenderSettings::kFogExp2);
    render->SetFogColor(kFogColor);
    render->SetFogDensity(kFogDensity);
    render->SetSkyboxMaterial(PPtr<Material>(sky->GetInstanceID()));

    const Vector3f roomHalf = kRoomSize * 0.5f;
    std::vector<CellPortalData::StaticObject> objects;
    // The size before each push is the next index, so user ID and position in the objects array
    // stay equal as both lists grow together. In Build's order the procedural cube is 0, the near
    // cube 1, the hidden cube 2, the board 3 and the two LOD cubes 4 and 5, which makes the portal
    // 6. A cube added after this loop would be missing from the occlusion data.
    for (const auto& [renderer, bounds] : m_Statics) {
        objects.push_back({static_cast<uint32_t>(objects.size()), {bounds.first, bounds.second}});
        scene->GetPVSObjects().push_back(PPtr<Renderer>(renderer->GetInstanceID()));
    }
    // The portal's depth is 0, so its box is flat, lying in the plane z 10.
    const Vector3f portalHalf = kPortalSize * 0.5f;
    const std::vector<std::pair<uint32_t, OcclusionBox>> portals = {
        {static_cast<uint32_t>(objects.size()), {kPortalPosition - portalHalf, kPortalPosition + portalHalf}}};
    scene->GetPVSPortals().push_back(PPtr<OcclusionPortal>(m_Portal->GetInstanceID()));
    const std::vector<uint8_t> data = CellPortalFormat::Write(CellPortalData::Bake(
        {{kNearRoomCenter - roomHalf, kNearRoomCenter + roomHalf}, {kFarRoomCenter - roomHalf, kFarRoomCenter + roomHalf}},
        objects, portals));
    // The baked bytes are loaded back into the settings object, and HasOcclusionData then tells
    // whether they were accepted.
    scene->LoadOcclusionData(data.data(), data.size());
    if (!scene->HasOcclusionData()) {
        PrintfConsole("The scenery's occlusion data cannot be made\n");
        return false;
    }
    return true;
}

bool SceneryLevel::Build() {
    Shader* solid = AddShader(SolidShaderText());
    Shader* sky = AddShader(SkyShaderText());
    Shader* projected = AddShader(ProjectedShaderText());
    Shader* textured = AddShader(TexturedShaderText());
    // Made before the first cube; a null is not tested below, but makes the first AddCube fail.
    m_Box = Keep(ProduceBoxMesh("SceneryBox", kUnitHalfSize, 0));
    // The chain stops at the first failure, and the shaders are tested before they are
    // dereferenced. AddSettings has to come last, since it reads the portal from AddRooms and the
    // static list that the AddCube calls fill.
    if (solid == nullptr || sky == nullptr || projected == nullptr || textured == nullptr || !AddCamera() ||
        !AddRooms() || !AddProceduralCube(*textured) ||
        AddCube(kNearCube, *solid) == nullptr || AddCube(kHiddenCube, *solid) == nullptr ||
        AddCube(kBoard, *solid) == nullptr || !AddLODGroup(*solid) || !AddProjector(*projected) ||
        !AddSettings(*sky)) {
        PrintfConsole("The scenery cannot be made\n");
        return false;
    }
    // Activated only at the end, when the components have their meshes, materials and settings.
    for (GameObject* gameObject : m_GameObjects)
        gameObject->SetActive(true);
    return true;
}

bool WriteSceneryLevel(const std::string& path) {
    bool written = false;
    {
        // The inner scope destroys the level, with its shaders and materials, before
        // CleanupShaderSystem runs. The file is written while the objects are still alive, and not
        // at all if Build failed.
        SceneryLevel level;
        written = level.Build() && level.GetObjects().Write(path);
    }
    CleanupShaderSystem();
    return written;
}

} // namespace Orvex
