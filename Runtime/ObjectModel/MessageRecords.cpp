#include "Runtime/ObjectModel/MessageRecords.h"

#include "Runtime/ObjectModel/Component.h"

namespace Orvex {

namespace {

constexpr int32_t kGameObjectClassID = 1;
constexpr int32_t kMeshClassID = 43;
constexpr int32_t kRigidbody2DClassID = 50;
constexpr int32_t kCollider2DClassID = 53;
constexpr int32_t kColliderClassID = 56;

} // namespace

// Defined in this order, so they join the registration list in it.
MessageRecord kOnTriggerEnter("OnTriggerEnter", nullptr, kColliderClassID, kMessageSendToScripts);
MessageRecord kOnTriggerExit("OnTriggerExit", nullptr, kColliderClassID, kMessageSendToScripts);
MessageRecord kOnTriggerStay("OnTriggerStay", nullptr, kColliderClassID, kMessageSendToScripts);
MessageRecord kOnCollisionEnter("OnCollisionEnter", nullptr, kMessageParameterCollision,
                                kMessageSendToScripts);
MessageRecord kOnCollisionExit("OnCollisionExit", nullptr, kMessageParameterCollision, kMessageSendToScripts);
MessageRecord kOnCollisionStay("OnCollisionStay", nullptr, kMessageParameterCollision, kMessageSendToScripts);
MessageRecord kOnCollisionEnter2D("OnCollisionEnter2D", nullptr, kMessageParameterCollision2D,
                                  kMessageSendToScripts);
MessageRecord kOnCollisionExit2D("OnCollisionExit2D", nullptr, kMessageParameterCollision2D,
                                 kMessageSendToScripts);
MessageRecord kOnCollisionStay2D("OnCollisionStay2D", nullptr, kMessageParameterCollision2D,
                                 kMessageSendToScripts);
MessageRecord kOnTriggerEnter2D("OnTriggerEnter2D", nullptr, kCollider2DClassID, kMessageSendToScripts);
MessageRecord kOnTriggerExit2D("OnTriggerExit2D", nullptr, kCollider2DClassID, kMessageSendToScripts);
MessageRecord kOnTriggerStay2D("OnTriggerStay2D", nullptr, kCollider2DClassID, kMessageSendToScripts);
MessageRecord kOnJointBreak("OnJointBreak", nullptr, kMessageParameterFloat, kMessageSendToScripts);
MessageRecord kOnTransformChanged("OnTransformChanged", nullptr, kMessageParameterInt, 0);
MessageRecord kOnBeforeTransformParentChanged("OnBeforeTransformParentChanged", nullptr,
                                              kMessageParameterNone, kMessageSendToScripts);
MessageRecord kOnTransformParentChanged("OnTransformParentChanged", nullptr, kMessageParameterNone,
                                        kMessageSendToScripts);
MessageRecord kOnTransformChildrenChanged("OnTransformChildrenChanged", nullptr, kMessageParameterNone,
                                          kMessageSendToScripts);
MessageRecord kOnParticleCollision("OnParticleCollision", nullptr, kGameObjectClassID, kMessageSendToScripts);
MessageRecord kOnDidModifyMeshValidity("OnDidModifyMeshValidity", nullptr, kMessageParameterNone, 0);
MessageRecord kOnDidModifyMeshDelete("OnDidModifyMeshDelete", nullptr, kMeshClassID, 0);
MessageRecord kOnDidModifyMeshBounds("OnDidModifyMeshBounds", nullptr, kMessageParameterNone, 0);
MessageRecord kOnDidModifyMesh("OnDidModifyMesh", nullptr, kMessageParameterNone, 0);
MessageRecord kOnLayersChanged("OnLayersChanged", nullptr, kMessageParameterNone, 0);
MessageRecord kOnDestroyedComponent("OnDestroyedComponent", nullptr, kMessageParameterNone,
                                    kMessageOutsideHandlerTable);
MessageRecord kOnDidAddComponent("OnDidAddComponent", nullptr, Component::kClassID, 0);
MessageRecord kOnBecameVisible("OnBecameVisible", nullptr, kMessageParameterNone, kMessageSendToScripts);
MessageRecord kOnBecameInvisible("OnBecameInvisible", nullptr, kMessageParameterNone, kMessageSendToScripts);
MessageRecord kOnWillRenderObject("OnWillRenderObject", nullptr, kMessageParameterNone,
                                  kMessageSendToScripts | kMessageNotToDisabledScripts);
MessageRecord kOnPreCull("OnPreCull", nullptr, kMessageParameterNone,
                         kMessageSendToScripts | kMessageNotToDisabledScripts);
MessageRecord kOnPostRender("OnPostRender", nullptr, kMessageParameterNone,
                            kMessageSendToScripts | kMessageNotToDisabledScripts);
MessageRecord kOnPreRender("OnPreRender", nullptr, kMessageParameterNone,
                           kMessageSendToScripts | kMessageNotToDisabledScripts);
MessageRecord kOnControllerColliderHit("OnControllerColliderHit", nullptr, kMessageParameterScriptObject,
                                       kMessageSendToScripts);
MessageRecord kOnAnimatorMove("OnAnimatorMove", nullptr, kMessageParameterNone,
                              kMessageSendToScripts | kMessageNotToDisabledScripts);
MessageRecord kOnAnimatorMoveBuiltin("OnAnimatorMoveBuiltin", nullptr, kMessageParameterRootMotion, 0);
MessageRecord kOnAnimatorIK("OnAnimatorIK", nullptr, kMessageParameterInt,
                            kMessageSendToScripts | kMessageNotToDisabledScripts);
MessageRecord kForceRecreateCollider("ForceRecreateCollider", nullptr, kMessageParameterNone, 0);
MessageRecord kRecreateRigidBodyDependencies2D("RecreateRigidBodyDependencies2D", nullptr,
                                               kRigidbody2DClassID, 0);
MessageRecord kOnServerInitialized("OnServerInitialized", "NetworkPlayer", kMessageParameterInt,
                                   kMessageSendToScripts);
MessageRecord kOnPlayerConnected("OnPlayerConnected", "NetworkPlayer", kMessageParameterInt,
                                 kMessageSendToScripts);
MessageRecord kOnConnectedToServer("OnConnectedToServer", nullptr, kMessageParameterNone,
                                   kMessageSendToScripts);
MessageRecord kOnPlayerDisconnected("OnPlayerDisconnected", "NetworkPlayer", kMessageParameterInt,
                                    kMessageSendToScripts);
MessageRecord kOnDisconnectedFromServer("OnDisconnectedFromServer", "NetworkDisconnection",
                                        kMessageParameterInt, kMessageSendToScripts);
MessageRecord kOnFailedToConnect("OnFailedToConnect", "NetworkConnectionError", kMessageParameterInt,
                                 kMessageSendToScripts);
MessageRecord kOnFailedToConnectToMasterServer("OnFailedToConnectToMasterServer", "NetworkConnectionError",
                                               kMessageParameterInt, kMessageSendToScripts);
MessageRecord kOnDisconnectedFromMasterServer("OnDisconnectedFromMasterServer", "NetworkDisconnection",
                                              kMessageParameterInt, kMessageSendToScripts);
MessageRecord kOnMasterServerEvent("OnMasterServerEvent", "MasterServerEvent", kMessageParameterInt,
                                   kMessageSendToScripts);
MessageRecord kOnLevelWasLoaded("OnLevelWasLoaded", nullptr, kMessageParameterInt, kMessageSendToScripts);
MessageRecord kOnApplicationPause("OnApplicationPause", nullptr, kMessageParameterBool,
                                  kMessageSendToScripts);
MessageRecord kOnApplicationFocus("OnApplicationFocus", nullptr, kMessageParameterBool,
                                  kMessageSendToScripts);
MessageRecord kOnApplicationQuit("OnApplicationQuit", nullptr, kMessageParameterNone, kMessageSendToScripts);
MessageRecord kOnTerrainChanged("OnTerrainChanged", "TerrainChangedFlags", kMessageParameterInt,
                                kMessageSendToScripts);
MessageRecord kSetLightmapIndex("SetLightmapIndex", nullptr, kMessageParameterInt, kMessageSendToScripts);
MessageRecord kShiftLightmapIndex("ShiftLightmapIndex", nullptr, kMessageParameterInt, kMessageSendToScripts);
MessageRecord kOnDidModifyAnimatorController("OnDidModifyAnimatorController", nullptr, kMessageParameterNone,
                                             0);
MessageRecord kOnDidModifyMotion("OnDidModifyMotion", nullptr, kMessageParameterNone, 0);
MessageRecord kOnDidVelocityChange("OnDidVelocityChange", nullptr, kMessageParameterVelocity,
                                   kMessageNotToDisabledScripts);
MessageRecord kOnDidModifyAvatar("OnDidModifyAvatar", nullptr, kMessageParameterNone, 0);
MessageRecord kOnRectTransformRemoved("OnRectTransformRemoved", nullptr, kMessageParameterNone,
                                      kMessageSendToScripts);
MessageRecord kOnRectTransformDimensionsChange("OnRectTransformDimensionsChange", nullptr,
                                               kMessageParameterNone, kMessageSendToScripts);
MessageRecord kOnCanvasGroupChanged("OnCanvasGroupChanged", nullptr, kMessageParameterNone,
                                    kMessageSendToScripts);
MessageRecord kOnCanvasHierarchyChanged("OnCanvasHierarchyChanged", nullptr, kMessageParameterNone,
                                        kMessageSendToScripts);

} // namespace Orvex
