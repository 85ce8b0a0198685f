// OrvexEngine/ValueComponents.cpp
#include "OrvexEngine/ValueComponents.h"

#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Platform/ManagedRuntime/ManagedStringFormat.h"

#include <span>
#include <string>

namespace Orvex::ValueComponents {
namespace {

// Boxes live on the stack, where the collector looks; no value type has more components.
constexpr size_t kMaximumValues = 16;

// The returned span points into the caller's boxes, so that array must outlive it, and values must
// hold at most kMaximumValues numbers. With a format, each slot receives the number's finished
// text in place of its box.
std::span<ManagedObject*> BoxAll(std::initializer_list<float> values, ManagedObject* (&boxes)[kMaximumValues],
                                 const std::string* format) {
    size_t count = 0;
    for (float value : values) {
        ManagedObject* box = ManagedHeap::BoxPrimitive(kManagedElementR4, &value);
        if (format != nullptr) {
            const std::string text = FormatManagedObject(box, *format);
            box = ManagedStringFromUTF8(text.data(), text.size());
        }
        // Storing each result before the next one is made keeps the earlier ones visible to the
        // collector on the caller's stack.
        boxes[count++] = box;
    }
    return std::span<ManagedObject*>(boxes, count);
}

ManagedString* Fill(const char* composite, std::span<ManagedObject*> arguments) {
    const std::string text = FormatComposite(composite, arguments);
    return ManagedStringFromUTF8(text.data(), text.size());
}

} // namespace

void CheckIndex(int32_t index, size_t count, const char* message) {
    // With count 3, indices 0 to 2 pass while -1 and 3 raise. A negative index is settled first,
    // so the cast only meets values it leaves unchanged.
    if (index < 0 || static_cast<size_t>(index) >= count)
        RaiseManagedException(ManagedException::NewCore(kCoreIndexOutOfRangeException, message));
}

ManagedString* FormatSingles(const char* composite, std::initializer_list<float> values) {
    ManagedObject* boxes[kMaximumValues];
    return Fill(composite, BoxAll(values, boxes, nullptr));
}

ManagedString* FormatSinglesEach(const char* composite, std::initializer_list<float> values,
                                 ManagedString* format) {
    const std::string componentFormat = ManagedStringToUTF8(format);
    ManagedObject* boxes[kMaximumValues];
    // The arguments are already text here, so composite needs bare placeholders: 1.5 under "F3"
    // arrives as "1.500".
    return Fill(composite, BoxAll(values, boxes, &componentFormat));
}

} // namespace Orvex::ValueComponents
