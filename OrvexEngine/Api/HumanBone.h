// OrvexEngine/Api/HumanBone.h
#pragma once
// OrvexEngine.HumanBone for compiled game code: which rig bone stands for which human bone, with its
// limit.
#include "OrvexEngine/AnimatorClasses.h"
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/HumanLimit.h"

namespace OrvexEngine {

struct HumanBone : Orvex::HumanBoneLayout {
    using Layout = Orvex::HumanBoneLayout;
    static constexpr const char* kClassName = "HumanBone";

    String boneName() const { return String(m_BoneName); }
    void boneName(String value) { m_BoneName = value; }
    String humanName() const { return String(m_HumanName); }
    void humanName(String value) { m_HumanName = value; }
};

} // namespace OrvexEngine

// The names are the layout's own fields, so their accessors are declared.
ORVEX_API_MEMBERS(HumanBone, DeclaredInstance<"get_boneName", String() const, HumanBone>(),
                  DeclaredInstance<"set_boneName", void(String) const, HumanBone>(),
                  DeclaredInstance<"get_humanName", String() const, HumanBone>(),
                  DeclaredInstance<"set_humanName", void(String) const, HumanBone>())
