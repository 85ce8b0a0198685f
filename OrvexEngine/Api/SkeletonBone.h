// OrvexEngine/Api/SkeletonBone.h
#pragma once
// OrvexEngine.SkeletonBone for compiled game code: a rig bone's name and its pose.
#include "OrvexEngine/AnimatorClasses.h"
#include "OrvexEngine/Api/ApiMembers.h"

namespace OrvexEngine {

struct SkeletonBone : Orvex::SkeletonBoneLayout {
    using Layout = Orvex::SkeletonBoneLayout;
    static constexpr const char* kClassName = "SkeletonBone";
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(SkeletonBone)
