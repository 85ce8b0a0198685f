// OrvexEngine/Api/Vector3.h
#pragma once
// OrvexEngine's value types for compiled game code, as the landed layouts they cross in.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

namespace OrvexEngine {

using Vector3 = Orvex::Vector3Layout;
using Quaternion = Orvex::QuaternionLayout;

} // namespace OrvexEngine
