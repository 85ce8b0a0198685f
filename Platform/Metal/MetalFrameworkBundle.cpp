/*
 * Hands out one lasting class object per descriptor name, made on first request.
 */
#include "Platform/Metal/MetalFrameworkBundle.h"

namespace Orvex {
namespace {

bool IsDescriptorClassName(std::string_view name) {
    constexpr std::string_view kPrefix = "MTL";
    constexpr std::string_view kSuffix = "Descriptor";
    // The size must exceed both parts together, so a bare "MTLDescriptor" is refused.
    return name.size() > kPrefix.size() + kSuffix.size() && name.substr(0, kPrefix.size()) == kPrefix &&
           name.substr(name.size() - kSuffix.size()) == kSuffix;
}

} // namespace

const MetalClass* MetalFrameworkBundle::ClassNamed(std::string_view name) const {
    if (!IsDescriptorClassName(name))
        return nullptr;
    // Held over search and append, so two threads asking for one name get the same object.
    std::lock_guard<std::mutex> lock(m_Lock);
    for (const std::unique_ptr<MetalClass>& known : m_Classes)
        if (known->name == name)
            return known.get();
    m_Classes.push_back(std::make_unique<MetalClass>(MetalClass{std::string(name)}));
    return m_Classes.back().get();
}

} // namespace Orvex
