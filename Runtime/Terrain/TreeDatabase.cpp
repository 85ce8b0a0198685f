/*
 * Keeps a terrain's tree instances and the drawing data derived from their prototypes.
 * RefreshPrototypes turns each listed prototype into a record with its own material copies and
 * measured sizes, and an instance's index selects from both lists. The editing methods change the
 * instances, run ValidateTrees and only then tell the terrain's users, so that users see clamped
 * positions and valid indices.
 */
#include "Runtime/Terrain/TreeDatabase.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/Renderers/MeshFilter.h"
#include "Runtime/Renderers/Renderer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Terrain/SplatDatabase.h"
#include "Runtime/Terrain/TerrainChangedFlags.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainShaderLookup.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace Orvex {

namespace {

struct PrototypeMaterialProperties {
    int32_t color = TerrainPropertyID("_Color");
    int32_t cutoff = TerrainPropertyID("_Cutoff");
};

// Entries are set to null once destroyed, so a second pass over the same list finds nothing to
// destroy.
void DestroyMaterials(std::vector<Material*>& materials) {
    for (Material*& material : materials) {
        if (material != nullptr)
            DestroySingleObject(material);
        material = nullptr;
    }
}

// Below 0 or not a number gives 0.
float Clamp01(float value) {
    return value > 0 ? std::min(value, 1.0f) : 0.0f;
}

} // namespace

// The record owns its material copies only; the prefab and mesh are references to objects that
// live on without it.
TreeDatabase::Prototype::~Prototype() {
    DestroyMaterials(imposterMaterials);
    DestroyMaterials(materials);
}

// Expects a fresh record, as RefreshPrototypes gives it. When the prefab, mesh, renderer or a
// material is missing, it logs and returns early, with the material lists and sizes not filled in.
void TreeDatabase::Prototype::Set(PPtr<GameObject> reference, float bend, TerrainData& data) {
    prefab = reference;
    GameObject* object = PPtr<GameObject>::Resolve(reference.GetInstanceID());
    if (object == nullptr) {
        const std::string message = std::string("A tree couldn't be loaded because the prefab is missing.\nPlease select any "
                                                "instance of the ") + data.GetName() +
                                    " asset in a scene and make it reference only tree prefabs that exist.";
        ReportLogMessage(message.c_str(), 0, "", 0, kLogError, data.GetInstanceID(), 0);
        return;
    }
    const std::string name = object->GetName();
    const auto warn = [&](const std::string& message) {
        ReportLogMessage(("The tree " + name + message).c_str(), 0, "", 0, kLogWarning, object->GetInstanceID(), 0);
    };
    auto* filter = static_cast<MeshFilter*>(object->QueryComponentDerivedFrom(MeshFilter::kClassID));
    auto* renderer = static_cast<Renderer*>(object->QueryComponentDerivedFrom(Renderer::kClassID));
    Mesh* shared = filter != nullptr ? PPtr<Mesh>::Resolve(filter->GetSharedMesh().GetInstanceID()) : nullptr;
    if (shared == nullptr || renderer == nullptr) {
        warn(" couldn't be instanced because the prefab contains no valid mesh renderer");
        return;
    }
    mesh = filter->GetSharedMesh();
    const auto count = size_t(renderer->GetMaterialCount());
    // Every source is resolved before any list is sized, so a missing material cannot leave the
    // record with only some of its copies made.
    std::vector<Material*> sources(count);
    for (size_t j = 0; j < count; ++j) {
        sources[j] = PPtr<Material>::Resolve(renderer->GetMaterial(int32_t(j)).GetInstanceID());
        if (sources[j] == nullptr) {
            warn(" couldn't be instanced because one of the materials is missing");
            return;
        }
    }
    halfOverCutoff.assign(count, 1.0f);
    materials.assign(count, nullptr);
    prototypeMaterialColors.assign(count, ColorRGBAf{1, 1, 1, 1});
    imposterMaterials.assign(count, nullptr);
    // A material without a billboard shader only causes a warning; the tree keeps its copies and
    // setup goes on.
    for (size_t j = 0; j < count; ++j)
        if (!SetupMaterial(j, *sources[j]))
            warn(" must use the Nature/Soft Occlusion shader. Otherwise billboarding/lighting will not work correctly.");
    bounds = shared->GetLocalAABB();
    const Vector3f& c = bounds.m_Center;
    const Vector3f& e = bounds.m_Extent;
    treeHeight = 2 * e.y;
    treeVisibleHeight = c.y + e.y;
    // Quads are centred on the foot, so the width follows the box side farthest from the mesh's
    // origin, not the box's own width. Centre (0.5, 4, 0) with extent (2, 5, 2) gives height 10,
    // visible height 9 and width 1.9 * 2.5 = 4.75.
    treeWidth = 1.9f * std::max({std::abs(c.x - e.x), std::abs(c.x + e.x), std::abs(c.z - e.z), std::abs(c.z + e.z)});
    treeAspectRatio = treeWidth / treeHeight;
    bendFactor = bend;
}

// Fills slot j and can be run again for the same slot, as earlier copies are destroyed first. A
// slot past the end changes nothing and counts as success. False means that the material's shader
// names no billboard shader.
bool TreeDatabase::Prototype::SetupMaterial(size_t j, Material& material) {
    if (j >= materials.size())
        return true;
    // The names bind by position, so they must follow the field order of
    // PrototypeMaterialProperties.
    const auto [color, cutoff] = TerrainPropertyIDs<PrototypeMaterialProperties>();
    prototypeMaterialColors[j] = material.HasProperty(color) ? material.GetColor(color) : ColorRGBAf{1, 1, 1, 1};
    // A cutoff of 0.25 gives 2, one of 0.5 gives 1, the same as a material without the property.
    halfOverCutoff[j] = material.HasProperty(cutoff) ? 0.5f / material.GetFloat(cutoff) : 1.0f;
    if (materials[j] != nullptr)
        DestroySingleObject(materials[j]);
    materials[j] = Material::CreateCopy(material, kTerrainRuntimeHideFlags);
    if (imposterMaterials[j] != nullptr)
        DestroySingleObject(imposterMaterials[j]);
    imposterMaterials[j] = Material::CreateCopy(material, kTerrainRuntimeHideFlags);
    Shader* shader = imposterMaterials[j] != nullptr ? imposterMaterials[j]->GetShader() : nullptr;
    Shader* billboard = shader != nullptr ? shader->GetDependency("BillboardShader") : nullptr;
    if (billboard == nullptr)
        return false;
    // Only the imposter copy changes shader; the source material and the other copy keep theirs.
    imposterMaterials[j]->SetShader(billboard);
    return true;
}

// A prototype that fails to load still gets a record, which keeps record i in step with prototype
// i. Clearing the list destroys the old records and their materials, so pointers to them must not
// be kept across this call.
void TreeDatabase::RefreshPrototypes() {
    m_Records.clear();
    for (const TreePrototype& prototype : m_Prototypes) {
        m_Records.push_back(std::make_unique<Prototype>());
        m_Records.back()->Set(prototype.prefab, prototype.bendFactor, *m_Owner);
    }
    m_Owner->UpdateUsers(kTerrainFlushEverythingImmediately);
}

// Clamps positions to 0 to 1 and drops trees whose index has no prototype. It does not tell the
// terrain's users; callers do that afterwards.
void TreeDatabase::ValidateTrees() {
    // A set gives one error per index rather than per tree: with three prototypes, trees of index
    // 7, 7 and -1 are all removed but cause two messages.
    std::set<int32_t> bad;
    std::erase_if(m_Instances, [&](TreeInstance& tree) {
        tree.position = Vector3f(Clamp01(tree.position.x), Clamp01(tree.position.y), Clamp01(tree.position.z));
        if (tree.index >= 0 && size_t(tree.index) < m_Prototypes.size())
            return false;
        bad.insert(tree.index);
        return true;
    });
    for (int32_t index : bad)
        ReportErrorFormat(0, "Tree removed: invalid prototype index %d", index);
}

void TreeDatabase::RecalculateTreePositions() {
    const Heightmap& heightmap = m_Owner->GetHeightmap();
    const float height = heightmap.GetSize().y;
    // Heights are stored as a fraction of the heightmap's height: ground at 25 on a height of 50
    // gives 0.5. A height of 0 would divide by zero, so it gives 0.
    for (TreeInstance& tree : m_Instances)
        tree.position.y = height > 0 ? heightmap.GetInterpolatedHeight(tree.position.x, tree.position.z) / height : 0;
    ValidateTrees();
    m_Owner->UpdateUsers(kTerrainTreeInstances);
}

// The height the caller passes is replaced by the ground's. The index is checked before the list
// is touched, so a refused tree leaves no trace.
bool TreeDatabase::AddTree(const TreeInstance& tree) {
    if (tree.index < 0 || size_t(tree.index) >= m_Prototypes.size()) {
        ReportErrorFormat(0, "Cannot add tree instance: invalid prototype index %d", tree.index);
        return false;
    }
    m_Instances.push_back(tree);
    const Heightmap& heightmap = m_Owner->GetHeightmap();
    const float height = heightmap.GetSize().y;
    TreeInstance& added = m_Instances.back();
    added.position.y =
        height > 0 ? heightmap.GetInterpolatedHeight(added.position.x, added.position.z) / height : 0;
    // May erase other trees, but the rest keep their order, so the new tree stays last in the
    // list.
    ValidateTrees();
    m_Owner->UpdateUsers(kTerrainTreeInstances);
    return true;
}

int32_t TreeDatabase::RemoveTrees(float x, float z, float radius, int32_t prototypeIndex) {
    const float radiusSquared = radius * radius;
    const auto removed = [&](const TreeInstance& tree) {
        if (prototypeIndex != -1 && tree.index != prototypeIndex)
            return false;
        const float dx = tree.position.x - x, dz = tree.position.z - z;
        // Comparing squares spares a root: offsets of 0.05 and 0.05 give 0.005, within 0.1 * 0.1 =
        // 0.01. A tree exactly on the circle goes too.
        return dx * dx + dz * dz <= radiusSquared;
    };
    const auto count = std::erase_if(m_Instances, removed);
    // Nothing matched, so the users are not made to rebuild.
    if (count == 0)
        return 0;
    ValidateTrees();
    m_Owner->UpdateUsers(kTerrainTreeInstances);
    // Counts the trees matched by the circle, not those ValidateTrees may have dropped as well.
    return int32_t(count);
}

} // namespace Orvex
