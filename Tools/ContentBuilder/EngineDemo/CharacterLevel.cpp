// Tools/ContentBuilder/EngineDemo/CharacterLevel.cpp
#include "Tools/ContentBuilder/EngineDemo/CharacterLevel.h"

#include "Game/DemoScripts.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationEvent.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/ClipMuscleConstant.h"
#include "Runtime/Animation/ControllerBindingSet.h"
#include "Runtime/Animation/GenericAnimationBindingCache.h"
#include "Runtime/Animation/Runtime/RecordAllocation.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Renderers/SkinnedMeshRenderer.h"
#include "Tools/ContentBuilder/Animation/AnimatorControllers.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace Orvex {

namespace {

// The class ID a clip's binding names for a property of a transform.
constexpr int32_t kTransformClassID = 4;
// Two vertices a half unit, across the bar.
constexpr int kBodyRows = kCharacterBoneCount * 2 + 1;
// Half the bar's width: the rows run from x -0.1 to 0.1.
constexpr float kBodyHalfWidth = 0.1f;
// The muscle clip's own records: the clip, its constant values and room for the allocator's bookkeeping.
constexpr size_t kMuscleClipBytes = sizeof(ClipMuscleConstant) + sizeof(Clip) + 256;
// Seconds into the one-second clip.
constexpr float kCharacterEventTime = 0.05f;

// The paths of the bones the clips turn, from the animator's game object.
constexpr const char* kBentPaths[] = {"Bone0/Bone1", "Bone0/Bone1/Bone2"};

// A looping clip of a second holding each bent bone at the angle about z; an event text makes its
// clip event call the game's reporter with it just after the start.
AnimationClip* MakePoseClip(const char* name, float degrees, const char* eventText) {
    auto* clip = static_cast<AnimationClip*>(
        Object::Produce(AnimationClip::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    if (clip == nullptr)
        return nullptr;
    clip->SetName(name);
    clip->m_AnimationType = AnimationClip::kGeneric;
    // Sets up the clip's memory with room for the records made below, so it comes before anything
    // is taken from the clip's allocator.
    ClipMuscleConstant* muscle = clip->EditMuscleClip(kMuscleClipBytes);
    kinvar::memory::ChainedAllocator& allocator = clip->GetClipAllocator();
    Clip* values = muscle != nullptr ? NewRecord<Clip>(allocator) : nullptr;
    float* constants = nullptr;
    // Four floats of a quaternion for each bent bone: two paths make 8.
    const uint32_t count = 4 * static_cast<uint32_t>(std::size(kBentPaths));
    if (values == nullptr || !NewArray(constants, count, allocator)) {
        PrintfConsole("The character's clip %s cannot be made\n", name);
        // The caller gets null and could not free the clip, so it is destroyed here.
        DestroySingleObject(clip);
        return nullptr;
    }
    // A quaternion holds the sine and cosine of half the angle. 90 degrees gives 0.785 radians and
    // the rotation (0, 0, 0.707, 0.707); 0 degrees gives (0, 0, 0, 1), no turn at all.
    const float half = 0.5f * degrees * 3.14159265f / 180.0f;
    for (size_t bone = 0; bone < std::size(kBentPaths); ++bone) {
        const float rotation[4] = {0.0f, 0.0f, std::sin(half), std::cos(half)};
        std::copy(rotation, rotation + 4, constants + 4 * bone);
        GenericBinding binding;
        // The clip stores a hash of the path instead of its text, so the path must match the
        // bones' names and nesting in Build letter for letter.
        binding.path = ComputeAnimationCRC32(kBentPaths[bone]);
        binding.attribute = kTransformRotation;
        binding.classID = kTransformClassID;
        // Bindings and constants are filled in the same order: binding 0 owns floats 0 to 3,
        // binding 1 floats 4 to 7.
        clip->m_ClipBindingConstant.genericBindings.push_back(binding);
    }
    values->m_ConstantClip.data.size = count;
    values->m_ConstantClip.data.data.Set(constants);
    muscle->m_Clip.Set(values);
    // The values are constant, so the length matters for the loop and for how often the event
    // comes round.
    muscle->m_StopTime = 1.0f;
    muscle->m_LoopTime = true;
    if (eventText != nullptr) {
        AnimationEvent event;
        event.time = kCharacterEventTime;
        event.functionName = "OnClipEvent";
        event.data = eventText;
        clip->m_Events.push_back(event);
    }
    return clip;
}

// The bar's vertices in rows a half unit apart, each row on the bone below it, and the bones'
// bind poses: bone i stands i units up.
Mesh* MakeBody() {
    // Builds a flat bar of two vertices per row, two triangles between neighbouring rows, and full
    // weight on one bone for each vertex.
    std::vector<Vector3f> vertices, normals;
    std::vector<BoneInfluence> skin;
    std::vector<uint16_t> indices;
    for (int row = 0; row < kBodyRows; ++row) {
        // Two rows go to each bone. With three bones there are 7 rows: rows 0 and 1 follow bone 0,
        // rows 4 and 5 bone 2, and the top row's 6 / 2 = 3 is held back to bone 2, the last one.
        const int bone = std::min(row / 2, kCharacterBoneCount - 1);
        for (const float x : {-kBodyHalfWidth, kBodyHalfWidth}) {
            vertices.emplace_back(x, 0.5f * static_cast<float>(row), 0.0f);
            normals.emplace_back(0.0f, 0.0f, -1.0f);
            // The first four numbers are weights, the next four bone indices; the unused
            // influences weigh 0.
            skin.push_back(BoneInfluence{{1, 0, 0, 0}, {bone, 0, 0, 0}});
        }
    }
    for (int row = 0; row + 1 < kBodyRows; ++row) {
        const auto corner = static_cast<uint16_t>(row * 2);
        // The first strip has corners 0 and 1 below, 2 and 3 above, giving the triangles 0, 2, 1
        // and 1, 2, 3. Both wind the same way, so they face the same side.
        indices.insert(indices.end(), {corner, uint16_t(corner + 2), uint16_t(corner + 1), uint16_t(corner + 1),
                                       uint16_t(corner + 2), uint16_t(corner + 3)});
    }
    // A bind pose takes a vertex from the mesh's space into the bone's. Bone 2 stands at y 2, so
    // its pose moves down by 2 and a vertex at 2.5 becomes 0.5 above the bone. This must agree
    // with the positions Build gives the bones.
    std::vector<Matrix4x4f> bindPoses(kCharacterBoneCount);
    for (int bone = 0; bone < kCharacterBoneCount; ++bone)
        bindPoses[static_cast<size_t>(bone)].SetTranslate(Vector3f(0.0f, -static_cast<float>(bone), 0.0f));
    auto* mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
    mesh->SetName("CharacterBody");
    mesh->SetVertices(vertices);
    mesh->SetNormals(normals.data(), normals.size());
    mesh->SetIndices(0, indices, kPrimitiveTriangles);
    mesh->SetBoneWeights(skin.data(), skin.size());
    mesh->SetBindPoses(bindPoses.data(), bindPoses.size());
    return mesh;
}

} // namespace

// Tears down users before what they use: the game object with its bones and components, then the
// mesh, the controller, the clips the controller was made from and the script. The null checks
// allow for a Build that stopped early.
CharacterLevel::~CharacterLevel() {
    if (m_GameObject != nullptr)
        DestroyObjectHighLevel(m_GameObject, true);
    if (m_Mesh != nullptr)
        DestroySingleObject(m_Mesh);
    if (m_Controller != nullptr)
        DestroySingleObject(m_Controller);
    for (AnimationClip* clip : m_Clips)
        if (clip != nullptr)
            DestroySingleObject(clip);
    if (m_Script != nullptr)
        DestroySingleObject(m_Script);
}

// Makes the assets first, then the chain of bones and the body, and connects them last. What was
// made before a failure stays in the members for the destructor.
bool CharacterLevel::Build() {
    m_Script = m_Objects.AddScriptAsset(kGameAssemblyName, kGameNamespace, kClipEventReporterName);
    if (m_Script == nullptr)
        return false;
    // The straight pose turns the same bones by 0 degrees, so both clips drive the same properties
    // and passing from one to the other brings the bones back.
    m_Clips[0] = MakePoseClip("Straight", 0.0f, nullptr);
    m_Clips[1] = MakePoseClip("Bent", kCharacterBendDegrees, kCharacterEventText);
    if (m_Clips[0] == nullptr || m_Clips[1] == nullptr)
        return false;
    m_Controller = MakeCharacterController(*m_Clips[0], *m_Clips[1]);
    if (m_Controller == nullptr)
        return false;
    m_Mesh = MakeBody();
    // The assets are added to the level's objects, while the members keep them for the destructor.
    // The casts give the list a single element type.
    for (Object* asset : {static_cast<Object*>(m_Clips[0]), static_cast<Object*>(m_Clips[1]),
                          static_cast<Object*>(m_Controller), static_cast<Object*>(m_Mesh)})
        m_Objects.Append(*asset);
    m_GameObject = m_Objects.AddGameObject("Character", Vector3f(kCharacterX, 0.0f, 0.0f));
    if (m_GameObject == nullptr)
        return false;
    std::vector<PPtr<Transform>> bones;
    Transform* parent = m_GameObject->GetTransformComponent();
    for (int bone = 0; bone < kCharacterBoneCount; ++bone) {
        // These names and the nesting below form the paths in kBentPaths, such as Bone0/Bone1.
        const std::string name = "Bone" + std::to_string(bone);
        GameObject* boneObject = m_Objects.AddGameObject(name.c_str(), Vector3f(0.0f, 0.0f, 0.0f));
        if (boneObject == nullptr)
            return false;
        boneObject->SetActive(true);
        Transform& transform = *boneObject->GetTransformComponent();
        transform.SetParent(parent);
        // Set after the parent, because the position is relative to it. Bone 0 sits at the
        // character's origin and each further bone one unit above the last, so bone i ends up i
        // units high, as the bind poses expect.
        transform.SetLocalPosition(Vector3f(0.0f, bone == 0 ? 0.0f : 1.0f, 0.0f));
        // The position in this list is the bone index the mesh's weights and bind poses use.
        bones.emplace_back(transform.GetInstanceID());
        parent = &transform;
    }
    GameObject* body = m_Objects.AddGameObject("Body", Vector3f(0.0f, 0.0f, 0.0f));
    if (body == nullptr)
        return false;
    body->SetActive(true);
    // The body hangs beside the bones, not under them, at the character's origin, so the mesh and
    // the unbent bones line up.
    body->GetTransformComponent()->SetParent(m_GameObject->GetTransformComponent());
    body->GetTransformComponent()->SetLocalPosition(Vector3f(0.0f, 0.0f, 0.0f));
    // The animator sits on the character itself, the object the clips' bone paths start from. The
    // reporter is added to the same object, where the clip's event looks for its function.
    auto* animator = m_Objects.Add<Animator>(*m_GameObject);
    auto* renderer = m_Objects.Add<SkinnedMeshRenderer>(*body);
    if (animator == nullptr || renderer == nullptr || !m_Objects.AddReporter(*m_GameObject, *m_Script))
        return false;
    animator->SetController(PPtr<RuntimeAnimatorController>(m_Controller->GetInstanceID()));
    renderer->SetMesh(PPtr<Mesh>(m_Mesh->GetInstanceID()));
    renderer->SetBones(bones);
    renderer->SetRootBone(bones.front());
    // The character is switched on last, when the controller, mesh and bones are already assigned.
    m_GameObject->SetActive(true);
    return true;
}

// The level lives until the function returns, so its objects still exist while they are written.
// When Build fails, Write is not called and no file is written.
bool WriteCharacterLevel(const std::string& path) {
    CharacterLevel level;
    return level.Build() && level.GetObjects().Write(path);
}

} // namespace Orvex
