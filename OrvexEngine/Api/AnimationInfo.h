// OrvexEngine/Api/AnimationInfo.h
#pragma once
// OrvexEngine.AnimationInfo for compiled game code: a clip an animator plays and its weight.
#include "OrvexEngine/AnimatorClasses.h"
#include "OrvexEngine/Api/AnimationClip.h"
#include "OrvexEngine/Api/ApiMembers.h"

namespace OrvexEngine {

struct AnimationInfo : Orvex::AnimationInfoLayout {
    using Layout = Orvex::AnimationInfoLayout;
    static constexpr const char* kClassName = "AnimationInfo";

    // A null clip for none, or one that no longer resolves.
    AnimationClip clip() const { return AnimationClip(Members().GetClip()); }
    float weight() const { return Members().GetWeight(); }

private:
    Orvex::AnimationInfoMembers& Members() const {
        return static_cast<Orvex::AnimationInfoMembers&>(const_cast<Layout&>(static_cast<const Layout&>(*this)));
    }
};
static_assert(sizeof(AnimationInfo) == 8);

} // namespace OrvexEngine

ORVEX_API_MEMBERS(AnimationInfo, Getter<"get_clip">(&AnimationInfo::clip),
                  Getter<"get_weight">(&AnimationInfo::weight))
