// OrvexEngine/Api/AnimatorTransitionInfo.h
#pragma once
// OrvexEngine.AnimatorTransitionInfo for compiled game code: a transition's name and user name
// hashes, tested through the animator's name hash, and how far it has gone.
#include "OrvexEngine/AnimatorClasses.h"
#include "OrvexEngine/Api/ApiMembers.h"

namespace OrvexEngine {

// Describes a layer's transition as a plain value: the methods read the fields held in the struct
// itself, so a copy keeps its own values. They forward through Members(), which views the struct
// as the engine type that has the logic.
struct AnimatorTransitionInfo : Orvex::AnimatorTransitionInfoLayout {
    using Layout = Orvex::AnimatorTransitionInfoLayout;
    static constexpr const char* kClassName = "AnimatorTransitionInfo";

    bool IsName(String name) const { return Members().IsName(name); }
    bool IsUserName(String name) const { return Members().IsUserName(name); }
    int32_t nameHash() const { return Members().GetNameHash(); }
    int32_t userNameHash() const { return Members().GetUserNameHash(); }
    float normalizedTime() const { return Members().GetNormalizedTime(); }

private:
    // Const is cast away so that const methods can call the engine type's functions. The inner
    // cast first narrows the struct to its layout base, and no copy is made.
    Orvex::AnimatorTransitionInfoMembers& Members() const {
        return static_cast<Orvex::AnimatorTransitionInfoMembers&>(
            const_cast<Layout&>(static_cast<const Layout&>(*this)));
    }
};
// A data member or virtual function added here would change the size and stop the build.
static_assert(sizeof(AnimatorTransitionInfo) == 12);

} // namespace OrvexEngine

ORVEX_API_MEMBERS(AnimatorTransitionInfo, Method<"IsName">(&AnimatorTransitionInfo::IsName),
                  Method<"IsUserName">(&AnimatorTransitionInfo::IsUserName),
                  Getter<"get_nameHash">(&AnimatorTransitionInfo::nameHash),
                  Getter<"get_userNameHash">(&AnimatorTransitionInfo::userNameHash),
                  Getter<"get_normalizedTime">(&AnimatorTransitionInfo::normalizedTime))
