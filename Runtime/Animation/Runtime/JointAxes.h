// Runtime/Animation/Runtime/JointAxes.h
#pragma once
// Muscle values of a humanoid joint: a node's rotation measured about its joint axes and scaled by
// the joint's limits (three values, lane w unused), and back; with the bone-level solvers the
// humanoid IK builds on. A node without axes takes the tangents of its half angles instead.
#include "Runtime/Animation/Runtime/Skeleton.h"

namespace Orvex {

// Per lane: an angle within [min, max] as a value in [-1, 1]; a limit of 0 maps its side to 0, a
// limit of the other sign passes the angle through.
float4 LimitProject(const float4& min, const float4& max, const float4& angle);
float4 LimitUnproject(const float4& min, const float4& max, const float4& value);
// The muscle values of a rotation, and the rotation of muscle values.
float4 ToAxes(const Axes& axes, const float4& q);
float4 FromAxes(const Axes& axes, const float4& values);

// The node's axes record, or null for a node without axes.
const Axes* SkeletonNodeAxes(const Skeleton& skeleton, int32_t node);
// The tangents of a rotation's half angles (x/w, y/w, z/w, 0); a half turn (w exactly 0) is
// taken as w = 1e-6.
float4 HalfAngleTangents(const float4& q);
// tan(angle / 2) by a rational approximation, the half angle kept just inside ±pi/2.
float HalfAngleTangent(float angle);
// The shortest arc turning direction v onto u; the identity when either has no length.
float4 ShortestArc(const float4& v, const float4& u);

// From the node's rotation in a local pose.
float4 SkeletonGetDoF(const Skeleton& skeleton, const SkeletonPose& pose, int32_t node);
// Replaces the node's rotation; translation and scale stay.
void SkeletonSetDoF(const Skeleton& skeleton, SkeletonPose& pose, const float4& values, int32_t node);
// Turns `rotation` by the shortest arc that points the node's bone axis along the reference's.
void SkeletonAlign(const Skeleton& skeleton, const float4& reference, float4& rotation, int32_t node);
// Lengthens the limb (scaling the middle and end nodes' local translations) when the target is
// nearly or fully out of reach; `stretch` holds the amount in every lane.
void SkeletonLimbStretch(int32_t top, int32_t middle, int32_t end, const float4& target,
                         const float4& stretch, SkeletonPose& local, const SkeletonPose& global);
// Bends the middle joint and turns the top one so that the end node reaches the target, blended
// by the weight into the local pose; the global pose keeps the intermediate results.
void SkeletonLimbIK(const Skeleton& skeleton, int32_t top, int32_t middle, int32_t end, const float4& target,
                    float weight, SkeletonPose& local, SkeletonPose& global);

} // namespace Orvex
