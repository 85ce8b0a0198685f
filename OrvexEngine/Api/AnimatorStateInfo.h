// OrvexEngine/Api/AnimatorStateInfo.h
#pragma once
// OrvexEngine.AnimatorStateInfo for compiled game code: the state a layer plays, tested by name or
// tag through the animator's name hash, where it is in its cycles, its length and whether it loops.
#include "OrvexEngine/AnimatorClasses.h"
#include "OrvexEngine/Api/ApiMembers.h"

namespace OrvexEngine {

struct AnimatorStateInfo : Orvex::AnimatorStateInfoLayout {
    using Layout = Orvex::AnimatorStateInfoLayout;
    static constexpr const char* kClassName = "AnimatorStateInfo";

    // The name against the state's short name or its full path.
    bool IsName(String name) const { return Members().IsName(name); }
    // The full path's hash.
    int32_t nameHash() const { return Members().GetNameHash(); }
    float normalizedTime() const { return Members().GetNormalizedTime(); }
    float length() const { return Members().GetLength(); }
    int32_t tagHash() const { return Members().GetTagHash(); }
    bool IsTag(String tag) const { return Members().IsTag(tag); }
    bool loop() const { return Members().GetLoop(); }

private:
    Orvex::AnimatorStateInfoMembers& Members() const {
        return static_cast<Orvex::AnimatorStateInfoMembers&>(const_cast<Layout&>(static_cast<const Layout&>(*this)));
    }
};
static_assert(sizeof(AnimatorStateInfo) == 24);

} // namespace OrvexEngine

ORVEX_API_MEMBERS(AnimatorStateInfo, Method<"IsName">(&AnimatorStateInfo::IsName),
                  Getter<"get_nameHash">(&AnimatorStateInfo::nameHash),
                  Getter<"get_normalizedTime">(&AnimatorStateInfo::normalizedTime),
                  Getter<"get_length">(&AnimatorStateInfo::length),
                  Getter<"get_tagHash">(&AnimatorStateInfo::tagHash), Method<"IsTag">(&AnimatorStateInfo::IsTag),
                  Getter<"get_loop">(&AnimatorStateInfo::loop))
