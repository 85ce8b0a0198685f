// Platform/ProceduralKit/KitLinker.cpp
// The kit's linker: packages pushed one after another, UIDs that collide with earlier ones
// renumbered (and reported through the linker callback), shuffled outputs over the outputs, and a
// linked binary of the shuffled outputs whose sources were selected.
#include "Platform/ProceduralKit/KitPackage.h"
#include "Platform/ProceduralKit/ProceduralKit.h"

#include <algorithm>
#include <map>
#include <set>

namespace Orvex {

struct SubstanceLinkerContext {
    SubstanceLinkerUIDCallback uidChanged = nullptr;
};

// Gathers everything pushed so far. Inputs, sources and shuffled outputs share one number space
// through usedUIDs, and linked owns the bytes that the link call hands out.
struct SubstanceLinkerHandle {
    SubstanceLinkerContext* context = nullptr;
    KitLinkedBinary assembly;
    std::set<uint32_t> usedUIDs;
    uint32_t nextUID = 1;
    std::set<uint32_t> selected;
    std::vector<uint8_t> linked;

    // Returns uid itself if it is free, otherwise the next number. After a claim of 5, a second 5
    // reports the change from 5 to 6, returns 6 and leaves nextUID at 7.
    uint32_t Claim(uint32_t uid, uint32_t kind) {
        if (uid == 0 || usedUIDs.contains(uid)) {
            const uint32_t renumbered = nextUID;
            // Called before uid is overwritten, since the callback gets both the old and the new
            // number.
            if (context->uidChanged != nullptr)
                context->uidChanged(context, kind, uid, renumbered);
            uid = renumbered;
        }
        usedUIDs.insert(uid);
        nextUID = std::max(nextUID, uid + 1);
        return uid;
    }
    // Looks at the pushed sources by their numbers after renumbering; UIDs of inputs and shuffled
    // outputs do not match.
    bool HasSource(uint32_t uid) const {
        return std::any_of(assembly.sources.begin(), assembly.sources.end(),
                           [uid](const KitOutput& output) { return output.uid == uid; });
    }
};

namespace {
constexpr uint32_t kUIDKindOutput = 0;
constexpr uint32_t kUIDKindInput = 1;
constexpr uint32_t kSelectOne = 1;
constexpr uint32_t kSelectClear = 2;
} // namespace

uint32_t substanceLinkerContextCreate(SubstanceLinkerContext** context, uint32_t version, uint32_t /*engine*/) {
    if (context == nullptr || version != kSubstanceLinkerVersion)
        return kSubstanceInvalidArgument;
    *context = new SubstanceLinkerContext;
    return kSubstanceOk;
}

uint32_t substanceLinkerContextInstallCallback(SubstanceLinkerContext* context, uint32_t kind,
                                               SubstanceCallback function) {
    if (context == nullptr || kind != kSubstanceLinkerCallbackUIDChanged)
        return kSubstanceInvalidArgument;
    // The function arrives under a general pointer type and is called as a
    // SubstanceLinkerUIDCallback, so it must really have that signature.
    context->uidChanged = reinterpret_cast<SubstanceLinkerUIDCallback>(function);
    return kSubstanceOk;
}

// Handles keep a plain pointer to their context and read it when a UID is renumbered, so the
// context must outlive their use. Null is accepted.
uint32_t substanceLinkerContextDestroy(SubstanceLinkerContext* context) {
    delete context;
    return kSubstanceOk;
}

uint32_t substanceLinkerHandleCreate(SubstanceLinkerHandle** handle, SubstanceLinkerContext* context) {
    if (handle == nullptr || context == nullptr)
        return kSubstanceInvalidArgument;
    *handle = new SubstanceLinkerHandle;
    (*handle)->context = context;
    return kSubstanceOk;
}

// Also frees the bytes returned by the last link, so callers must copy them before this call.
uint32_t substanceLinkerHandleDestroy(SubstanceLinkerHandle* handle) {
    delete handle;
    return kSubstanceOk;
}

uint32_t substanceLinkerHandlePushAssemblyMemory(SubstanceLinkerHandle* handle, const void* data, size_t size) {
    if (handle == nullptr)
        return kSubstanceInvalidArgument;
    // The package is parsed before the handle is touched, so invalid data leaves earlier pushes as
    // they were.
    std::optional<KitPackage> package = KitPackage::Read(data, size);
    if (!package)
        return kSubstanceInvalidData;
    // Maps each input's UID in the package to its final one. Inputs go first because outputs name
    // their driver by the package's own number.
    std::map<uint32_t, uint32_t> inputUIDs;
    for (KitInput input : package->inputs) {
        const uint32_t uid = handle->Claim(input.uid, kUIDKindInput);
        inputUIDs[input.uid] = uid;
        input.uid = uid;
        handle->assembly.inputs.push_back(input);
    }
    for (KitOutput output : package->outputs) {
        output.uid = handle->Claim(output.uid, kUIDKindOutput);
        // If input 7 was renumbered to 12, an output driven by 7 now names 12. A driver that is
        // not among this package's inputs becomes 0, so it cannot point at another package's input
        // by chance.
        if (const auto driver = inputUIDs.find(output.driverUID); driver != inputUIDs.end())
            output.driverUID = driver->second;
        else
            output.driverUID = 0;
        handle->assembly.sources.push_back(output);
    }
    return kSubstanceOk;
}

uint32_t substanceLinkerHandleAddShuffledOutput(SubstanceLinkerHandle* handle, uint32_t* uid, uint32_t format,
                                                uint32_t mipmapCount, uint32_t /*kind*/,
                                                const SubstanceChannelLayout* layout) {
    if (handle == nullptr || uid == nullptr || layout == nullptr)
        return kSubstanceInvalidArgument;
    if (format != kSubstancePixelFormatRGBA8)
        return kSubstanceUnsupportedFormat;
    KitShuffledOutput output;
    output.format = format;
    output.mipmapCount = mipmapCount;
    output.levels = layout->levels;
    for (int c = 0; c < 4; ++c) {
        const SubstanceChannelRecord& record = layout->channels[c];
        // Sources must be named by their final UIDs, and all four channels must pass. The UID is
        // claimed after this loop, so a refused layout uses up no number and adds no output.
        if (!handle->HasSource(record.sourceUID) || record.sourceChannel > 3)
            return kSubstanceInvalidArgument;
        output.channels[c] = {record.sourceUID, record.sourceChannel, record.levelLow, record.levelHigh};
    }
    // Zero forces a new number, so an installed callback is told about this output too, with an
    // old UID of 0.
    output.uid = handle->Claim(0, kUIDKindOutput);
    handle->assembly.outputs.push_back(output);
    *uid = output.uid;
    return kSubstanceOk;
}

// Expects the input's UID after renumbering and four readable values. The input stays in the list,
// marked constant, and later links carry the value along.
uint32_t substanceLinkerHandleFixInput(SubstanceLinkerHandle* handle, uint32_t inputUID, const int32_t value[4]) {
    if (handle == nullptr || value == nullptr)
        return kSubstanceInvalidArgument;
    for (KitInput& input : handle->assembly.inputs)
        if (input.uid == inputUID) {
            input.constant = true;
            std::copy(value, value + 4, input.constantValue);
            return kSubstanceOk;
        }
    return kSubstanceUnknownIndex;
}

uint32_t substanceLinkerHandleSelectOutputs(SubstanceLinkerHandle* handle, uint32_t kind, uint32_t uid) {
    if (handle == nullptr)
        return kSubstanceInvalidArgument;
    // Clearing needs uid 0; with another uid the call falls through to the error below and the
    // selection stays.
    if (kind == kSelectClear && uid == 0) {
        handle->selected.clear();
        return kSubstanceOk;
    }
    if (kind != kSelectOne || !handle->HasSource(uid))
        return kSubstanceUnknownIndex;
    handle->selected.insert(uid);
    return kSubstanceOk;
}

uint32_t substanceLinkerHandleLink(SubstanceLinkerHandle* handle, const void** data, size_t* size) {
    if (handle == nullptr || data == nullptr || size == nullptr)
        return kSubstanceInvalidArgument;
    // Built apart from the assembly, so a handle can be linked again after a changed selection or
    // further pushes.
    KitLinkedBinary binary;
    binary.inputs = handle->assembly.inputs;
    std::set<uint32_t> sources;
    for (const KitShuffledOutput& output : handle->assembly.outputs) {
        // One selected channel is enough to bring in the whole output.
        const bool selected = std::any_of(std::begin(output.channels), std::end(output.channels),
                                          [&](const KitShuffledOutput::Channel& channel) {
                                              return handle->selected.contains(channel.sourceUID);
                                          });
        if (!selected)
            continue;
        binary.outputs.push_back(output);
        // All of the output's sources are needed, selected or not: channels from 3, 3, 4 and 5
        // with just 4 selected still bring 3, 4 and 5.
        for (const KitShuffledOutput::Channel& channel : output.channels)
            sources.insert(channel.sourceUID);
    }
    // A package with nothing shuffled links to its inputs alone, which is how callers read them.
    if (binary.outputs.empty() && !handle->assembly.outputs.empty())
        return kSubstanceNothingSelected;
    // Walking the pushed list keeps its order and writes a source once, however many channels use
    // it.
    for (const KitOutput& source : handle->assembly.sources)
        if (sources.contains(source.uid))
            binary.sources.push_back(source);
    // The handle keeps the bytes; the pointer returned is good until the next successful link or
    // the handle's destruction.
    handle->linked = binary.Write();
    *data = handle->linked.data();
    *size = handle->linked.size();
    return kSubstanceOk;
}

} // namespace Orvex
