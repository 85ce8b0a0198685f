// Platform/Metal/MetalLibrary.h
#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace Orvex {

// A function of a library: its name, its stage and the library's source it was found in.
class MetalFunction {
public:
    enum Type { kVertex = 1, kFragment = 2 };

    MetalFunction(std::string name, Type type, std::shared_ptr<const std::string> source)
        : m_Name(std::move(name)), m_Type(type), m_Source(std::move(source)) {}

    const std::string& GetName() const { return m_Name; }
    Type GetFunctionType() const { return m_Type; }
    const std::string& GetSource() const { return *m_Source; }

private:
    std::string m_Name;
    Type m_Type;
    std::shared_ptr<const std::string> m_Source;
};

// What a compile that failed reports.
struct MetalCompileError {
    std::string localizedDescription;
    std::string localizedFailureReason;
};

// A library of the stand-in device: the source it was made from. A function is found by name when
// the source defines a vertex or fragment function of that name; the stand-in compiles nothing.
class MetalLibrary {
public:
    explicit MetalLibrary(std::string source) : m_Source(std::make_shared<const std::string>(std::move(source))) {}
    MetalLibrary(const MetalLibrary&) = delete;
    MetalLibrary& operator=(const MetalLibrary&) = delete;

    const std::string& GetSource() const { return *m_Source; }
    // Null when the source defines no stage function of the name.
    std::shared_ptr<MetalFunction> NewFunctionWithName(std::string_view name) const;

private:
    std::shared_ptr<const std::string> m_Source;
};

} // namespace Orvex
