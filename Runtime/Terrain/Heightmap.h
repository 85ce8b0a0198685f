// Runtime/Terrain/Heightmap.h
#pragma once
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/ObjectModel/PPtr.h"

#include <cstdint>
#include <vector>

namespace Orvex {

class PhysicMaterial;
class TerrainCollider;
class TerrainData;
class TerrainRenderer;
class VBO;
struct QuadTreeNode;

namespace Kit {
class HeightField;
struct HeightFieldDesc;
} // namespace Kit

// The height samples of one terrain data and what is derived from them: point heights and
// normals, the error and height range of every patch of the level-of-detail quad tree, and the
// physics height field its colliders share. Sample (x, z) is element x * height + z.
class Heightmap {
public:
    static constexpr float kMaxHeightValue = 32766.0f;

    explicit Heightmap(TerrainData* owner) : m_Owner(owner) {}
    virtual ~Heightmap();
    Heightmap(const Heightmap&) = delete;
    Heightmap& operator=(const Heightmap&) = delete;
    virtual void OnChanged(int) {}

    // A flat grid of 16 * 2^levels + 1 samples a side with every patch marked for recomputing;
    // how the content builder and the tests start a terrain.
    void Reset(int32_t levels, const Vector3f& scale);
    // Samples are clamped to 0..32766; the patches they touch are not recomputed here.
    void SetHeightValue(int32_t x, int32_t z, int16_t value);
    // Checks the loaded arrays against the sizes and levels; a heightmap that breaks them is
    // reported once and then answers as an empty one.
    void CheckLayout(int32_t instanceID);
    // No samples, no patches, no height field.
    void Clear();
    bool IsValid() const { return m_Valid; }

    float GetHeight(int32_t x, int32_t z) const;
    int16_t GetHeightValue(int32_t x, int32_t z) const;
    float GetInterpolatedHeight(float u, float v) const;
    Vector3f CalculateNormal(int32_t x, int32_t z) const;
    // Samples beyond an edge come from the renderer's neighbouring terrains, at most one along x
    // and then one along z.
    float GetHeightWithNeighbors(int32_t x, int32_t z, const TerrainRenderer* renderer) const;
    Vector3f CalculateNormalWithNeighbors(int32_t x, int32_t z, const TerrainRenderer* renderer) const;
    Vector3f GetInterpolatedNormal(float u, float v) const;
    Vector3f GetSize() const;

    int32_t GetPatchCount() const;
    int32_t GetPatchIndex(int32_t x, int32_t y, int32_t level) const { return PatchIndex(m_Levels, x, y, level); }
    // Patch (x, y) of a level follows every patch of the finer levels, row by row.
    static int32_t PatchIndex(int32_t levels, int32_t x, int32_t y, int32_t level);
    float GetPatchError(int32_t x, int32_t y, int32_t level) const;
    AABB GetPatchBounds(int32_t x, int32_t y, int32_t level) const;
    void GetPatchHeights(int32_t x, int32_t y, int32_t level, float out[17 * 17]) const;
    static float InterpolatePatchSamples(const float samples[17 * 17], float u, float v);
    float ComputeMaximumError(int32_t x, int32_t y, int32_t level) const;
    void UpdatePatchMinMax(int32_t x, int32_t y, int32_t level);
    std::vector<int32_t> RecomputeInvalidPatches();

    // Interleaved position, normal and texture coordinate of the patch's 17 x 17 vertices.
    void FillPatchVertices(float* out, int32_t x, int32_t y, int32_t level, const TerrainRenderer* renderer) const;
    void UpdatePatchMesh(VBO& vbo, QuadTreeNode& node, const TerrainRenderer* renderer) const;
    void UpdatePatchIndices(VBO& vbo, QuadTreeNode& node) const;

    // The kit's height field, made on first use; null without physics or samples.
    Kit::HeightField* GetHeightField();
    void CreateOrUpdateHeightField();
    void UpdateHeightField();
    // The description and its samples, which must outlive the description's use.
    void BuildHeightFieldDesc(Kit::HeightFieldDesc& desc, std::vector<uint32_t>& samples) const;
    void ReleaseHeightField();
    // The kit material index of the default physic material, 0 without one.
    int32_t GetMaterialIndex() const;
    void OnLoaded();

    // Colliders built on the height field, newest first; each is rebuilt after a load.
    void LinkCollider(TerrainCollider& collider);
    void UnlinkCollider(TerrainCollider& collider);
    bool IsColliderLinked(const TerrainCollider& collider) const;

    int32_t GetWidth() const { return m_Width; }
    int32_t GetHeight() const { return m_Height; }
    int32_t GetLevels() const { return m_Levels; }
    const Vector3f& GetScale() const { return m_Scale; }
    void SetScale(const Vector3f& scale) { m_Scale = scale; }
    PPtr<PhysicMaterial> GetDefaultPhysicMaterial() const { return m_DefaultPhysicMaterial; }
    void SetDefaultPhysicMaterial(PPtr<PhysicMaterial> material) { m_DefaultPhysicMaterial = material; }
    TerrainData* GetOwner() const { return m_Owner; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    template <class TransferFunction>
    void TransferReferences(TransferFunction& transfer);
    static const char* GetTypeString() { return "Heightmap"; }

private:
    float ToWorld(int16_t value) const { return float(value) * m_Scale.y / kMaxHeightValue; }
    template <class HeightAt>
    Vector3f NormalFrom(int32_t x, int32_t z, const HeightAt& h) const;

    TerrainData* m_Owner;
    std::vector<int16_t> m_Heights;
    std::vector<float> m_PrecomputedError;
    std::vector<float> m_MinMaxPatchHeights;
    std::vector<TerrainCollider*> m_Colliders;
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_Levels = 0;
    Vector3f m_Scale{1, 1, 1};
    PPtr<PhysicMaterial> m_DefaultPhysicMaterial;
    Kit::HeightField* m_HeightField = nullptr;
    bool m_Valid = false;
};

} // namespace Orvex
