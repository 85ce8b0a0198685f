// Platform/Metal/MetalFrameworkBundle.h
#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Orvex {

// A class of the framework as the bundle answers it by name; one object per name.
struct MetalClass {
    std::string name;
};

// The stand-in for the loaded framework bundle: it answers the framework's descriptor classes
// ("MTL...Descriptor") by name, and null for any other name.
class MetalFrameworkBundle {
public:
    const MetalClass* ClassNamed(std::string_view name) const;

private:
    mutable std::mutex m_Lock;
    mutable std::vector<std::unique_ptr<MetalClass>> m_Classes;
};

} // namespace Orvex
