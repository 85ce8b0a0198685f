// Assets/kit/Tests/ApiAssemblyCheck.h
#pragma once
// The typed engine API held against the engine assembly: each façade member must name a method the
// assembly defines with the same static flag, parameter types and result, and each public method
// of the assembly must have a façade member.
#include "OrvexEngine/Api/ApiMembers.h"

#include <string>
#include <vector>

namespace Game::KitTests {

// One line a façade member the assembly does not define as the façade says.
std::vector<std::string> MismatchedApiMembers(const OrvexEngine::ApiClassMembers& facade);

// One line a public method of the assembly no registered façade member covers, as
// "Class::Method(Parameters)".
std::vector<std::string>
MethodsMissingFromApi(const std::vector<const OrvexEngine::ApiClassMembers*>& facades);

} // namespace Game::KitTests
