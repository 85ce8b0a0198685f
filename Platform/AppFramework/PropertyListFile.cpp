/*
 * Converts between property-list bytes and PropertyValue trees by way of libplist's node tree.
 * Reading parses the bytes into nodes, then ValueOf walks them, with ArrayOf and DictionaryOf
 * calling back into it one level deeper for each child. An empty optional from any level travels
 * up and fails the whole read. Writing builds nodes with NodeOf and has the library print them as
 * XML. In both directions a PlistHolder owns the root, and freeing the root frees its children.
 */
#include "Platform/AppFramework/PropertyListFile.h"

#include "Platform/AppFramework/PropertyValue.h"

#include <plist/plist.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>

namespace Orvex {

namespace {

// Information and preference files nest a level or two; a deeper file is refused rather than
// walked, so a hostile one cannot exhaust the stack.
constexpr int kMaxDepth = 32;

// plist_t is a plain void pointer, so the holder needs this deleter; unique_ptr does not call it
// for a null root.
struct PlistFree {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistHolder = std::unique_ptr<void, PlistFree>;

// Declared ahead because it and the two container functions below call each other.
std::optional<PropertyValue> ValueOf(plist_t node, int depth);

// One refused item refuses the whole array. An item of an unsupported type is kept as null, so the
// items after it keep their indexes.
std::optional<PropertyValue> ArrayOf(plist_t node, int depth) {
    PropertyValue::Array items;
    const uint32_t count = plist_array_get_size(node);
    items.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        std::optional<PropertyValue> item = ValueOf(plist_array_get_item(node, i), depth + 1);
        if (!item)
            return std::nullopt;
        items.push_back(std::move(*item));
    }
    return PropertyValue(std::move(items));
}

std::optional<PropertyValue> DictionaryOf(plist_t node, int depth) {
    PropertyValue::Dictionary entries;
    plist_dict_iter iterator = nullptr;
    plist_dict_new_iter(node, &iterator);
    // After a failure the loop still runs to the end, without converting more, so that each key
    // and the iterator are freed in one place.
    bool sound = true;
    for (;;) {
        char* key = nullptr;
        plist_t item = nullptr;
        // The library allocates the key for the caller to free, while the item still belongs to
        // the dictionary. A null key marks the end.
        plist_dict_next_item(node, iterator, &key, &item);
        if (key == nullptr)
            break;
        std::optional<PropertyValue> value = sound ? ValueOf(item, depth + 1) : std::nullopt;
        // Entries are appended in the order the library gives them.
        if (value)
            entries.emplace_back(key, std::move(*value));
        else
            sound = false;
        std::free(key);
    }
    std::free(iterator);
    if (!sound)
        return std::nullopt;
    return PropertyValue(std::move(entries));
}

std::optional<PropertyValue> ValueOf(plist_t node, int depth) {
    // The root is at depth 0, so a value at depth 32 is accepted and one at depth 33 is refused.
    if (depth > kMaxDepth)
        return std::nullopt;
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t flag = 0;
        plist_get_bool_val(node, &flag);
        return PropertyValue(flag != 0);
    }
    case PLIST_UINT: {
        // The format's integers are signed; the library hands them over in an unsigned word.
        uint64_t number = 0;
        plist_get_uint_val(node, &number);
        // A stored -1 arrives as 2^64 - 1, and the cast turns it back into -1.
        return PropertyValue(static_cast<int64_t>(number));
    }
    case PLIST_REAL: {
        double number = 0.0;
        plist_get_real_val(node, &number);
        return PropertyValue(number);
    }
    case PLIST_STRING: {
        uint64_t length = 0;
        const char* text = plist_get_string_ptr(node, &length);
        if (text == nullptr)
            return std::nullopt;
        // The length is passed explicitly, so the text is not measured by searching for a
        // terminator.
        return PropertyValue(std::string(text, static_cast<size_t>(length)));
    }
    case PLIST_DATA: {
        uint64_t length = 0;
        const char* bytes = plist_get_data_ptr(node, &length);
        const uint8_t* begin = reinterpret_cast<const uint8_t*>(bytes);
        // No bytes gives empty data and not a failure, unlike a string without text above.
        return PropertyValue(bytes != nullptr ? PropertyValue::Data(begin, begin + length)
                                              : PropertyValue::Data());
    }
    case PLIST_ARRAY:
        return ArrayOf(node, depth);
    case PLIST_DICT:
        return DictionaryOf(node, depth);
    // A null value is still a value: a date becomes null here without failing the file around it.
    default:
        return PropertyValue();
    }
}

// The caller owns the returned node until it is added to a parent, which then owns it. Null is
// returned for a Null value. The As... results are dereferenced unchecked because the switch has
// already settled the type.
plist_t NodeOf(const PropertyValue& value) {
    switch (value.GetType()) {
    case PropertyValue::Type::Bool:
        return plist_new_bool(*value.AsBool());
    case PropertyValue::Type::Integer:
        return plist_new_uint(static_cast<uint64_t>(*value.AsInteger()));
    case PropertyValue::Type::Real:
        return plist_new_real(*value.AsReal());
    case PropertyValue::Type::String:
        return plist_new_string(value.AsString()->c_str());
    case PropertyValue::Type::Data:
        return plist_new_data(reinterpret_cast<const char*>(value.AsData()->data()), value.AsData()->size());
    case PropertyValue::Type::Array: {
        plist_t array = plist_new_array();
        for (const PropertyValue& item : *value.AsArray()) {
            // Null items are dropped, so an array of 1, null, 2 is written as 1, 2 and the later
            // items move up.
            if (plist_t node = NodeOf(item))
                plist_array_append_item(array, node);
        }
        return array;
    }
    case PropertyValue::Type::Dictionary: {
        plist_t dictionary = plist_new_dict();
        for (const auto& [key, item] : *value.AsDictionary()) {
            if (plist_t node = NodeOf(item))
                plist_dict_set_item(dictionary, key.c_str(), node);
        }
        return dictionary;
    }
    case PropertyValue::Type::Null:
        break;
    }
    return nullptr;
}

} // namespace

bool PropertyListFile::ReadDictionary(std::string_view bytes, PropertyValue& out) {
    // The library takes a 32-bit length; a larger size would be cut off by the cast below.
    if (bytes.empty() || bytes.size() > std::numeric_limits<uint32_t>::max())
        return false;
    plist_t root = nullptr;
    plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
    // The holder takes the root before any test, so each return below frees it.
    const PlistHolder holder(root);
    if (root == nullptr || plist_get_node_type(root) != PLIST_DICT)
        return false;
    // The result is built apart and moved to the output only when complete. It holds copies, so it
    // outlives the node tree.
    std::optional<PropertyValue> value = ValueOf(root, 0);
    if (!value)
        return false;
    out = std::move(*value);
    return true;
}

bool PropertyListFile::WriteXML(const PropertyValue& dictionary, std::string& out) {
    if (dictionary.GetType() != PropertyValue::Type::Dictionary)
        return false;
    const PlistHolder root(NodeOf(dictionary));
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(static_cast<plist_t>(root.get()), &xml, &length);
    // A null text is how a failed encoding shows.
    if (xml == nullptr)
        return false;
    out.assign(xml, length);
    // The text was allocated by the library and goes back through its own free function, after
    // being copied out.
    plist_to_xml_free(xml);
    return true;
}

} // namespace Orvex
