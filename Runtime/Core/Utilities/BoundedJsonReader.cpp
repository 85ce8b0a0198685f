// Runtime/Core/Utilities/BoundedJsonReader.cpp
#include "Runtime/Core/Utilities/BoundedJsonReader.h"

#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Core/Utilities/Log.h"

#include <nlohmann/json.hpp>

namespace Orvex {
namespace {

enum class Refusal { None, TooDeep, TooMany };

// The library's own document builder, counting as it goes: the first container past the depth
// bound or value past the budget stops the parse there. (The library's filtering parse would do,
// but it looks through a container's values each time one of them ends, so a wide array costs the
// square of its length.)
template <typename Json>
class BoundedBuilder {
public:
    explicit BoundedBuilder(Json& document) : m_Builder(document, false) {}

    bool null() { return Counted() && m_Builder.null(); }
    bool boolean(bool value) { return Counted() && m_Builder.boolean(value); }
    bool number_integer(typename Json::number_integer_t value) { return Counted() && m_Builder.number_integer(value); }
    bool number_unsigned(typename Json::number_unsigned_t value) {
        return Counted() && m_Builder.number_unsigned(value);
    }
    bool number_float(typename Json::number_float_t value, const typename Json::string_t& text) {
        return Counted() && m_Builder.number_float(value, text);
    }
    bool string(typename Json::string_t& value) { return Counted() && m_Builder.string(value); }
    bool binary(typename Json::binary_t& value) { return Counted() && m_Builder.binary(value); }
    bool start_object(size_t size) { return Opened() && m_Builder.start_object(size); }
    bool key(typename Json::string_t& name) { return m_Builder.key(name); }
    bool end_object() {
        --m_Depth;
        return m_Builder.end_object();
    }
    bool start_array(size_t size) { return Opened() && m_Builder.start_array(size); }
    bool end_array() {
        --m_Depth;
        return m_Builder.end_array();
    }
    template <typename Exception>
    bool parse_error(size_t position, const std::string& token, const Exception& failure) {
        return m_Builder.parse_error(position, token, failure);
    }

    Refusal GetRefusal() const { return m_Refusal; }

private:
    bool Counted() {
        if (++m_Values <= BoundedJsonReader::kMaxElements)
            return true;
        m_Refusal = Refusal::TooMany;
        return false;
    }
    bool Opened() {
        if (m_Depth >= BoundedJsonReader::kMaxDepth) {
            m_Refusal = Refusal::TooDeep;
            return false;
        }
        ++m_Depth;
        return Counted();
    }

    nlohmann::detail::json_sax_dom_parser<Json> m_Builder;
    Refusal m_Refusal = Refusal::None;
    int m_Depth = 0;
    size_t m_Values = 0;
};

template <typename Json>
Json ParseWithin(std::string_view text, const char* what) {
    Json document;
    BoundedBuilder<Json> builder(document);
    if (Json::sax_parse(text.begin(), text.end(), &builder))
        return document;
    const Refusal refusal = builder.GetRefusal();
    if (refusal != Refusal::None) {
        // One line without file or trace: a peer that sends such text again and again fills no log.
        const std::string line =
            refusal == Refusal::TooDeep
                ? Format("%s: JSON nested deeper than %d levels is refused", what, BoundedJsonReader::kMaxDepth)
                : Format("%s: JSON of more than %zu values is refused", what, BoundedJsonReader::kMaxElements);
        ReportLogMessage(line.c_str(), 0, "", 0, kLogError | kLogNoFileLine | kLogNoStackTrace, 0, 0);
    }
    return Json(nlohmann::detail::value_t::discarded);
}

} // namespace

nlohmann::json BoundedJsonReader::Parse(std::string_view text, const char* what) {
    return ParseWithin<nlohmann::json>(text, what);
}

nlohmann::ordered_json BoundedJsonReader::ParseOrdered(std::string_view text, const char* what) {
    return ParseWithin<nlohmann::ordered_json>(text, what);
}

} // namespace Orvex
