// Platform/PhysicsKit/KitCloth.h
#pragma once
#include "Platform/PhysicsKit/KitClothDesc.h"

#include <memory>
#include <vector>

class btSoftBody;
struct btSoftBodyWorldInfo;

namespace Orvex::Kit {

class Scene;
class Shape;

// A cloth of one scene over a back-end soft body. After every step of its scene it writes its
// particles, triangles and (when torn) parent indices into the caller's mesh data. What the back end
// lacks it does itself: tearing, per-cloth gravity, the static flag, attachment of the particles
// inside a shape, and the skinned limits.
class Cloth {
public:
    Cloth(Scene& scene, const ClothDesc& desc, std::shared_ptr<ClothMesh> mesh);
    ~Cloth();
    Cloth(const Cloth&) = delete;
    Cloth& operator=(const Cloth&) = delete;

    Scene& getScene() const { return m_Scene; }
    ClothMesh* getClothMesh() const { return m_Mesh.get(); }
    float getDensity() const { return m_Desc.density; }
    void* userData = nullptr;

    void setBendingStiffness(float stiffness);
    void setStretchingStiffness(float stiffness);
    void setDampingCoefficient(float coefficient);
    void setFriction(float friction);
    void setPressure(float pressure);
    void setTearFactor(float factor);
    void setAttachmentTearFactor(float factor);
    void setThickness(float thickness);
    void setSelfCollisionThickness(float thickness);
    void setCollisionResponseCoefficient(float coefficient);
    void setAttachmentResponseCoefficient(float coefficient);
    float getTearFactor() const { return m_Desc.tearFactor; }
    float getPressure() const { return m_Desc.pressure; }
    uint32_t getFlags() const { return m_Desc.flags; }
    void setFlags(uint32_t flags);

    // Pins every particle inside the shape (within the cloth's thickness) to it.
    void attachToShape(const Shape& shape, uint32_t attachmentFlags);
    void setPositions(const void* buffer, uint32_t byteStride);
    void setConstrainPositions(const void* buffer, uint32_t byteStride);
    void setConstrainNormals(const void* buffer, uint32_t byteStride);
    void setConstrainCoefficients(const ClothConstrainCoefficients* buffer, uint32_t byteStride);
    void setExternalAcceleration(const Vec3& acceleration);
    Vec3 getExternalAcceleration() const { return m_ExternalAcceleration; }

    bool isSleeping() const;
    void putToSleep();
    void wakeUp(float wakeCounter);

    uint32_t getNbParticles() const;
    Vec3 getPosition(uint32_t particle) const;

    // For the scene.
    btSoftBody& getBackEndBody() const { return *m_Body; }
    void applyGravity();
    void beforeStep(float elapsedTime);
    void afterStep();
    // Lets go of a shape that is going away.
    void detachShape(const Shape& shape);

private:
    void build();
    void appendBendingLinks(const std::vector<uint16_t>& indices);
    void setMaterialValue(const char* name, float& field, float value);
    void applyMaterials();
    void applyCollisionFlags();
    void applyStatic();
    float inverseMass(int particle) const;
    void tear();
    void constrain();
    void writeResults() const;

    Scene& m_Scene;
    ClothDesc m_Desc;
    std::shared_ptr<ClothMesh> m_Mesh;
    std::unique_ptr<btSoftBodyWorldInfo> m_WorldInfo;
    std::unique_ptr<btSoftBody> m_Body;
    Vec3 m_ExternalAcceleration;
    std::vector<float> m_Masses;
    std::vector<uint16_t> m_Parents;
    std::vector<Vec3> m_ConstrainPositions;
    std::vector<ClothConstrainCoefficients> m_Coefficients;
    bool m_Static = false;
    // A particle attached to a shape: one-way ones are carried with it, two-way ones are the back
    // end's anchors, which also pull the shape's body.
    struct Attachment {
        const Shape* shape;
        int particle;
        Vec3 localPosition;
        bool anchored;
    };
    std::vector<Attachment> m_Attachments;
};

} // namespace Orvex::Kit
