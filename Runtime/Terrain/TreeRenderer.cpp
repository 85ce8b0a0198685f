/*
 * Draws a terrain's trees for a camera: near ones as meshes that bend in the wind, far ones as
 * quads showing the imposter atlas. Render sets the distance bands, culls the spatial tree into
 * whole billboard leaves, single billboards and mesh trees, brings the atlas up to date, submits
 * the quads and last refreshes the mesh trees' properties; CollectTreeRenderers then hands out
 * those mesh renderers. Mesh renderers persist between frames and are found by tree index, so an
 * appended tree needs InjectTree, and a removal or reordering needs ReloadTrees. Without a usable
 * prototype the object stays empty and its calls do nothing.
 */
#include "Runtime/Terrain/TreeRenderer.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Core/Math/FrustumPlanes.h"
#include "Runtime/Core/Math/Intersection.h"
#include "Runtime/Core/Math/Matrix3x3.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Renderers/IntermediateRenderer.h"
#include "Runtime/Renderers/PerlinNoise.h"
#include "Runtime/Renderers/WindZone.h"
#include "Runtime/Shaders/ColorSpaceConversion.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderLangModule.h"
#include "Runtime/Terrain/SplatDatabase.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainShaderLookup.h"
#include "Runtime/Terrain/TreeBillboardMesh.h"
#include "Runtime/Terrain/TreeDatabase.h"
#include "Runtime/Terrain/TreeImposterAtlas.h"
#include "Runtime/Terrain/TreeMeshIntermediateRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>

namespace Orvex {

namespace {

// The two arrays of property names below need exactly this many initializers; missing ones would
// become ID 0.
constexpr int32_t kMaxTreeLights = 4;

struct TreeRendererProperties {
    int32_t mainTex = TerrainPropertyID("_MainTex");
    int32_t cameraRight = TerrainPropertyID("_TreeBillboardCameraRight");
    int32_t cameraUp = TerrainPropertyID("_TreeBillboardCameraUp");
    int32_t cameraFront = TerrainPropertyID("_TreeBillboardCameraFront");
    int32_t cameraPos = TerrainPropertyID("_TreeBillboardCameraPos");
    int32_t distances = TerrainPropertyID("_TreeBillboardDistances");
    int32_t bendTree = TerrainPropertyID("_TerrainEngineBendTree");
    int32_t color = TerrainPropertyID("_Color");
    int32_t cutoff = TerrainPropertyID("_Cutoff");
    int32_t scale = TerrainPropertyID("_Scale");
    int32_t squashPlaneNormal = TerrainPropertyID("_SquashPlaneNormal");
    int32_t squashAmount = TerrainPropertyID("_SquashAmount");
    int32_t wind = TerrainPropertyID("_Wind");
    int32_t lightDirections[kMaxTreeLights] = {
        TerrainPropertyID("_TerrainTreeLightDirections0"), TerrainPropertyID("_TerrainTreeLightDirections1"),
        TerrainPropertyID("_TerrainTreeLightDirections2"), TerrainPropertyID("_TerrainTreeLightDirections3")};
    int32_t lightColors[kMaxTreeLights] = {
        TerrainPropertyID("_TerrainTreeLightColors0"), TerrainPropertyID("_TerrainTreeLightColors1"),
        TerrainPropertyID("_TerrainTreeLightColors2"), TerrainPropertyID("_TerrainTreeLightColors3")};
};

bool AnyPrototypeHasMaterials(const TreeDatabase& database) {
    // A record without materials is one that is not drawn, so at least one filled list is needed
    // for the renderer to have any work.
    return std::any_of(database.GetPrototypeRecords().begin(), database.GetPrototypeRecords().end(),
                       [](const auto& record) { return !record->materials.empty(); });
}

// Height never changes a band: distances are measured in the ground plane.
float SqrHorizontalDistance(const Vector3f& a, const Vector3f& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}

// Zero when the point is above, below or inside the box. For a box centred at x = 10 with extent
// 5, a point at x = 2 is 3 outside.
float SqrHorizontalDistanceToBox(const Vector3f& point, const AABB& box) {
    const auto outside = [](float value, float center, float extent) {
        if (value < center - extent)
            return center - extent - value;
        return value > center + extent ? value - center - extent : 0.0f;
    };
    const float dx = outside(point.x, box.m_Center.x, box.m_Extent.x);
    const float dz = outside(point.z, box.m_Center.z, box.m_Extent.z);
    return dx * dx + dz * dz;
}

void ReleaseBillboardMesh(TreeSpatialNode& node) {
    if (node.billboardMesh != nullptr)
        DestroySingleObject(node.billboardMesh);
    node.billboardMesh = nullptr;
    // State 0 tells PrepareBillboardNode to build the mesh again when the leaf is next seen.
    node.billboardState = 0;
}

PPtr<Material> ReferenceTo(const Material* material) {
    return PPtr<Material>(material != nullptr ? material->GetInstanceID() : 0);
}

void SetTreeLights(const std::vector<Light*>& lights) {
    ShaderLang::PropertySheet* sheet = ShaderLang::GetGlobalPropertySheet();
    if (sheet == nullptr)
        return;
    const TreeRendererProperties& names = TerrainPropertyIDs<TreeRendererProperties>();
    // Lights past the fourth are dropped in the order given. Unused slots get a black colour,
    // which cancels whatever direction they still hold from an earlier frame.
    const size_t count = std::min(lights.size(), size_t(kMaxTreeLights));
    const bool linear = IsLinearColorSpace();
    for (size_t i = 0; i < size_t(kMaxTreeLights); ++i) {
        float color[4] = {0, 0, 0, 0};
        if (i < count) {
            const Light& light = *lights[i];
            const Vector3f d =
                light.GetGameObject()->GetTransformComponent()->TransformDirection(Vector3f(0, 0, 1));
            // Negated, so that the vector points from the tree towards the light.
            const float direction[4] = {-d.x, -d.y, -d.z, 0};
            sheet->SetVector(names.lightDirections[i], direction);
            const ColorRGBAf& c = light.GetColor();
            const float intensity = light.GetIntensity();
            color[0] = c.r * intensity;
            color[1] = c.g * intensity;
            color[2] = c.b * intensity;
            color[3] = c.a * intensity;
            // The conversion comes after the multiplication by intensity, and alpha is left as it
            // is.
            if (linear)
                for (int32_t k = 0; k < 3; ++k)
                    color[k] = GammaToLinearComponent(color[k]);
        }
        sheet->SetVector(names.lightColors[i], color);
    }
}

// The axis has to be of unit length, or the result is not a pure rotation.
Quaternionf AxisAngle(const Vector3f& axis, float radians) {
    const float s = std::sin(radians / 2);
    return Quaternionf(axis.x * s, axis.y * s, axis.z * s, std::cos(radians / 2));
}

// Eases a value that must already lie in 0 to 1: 0.25 gives about 0.156, 0.5 stays 0.5, and both
// ends keep their value.
float Smooth(float s) {
    return 3 * s * s - 2 * s * s * s;
}

// Leaning downwind, swaying with the noise at the tree's place; the sway applies first.
Matrix4x4f BendMatrix(const Vector3f& foot, const WindForce& wind, float bend) {
    constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;
    const float length = std::sqrt(wind.x * wind.x + wind.z * wind.z);
    Quaternionf lean;
    // The axis lies in the ground plane at right angles to the wind: wind along +x gives (0, 0,
    // -1), which tips the top towards +x by 7 degrees per unit of bend and wind length. Wind close
    // to zero has no direction to divide by, so the lean is left out.
    if (length > 1e-5f)
        lean = AxisAngle(Vector3f(wind.z / length, 0, -wind.x / length), 7 * bend * length * kDegrees);
    const TimeManager* time = GetTimeManager();
    const auto t = float(time != nullptr ? time->GetTimeSinceLevelLoad() : 0.0);
    // The foot position shifts the noise, so trees in different places sway out of step. The
    // offset and divisor map -0.69 to 0 and 0.793 to 1.
    const float nX = (PerlinNoise(foot.x * 0.22f - t * 4.7f, foot.x * 9.005f) + 0.69f) / 1.483f;
    const float nZ = (PerlinNoise(foot.z * 0.22f - t * 4.3f, foot.z * 9.005f) + 0.69f) / 1.483f;
    // The sway reaches about 0.7 degrees around x and 0.5 around z, scaled by the bend and by
    // wind.w.
    const Quaternionf sway =
        EulerToQuaternion(Vector3f(nX * 0.7f * bend * wind.w, 0, nZ * 0.5f * bend * wind.w) * kDegrees);
    Matrix4x4f matrix;
    QuaternionToMatrix4x4(lean * sway, matrix);
    return matrix;
}

ColorRGBAf TreeTint(const TreeInstance& tree) {
    // Adding 1 before the shift lets a light of 255 keep the colour exactly, while 0 gives black.
    // Colour 200 under light 127 is 200 * 128 / 256 = 100, returned as about 0.39.
    const auto channel = [](uint8_t color, uint8_t light) {
        return float((uint32_t(color) * (uint32_t(light) + 1)) >> 8) / 255.0f;
    };
    return ColorRGBAf(
        channel(tree.color.r, tree.lightmapColor.r), channel(tree.color.g, tree.lightmapColor.g),
        channel(tree.color.b, tree.lightmapColor.b), channel(tree.color.a, tree.lightmapColor.a));
}

} // namespace

// Carries what stays the same through one walk of the spatial tree. It points at the caller's
// planes and list, so it must not outlive CullTrees.
struct TreeRenderer::CullRequest {
    Vector3f camera;
    const Plane* planes;
    std::vector<int32_t>& billboards;
};

TreeRenderer::TreeRenderer(TreeDatabase& database, const Vector3f& terrainPosition, int32_t lightmapIndex)
    : m_LightmapIndex(lightmapIndex), m_RendererAllocator(kRendererBlockSize, kMemTerrain) {
    // Leaving m_Database and m_Root null here is what turns the later calls into no-ops.
    if (!AnyPrototypeHasMaterials(database) || database.GetTerrainData() == nullptr)
        return;
    // Database, size and position have to be set before the atlas, the spatial tree and the tree
    // renderers, which all read them.
    m_Database = &database;
    m_TerrainSize = database.GetTerrainData()->GetHeightmap().GetSize();
    m_TerrainPosition = terrainPosition;
    Shader* shader = Shader::Find("Hidden/TerrainEngine/BillboardTree");
    if (shader == nullptr) {
        ReportMissingTerrainShaders();
        shader = Shader::Find("Diffuse");
    }
    m_BillboardMaterial =
        shader != nullptr ? Material::CreateMaterial(*shader, kTerrainRuntimeHideFlags) : nullptr;
    CreateImposterAtlas();
    if (!database.GetInstances().empty() && !database.GetTreePrototypes().empty()) {
        m_Root = BuildTreeSpatialTree(database, m_TerrainPosition, m_TerrainSize, kLeafSize);
        // In index order, because each call appends the range that belongs to its tree.
        for (size_t tree = 0; tree < database.GetInstances().size(); ++tree)
            CreateTreeRenderers(int32_t(tree));
    }
}

TreeRenderer::~TreeRenderer() {
    // These are the leaves that still hold a mesh after the last cull, and they have to be
    // released while m_Root keeps the nodes alive. The pointers are cleared too, so the nodes do
    // not destroy the meshes a second time.
    for (TreeSpatialNode* node : m_BillboardNodes)
        ReleaseBillboardMesh(*node);
    for (Mesh* mesh : m_BillboardMeshes)
        DestroySingleObject(mesh);
    if (m_BillboardMaterial != nullptr)
        DestroySingleObject(m_BillboardMaterial);
    // The renderers were constructed in place, so their destructors must run before the allocator
    // member gives up its memory.
    DeleteTreeRenderers();
}

void TreeRenderer::CreateImposterAtlas() {
    // The new atlas is built before the assignment destroys the old one. The old texture goes with
    // it, so the material has to be given the new one.
    m_ImposterAtlas = std::make_unique<TreeImposterAtlas>(*m_Database);
    if (m_BillboardMaterial != nullptr &&
        m_BillboardMaterial->HasProperty(TerrainPropertyIDs<TreeRendererProperties>().mainTex))
        m_BillboardMaterial->SetTexture(TerrainPropertyIDs<TreeRendererProperties>().mainTex,
                                        m_ImposterAtlas->GetTexture());
}

BillboardSource TreeRenderer::GetBillboardSource() const {
    return BillboardSource{*m_Database, m_ImposterAtlas->GetAreas(), m_TerrainPosition, m_TerrainSize};
}

void TreeRenderer::RebuildPartition() {
    // The old leaves destroy their billboard meshes; none of them may be visited again.
    m_BillboardNodes.clear();
    // With no trees the root stays null, and Render stops at its first check.
    m_Root = m_Database->GetInstances().empty()
                 ? nullptr
                 : BuildTreeSpatialTree(*m_Database, m_TerrainPosition, m_TerrainSize, kLeafSize);
}

// The new tree must already be the last instance in the database. Only its own renderers are
// added, which keeps the ranges in step with the instances; the spatial tree is rebuilt only when
// the tree cannot be inserted into it.
void TreeRenderer::InjectTree() {
    if (m_Database == nullptr)
        return;
    if (m_Root == nullptr || !m_Root->InsertLastTree(m_TerrainPosition, m_TerrainSize, kLeafSize))
        RebuildPartition();
    CreateTreeRenderers(int32_t(m_Database->GetInstances().size() - 1));
}

void TreeRenderer::ReloadTrees() {
    if (m_Database == nullptr)
        return;
    RebuildPartition();
    DeleteTreeRenderers();
    // The list holds indices from the last cull, which may now name other trees or none;
    // CollectTreeRenderers would look them up in the new ranges.
    m_MeshTrees.clear();
    for (size_t tree = 0; tree < m_Database->GetInstances().size(); ++tree)
        CreateTreeRenderers(int32_t(tree));
}

// Returns the distance at which the meshes end and stores the squared limits the cull compares
// with. Billboard distance 50, tree distance 200 and cross fade 20 give meshes up to 70, squares
// of 4900 and 40000, and a fade over the last 20.
float TreeRenderer::SetupDistances(float billboardDistance, float treeDistance, float crossFadeLength,
                                   bool atlasEnabled) {
    if (!atlasEnabled) {
        // Equal limits leave no band for billboards: every tree within the billboard distance is a
        // mesh, and the tree distance is ignored.
        m_SqrTreeDistance = m_SqrMeshFadeDistance = billboardDistance * billboardDistance;
        m_CrossFadeLength = 0;
        return billboardDistance;
    }
    const float meshDistance = std::min(billboardDistance, treeDistance);
    // The fade never runs past the tree distance: with a tree distance of 60 in the example above,
    // it shrinks from 20 to 10.
    const float fade = std::min(std::max(crossFadeLength, 0.0f), treeDistance - meshDistance);
    m_SqrTreeDistance = treeDistance * treeDistance;
    m_CrossFadeLength = fade;
    m_SqrMeshFadeDistance = (meshDistance + fade) * (meshDistance + fade);
    return meshDistance + fade;
}

void TreeRenderer::Render(Camera& camera, const std::vector<Light*>& lights, float billboardDistance,
                          float treeDistance, float crossFadeLength, int32_t, int32_t layer) {
    if (m_Root == nullptr || m_Database == nullptr)
        return;
    // Render texture support can differ from what it was when the atlas was built, so the atlas is
    // made again to match.
    if (RenderTexture::IsEnabled() != m_ImposterAtlas->IsEnabled())
        CreateImposterAtlas();
    const bool atlas = m_ImposterAtlas->IsEnabled();
    // Has to come before CullTrees, which sorts trees into bands by the limits set here.
    const float meshFadeEnd = SetupDistances(billboardDistance, treeDistance, crossFadeLength, atlas);
    const Transform& view = *camera.GetGameObject()->GetTransformComponent();
    const Vector3f cameraForward = view.TransformDirection(Vector3f(0, 0, 1));
    Plane planes[kPlaneCount];
    ExtractProjectionPlanes(camera.GetWorldToClipMatrix(), planes);
    std::vector<int32_t> billboards;
    CullTrees(view.GetPosition(), planes, billboards);

    SetTreeLights(lights);
    GetRenderSettings().ApplyAmbient(GetGfxDevice());
    // A true result means the old texture was destroyed, so the material is pointed at the new one
    // before any billboard uses it. The update also has to precede SetBillboardCameraProperties,
    // which reads the angles and axes of the pictures.
    if (atlas && m_ImposterAtlas->Update(camera) && m_BillboardMaterial != nullptr &&
        m_BillboardMaterial->HasProperty(TerrainPropertyIDs<TreeRendererProperties>().mainTex))
        m_BillboardMaterial->SetTexture(TerrainPropertyIDs<TreeRendererProperties>().mainTex,
                                        m_ImposterAtlas->GetTexture());
    SetBillboardCameraProperties(camera);
    for (TreeSpatialNode* node : m_BillboardNodes)
        SubmitBillboardMesh(node->billboardMesh, layer, camera);
    if (atlas)
        DrawIndividualBillboards(billboards, layer, camera);
    // Without an atlas there is no pitch to follow, and the squash plane keeps its full offset.
    float angleFactor = 0, offsetFactor = 1;
    if (atlas)
        m_ImposterAtlas->GetBillboardFactors(angleFactor, offsetFactor);
    // Uses the list of mesh trees and the distances written by this frame's cull.
    UpdateMeshTrees(meshFadeEnd, cameraForward, layer, offsetFactor);
}

void TreeRenderer::CullTrees(const Vector3f& cameraPosition, const Plane planes[6],
                             std::vector<int32_t>& billboards) {
    billboards.clear();
    if (m_Root == nullptr || m_Database == nullptr)
        return;
    // Marks last frame's leaves with -1; PrepareBillboardNode sets the ones seen again back to 1,
    // and those still at -1 afterwards lose their mesh. A copy is needed because the member list
    // is refilled during the walk.
    std::vector<TreeSpatialNode*> previous = m_BillboardNodes;
    for (TreeSpatialNode* node : previous)
        if (node->billboardState == 1)
            node->billboardState = -1;
    m_BillboardNodes.clear();
    m_MeshTrees.clear();
    CullRequest request{cameraPosition, planes, billboards};
    CullNode(m_Root.get(), request);
    for (TreeSpatialNode* node : previous)
        if (node->billboardState == -1)
            ReleaseBillboardMesh(*node);
    const std::vector<TreeInstance>& trees = m_Database->GetInstances();
    // Farthest first, so that nearer quads blend over those behind them. Each listed tree had its
    // distance written in this same cull.
    std::sort(billboards.begin(), billboards.end(), [&](int32_t a, int32_t b) {
        return trees[size_t(a)].temporaryDistance > trees[size_t(b)].temporaryDistance;
    });
}

void TreeRenderer::CullNode(TreeSpatialNode* node, CullRequest& request) {
    if (node == nullptr)
        return;
    // This is the distance to the nearest point of the box, so a node beyond the limit cannot hold
    // a tree within it.
    const float distance = SqrHorizontalDistanceToBox(request.camera, node->bounds);
    if (distance > m_SqrTreeDistance)
        return;
    if (!node->IsLeaf()) {
        // The side away from the camera first, so that leaves come back to front.
        const bool positive = node->splitDistance + Dot(node->splitNormal, request.camera) > 0;
        CullNode(positive ? node->otherChild.get() : node->positiveChild.get(), request);
        CullNode(positive ? node->positiveChild.get() : node->otherChild.get(), request);
        return;
    }
    // Even the nearest point is past the meshes, so the whole leaf can be drawn as one billboard
    // mesh. A leaf outside the frustum is not prepared, and CullTrees then frees any mesh it had.
    if (distance > m_SqrMeshFadeDistance) {
        if (IntersectAABBFrustum(node->bounds, request.planes))
            CullBillboardLeaf(*node, request.camera);
        return;
    }
    // This leaf reaches into the mesh band, so its trees are sorted one by one, and some may still
    // become billboards.
    CullLeafTrees(*node, request);
}

void TreeRenderer::CullLeafTrees(const TreeSpatialNode& leaf, CullRequest& request) {
    std::vector<TreeInstance>& trees = m_Database->GetInstances();
    for (int32_t tree : leaf.trees) {
        TreeInstance& instance = trees[size_t(tree)];
        const Vector3f foot = Scale(instance.position, m_TerrainSize) + m_TerrainPosition;
        const float distance = SqrHorizontalDistance(request.camera, foot);
        // Squared, despite the plain name: the sort in CullTrees compares it as it is, and
        // UpdateMeshTree takes the root.
        instance.temporaryDistance = distance;
        // With limits of 70 and 200, a tree at 60 becomes a mesh, one at exactly 70 a billboard,
        // and one at exactly 200 is dropped.
        if (distance >= m_SqrTreeDistance)
            continue;
        // The camera culls a mesh tree's renderers itself.
        if (distance < m_SqrMeshFadeDistance)
            m_MeshTrees.push_back(tree);
        else if (IntersectAABBFrustum(ComputeTreeBounds(*m_Database, tree, m_TerrainPosition, m_TerrainSize),
                                      request.planes))
            request.billboards.push_back(tree);
    }
}

// The quads are put in order again only when the camera moved into another sector around the leaf.
void TreeRenderer::CullBillboardLeaf(TreeSpatialNode& leaf, const Vector3f& camera) {
    leaf.sector = ComputeBillboardSector(camera, leaf.bounds);
    // Has to run before the sector test, because a newly built mesh resets sortedSector to -1 and
    // so gets its quads ordered.
    PrepareBillboardNode(leaf);
    if (leaf.sortedSector == leaf.sector || leaf.billboardMesh == nullptr)
        return;
    leaf.sortedSector = leaf.sector;
    SetBillboardQuads(*leaf.billboardMesh, OrderBillboardsForSector(*m_Database, leaf.trees, leaf.sector));
}

void TreeRenderer::PrepareBillboardNode(TreeSpatialNode& node) {
    // State 0 means that no usable mesh exists. A leaf marked -1 comes from the last frame and
    // keeps its mesh and its quad order.
    if (node.billboardState == 0) {
        if (node.billboardMesh != nullptr)
            DestroySingleObject(node.billboardMesh);
        node.billboardMesh = NewBillboardMesh();
        if (node.billboardMesh != nullptr) {
            node.billboardMesh->SetName("tree billboard");
            FillBillboardMesh(*node.billboardMesh, GetBillboardSource(), node.trees, false);
        }
        node.sortedSector = -1;
    }
    node.billboardState = 1;
    m_BillboardNodes.push_back(&node);
}

// Packs the scalars into spare fourth components: the offset factor goes with the up axis and the
// angle factor with the camera position. The axes come from the atlas camera, not the viewing one,
// so the quads face the way the pictures were drawn even after a turn too small for a redraw.
void TreeRenderer::SetBillboardCameraProperties(const Camera& camera) {
    if (!m_ImposterAtlas->IsEnabled())
        return;
    const Vector3f c = camera.GetGameObject()->GetTransformComponent()->GetPosition();
    float angleFactor = 0, offsetFactor = 0;
    m_ImposterAtlas->GetBillboardFactors(angleFactor, offsetFactor);
    const Matrix4x4f& axes = m_ImposterAtlas->GetCameraToWorld();
    const auto column = [&](int32_t k, float w) {
        return std::array<float, 4>{axes.Get(0, k), axes.Get(1, k), axes.Get(2, k), w};
    };
    const TreeRendererProperties& names = TerrainPropertyIDs<TreeRendererProperties>();
    // The block is reused each frame, so last frame's entries have to go before new ones are
    // added.
    m_BillboardProperties.Clear();
    m_BillboardProperties.AddVector(names.cameraRight, column(0, 0).data());
    m_BillboardProperties.AddVector(names.cameraUp, column(1, offsetFactor).data());
    m_BillboardProperties.AddVector(names.cameraFront, column(2, 0).data());
    const float position[4] = {c.x, c.y, c.z, angleFactor};
    m_BillboardProperties.AddVector(names.cameraPos, position);
    const float distances[4] = {m_SqrTreeDistance, 0, 0, 0};
    m_BillboardProperties.AddVector(names.distances, distances);
}

// Every billboard renderer of the frame reads the one shared block.
void TreeRenderer::SubmitBillboardMesh(Mesh* mesh, int32_t layer, Camera& camera) {
    Matrix4x4f identity;
    identity.SetIdentity();
    // The identity matrix means that the mesh's vertices are read as world positions. The renderer
    // joins the given camera's own list, so other cameras do not draw quads arranged for this
    // view.
    MeshIntermediateRenderer* renderer =
        AddMeshIntermediateRenderer(identity, mesh, ReferenceTo(m_BillboardMaterial), layer, true, true, 0,
                                    &camera.GetIntermediateRenderers());
    if (renderer == nullptr)
        return;
    renderer->SetCustomProperties(&m_BillboardProperties);
    // The hash is computed from the properties, so it has to follow the call that sets them.
    renderer->UpdateCustomPropertiesHash();
}

void TreeRenderer::DrawIndividualBillboards(const std::vector<int32_t>& billboards, int32_t layer,
                                            Camera& camera) {
    // The meshes are a pool kept between frames; it may hold more than this frame needs, and only
    // the first ones, as many as were filled, are submitted.
    const size_t used = FillBillboardMeshes(m_BillboardMeshes, GetBillboardSource(), billboards);
    for (size_t mesh = 0; mesh < used; ++mesh)
        SubmitBillboardMesh(m_BillboardMeshes[mesh], layer, camera);
}

void TreeRenderer::CreateTreeRenderers(int32_t tree) {
    // The range is added before any early return, so that entry number and tree index stay equal;
    // a tree without a mesh keeps a first of -1.
    m_RenderRanges.push_back(TreeRenderRange{});
    const TreeInstance& instance = m_Database->GetInstances()[size_t(tree)];
    const TreeDatabase::Prototype& prototype = *m_Database->GetPrototypeRecords()[size_t(instance.index)];
    Mesh* mesh = PPtr<Mesh>::Resolve(prototype.mesh.GetInstanceID());
    if (mesh == nullptr)
        return;
    Matrix4x4f matrix;
    // The matrix only moves the tree to its place. The width and height scales reach the shader as
    // a property, so the box has to be scaled separately.
    matrix.SetTranslate(Scale(instance.position, m_TerrainSize) + m_TerrainPosition);
    const AABB& own = mesh->GetLocalAABB();
    // For a mesh from y = 0 to 10, with centre 5 and extent 5, a height scale of 2 gives centre 10
    // and extent 10, which is 0 to 20.
    const float w = instance.widthScale, h = instance.heightScale;
    // The box keeps the bottom of the mesh's and grows upward with the height scale.
    const AABB local(Vector3f(own.m_Center.x, own.m_Center.y + own.m_Extent.y * (h - 1), own.m_Center.z),
                     Vector3f(own.m_Extent.x * w, own.m_Extent.y * h, own.m_Extent.z * w));
    // A sub-mesh without a material, or a material without a sub-mesh, gets no renderer.
    const size_t count = std::min(mesh->GetSubMeshCount(), prototype.materials.size());
    m_RenderRanges.back() = TreeRenderRange{int32_t(m_Renderers.size()), int32_t(count)};
    for (size_t s = 0; s < count; ++s) {
        void* memory = m_RendererAllocator.Allocate(sizeof(TreeMeshIntermediateRenderer), 4);
        if (memory == nullptr) {
            // Out of memory, the range is cut to the sub-meshes already built, so it never points
            // past them.
            m_RenderRanges.back().count = int32_t(s);
            return;
        }
        auto* renderer = std::construct_at(static_cast<TreeMeshIntermediateRenderer*>(memory));
        renderer->Initialize(matrix, mesh, local, ReferenceTo(prototype.materials[s]), 0, false, false,
                             int32_t(s));
        SceneNode node;
        node.renderer = renderer;
        // Nodes and bounds grow together, because one range indexes both.
        m_Renderers.push_back(node);
        m_RendererBounds.push_back(renderer->GetWorldAABB());
    }
}

void TreeRenderer::DeleteTreeRenderers() {
    // The memory belongs to the block allocator, so only the destructor runs here, and it has to
    // run before Reset takes the memory back. Clearing the ranges as well means that the renderers
    // must then be created again from tree 0.
    for (SceneNode& node : m_Renderers)
        if (node.renderer != nullptr)
            std::destroy_at(static_cast<TreeMeshIntermediateRenderer*>(node.renderer));
    m_Renderers.clear();
    m_RendererBounds.clear();
    m_RenderRanges.clear();
    m_RendererAllocator.Reset();
}

// Appends to both lists without clearing them. It hands out the mesh trees of the last cull, so it
// belongs after Render, which also sets their layer, shadows and properties.
void TreeRenderer::CollectTreeRenderers(std::vector<SceneNode>& nodes, std::vector<AABB>& bounds) const {
    for (const int32_t tree : m_MeshTrees) {
        const TreeRenderRange& range = m_RenderRanges[size_t(tree)];
        // A first of -1 would form an iterator before the start of the vector.
        if (range.first == -1)
            continue;
        nodes.insert(nodes.end(), m_Renderers.begin() + range.first,
                     m_Renderers.begin() + range.first + range.count);
        bounds.insert(bounds.end(), m_RendererBounds.begin() + range.first,
                      m_RendererBounds.begin() + range.first + range.count);
    }
}

void TreeRenderer::UpdateMeshTrees(float meshFadeEnd, const Vector3f& cameraForward, int32_t layer,
                                   float offsetFactor) {
    for (const int32_t tree : m_MeshTrees)
        UpdateMeshTree(tree, meshFadeEnd, cameraForward, layer, offsetFactor);
}

void TreeRenderer::UpdateMeshTree(int32_t tree, float meshFadeEnd, const Vector3f& cameraForward,
                                  int32_t layer, float offsetFactor) {
    const TreeRenderRange& range = m_RenderRanges[size_t(tree)];
    const TreeInstance& instance = m_Database->GetInstances()[size_t(tree)];
    const TreeDatabase::Prototype& prototype = *m_Database->GetPrototypeRecords()[size_t(instance.index)];
    Mesh* mesh = PPtr<Mesh>::Resolve(prototype.mesh.GetInstanceID());
    if (range.first == -1 || range.count == 0 || mesh == nullptr)
        return;
    // Full strength until the cross fade begins. With the meshes ending at 70 and a fade of 20, a
    // tree at 40 gives 1, one at 65 gives 0.25 eased to about 0.156, and one at 70 gives 0. A fade
    // length of zero would divide by zero, so it keeps 1.
    float fade = 1;
    if (std::fabs(m_CrossFadeLength) >= 1e-6f)
        fade = Smooth(std::clamp((meshFadeEnd - std::sqrt(instance.temporaryDistance)) / m_CrossFadeLength,
                                 0.0f, 1.0f));
    const Vector3f foot = Scale(instance.position, m_TerrainSize) + m_TerrainPosition;
    const float w = instance.widthScale, h = instance.heightScale;
    const Vector3f e = prototype.bounds.m_Extent;
    // The wind is sampled over a box around the foot, as wide and high as the scaled prototype.
    const WindForce wind = ComputeWindForce(AABB(foot, Vector3f(w * e.x, h * e.y, w * e.z)));
    // Bending dies away with the fade, so the mesh stands upright, like its picture, by the time
    // the billboard replaces it.
    const Matrix4x4f bend = BendMatrix(foot, wind, fade * prototype.bendFactor);
    const ColorRGBAf tint = TreeTint(instance);
    const TreeRendererProperties& names = TerrainPropertyIDs<TreeRendererProperties>();
    const float scale[4] = {w, h, w, 1};
    const float squash[4] = {cameraForward.x, cameraForward.y, cameraForward.z,
                             0.5f * prototype.treeWidth * w * offsetFactor};
    const float windValues[4] = {wind.x, wind.y, wind.z, wind.w};
    // Shadows are switched off as soon as the tree starts to fade.
    const bool shadows = fade >= 1;
    // The mesh and the materials are counted again because they may have shrunk since the
    // renderers were built; the range still limits how many renderers exist.
    const auto count = size_t(
        std::min({int32_t(mesh->GetSubMeshCount()), int32_t(prototype.materials.size()), range.count}));
    for (size_t s = 0; s < count; ++s) {
        SceneNode& node = m_Renderers[size_t(range.first) + s];
        auto& renderer = static_cast<TreeMeshIntermediateRenderer&>(*node.renderer);
        const ColorRGBAf& own = prototype.prototypeMaterialColors[s];
        // Each renderer fills a block of its own, since tint, wind and fade differ from tree to
        // tree; the shared billboard block would not do.
        PropertyBlock& block = renderer.GetEmbeddedProperties();
        block.Clear();
        block.AddMatrix(names.bendTree, bend.m_Data);
        block.AddColor(names.color,
                       ColorRGBAf(own.r * tint.r, own.g * tint.g, own.b * tint.b, own.a * tint.a));
        // Turns the stored value back into a cutoff: 1.25 gives 0.4.
        block.AddFloat(names.cutoff, 0.5f / prototype.halfOverCutoff[s]);
        block.AddVector(names.scale, scale);
        block.AddVector(names.squashPlaneNormal, squash);
        // Runs from 1 for a full mesh down to 0.04, so a fading tree flattens towards the plane
        // without collapsing entirely; a fade of 0.156 gives about 0.19.
        block.AddFloat(names.squashAmount, fade + 0.04f * (1 - fade));
        block.AddVector(names.wind, windValues);
        renderer.SetLayer(layer);
        renderer.SetCastShadows(shadows);
        renderer.SetReceiveShadows(shadows);
        // Only whether the terrain has a lightmap index matters here; its value is not passed on.
        renderer.SetLightmapIndex(m_LightmapIndex == -1 ? -1 : 254);
        renderer.SetCustomProperties(&block);
        renderer.UpdateCustomPropertiesHash();
        // CollectTreeRenderers copies this node, so the layer has to be stored here as well as in
        // the renderer.
        node.layer = layer;
    }
}

} // namespace Orvex
