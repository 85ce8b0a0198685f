// Runtime/ObjectModel/MessageRecords.h
#pragma once
#include "Runtime/ObjectModel/MessageRecord.h"

namespace Orvex {

// The engine's fixed set of messages; senders and handler registrations refer to them directly.
extern MessageRecord kOnTriggerEnter;
extern MessageRecord kOnTriggerExit;
extern MessageRecord kOnTriggerStay;
extern MessageRecord kOnCollisionEnter;
extern MessageRecord kOnCollisionExit;
extern MessageRecord kOnCollisionStay;
extern MessageRecord kOnCollisionEnter2D;
extern MessageRecord kOnCollisionExit2D;
extern MessageRecord kOnCollisionStay2D;
extern MessageRecord kOnTriggerEnter2D;
extern MessageRecord kOnTriggerExit2D;
extern MessageRecord kOnTriggerStay2D;
extern MessageRecord kOnJointBreak;
extern MessageRecord kOnTransformChanged;
extern MessageRecord kOnBeforeTransformParentChanged;
extern MessageRecord kOnTransformParentChanged;
extern MessageRecord kOnTransformChildrenChanged;
extern MessageRecord kOnParticleCollision;
extern MessageRecord kOnDidModifyMeshValidity;
extern MessageRecord kOnDidModifyMeshDelete;
extern MessageRecord kOnDidModifyMeshBounds;
extern MessageRecord kOnDidModifyMesh;
extern MessageRecord kOnLayersChanged;
extern MessageRecord kOnDestroyedComponent;
extern MessageRecord kOnDidAddComponent;
extern MessageRecord kOnBecameVisible;
extern MessageRecord kOnBecameInvisible;
extern MessageRecord kOnWillRenderObject;
extern MessageRecord kOnPreCull;
extern MessageRecord kOnPostRender;
extern MessageRecord kOnPreRender;
extern MessageRecord kOnControllerColliderHit;
extern MessageRecord kOnAnimatorMove;
extern MessageRecord kOnAnimatorMoveBuiltin;
extern MessageRecord kOnAnimatorIK;
extern MessageRecord kForceRecreateCollider;
extern MessageRecord kRecreateRigidBodyDependencies2D;
extern MessageRecord kOnServerInitialized;
extern MessageRecord kOnPlayerConnected;
extern MessageRecord kOnConnectedToServer;
extern MessageRecord kOnPlayerDisconnected;
extern MessageRecord kOnDisconnectedFromServer;
extern MessageRecord kOnFailedToConnect;
extern MessageRecord kOnFailedToConnectToMasterServer;
extern MessageRecord kOnDisconnectedFromMasterServer;
extern MessageRecord kOnMasterServerEvent;
extern MessageRecord kOnLevelWasLoaded;
extern MessageRecord kOnApplicationPause;
extern MessageRecord kOnApplicationFocus;
extern MessageRecord kOnApplicationQuit;
extern MessageRecord kOnTerrainChanged;
extern MessageRecord kSetLightmapIndex;
extern MessageRecord kShiftLightmapIndex;
extern MessageRecord kOnDidModifyAnimatorController;
extern MessageRecord kOnDidModifyMotion;
extern MessageRecord kOnDidVelocityChange;
extern MessageRecord kOnDidModifyAvatar;
extern MessageRecord kOnRectTransformRemoved;
extern MessageRecord kOnRectTransformDimensionsChange;
extern MessageRecord kOnCanvasGroupChanged;
extern MessageRecord kOnCanvasHierarchyChanged;

} // namespace Orvex
