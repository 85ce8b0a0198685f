/*
 * Draws a material over renderers that are already visible, as if thrown from a projector.
 * AddToManager registers the object at a render queue, and RenderRenderable is then called with
 * the camera's cull results. It computes the projector's matrices once, tests each visible node
 * against the projector's frustum, and redraws the accepted subsets with the projector's material.
 * CheckConsistency keeps the serialized values usable for those matrices, and the four Transfer
 * entry points share one template, so the field layout is defined in a single place.
 */
#include "Runtime/Camera/Projector.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/DeviceMatricesScope.h"
#include "Runtime/Core/Math/Intersection.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/FieldRenameRegistry.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Renderers/BaseRenderer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/SubShader.h"

#include <cmath>
#include <vector>

namespace Orvex {

namespace {

constexpr uint32_t kProjectorMetaFlags = 0x800;
constexpr int32_t kProjectorVersion = 2;
constexpr int32_t kGeometryQueue = 2000;
constexpr float kMinPlaneGap = 0.01f;
constexpr float kMinNear = 0.01f;
constexpr float kMinMagnitude = 1e-8f;

// Needed apart from the range checks, since a comparison with NaN is false and would let it
// through.
void TakeDefaultIfNaN(float& value, float fallback) {
    if (std::isnan(value))
        value = fallback;
}

// Away from 0 with its sign; 0 itself becomes positive.
float AwayFromZero(float value) {
    if (std::fabs(value) >= kMinMagnitude)
        return value;
    // The extra test against 0 is for negative zero, whose sign bit is set: it becomes +1e-8,
    // while -1e-9 becomes -1e-8.
    return std::signbit(value) && value != 0.0f ? -kMinMagnitude : kMinMagnitude;
}

// The left matrix is taken by value, so the multiplication cannot alter the caller's matrix.
// Products apply right to left: the right factor reaches the vertex first.
Matrix4x4f Product(Matrix4x4f left, const Matrix4x4f& right) {
    return left.MultiplyBy(right);
}

// The first output component becomes the input's z.
Matrix4x4f DepthSelector() {
    Matrix4x4f matrix;
    matrix.SetIdentity();
    matrix.Get(0, 0) = 0.0f;
    matrix.Get(0, 2) = 1.0f;
    return matrix;
}

// A slot whose material, shader or runtime form is missing counts as receiving, because only a
// shader that asks for it opts out.
bool IgnoresProjectors(const PPtr<Material>& slot) {
    const Material* material = PPtr<Material>::Resolve(slot.GetInstanceID());
    const Shader* shader = material != nullptr ? material->GetShader() : nullptr;
    const ShaderLang::RuntimeShader* form = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    return form != nullptr && form->ignoreProjector;
}

} // namespace

void Projector::InitializeClass() {
    // Lets data stored under the old field names load into the present ones.
    RegisterFieldRename("Projector", "m_IsOrthoGraphic", "m_Orthographic");
    RegisterFieldRename("Projector", "m_OrthoGraphicSize", "m_OrthographicSize");
}

// Restores the same values as the member initializers in the header, so the two must change
// together. The material is left as it is.
void Projector::Reset() {
    Behaviour::Reset();
    m_NearClipPlane = 0.1f;
    m_FarClipPlane = 100.0f;
    m_FieldOfView = 60.0f;
    m_AspectRatio = 1.0f;
    m_Orthographic = false;
    m_OrthographicSize = 10.0f;
    m_IgnoreLayers.m_Bits = 0;
}

void Projector::CheckConsistency() {
    Behaviour::CheckConsistency();
    // A NaN passes every comparison below and would make every matrix NaN.
    TakeDefaultIfNaN(m_NearClipPlane, 0.1f);
    TakeDefaultIfNaN(m_FarClipPlane, 100.0f);
    TakeDefaultIfNaN(m_FieldOfView, 60.0f);
    TakeDefaultIfNaN(m_AspectRatio, 1.0f);
    TakeDefaultIfNaN(m_OrthographicSize, 10.0f);
    if (m_Orthographic) {
        // Orthographic planes may be negative or reversed and only have to be apart. Near 5 and
        // far 5.004 move far to 5.01, while far 4.996 moves it to 4.99, keeping the direction.
        const float gap = m_FarClipPlane - m_NearClipPlane;
        if (std::fabs(gap) < kMinPlaneGap)
            m_FarClipPlane = gap >= 0.0f ? m_NearClipPlane + kMinPlaneGap : m_NearClipPlane - kMinPlaneGap;
    } else {
        // Perspective needs a positive near plane with far beyond it. Near is settled first
        // because far is measured from it: near -3 and far 0 become 0.01 and 0.02.
        if (m_NearClipPlane < kMinNear)
            m_NearClipPlane = kMinNear;
        if (m_FarClipPlane < m_NearClipPlane + kMinPlaneGap)
            m_FarClipPlane = m_NearClipPlane + kMinPlaneGap;
    }
    m_FieldOfView = AwayFromZero(m_FieldOfView);
    m_AspectRatio = AwayFromZero(m_AspectRatio);
    m_OrthographicSize = AwayFromZero(m_OrthographicSize);
}

void Projector::AddToManager() {
    RenderManager& manager = GetRenderManager();
    // Removing first keeps a repeated call from leaving two entries, and drops one made at an
    // earlier queue.
    manager.RemoveRenderable(*this);
    const Material* material = PPtr<Material>::Resolve(m_Material.GetInstanceID());
    int32_t queue = material != nullptr ? material->GetRenderQueue() : kDefaultQueue;
    // A material at the geometry queue would draw among the opaque objects it should cover, so
    // 2000 becomes 2501. Other queues, such as 3000, are kept.
    if (queue == kGeometryQueue)
        queue = kDefaultQueue;
    manager.AddRenderable(*this, queue);
}

void Projector::RemoveFromManager() {
    GetRenderManager().RemoveRenderable(*this);
}

Matrix4x4f Projector::GetProjectionMatrix() const {
    Matrix4x4f projection;
    if (m_Orthographic) {
        // The size is half the height: size 10 with aspect 1.5 spans -15 to 15 across and -10 to
        // 10 up.
        const float width = m_OrthographicSize * m_AspectRatio;
        projection.SetOrtho(-width, width, -m_OrthographicSize, m_OrthographicSize, m_NearClipPlane, m_FarClipPlane);
    } else {
        projection.SetPerspective(m_FieldOfView, m_AspectRatio, m_NearClipPlane, m_FarClipPlane);
    }
    return projection;
}

ProjectorMatrices Projector::CalculateProjectorMatrices(Material& material) const {
    const Matrix4x4f projection = GetProjectionMatrix();
    // The transform looks along +Z and the projection along -Z, so z is negated between them. The
    // distance and clip matrices leave this out and therefore measure depth as positive ahead.
    const Matrix4x4f flip = ScaleMatrix(1.0f, 1.0f, -1.0f);
    const GameObject* gameObject = GetGameObject();
    const Transform* transform = gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
    Matrix4x4f view;
    view.SetIdentity();
    if (transform != nullptr)
        view = transform->GetWorldToLocalMatrixNoScale();
    const Matrix4x4f projectedView = Product(Product(projection, flip), view);
    const float far = m_FarClipPlane;
    const float near = m_NearClipPlane;
    ProjectorMatrices matrices;
    // Maps the projected range -1 to 1 onto 0 to 1. Halving x and y ahead of the projection gives
    // -0.5 to 0.5, and the translation adds 0.5 times w, which becomes a plain 0.5 after the
    // divide by w.
    matrices.textureMatrix = Product(
        Product(Product(Product(TranslationMatrix(0.5f, 0.5f, 0.0f), projection), flip), ScaleMatrix(0.5f, 0.5f, 1.0f)), view);
    // The selector moves depth into x, giving z / far: with far at 100, a point 25 units ahead
    // yields 0.25.
    matrices.distanceMatrix = Product(Product(DepthSelector(), ScaleMatrix(1.0f / far, 1.0f / far, 1.0f / far)), view);
    // Near and far must differ here, or the division fails. The clip matrix yields (z - near) /
    // (far - near) in x: near 10, far 110 and z 60 give 0.5.
    const float range = 1.0f / (far - near);
    matrices.clipMatrix =
        Product(Product(Product(DepthSelector(), ScaleMatrix(range, range, range)), TranslationMatrix(-near, -near, -near)), view);
    matrices.viewProjection = projectedView;
    matrices.material = &material;
    matrices.shader = material.GetShader();
    const ShaderLang::RuntimeShader* form = matrices.shader != nullptr ? matrices.shader->GetRuntimeShader() : nullptr;
    // Counts the passes of subshader 0, matching the default subShaderIndex used when drawing.
    // Without a shader or subshader the count is 0 and nothing is drawn.
    matrices.passCount =
        form != nullptr && !form->subShaders.empty() ? static_cast<int32_t>(form->subShaders[0]->passes.size()) : 0;
    return matrices;
}

void Projector::RenderRenderable(const CullResults& results) {
    Material* material = PPtr<Material>::Resolve(m_Material.GetInstanceID());
    const Camera* camera = GetRenderManager().GetCurrentCamera();
    const GameObject* gameObject = GetGameObject();
    // The projector obeys the camera's culling mask through its own layer, and sits out
    // replacement-shader rendering, where its material would not belong.
    if (material == nullptr || results.replacementShader != nullptr || camera == nullptr || gameObject == nullptr ||
        (camera->GetCullingMask() & (1u << gameObject->GetLayer())) == 0)
        return;
    DeviceMatricesScope saved(GetGfxDevice());
    const ProjectorMatrices matrices = CalculateProjectorMatrices(*material);
    Plane frustum[kPlaneCount];
    ExtractProjectionPlanes(matrices.viewProjection, frustum);
    // Declared outside the loop so its storage is reused from one renderer to the next.
    std::vector<int32_t> receiving;
    for (const VisibleNode& node : results.visibleNodes) {
        BaseRenderer* renderer = node.renderer;
        // The null test must come first, since the layer test reads the renderer. An ignored layer
        // 3 is bit 8 in the mask.
        if (renderer == nullptr || !IntersectAABBFrustum(node.worldAABB, frustum) ||
            (m_IgnoreLayers.m_Bits & (1u << renderer->GetLayer())) != 0)
            continue;
        receiving.clear();
        for (int32_t slot = 0; slot < renderer->GetMaterialCount(); ++slot)
            if (!IgnoresProjectors(renderer->GetMaterial(slot)))
                receiving.push_back(slot);
        if (receiving.empty())
            continue;
        // Multiplying by the node's world matrix lets the shader feed in object-space vertices.
        // These values differ per receiver, so they are set before its passes are applied.
        SetBuiltinMatrix("_Projector", Product(matrices.textureMatrix, node.worldMatrix));
        SetBuiltinMatrix("_ProjectorDistance", Product(matrices.distanceMatrix, node.worldMatrix));
        SetBuiltinMatrix("_ProjectorClip", Product(matrices.clipMatrix, node.worldMatrix));
        SetWorldMatrixAndTypeOnDevice(node.worldMatrix, node.transformType);
        // Each pass is applied once and then draws all receiving subsets: 2 passes over 3 slots
        // make 6 draws. A pass that yields no channels is skipped without stopping the others.
        for (int32_t pass = 0; pass < matrices.passCount; ++pass) {
            const VertexChannelBindings* channels =
                material->SetPassWithShader(pass, matrices.shader, matrices.subShaderIndex);
            if (channels == nullptr)
                continue;
            for (const int32_t slot : receiving)
                renderer->Render(renderer->GetSubsetIndex(slot), *channels);
        }
    }
}

template <class TransferFunction>
void Projector::Transfer(TransferFunction& transfer) {
    // The base class fields come first, and the order of the calls is the stored layout, so moving
    // one changes the format.
    Behaviour::Transfer(transfer);
    transfer.SetVersion(kProjectorVersion);
    transfer.Transfer(m_NearClipPlane, "m_NearClipPlane", kProjectorMetaFlags);
    transfer.Transfer(m_FarClipPlane, "m_FarClipPlane", kProjectorMetaFlags);
    transfer.Transfer(m_FieldOfView, "m_FieldOfView", kProjectorMetaFlags);
    transfer.Transfer(m_AspectRatio, "m_AspectRatio");
    transfer.Transfer(m_Orthographic, "m_Orthographic");
    // Pads after the one-byte bool so the following float starts aligned in the stream.
    transfer.Align();
    transfer.Transfer(m_OrthographicSize, "m_OrthographicSize");
    transfer.Transfer(m_Material, "m_Material", kProjectorMetaFlags);
    transfer.Transfer(m_IgnoreLayers, "m_IgnoreLayers");
}

void Projector::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void Projector::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void Projector::TransferRemap(RemapPPtrTransfer& transfer) {
    Transfer(transfer);
}

void Projector::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "Projector", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

ORVEX_IMPLEMENT_CLASS(Projector, Projector::kClassID, Behaviour::kClassID, &Projector::InitializeClass)

} // namespace Orvex
