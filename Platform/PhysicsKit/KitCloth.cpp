/*
 * Simulates a cloth as a Bullet soft body built from a triangle mesh: corners become particles,
 * edges become links, and extra links resist bending. m_Desc holds the settings; most setters
 * change it and let an apply method carry the change to the body. beforeStep places the particles
 * attached one way, and afterStep cuts overstretched links, enforces the distance limits and
 * writes the results to the caller's arrays. m_Masses and m_Parents run parallel to the body's
 * particles, so whatever adds particles has to extend both.
 */
#include "Platform/PhysicsKit/KitCloth.h"

#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitBullet.h"
#include "Platform/PhysicsKit/KitCallRecord.h"
#include "Platform/PhysicsKit/KitClothMesh.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Platform/PhysicsKit/KitShape.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletSoftBody/btSoftBody.h>
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

namespace Orvex::Kit {

namespace {

// A particle that belongs to no triangle still needs some mass, or the back end pins it.
constexpr float kLeastParticleMass = 1e-6f;

// Element of a caller's interleaved array. The stride counts bytes from one element to the next,
// not elements: with stride 32, element 3 starts at byte 96.
template <class T>
T& At(void* base, uint32_t stride, uint32_t index) {
    return *reinterpret_cast<T*>(static_cast<uint8_t*>(base) + size_t(stride) * index);
}

template <class T>
const T& At(const void* base, uint32_t stride, uint32_t index) {
    return *reinterpret_cast<const T*>(static_cast<const uint8_t*>(base) + size_t(stride) * index);
}

// Each triangle gives a third of its mass (area × density) to each corner.
std::vector<float> ParticleMasses(const ClothMesh& mesh, float density) {
    const std::vector<Vec3>& points = mesh.getPoints();
    const std::vector<uint16_t>& indices = mesh.getIndices();
    std::vector<float> masses(points.size(), 0.0f);
    // The bound t + 2 leaves out an incomplete last triangle. A right triangle with legs of 1 has
    // area 0.5; at density 0.6 it weighs 0.3 and gives 0.1 to each corner.
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const btVector3 a = ToBullet(points[indices[t]]);
        const float area = 0.5f * float((ToBullet(points[indices[t + 1]]) - a)
                                            .cross(ToBullet(points[indices[t + 2]]) - a)
                                            .length());
        for (int corner = 0; corner < 3; ++corner)
            masses[indices[t + size_t(corner)]] += area * density / 3.0f;
    }
    for (float& mass : masses)
        mass = std::max(mass, kLeastParticleMass);
    return masses;
}

bool HasFlag(uint32_t flags, uint32_t flag) {
    return (flags & flag) != 0;
}

} // namespace

// Infinities and NaN are turned away first, so the range tests below see finite numbers only. The
// tear factors must exceed 1, or links would count as overstretched at their rest length. The
// limit of 65536 vertices keeps the highest index at 65535, the most that the 16-bit index arrays
// can hold.
bool ClothDesc::isValid() const {
    const float values[] = {thickness, selfCollisionThickness, density, bendingStiffness, stretchingStiffness,
                            dampingCoefficient, friction, pressure, tearFactor, collisionResponseCoefficient,
                            attachmentResponseCoefficient, attachmentTearFactor};
    for (float value : values)
        if (!std::isfinite(value))
            return false;
    const auto unit = [](float value) { return value >= 0 && value <= 1; };
    return clothMesh != nullptr && thickness >= 0 && selfCollisionThickness >= 0 && density > 0 &&
           unit(bendingStiffness) && stretchingStiffness > 0 && stretchingStiffness <= 1 &&
           unit(dampingCoefficient) && unit(friction) && pressure >= 0 && tearFactor > 1 &&
           attachmentTearFactor > 1 && collisionResponseCoefficient >= 0 && unit(attachmentResponseCoefficient) &&
           solverIterations >= 1 && meshData.maxVertices <= 65536;
}

Cloth::Cloth(Scene& scene, const ClothDesc& desc, std::shared_ptr<ClothMesh> mesh)
    : userData(desc.userData), m_Scene(scene), m_Desc(desc), m_Mesh(std::move(mesh)),
      m_WorldInfo(std::make_unique<btSoftBodyWorldInfo>()) {
    // Gravity is the cloth's own (its flag and its external acceleration), so each cloth has its
    // own world information over the scene's broadphase and dispatcher.
    const btSoftBodyWorldInfo& shared = scene.getSoftBodyWorldInfo();
    // The body keeps a plain pointer to this world information, so it has to live as long as the
    // body does.
    m_WorldInfo->m_broadphase = shared.m_broadphase;
    m_WorldInfo->m_dispatcher = shared.m_dispatcher;
    m_WorldInfo->m_sparsesdf.Initialize();
    build();
}

// Defined here, where btSoftBody is a complete type, as unique_ptr needs to delete it.
Cloth::~Cloth() = default;

void Cloth::build() {
    const std::vector<Vec3>& points = m_Mesh->getPoints();
    const std::vector<uint16_t>& indices = m_Mesh->getIndices();
    // Kept after the body is built, because applyStatic and detachShape set inverse masses to 0 or
    // back and need the original values for that.
    m_Masses = ParticleMasses(*m_Mesh, m_Desc.density);
    const btTransform pose = ToBullet(m_Desc.globalPose);
    std::vector<btVector3> positions;
    positions.reserve(points.size());
    for (const Vec3& p : points)
        positions.push_back(pose * ToBullet(p));
    m_Body = std::make_unique<btSoftBody>(m_WorldInfo.get(), int(points.size()), positions.data(), m_Masses.data());
    // Tearing adds particles; room for all of them up front keeps the back end's particle
    // addresses (held by links, faces and anchors) still.
    m_Body->m_nodes.reserve(int(std::max<uint32_t>(m_Desc.meshData.maxVertices, uint32_t(points.size()))));
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const int a = indices[t], b = indices[t + 1], c = indices[t + 2];
        // Neighbouring triangles share an edge; the check gives that edge one link, since a second
        // would pull on the same two particles again.
        for (auto [from, to] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}})
            if (!m_Body->checkLink(from, to))
                m_Body->appendLink(from, to);
        m_Body->appendFace(a, b, c);
    }
    appendBendingLinks(indices);
    m_Body->m_cfg.piterations = int(std::max<uint32_t>(m_Desc.solverIterations, 1));
    // The role and the pointer lead from the collision object back to this cloth, so the cloth
    // must stay at its address while the body exists.
    m_Body->setUserIndex(kRoleCloth);
    m_Body->setUserPointer(this);
    // At the start each particle is its own parent; tear appends an entry for each particle it
    // adds.
    m_Parents.resize(points.size());
    for (size_t i = 0; i < m_Parents.size(); ++i)
        m_Parents[i] = uint16_t(i);
    // Comes after appendBendingLinks, which creates the second material that applyMaterials writes
    // to.
    applyMaterials();
    applyCollisionFlags();
    applyGravity();
    applyStatic();
    m_Body->getCollisionShape()->setMargin(m_Desc.thickness);
}

// Bending links join the far corners of every two triangles that share an edge; the back end's
// own generator keeps a table of every particle pair, far too large for big cloths.
void Cloth::appendBendingLinks(const std::vector<uint16_t>& indices) {
    // The body starts with one material of its own, so this one gets index 1, where applyMaterials
    // sets the bending stiffness.
    btSoftBody::Material* bending = m_Body->appendMaterial();
    std::map<std::pair<int, int>, int> farCorners;
    for (size_t t = 0; t + 2 < indices.size(); t += 3)
        for (int edge = 0; edge < 3; ++edge) {
            const int from = indices[t + size_t(edge)], to = indices[t + size_t((edge + 1) % 3)];
            const int far = indices[t + size_t((edge + 2) % 3)];
            // The key puts the smaller index first, so both directions of an edge meet in one
            // entry. Triangles (0, 1, 2) and (2, 1, 3) share edge 1-2: the first stores far corner
            // 0, the second finds it and links 0 with 3. A triangle listed twice finds its own far
            // corner and adds nothing.
            const auto [found, added] = farCorners.emplace(std::minmax(from, to), far);
            if (added || found->second == far || m_Body->checkLink(found->second, far))
                continue;
            m_Body->appendLink(found->second, far, bending);
            // The mark keeps tear from cutting this link: it is no edge of the cloth.
            m_Body->m_links[m_Body->m_links.size() - 1].m_bbending = 1;
        }
}

// Passes the settings that depend on flags as 0 while their flag is off. m_Desc keeps the real
// values, so setting the flag again brings them back.
void Cloth::applyMaterials() {
    btSoftBody::Config& config = m_Body->m_cfg;
    m_Body->m_materials[0]->m_kLST = m_Desc.stretchingStiffness;
    m_Body->m_materials[1]->m_kLST = HasFlag(m_Desc.flags, kClothBending) ? m_Desc.bendingStiffness : 0;
    config.kDP = HasFlag(m_Desc.flags, kClothDamping) ? m_Desc.dampingCoefficient : 0;
    config.kDF = m_Desc.friction;
    config.kPR = HasFlag(m_Desc.flags, kClothPressure) ? m_Desc.pressure : 0;
    // How hard contacts push the cloth out of rigid bodies.
    config.kCHR = std::min(1.0f, std::max(m_Desc.collisionResponseCoefficient, 0.2f));
    config.kAHR = std::min(1.0f, m_Desc.attachmentResponseCoefficient);
    // The links hold constants derived from the material stiffness, so a new stiffness takes
    // effect only once these are worked out again.
    m_Body->updateConstants();
}

// Builds the mask afresh from the flags, so a cleared flag takes effect as well as a set one.
// SDF_RS is the contact with rigid bodies.
void Cloth::applyCollisionFlags() {
    int collisions = HasFlag(m_Desc.flags, kClothDisableCollision) ? 0 : int(btSoftBody::fCollision::SDF_RS);
    if (HasFlag(m_Desc.flags, kClothSelfCollision))
        collisions |= btSoftBody::fCollision::VF_SS;
    m_Body->m_cfg.collisions = collisions;
}

// The external acceleration counts even when the gravity flag is off. Scene gravity (0, -10, 0)
// with an acceleration of (2, 0, 0) gives (2, -10, 0), or (2, 0, 0) without the flag. The scene's
// gravity is read at the moment of the call.
void Cloth::applyGravity() {
    const Vec3 gravity = HasFlag(m_Desc.flags, kClothGravity) ? m_Scene.getGravity() : Vec3{};
    m_WorldInfo->m_gravity = ToBullet(gravity) + ToBullet(m_ExternalAcceleration);
}

// A static cloth keeps its particles where they are: no mass moves them until the flag clears.
void Cloth::applyStatic() {
    const bool wantsStatic = HasFlag(m_Desc.flags, kClothStatic);
    if (wantsStatic == m_Static)
        return;
    // Set before the loop, because inverseMass answers 0 for every particle while m_Static holds.
    m_Static = wantsStatic;
    for (int i = 0; i < m_Body->m_nodes.size(); ++i) {
        btSoftBody::Node& node = m_Body->m_nodes[i];
        // Speed and previous position are reset too, so no motion from before the change carries
        // on after it.
        node.m_v.setZero();
        node.m_q = node.m_x;
        node.m_im = inverseMass(i);
    }
    // The loop above gave all particles their mass back if the flag was cleared. Those attached
    // one way must return to 0, or gravity and links would pull them off their shapes.
    for (const Attachment& attachment : m_Attachments)
        if (!attachment.anchored)
            m_Body->m_nodes[attachment.particle].m_im = 0;
    m_Body->updateConstants();
}

// The field must be a member of m_Desc, since applyMaterials reads the new value from there. The
// value is stored as given, so the caller keeps it within the range that ClothDesc::isValid
// accepts.
void Cloth::setMaterialValue(const char* name, float& field, float value) {
    CallRecord::Add(name, value);
    field = value;
    applyMaterials();
}

void Cloth::setBendingStiffness(float value) {
    setMaterialValue("setBendingStiffness", m_Desc.bendingStiffness, value);
}

void Cloth::setStretchingStiffness(float value) {
    setMaterialValue("setStretchingStiffness", m_Desc.stretchingStiffness, value);
}

void Cloth::setDampingCoefficient(float value) {
    setMaterialValue("setDampingCoefficient", m_Desc.dampingCoefficient, value);
}

void Cloth::setFriction(float value) {
    setMaterialValue("setFriction", m_Desc.friction, value);
}

void Cloth::setPressure(float value) {
    setMaterialValue("setPressure", m_Desc.pressure, value);
}

// The tear factor is not a back-end setting: tear compares links with it in the next afterStep.
void Cloth::setTearFactor(float value) {
    setMaterialValue("setTearFactor", m_Desc.tearFactor, value);
}

void Cloth::setAttachmentTearFactor(float value) {
    setMaterialValue("setAttachmentTearFactor", m_Desc.attachmentTearFactor, value);
}

void Cloth::setSelfCollisionThickness(float value) {
    setMaterialValue("setSelfCollisionThickness", m_Desc.selfCollisionThickness, value);
}

void Cloth::setCollisionResponseCoefficient(float value) {
    setMaterialValue("setCollisionResponseCoefficient", m_Desc.collisionResponseCoefficient, value);
}

void Cloth::setAttachmentResponseCoefficient(float value) {
    setMaterialValue("setAttachmentResponseCoefficient", m_Desc.attachmentResponseCoefficient, value);
}

void Cloth::setThickness(float thickness) {
    CallRecord::Add("setThickness", thickness);
    m_Desc.thickness = thickness;
    m_Body->getCollisionShape()->setMargin(thickness);
}

// Replaces the whole set of flags. All four apply methods run because each reads its own flags
// from m_Desc; the tearing flag needs none, as tear looks it up itself.
void Cloth::setFlags(uint32_t flags) {
    CallRecord::Add("setFlags", flags);
    m_Desc.flags = flags;
    applyMaterials();
    applyCollisionFlags();
    applyGravity();
    applyStatic();
}

// Attaches each particle that lies inside the shape or within the cloth's thickness of its
// surface. With a thickness of 0.05, a particle 0.03 outside is taken and one 0.08 outside is
// left. The attachment stores a plain pointer to the shape, so detachShape has to be called before
// the shape is destroyed.
void Cloth::attachToShape(const Shape& shape, uint32_t attachmentFlags) {
    CallRecord::Add("attachToShape", attachmentFlags);
    const btCollisionShape& backEndShape = shape.getBackEndShape();
    // The signed distance below works on convex shapes only, and the cast to btConvexShape relies
    // on this test.
    if (!backEndShape.isConvex())
        return;
    const btTransform pose = ToBullet(shape.getBackEndGlobalPose());
    btRigidBody* body = shape.getActor().getBackEndBody();
    // An anchor needs a rigid body to pull on. A shape without one is attached one way even when
    // the flag asks for both.
    const bool twoWay = body != nullptr && HasFlag(attachmentFlags, kClothAttachmentTwoWay);
    for (int i = 0; i < m_Body->m_nodes.size(); ++i) {
        btGjkEpaSolver2::sResults results;
        const btScalar distance = btGjkEpaSolver2::SignedDistance(
            m_Body->m_nodes[i].m_x, 0, static_cast<const btConvexShape*>(&backEndShape), pose, results);
        if (distance > m_Desc.thickness)
            continue;
        // The position is kept in the shape's own space, so beforeStep can find the target again
        // after the shape has moved or turned.
        m_Attachments.push_back({&shape, i, FromBullet(pose.invXform(m_Body->m_nodes[i].m_x)), twoWay});
        if (twoWay)
            m_Body->appendAnchor(i, body, true, 1);
        else
            m_Body->m_nodes[i].m_im = 0;
    }
    m_Body->updateConstants();
    m_Body->activate(true);
}

void Cloth::detachShape(const Shape& shape) {
    btAlignedObjectArray<btSoftBody::Anchor>& anchors = m_Body->m_anchors;
    for (const Attachment& attachment : m_Attachments) {
        if (attachment.shape != &shape)
            continue;
        btSoftBody::Node* node = &m_Body->m_nodes[attachment.particle];
        // Anchors are found by their particle. Going backwards, the last anchor that is swapped
        // into the gap has already been looked at, so none is skipped.
        for (int a = anchors.size() - 1; a >= 0; --a)
            if (anchors[a].m_node == node) {
                anchors.swap(a, anchors.size() - 1);
                anchors.pop_back();
            }
        node->m_im = inverseMass(attachment.particle);
    }
    // Removed only now, since the loop above still walks the list.
    std::erase_if(m_Attachments, [&](const Attachment& attachment) { return attachment.shape == &shape; });
}

// One-way attached particles move with their shapes, at the speed that takes them there.
void Cloth::beforeStep(float elapsedTime) {
    for (const Attachment& attachment : m_Attachments) {
        if (attachment.anchored)
            continue;
        btSoftBody::Node& node = m_Body->m_nodes[attachment.particle];
        const btVector3 target =
            ToBullet(attachment.shape->getBackEndGlobalPose()) * ToBullet(attachment.localPosition);
        // The speed comes from the old position, so it has to be computed before the next line
        // overwrites that. A target 0.1 away with a step of 0.02 gives a speed of 5. A step of
        // zero length gives no speed instead of a division by zero.
        node.m_v = elapsedTime > 0 ? (target - node.m_x) / elapsedTime : btVector3(0, 0, 0);
        node.m_x = node.m_q = target;
    }
}

// The inverse mass a particle has when nothing pins it, or 0 for all while the cloth is static.
// m_Masses holds at least kLeastParticleMass for each mesh vertex, so the division is defined for
// those.
float Cloth::inverseMass(int particle) const {
    if (m_Static)
        return 0;
    return size_t(particle) < m_Masses.size() ? 1 / m_Masses[size_t(particle)] : m_Body->m_nodes[particle].m_im;
}

// The buffer must hold one position for each present particle, including those added by tearing,
// so getNbParticles tells the size needed.
void Cloth::setPositions(const void* buffer, uint32_t byteStride) {
    CallRecord::Add("setPositions", byteStride);
    for (int i = 0; i < m_Body->m_nodes.size(); ++i) {
        btSoftBody::Node& node = m_Body->m_nodes[i];
        // Moving the previous position along and clearing the speed makes this a jump, not a
        // motion.
        node.m_x = node.m_q = ToBullet(At<Vec3>(buffer, byteStride, uint32_t(i)));
        node.m_v.setZero();
    }
}

// Copies the targets, so the caller's buffer is needed during the call only. constrain uses them
// once setConstrainCoefficients has stored the same number of entries. If a tear adds particles
// between the two calls, the sizes differ and no limit applies until they match again.
void Cloth::setConstrainPositions(const void* buffer, uint32_t byteStride) {
    CallRecord::Add("setConstrainPositions", byteStride);
    m_ConstrainPositions.resize(size_t(m_Body->m_nodes.size()));
    for (size_t i = 0; i < m_ConstrainPositions.size(); ++i)
        m_ConstrainPositions[i] = At<Vec3>(buffer, byteStride, uint32_t(i));
}

// The limits kept here are distances from the targets; the target normals shape none of them.
void Cloth::setConstrainNormals(const void*, uint32_t byteStride) {
    CallRecord::Add("setConstrainNormals", byteStride);
}

void Cloth::setConstrainCoefficients(const ClothConstrainCoefficients* buffer, uint32_t byteStride) {
    CallRecord::Add("setConstrainCoefficients", byteStride);
    m_Coefficients.resize(size_t(m_Body->m_nodes.size()));
    for (size_t i = 0; i < m_Coefficients.size(); ++i)
        m_Coefficients[i] = At<ClothConstrainCoefficients>(buffer, byteStride, uint32_t(i));
}

void Cloth::setExternalAcceleration(const Vec3& acceleration) {
    CallRecord::Add("setExternalAcceleration", acceleration);
    m_ExternalAcceleration = acceleration;
    applyGravity();
}

bool Cloth::isSleeping() const {
    return !m_Body->isActive();
}

void Cloth::putToSleep() {
    CallRecord::Add("putToSleep");
    // Forced, because the ordinary setter leaves some activation states as they are.
    m_Body->forceActivationState(ISLAND_SLEEPING);
}

// The counter goes into the call record only; the back end's own idle time starts again from 0.
void Cloth::wakeUp(float wakeCounter) {
    CallRecord::Add("wakeUp", wakeCounter);
    m_Body->forceActivationState(ACTIVE_TAG);
    m_Body->setDeactivationTime(0);
}

uint32_t Cloth::getNbParticles() const {
    return uint32_t(m_Body->m_nodes.size());
}

Vec3 Cloth::getPosition(uint32_t particle) const {
    return FromBullet(m_Body->m_nodes[int(particle)].m_x);
}

// A sleeping cloth is left alone, so the caller's arrays keep the last results. Tearing and
// limiting come before writing, so the arrays show this step's cuts and the limited positions.
void Cloth::afterStep() {
    if (!m_Body->isActive())
        return;
    tear();
    constrain();
    m_WorldInfo->m_sparsesdf.GarbageCollect();
    writeResults();
}

// A link stretched past the tear factor is cut; each cut adds two particles and may split the
// triangles on it, so cuts stop where the caller's arrays would overflow.
void Cloth::tear() {
    if (!HasFlag(m_Desc.flags, kClothTearable) || !m_Mesh->isTearable())
        return;
    // Staying within the reserved capacity matters as much as the caller's limit: growing the
    // array would move the particles that links and faces point to.
    const uint32_t maxVertices = std::min(m_Desc.meshData.maxVertices, uint32_t(m_Body->m_nodes.capacity()));
    // Taken before any cut, so the links that cuts append wait until the next step to be tested.
    const int linkCount = m_Body->m_links.size();
    for (int l = 0; l < linkCount; ++l) {
        const btSoftBody::Link& link = m_Body->m_links[l];
        // A link with rest length 0.2 and a tear factor of 1.5 is cut once it is longer than 0.3.
        if (link.m_bbending || (link.m_n[1]->m_x - link.m_n[0]->m_x).length() <= link.m_rl * m_Desc.tearFactor)
            continue;
        // Room for two more triangles is asked for, as an inner edge has one on each side and both
        // are split. With maxIndices 300, a cloth of 98 triangles may still be cut (100 * 3 =
        // 300), but one of 99 may not.
        if (uint32_t(m_Body->m_nodes.size()) + 2 > maxVertices ||
            uint32_t(m_Body->m_faces.size() + 2) * 3 > m_Desc.meshData.maxIndices)
            return;
        // Indices are taken before the cut, which may append links and so leave the reference to
        // this one dangling.
        const int from = int(link.m_n[0] - &m_Body->m_nodes[0]);
        const int to = int(link.m_n[1] - &m_Body->m_nodes[0]);
        if (!m_Body->cutLink(from, to, 0.5f))
            continue;
        // A vertex torn from a torn one names the mesh vertex they both came from.
        m_Parents.push_back(m_Parents[size_t(from)]);
        // The order matters: the new particle on the side of from comes first, then the one on the
        // side of to.
        m_Parents.push_back(m_Parents[size_t(to)]);
        m_Masses.push_back(m_Body->getMass(m_Body->m_nodes.size() - 2));
        m_Masses.push_back(m_Body->getMass(m_Body->m_nodes.size() - 1));
    }
}

// A skinned particle stays within its maximum distance of its target; at 0 it is the target.
void Cloth::constrain() {
    if (m_ConstrainPositions.empty() || m_Coefficients.size() != m_ConstrainPositions.size())
        return;
    const size_t count = std::min(m_ConstrainPositions.size(), size_t(m_Body->m_nodes.size()));
    for (size_t i = 0; i < count; ++i) {
        btSoftBody::Node& node = m_Body->m_nodes[int(i)];
        const btVector3 target = ToBullet(m_ConstrainPositions[i]);
        const btVector3 offset = node.m_x - target;
        // A negative bias tightens the limit, but never below 0. A distance of 0.5 with a bias of
        // -0.2 leaves 0.3, so a particle 0.4 away is moved back along its offset to 0.3.
        const float limit = std::max(0.0f, m_Coefficients[i].maxDistance + m_Coefficients[i].maxDistanceBias);
        if (offset.length() > limit) {
            // A limit of 0 takes the target itself, without normalizing the offset.
            node.m_x = target + (limit > 0 ? offset.normalized() * limit : btVector3(0, 0, 0));
            node.m_q = node.m_x;
        }
    }
}

// Fills the caller's arrays up to their stated sizes and skips those that are null. The counts are
// written whenever their pointers are set, even if the array itself is absent.
void Cloth::writeResults() const {
    const ClothMeshData& data = m_Desc.meshData;
    const uint32_t vertexCount = std::min(uint32_t(m_Body->m_nodes.size()), data.maxVertices);
    for (uint32_t i = 0; i < vertexCount; ++i) {
        const btSoftBody::Node& node = m_Body->m_nodes[int(i)];
        if (data.verticesPosBegin != nullptr)
            At<Vec3>(data.verticesPosBegin, data.verticesPosByteStride, i) = FromBullet(node.m_x);
        if (data.verticesNormalBegin != nullptr)
            At<Vec3>(data.verticesNormalBegin, data.verticesNormalByteStride, i) = FromBullet(node.m_n);
    }
    if (data.numVerticesPtr != nullptr)
        *data.numVerticesPtr = vertexCount;
    // Rounds down to whole triangles: room for 100 indices takes 33 triangles, and the count
    // reported is 99.
    const uint32_t triangleCount = std::min(uint32_t(m_Body->m_faces.size()), data.maxIndices / 3);
    for (uint32_t t = 0; data.indicesBegin != nullptr && t < triangleCount; ++t)
        for (uint32_t corner = 0; corner < 3; ++corner)
            At<uint16_t>(data.indicesBegin, data.indicesByteStride, 3 * t + corner) =
                uint16_t(m_Body->m_faces[int(t)].m_n[corner] - &m_Body->m_nodes[0]);
    if (data.numIndicesPtr != nullptr)
        *data.numIndicesPtr = triangleCount * 3;
    const uint32_t parentCount = std::min(uint32_t(m_Parents.size()), data.maxParentIndices);
    for (uint32_t i = 0; data.parentIndicesBegin != nullptr && i < parentCount; ++i)
        At<uint16_t>(data.parentIndicesBegin, data.parentIndicesByteStride, i) = m_Parents[i];
    if (data.numParentIndicesPtr != nullptr)
        *data.numParentIndicesPtr = parentCount;
}

} // namespace Orvex::Kit
