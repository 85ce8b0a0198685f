// Platform/AppFramework/ArchiveValue.h
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Orvex {

// A value a keyed archive holds: null, flag, integer, date, bytes, text, or a dictionary whose keys
// are values too (bytes as well as texts), kept in their insertion order.
class ArchiveValue {
public:
    enum class Type { Null, Bool, Integer, Date, Data, String, Dictionary };
    // Seconds since 2001-01-01 00:00 UTC, the format's reference date.
    struct Date {
        double seconds = 0.0;
        bool operator==(const Date&) const = default;
    };
    using Data = std::vector<uint8_t>;
    using Dictionary = std::vector<std::pair<ArchiveValue, ArchiveValue>>;

    // Between the reference date and the Unix epoch.
    static constexpr double kSecondsFrom1970To2001 = 978307200.0;

    ArchiveValue() = default;
    explicit ArchiveValue(bool value) : m_Value(value) {}
    explicit ArchiveValue(int64_t value) : m_Value(value) {}
    explicit ArchiveValue(Date value) : m_Value(value) {}
    explicit ArchiveValue(Data value) : m_Value(std::move(value)) {}
    explicit ArchiveValue(std::string value) : m_Value(std::move(value)) {}
    explicit ArchiveValue(const char* value) : m_Value(std::string(value ? value : "")) {}
    explicit ArchiveValue(Dictionary value) : m_Value(std::move(value)) {}

    Type GetType() const { return static_cast<Type>(m_Value.index()); }

    // Each null when the value holds another type.
    const bool* AsBool() const { return std::get_if<bool>(&m_Value); }
    const int64_t* AsInteger() const { return std::get_if<int64_t>(&m_Value); }
    const Date* AsDate() const { return std::get_if<Date>(&m_Value); }
    const Data* AsData() const { return std::get_if<Data>(&m_Value); }
    const std::string* AsString() const { return std::get_if<std::string>(&m_Value); }
    const Dictionary* AsDictionary() const { return std::get_if<Dictionary>(&m_Value); }

    // The dictionary entry under the key; null when this is no dictionary or lacks the key.
    const ArchiveValue* Find(const ArchiveValue& key) const;
    const ArchiveValue* Find(const char* key) const { return Find(ArchiveValue(key)); }
    // Adds or replaces the entry; a value of another type becomes an empty dictionary first.
    void Set(ArchiveValue key, ArchiveValue value);
    void Remove(const ArchiveValue& key);

    bool operator==(const ArchiveValue&) const = default;

private:
    std::variant<std::monostate, bool, int64_t, Date, Data, std::string, Dictionary> m_Value;
};

} // namespace Orvex
