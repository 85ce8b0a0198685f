// Platform/AppFramework/PropertyValue.h
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Orvex {

// A typed value of a payload: null, flag, integer, real, text, bytes, array or dictionary (keys
// in their insertion order, which is the order it enumerates in).
class PropertyValue {
public:
    enum class Type { Null, Bool, Integer, Real, String, Data, Array, Dictionary };
    using Array = std::vector<PropertyValue>;
    using Dictionary = std::vector<std::pair<std::string, PropertyValue>>;
    using Data = std::vector<uint8_t>;

    PropertyValue() = default;
    explicit PropertyValue(bool value) : m_Value(value) {}
    explicit PropertyValue(int64_t value) : m_Value(value) {}
    explicit PropertyValue(double value) : m_Value(value) {}
    explicit PropertyValue(std::string value) : m_Value(std::move(value)) {}
    explicit PropertyValue(const char* value) : m_Value(std::string(value ? value : "")) {}
    explicit PropertyValue(Data value) : m_Value(std::move(value)) {}
    explicit PropertyValue(Array value) : m_Value(std::move(value)) {}
    explicit PropertyValue(Dictionary value) : m_Value(std::move(value)) {}

    Type GetType() const { return static_cast<Type>(m_Value.index()); }
    bool IsNull() const { return GetType() == Type::Null; }

    // Each null when the value holds another type.
    const bool* AsBool() const { return std::get_if<bool>(&m_Value); }
    const int64_t* AsInteger() const { return std::get_if<int64_t>(&m_Value); }
    const double* AsReal() const { return std::get_if<double>(&m_Value); }
    const std::string* AsString() const { return std::get_if<std::string>(&m_Value); }
    const Data* AsData() const { return std::get_if<Data>(&m_Value); }
    const Array* AsArray() const { return std::get_if<Array>(&m_Value); }
    const Dictionary* AsDictionary() const { return std::get_if<Dictionary>(&m_Value); }

    // The dictionary entry under the key; null when this is no dictionary or lacks the key.
    const PropertyValue* Find(const std::string& key) const;
    // Adds or replaces the entry; a value of another type becomes an empty dictionary first.
    void Set(const std::string& key, PropertyValue value);

    bool operator==(const PropertyValue&) const = default;

private:
    std::variant<std::monostate, bool, int64_t, double, std::string, Data, Array, Dictionary> m_Value;
};

} // namespace Orvex
