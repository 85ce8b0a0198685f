// Platform/AppFramework/KeyedArchive.cpp
#include "Platform/AppFramework/KeyedArchive.h"

#include "Platform/AppFramework/ArchiveValue.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/UTF8Conversion.h"

#include <plist/plist.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace Orvex {
namespace {

// These names and the version go into each archive, and all but the version are compared when
// reading. Changing one makes archives written earlier unreadable.
constexpr const char* kArchiver = "NSKeyedArchiver";
constexpr uint64_t kVersion = 100000;
constexpr const char* kDictionaryClass = "NSDictionary";
// Accepted when reading but never written: a dictionary always goes out as kDictionaryClass.
constexpr const char* kMutableDictionaryClass = "NSMutableDictionary";
constexpr const char* kDateClass = "NSDate";

// Freeing a node frees its whole tree, so a holder belongs on a root, never on a node already put
// in a dictionary or array.
struct PlistFree {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistHolder = std::unique_ptr<void, PlistFree>;

// Whether a property list's string holds the text whole: its writer takes UTF-8 up to a NUL.
bool FitsPropertyListString(std::string_view text) {
    if (text.find('\0') != std::string_view::npos)
        return false;
    // UTF-8 never turns into more UTF-16 units than it has bytes, so the target cannot run out.
    // The extra unit keeps the buffer from being empty for an empty text. The units are thrown
    // away; what matters is whether the conversion succeeds.
    std::vector<uint16_t> units(text.size() + 1);
    const uint8_t* source = reinterpret_cast<const uint8_t*>(text.data());
    uint16_t* target = units.data();
    return DecodeUTF8ToUTF16(&source, source + text.size(), &target, units.data() + units.size(), false) ==
           kUnicodeConversionDone;
}

// Text that a string would not hold whole keeps its bytes as data.
plist_t NewText(const std::string& text) {
    if (FitsPropertyListString(text))
        return plist_new_string(text.c_str());
    return plist_new_data(text.data(), text.size());
}

// Appends objects to the table as the value is walked; classes are written once each.
class Writer {
public:
    // Slot 0 holds "$null", so real objects are numbered from 1. That leaves 0 free to mean both
    // "cannot be archived" and "class not yet written".
    Writer() : m_Objects(plist_new_array()) { plist_array_append_item(m_Objects, plist_new_string("$null")); }

    // The Writer has no destructor that frees the table: the caller must free it or put it into a
    // larger tree.
    plist_t TakeObjects() { return m_Objects; }

    // The object's number; 0 (the null object) when the value cannot be archived.
    uint64_t Add(const ArchiveValue& value) {
        switch (value.GetType()) {
        case ArchiveValue::Type::Bool:
            return Append(plist_new_bool(*value.AsBool()));
        case ArchiveValue::Type::Integer:
            // A negative number wraps to unsigned, -1 becoming 18446744073709551615, and the cast
            // in ReadObject turns it back.
            return Append(plist_new_uint(static_cast<uint64_t>(*value.AsInteger())));
        case ArchiveValue::Type::Data:
            return Append(plist_new_data(reinterpret_cast<const char*>(value.AsData()->data()), value.AsData()->size()));
        case ArchiveValue::Type::String:
            return Append(NewText(*value.AsString()));
        // Class runs before Append, so the first date's class description gets the lower number:
        // with a date as the root, the class is object 1 and the date object 2.
        case ArchiveValue::Type::Date: {
            plist_t date = plist_new_dict();
            plist_dict_set_item(date, "NS.time", plist_new_real(value.AsDate()->seconds));
            plist_dict_set_item(date, "$class", plist_new_uid(Class(kDateClass, m_DateClass)));
            return Append(date);
        }
        case ArchiveValue::Type::Dictionary:
            return AddDictionary(*value.AsDictionary());
        case ArchiveValue::Type::Null:
            break;
        }
        // A null value anywhere spoils the whole archive. The flag is never cleared and the walk
        // goes on, so the caller has to ask Failed before using the table.
        m_Failed = true;
        return 0;
    }

    bool Failed() const { return m_Failed; }

private:
    // The array takes over the node, and the node's number is its index in the array. Objects are
    // never removed or reordered, so a number once given out stays right.
    uint64_t Append(plist_t node) {
        plist_array_append_item(m_Objects, node);
        return plist_array_get_size(m_Objects) - 1;
    }

    uint64_t AddDictionary(const ArchiveValue::Dictionary& entries) {
        // The dictionary's own number comes first, as readers of the format expect.
        plist_t dictionary = plist_new_dict();
        // The node is appended empty and filled afterwards through the same pointer. For {"a":
        // true} the table becomes "$null" 0, dictionary 1, "a" 2, true 3 and the class description
        // 4, with key reference 2 and value reference 3.
        const uint64_t number = Append(dictionary);
        plist_t keys = plist_new_array();
        plist_t objects = plist_new_array();
        // Keys and values are added in step, so the two arrays have equal length and matching
        // positions, which ReadClassed demands.
        for (const auto& [key, item] : entries) {
            plist_array_append_item(keys, plist_new_uid(Add(key)));
            plist_array_append_item(objects, plist_new_uid(Add(item)));
        }
        plist_dict_set_item(dictionary, "NS.keys", keys);
        plist_dict_set_item(dictionary, "NS.objects", objects);
        plist_dict_set_item(dictionary, "$class", plist_new_uid(Class(kDictionaryClass, m_DictionaryClass)));
        return number;
    }

    // The caller passes the member that remembers this class's number. The first call writes the
    // description and stores the number there; later calls return it, so a hundred dates share one
    // description.
    uint64_t Class(const char* name, uint64_t& number) {
        if (number != 0)
            return number;
        plist_t description = plist_new_dict();
        plist_dict_set_item(description, "$classname", plist_new_string(name));
        plist_t classes = plist_new_array();
        plist_array_append_item(classes, plist_new_string(name));
        plist_array_append_item(classes, plist_new_string("NSObject"));
        plist_dict_set_item(description, "$classes", classes);
        number = Append(description);
        return number;
    }

    plist_t m_Objects;
    uint64_t m_DictionaryClass = 0;
    uint64_t m_DateClass = 0;
    bool m_Failed = false;
};

// Walks the object table from the top object, refusing on the first thing out of bounds.
class Reader {
public:
    // The table is borrowed, so the property list it belongs to must outlive the Reader.
    Reader(plist_t objects, size_t maxValues)
        : m_Objects(objects), m_Count(plist_array_get_size(objects)), m_MaxValues(maxValues) {}

    const char* Reason() const { return m_Reason; }

    // Read checks a reference and ReadObject decodes what it points to; for a dictionary,
    // ReadClassed calls Read again for each key and value, one level deeper. A missing reference
    // arrives as null, whose node type is not PLIST_UID, and is refused here.
    std::optional<ArchiveValue> Read(plist_t reference, int depth) {
        if (plist_get_node_type(reference) != PLIST_UID)
            return Refuse("a reference is no object number");
        uint64_t number = 0;
        plist_get_uid_val(reference, &number);
        if (number == 0 || number >= m_Count)
            return Refuse("an object number is null or outside the table");
        // References may form a ring, such as a dictionary holding itself. This limit is what ends
        // such a walk.
        if (depth > KeyedArchive::kMaxDepth)
            return Refuse("values nest too deeply");
        // Counts visits rather than distinct objects, so an object referenced twice costs two.
        // This bounds the result even when a small table of shared dictionaries would unfold into
        // a huge tree. {"a": true} costs three: the dictionary, its key and its value. Exactly
        // m_MaxValues are allowed.
        if (++m_Decoded > m_MaxValues)
            return Refuse("too many values");
        return ReadObject(plist_array_get_item(m_Objects, static_cast<uint32_t>(number)), depth);
    }

private:
    std::optional<ArchiveValue> Refuse(const char* reason) {
        // The first reason wins; callers further up just pass the empty result on.
        if (m_Reason == nullptr)
            m_Reason = reason;
        return std::nullopt;
    }

    std::optional<ArchiveValue> ReadObject(plist_t object, int depth) {
        switch (plist_get_node_type(object)) {
        case PLIST_BOOLEAN: {
            uint8_t flag = 0;
            plist_get_bool_val(object, &flag);
            return ArchiveValue(flag != 0);
        }
        case PLIST_UINT: {
            uint64_t number = 0;
            plist_get_uint_val(object, &number);
            return ArchiveValue(static_cast<int64_t>(number));
        }
        case PLIST_DATA: {
            uint64_t length = 0;
            // Data without bytes may come back as a null pointer, which must not be used as a
            // range and so becomes empty data.
            const uint8_t* bytes = reinterpret_cast<const uint8_t*>(plist_get_data_ptr(object, &length));
            return ArchiveValue(bytes ? ArchiveValue::Data(bytes, bytes + length) : ArchiveValue::Data());
        }
        case PLIST_STRING: {
            uint64_t length = 0;
            const char* text = plist_get_string_ptr(object, &length);
            // A NUL inside the text is refused, not cut short; the length from libplist is used
            // throughout, not a terminator.
            if (text == nullptr || std::memchr(text, '\0', static_cast<size_t>(length)) != nullptr)
                return Refuse("a text that cannot be read or holds a NUL");
            // Bytes another writer left in a string that are no UTF-8 are kept as data, which is
            // how they are written back.
            const std::string_view bytes(text, static_cast<size_t>(length));
            if (!FitsPropertyListString(bytes))
                return ArchiveValue(ArchiveValue::Data(bytes.begin(), bytes.end()));
            return ArchiveValue(std::string(bytes));
        }
        case PLIST_DICT:
            return ReadClassed(object, depth);
        // Reals, arrays and bare references end here: a real is accepted as a date's NS.time and
        // arrays as a dictionary's contents, but not as values of their own.
        default:
            return Refuse("an object of a type no archive of ours holds");
        }
    }

    std::optional<ArchiveValue> ReadClassed(plist_t object, int depth) {
        const std::string name = ClassName(plist_dict_get_item(object, "$class"));
        if (name == kDateClass) {
            plist_t time = plist_dict_get_item(object, "NS.time");
            if (plist_get_node_type(time) != PLIST_REAL)
                return Refuse("a date without its time");
            double seconds = 0.0;
            plist_get_real_val(time, &seconds);
            // Infinity and NaN are valid reals in the file but name no moment.
            if (!std::isfinite(seconds))
                return Refuse("a date that is no time");
            return ArchiveValue(ArchiveValue::Date{seconds});
        }
        if (name != kDictionaryClass && name != kMutableDictionaryClass)
            return Refuse("an object of a class no archive of ours holds");
        plist_t keys = plist_dict_get_item(object, "NS.keys");
        plist_t values = plist_dict_get_item(object, "NS.objects");
        // The node types are checked first, so a missing entry is refused before its size matters.
        // Equal sizes let one index serve both arrays below.
        if (plist_get_node_type(keys) != PLIST_ARRAY || plist_get_node_type(values) != PLIST_ARRAY ||
            plist_array_get_size(keys) != plist_array_get_size(values))
            return Refuse("a dictionary whose keys and objects do not pair");
        ArchiveValue dictionary{ArchiveValue::Dictionary()};
        for (uint32_t i = 0; i < plist_array_get_size(keys); ++i) {
            std::optional<ArchiveValue> key = Read(plist_array_get_item(keys, i), depth + 1);
            if (!key)
                return std::nullopt;
            // Data keys are needed because NewText writes a key as data when a string would not
            // hold it whole.
            if (key->GetType() != ArchiveValue::Type::String && key->GetType() != ArchiveValue::Type::Data)
                return Refuse("a dictionary key that is neither text nor bytes");
            // Both calls use depth + 1, so keys and values sit on the same level, one below their
            // dictionary.
            std::optional<ArchiveValue> value = Read(plist_array_get_item(values, i), depth + 1);
            if (!value)
                return std::nullopt;
            dictionary.Set(std::move(*key), std::move(*value));
        }
        return dictionary;
    }

    // Empty when the reference is not a class description.
    std::string ClassName(plist_t reference) {
        // Follows the reference by hand instead of through Read, so class descriptions count
        // towards neither the depth nor the number of values. The bounds check is therefore
        // repeated here. An empty name matches no known class, and ReadClassed refuses it.
        uint64_t number = 0;
        if (plist_get_node_type(reference) != PLIST_UID)
            return {};
        plist_get_uid_val(reference, &number);
        if (number == 0 || number >= m_Count)
            return {};
        plist_t description = plist_array_get_item(m_Objects, static_cast<uint32_t>(number));
        if (plist_get_node_type(description) != PLIST_DICT)
            return {};
        plist_t name = plist_dict_get_item(description, "$classname");
        if (plist_get_node_type(name) != PLIST_STRING)
            return {};
        uint64_t length = 0;
        const char* text = plist_get_string_ptr(name, &length);
        return text ? std::string(text, static_cast<size_t>(length)) : std::string();
    }

    plist_t m_Objects;
    uint64_t m_Count;
    size_t m_MaxValues;
    size_t m_Decoded = 0;
    const char* m_Reason = nullptr;
};

// Logs the reason and gives the empty result, so each refusal in Unarchive is a single return.
std::optional<ArchiveValue> Refused(const char* reason) {
    ReportErrorFormat(0, "Keyed archive refused: %s", reason);
    return std::nullopt;
}

bool IsText(plist_t node, const char* expected) {
    uint64_t length = 0;
    const char* text = plist_get_node_type(node) == PLIST_STRING ? plist_get_string_ptr(node, &length) : nullptr;
    // Comparing lengths first rules out a longer text that merely starts with the expected one.
    return text != nullptr && length == std::strlen(expected) && std::memcmp(text, expected, length) == 0;
}

} // namespace

bool KeyedArchive::Archive(const ArchiveValue& root, std::string& out) {
    Writer writer;
    const uint64_t top = writer.Add(root);
    plist_t objects = writer.TakeObjects();
    if (writer.Failed()) {
        // The table is not yet part of any tree, so it has to be freed by hand on this path.
        plist_free(objects);
        return false;
    }
    // Once the entries are set, this holder owns topEntries and objects as well, and frees them on
    // either return below.
    const PlistHolder archive(plist_new_dict());
    plist_t topEntries = plist_new_dict();
    plist_dict_set_item(topEntries, "root", plist_new_uid(top));
    plist_dict_set_item(static_cast<plist_t>(archive.get()), "$archiver", plist_new_string(kArchiver));
    plist_dict_set_item(static_cast<plist_t>(archive.get()), "$version", plist_new_uint(kVersion));
    plist_dict_set_item(static_cast<plist_t>(archive.get()), "$top", topEntries);
    plist_dict_set_item(static_cast<plist_t>(archive.get()), "$objects", objects);
    char* bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(static_cast<plist_t>(archive.get()), &bytes, &length);
    if (bytes == nullptr)
        return false;
    // The length is passed because binary bytes may contain NULs. Up to this line out is
    // unchanged, so a failed call leaves the caller's text alone.
    out.assign(bytes, length);
    plist_to_bin_free(bytes);
    return true;
}

std::optional<ArchiveValue> KeyedArchive::Unarchive(std::string_view bytes) {
    return Unarchive(bytes, kMaxArchiveBytes, kMaxValues);
}

std::optional<ArchiveValue> KeyedArchive::Unarchive(std::string_view bytes, size_t maxBytes, size_t maxValues) {
    // The size is checked before libplist parses anything, which keeps the cost of oversized input
    // to a comparison.
    if (bytes.size() > maxBytes)
        return Refused("larger than any archive of ours");
    // Requires the binary form with its "bplist00" mark; an XML property list is refused here.
    if (bytes.size() < 8 || bytes.substr(0, 8) != "bplist00")
        return Refused("not a binary property list");
    plist_t root = nullptr;
    plist_from_bin(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
    // Takes the root even when parsing failed, as a null pointer is never passed to the deleter.
    // The nodes fetched below belong to this tree, so the holder has to live until the Reader is
    // done.
    const PlistHolder holder(root);
    if (root == nullptr || plist_get_node_type(root) != PLIST_DICT)
        return Refused("no dictionary at its root");
    plist_t objects = plist_dict_get_item(root, "$objects");
    plist_t top = plist_dict_get_item(root, "$top");
    // A missing entry is null and fails its type check, so absent and wrongly typed entries are
    // refused alike.
    if (!IsText(plist_dict_get_item(root, "$archiver"), kArchiver) || plist_get_node_type(objects) != PLIST_ARRAY ||
        plist_get_node_type(top) != PLIST_DICT)
        return Refused("not a keyed archive");
    Reader reader(objects, maxValues);
    // The walk starts at depth 0 from the "root" entry that Archive writes into "$top".
    std::optional<ArchiveValue> value = reader.Read(plist_dict_get_item(top, "root"), 0);
    if (!value)
        return Refused(reader.Reason() ? reader.Reason() : "its top object cannot be read");
    return value;
}

} // namespace Orvex
