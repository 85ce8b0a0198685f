// Runtime/Managed/ScriptingArrayConversion.cpp
#include "Runtime/Managed/ScriptingArrayConversion.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/Serialize/PersistentManager.h"
#include "Runtime/ObjectModel/Serialize/TransferFlags.h"

#include <cstring>
#include <string>

namespace Orvex {
namespace {

// __FILE__ and __LINE__ expand here, so the reports all carry this helper's position; the message
// text has to tell them apart.
void ReportConversionError(const char* message) {
    ReportLogMessage(message, 0, __FILE__, __LINE__, kLogError, 0, 0);
}

// Object to wrapper on the loading thread: the map lock covers the search only, since a load
// takes locks of its own and may run long.
Object* FindOrLoadOnLoadingThread(int32_t instanceID) {
    LockObjectIDMapMutex();
    Object* object = FindObjectInIDMapLocked(instanceID);
    UnlockObjectIDMapMutex();
    if (object != nullptr)
        return object;
    PersistentManager* manager = GetPersistentManagerPtr();
    return manager != nullptr ? manager->LoadObject(instanceID) : nullptr;
}

// The slot is read as an object pointer without a bounds check. Callers keep the index below
// ScriptArrayViewElementCount and use this on arrays of references.
ScriptingObject* ElementAt(ScriptingArray* array, size_t index) {
    return *static_cast<ScriptingObject**>(ScriptingArrayWordAddress(array, index));
}

// Raw copies trust the layout, so a managed element of another width must never reach them.
bool HasElementWidth(ScriptingArray* array, size_t width) {
    const int32_t elementSize = ScriptingArrayClassGetElementSize(ScriptingObjectGetClass(array));
    // The sign is tested before the cast, as -1 would turn into a huge unsigned size. For a width
    // of 4, an element size of 8 is reported and refused.
    if (elementSize >= 0 && static_cast<size_t>(elementSize) == width)
        return true;
    ReportConversionError("Script array element size does not match its serialized element");
    return false;
}

// Gives the view an array of exactly count elements, keeping one of that length.
bool FitViewToCount(ManagedArrayView& view, size_t count, ScriptingClass* elementClass) {
    // The view's own count is compared, not the array's length. When they match, the same managed
    // array is kept and its elements are overwritten, so other references to it see the new
    // contents.
    if (view.array != nullptr && view.count >= 0 && static_cast<size_t>(view.count) == count)
        return true;
    ScriptingArray* array = nullptr;
    // A count above INT32_MAX would not survive the cast, so no array is made and the error below
    // covers it, just as it covers a missing element class.
    if (elementClass != nullptr && count <= INT32_MAX)
        array = ScriptingArrayNew(elementClass, static_cast<int32_t>(count));
    if (array == nullptr) {
        ReportConversionError("Could not create the managed array of a script field");
        return false;
    }
    // The view is replaced only after the new array exists; on failure it still holds its earlier
    // array and count.
    view = ManagedArrayView{array, static_cast<int32_t>(count)};
    return true;
}

} // namespace

ScriptingObject* ScriptingObjectForInstanceID(int32_t instanceID, uint32_t transferFlags) {
    if (instanceID == 0)
        return nullptr;
    if ((transferFlags & kTransferThreadedLoad) == 0)
        return InstanceIDToScriptingObject(instanceID);
    return GetOrCreateScriptingObject(FindOrLoadOnLoadingThread(instanceID));
}

// The smaller of the view's count and the array's length wins: count 5 over length 3 reads 3
// elements, and count 2 over length 3 reads 2 and leaves the last one out.
size_t ScriptArrayViewElementCount(const ManagedArrayView& view) {
    if (view.array == nullptr || view.count <= 0)
        return 0;
    const int32_t length = ScriptingArrayGetLength(view.array);
    return static_cast<size_t>(view.count < length ? view.count : length);
}

void CopyScriptArrayBytesToVector(void* destination, size_t width, const ManagedArrayView& view) {
    const size_t count = ScriptArrayViewElementCount(view);
    // The caller's vector already holds count zeroed elements.
    if (count == 0 || !HasElementWidth(view.array, width))
        return;
    // Three elements of width 12 copy 36 bytes from the start of element 0. The count was clamped
    // to the array's length above, so the read stays inside the array.
    std::memcpy(destination, ScriptingArrayElementAddress(view.array, 0, width), count * width);
}

void CopyVectorBytesToScriptArray(const void* source, size_t count, size_t width, ManagedArrayView& view,
                                  ScriptingClass* elementClass) {
    // The order matters. The view is fitted even for a count of 0, so an empty vector still yields
    // an array of length 0. The copy is then skipped, since an empty vector's data pointer may be
    // null.
    if (!FitViewToCount(view, count, elementClass) || count == 0 || !HasElementWidth(view.array, width))
        return;
    std::memcpy(ScriptingArrayElementAddress(view.array, 0, width), source, count * width);
}

void CopyScriptArrayToVector(ScriptingTempVector<TempString>& vector, const ManagedArrayView& view) {
    const size_t count = ScriptArrayViewElementCount(view);
    // Every element starts out empty, which lets the loop skip null strings and still leave one
    // entry per array element, in the same positions.
    vector.assign(count, TempString());
    // Declared outside the loop so that one conversion buffer serves all the elements.
    std::string text;
    for (size_t i = 0; i < count; ++i) {
        auto* string = static_cast<ScriptingString*>(ElementAt(view.array, i));
        if (string == nullptr)
            continue;
        ScriptingStringToUTF8(text, string);
        vector[i].assign(text.c_str());
    }
}

void CopyVectorToScriptArray(const ScriptingTempVector<TempString>& vector, ManagedArrayView& view,
                             ScriptingClass* elementClass) {
    if (!FitViewToCount(view, vector.size(), elementClass))
        return;
    for (size_t i = 0; i < vector.size(); ++i)
        ScriptingArraySetString(view.array, i, ScriptingStringNew(vector[i].c_str()));
}

void CopyScriptArrayToInstanceIDVector(ScriptingTempVector<int32_t>& vector, const ManagedArrayView& view) {
    const size_t count = ScriptArrayViewElementCount(view);
    vector.assign(count, 0);
    // Null elements are passed on as they are and come back as 0, so the positions in the vector
    // match those in the array.
    for (size_t i = 0; i < count; ++i)
        vector[i] = ScriptingObjectGetInstanceID(ElementAt(view.array, i));
}

void CopyInstanceIDVectorToScriptArray(const ScriptingTempVector<int32_t>& vector, ManagedArrayView& view,
                                       ScriptingClass* elementClass, uint32_t transferFlags) {
    if (!FitViewToCount(view, vector.size(), elementClass))
        return;
    for (size_t i = 0; i < vector.size(); ++i) {
        // With kTransferThreadedLoad in the flags this may load an object for each ID, so the loop
        // can take far longer than a plain copy.
        ScriptingObject* object = ScriptingObjectForInstanceID(vector[i], transferFlags);
        // The null test comes first because the object's class is read next. An ID can lead to an
        // object of another type than the field declares, and storing its wrapper would break the
        // array's element type.
        if (object != nullptr && !ScriptingClassIsSubclassOf(ScriptingObjectGetClass(object), elementClass))
            object = nullptr;
        // Null is stored too, never skipped: the array may be a kept one, and its old reference in
        // this slot has to go.
        ScriptingArraySetObject(view.array, i, object);
    }
}

} // namespace Orvex
