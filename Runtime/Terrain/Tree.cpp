/*
 * Passes wind to a tree's shaders through the property block of the mesh renderer on the same
 * object. InitializeClass registers a handler for the will-render message, and the handler
 * forwards to OnWillRenderObject. That method samples the wind, turns it into the tree's axes and
 * rewrites the block.
 */
#include "Runtime/Terrain/Tree.h"

#include "Runtime/Core/Math/Matrix3x3.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Renderers/MeshRenderer.h"
#include "Runtime/Renderers/WindZone.h"
#include "Runtime/Shaders/PropertyBlock.h"
#include "Runtime/Terrain/TerrainShaderLookup.h"

namespace Orvex {

namespace {

struct TreeWindProperty {
    int32_t wind = TerrainPropertyID("_Wind");
};

// The cast is unchecked: it relies on the handler being registered under Tree's own class ID.
void HandleWillRenderObject(Object* receiver, int32_t, const MessagePayload&) {
    static_cast<Tree*>(receiver)->OnWillRenderObject();
}

} // namespace

void Tree::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "Tree", this, kMetaNone);
    Component::TransferTypeTree(transfer);
    transfer.EndField();
}

// Anything else in the renderer's own block goes: the wind is all the tree puts there.
void Tree::OnWillRenderObject() {
    GameObject* gameObject = GetGameObject();
    auto* renderer =
        gameObject != nullptr
            ? static_cast<MeshRenderer*>(gameObject->QueryComponentExactType(MeshRenderer::kClassID))
            : nullptr;
    // Covers both a component without an object and an object without a mesh renderer; no block is
    // created or changed then.
    if (renderer == nullptr)
        return;
    const WindForce force = ComputeWindForce(renderer->GetWorldAABB());
    Matrix3x3f toLocal;
    // The conjugate of a unit rotation is its inverse, so this matrix takes world directions to
    // local ones. Scale is left out, so a scaled tree gets the wind at its full strength.
    QuaternionToMatrix3x3(Conjugate(gameObject->GetTransformComponent()->GetRotation()), toLocal);
    const Vector3f local = toLocal.MultiplyVector3(Vector3f(force.x, force.y, force.z));
    // The fourth value is not part of the direction and goes through unrotated.
    const float wind[4] = {local.x, local.y, local.z, force.w};
    PropertyBlock& block = renderer->GetOrCreateCustomProperties();
    block.Clear();
    block.AddVector(TerrainPropertyIDs<TreeWindProperty>().wind, wind);
    // Comes last so that the hash is renewed once the block has its final contents.
    renderer->UpdateCustomPropertiesHash();
}

void Tree::InitializeClass() {
    RegisterMessageHandler(kClassID, kOnWillRenderObject, &HandleWillRenderObject);
}

ORVEX_IMPLEMENT_CLASS(Tree, Tree::kClassID, Component::kClassID, &Tree::InitializeClass)

} // namespace Orvex
