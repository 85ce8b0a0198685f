/*
 * Performs the compute commands of the device stream on the real device, taking arguments from the
 * reader in the order they lie in the stream. Programs and constant buffers are reached through
 * cells: a create command stores the device's handle in the cell, later commands load it from
 * there, and the destroy command deletes the cell. Compute buffers are instead named by an id
 * carried in the command. Variable-length data passes through the worker's one scratch array, so
 * it has to be used before the next streamed read.
 */
#include "Runtime/GfxDevice/GfxThreadableDevice.h"
#include "Runtime/GfxDevice/Threaded/ComputeHandleCell.h"
#include "Runtime/GfxDevice/Threaded/GfxCommand.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandItems.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandReader.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceWorker.h"

#include <vector>

namespace Orvex {

namespace {

// Takes the address of a cell from the stream. The const is cast away because callers store into
// the cell or delete it; nothing in the stream tells the cell's type, so the caller must name the
// one that belongs to the command.
template <class Cell>
Cell* CellAt(GfxCommandReader& reader) {
    return static_cast<Cell*>(const_cast<void*>(*reader.Item<const void*>()));
}

// Copies a run of items out of the stream. A count of zero or less gives an empty vector, and a
// broken stream ends the loop early whatever the count says. The break is tested before an item is
// read, so the last element may come from the failed read and callers must test IsBroken again
// before they use the result.
template <class Item>
std::vector<Item> ReadItems(GfxCommandReader& reader, int32_t count) {
    std::vector<Item> items;
    for (int32_t index = 0; index < count && !reader.IsBroken(); ++index)
        items.push_back(*reader.Item<Item>());
    return items;
}

// Performs 10151: the four groups of resources, each a count and its items.
void UpdateResources(GfxThreadableDevice& device, GfxCommandReader& reader) {
    // The inner read is an argument of the call, so it finishes before ReadItems starts: the count
    // is taken first, then its items. The four statements must keep this order, as each group
    // starts where the previous one ended.
    const std::vector<GfxComputeBindingItem> textures = ReadItems<GfxComputeBindingItem>(reader, *reader.Item<int32_t>());
    const int32_t samplerCount = *reader.Item<int32_t>();
    const std::vector<uint32_t> samplers = ReadItems<uint32_t>(reader, samplerCount);
    const std::vector<GfxComputeBindingItem> inputs = ReadItems<GfxComputeBindingItem>(reader, *reader.Item<int32_t>());
    const std::vector<GfxComputeOutputItem> outputs = ReadItems<GfxComputeOutputItem>(reader, *reader.Item<int32_t>());
    if (reader.IsBroken())
        return;
    // The device takes parallel arrays, so items are split by field and the same index stays
    // together. Two inputs with id 7 at bind point 0 and id 9 at bind point 2 become inputIDs {7,
    // 9} and inputBinds {0, 2}.
    std::vector<TextureID> textureIDs, outTextures;
    std::vector<int32_t> textureBinds, inputBinds;
    std::vector<ComputeBufferID> inputIDs, outputIDs;
    std::vector<uint32_t> outputBinds;
    for (const GfxComputeBindingItem& item : textures) {
        textureIDs.push_back(static_cast<TextureID>(item.id));
        textureBinds.push_back(item.bindPoint);
    }
    for (const GfxComputeBindingItem& item : inputs) {
        inputIDs.push_back(item.id);
        inputBinds.push_back(item.bindPoint);
    }
    for (const GfxComputeOutputItem& item : outputs) {
        outputIDs.push_back(item.buffer);
        outTextures.push_back(static_cast<TextureID>(item.texture));
        outputBinds.push_back(item.bindPoint);
    }
    // The counts come from the filled arrays, so they match what the pointers cover; an empty
    // group passes a count of 0.
    device.UpdateComputeResources(int32_t(textureIDs.size()), textureIDs.data(), textureBinds.data(),
                                  int32_t(samplers.size()), samplers.data(), int32_t(inputIDs.size()),
                                  inputIDs.data(), inputBinds.data(), int32_t(outputIDs.size()), outputIDs.data(),
                                  outTextures.data(), outputBinds.data());
}

} // namespace

// The returned pointer refers to m_Scratch and holds until the next call, which may move or
// overwrite the bytes. The array must be resized first, since the reader writes size bytes
// straight into it. After a broken read the contents mean nothing, so callers test IsBroken before
// passing them on.
const uint8_t* GfxDeviceWorker::ReadStreamed(GfxCommandReader& reader, uint32_t size) {
    m_Scratch.resize(size);
    reader.StreamedData(m_Scratch.data(), size);
    return m_Scratch.data();
}

// True means that the code belongs to this family, even when a broken stream made the case skip
// its device call. Startup must have produced the real device before this runs.
bool GfxDeviceWorker::PerformCompute(int32_t code, GfxCommandReader& reader) {
    GfxThreadableDevice& device = *m_RealDevice;
    switch (code) {
    case kGfxCmdCompute1: {
        const ComputeBufferID buffer = *reader.Item<uint32_t>();
        const uint32_t size = *reader.Item<uint32_t>();
        const uint8_t* data = ReadStreamed(reader, size);
        if (!reader.IsBroken())
            device.SetComputeBufferData(buffer, data, size);
        return true;
    }
    case kGfxCmdCompute2: {
        const GfxComputeReadItem item = *reader.Item<GfxComputeReadItem>();
        // The device fills the destination named in the command before the reply is signalled;
        // signalling earlier would let the waiting side read bytes that have not arrived.
        device.GetComputeBufferData(item.buffer, item.dest, item.size);
        SignalReply();
        return true;
    }
    case kGfxCmdCompute3: {
        const GfxComputeWords3 item = *reader.Item<GfxComputeWords3>();
        device.CopyComputeBufferCount(ComputeBufferID(item.a), ComputeBufferID(item.b), uint32_t(item.c));
        return true;
    }
    case kGfxCmdCompute4: {
        const GfxComputeWords2 item = *reader.Item<GfxComputeWords2>();
        device.SetRandomWriteTargetTexture(item.a, TextureID(item.b));
        return true;
    }
    case kGfxCmdCompute5: {
        const GfxComputeWords2 item = *reader.Item<GfxComputeWords2>();
        device.SetRandomWriteTargetBuffer(item.a, ComputeBufferID(item.b));
        return true;
    }
    case kGfxCmdCompute6:
        device.ClearRandomWriteTargets();
        return true;
    case kGfxCmdCreateComputeProgram: {
        auto* cell = CellAt<ComputeProgramCell>(reader);
        const uint32_t size = *reader.Item<uint32_t>();
        // Inside this case the name code means the program's bytes and hides the command code that
        // the switch tested.
        const uint8_t* code = ReadStreamed(reader, size);
        // The release store pairs with the acquire loads elsewhere: a thread that sees the handle
        // also sees the work done before it was stored. With a broken stream no program is created
        // and the cell keeps its value.
        if (!reader.IsBroken())
            cell->real.store(device.CreateComputeProgram(code, size), std::memory_order_release);
        return true;
    }
    case kGfxCmdDestroyComputeProgram: {
        auto* cell = CellAt<ComputeProgramCell>(reader);
        // The handle is read before the cell is deleted. Commands are performed in stream order,
        // so uses that were written earlier have already loaded it.
        ComputeProgramHandle real = cell->real.load(std::memory_order_acquire);
        device.DestroyComputeProgram(real);
        delete cell;
        return true;
    }
    case kGfxCmdCreateComputeConstantBuffers: {
        const int32_t count = *reader.Item<int32_t>();
        std::vector<ComputeConstantBufferCell*> cells;
        std::vector<uint32_t> sizes;
        for (int32_t index = 0; index < count && !reader.IsBroken(); ++index) {
            cells.push_back(CellAt<ComputeConstantBufferCell>(reader));
            sizes.push_back(cells.back()->size);
        }
        // One result slot per collected cell, so a stream that breaks early shortens all three
        // arrays alike. The device writes real[i] for sizes[i], and the loop below stores it in
        // cells[i].
        std::vector<ComputeConstantBufferHandle> real(cells.size());
        device.CreateComputeConstantBuffers(int32_t(cells.size()), sizes.data(), real.data());
        for (size_t index = 0; index < cells.size(); ++index)
            cells[index]->real.store(real[index], std::memory_order_release);
        return true;
    }
    case kGfxCmdDestroyComputeConstantBuffers: {
        const int32_t count = *reader.Item<int32_t>();
        std::vector<ComputeConstantBufferHandle> real;
        for (int32_t index = 0; index < count && !reader.IsBroken(); ++index) {
            ComputeConstantBufferCell* cell = CellAt<ComputeConstantBufferCell>(reader);
            // A null cell still takes a place in the list, as handle 0; deleting null does
            // nothing. Handles are copied out first because the cells are gone by the time the
            // device gets the list.
            real.push_back(cell != nullptr ? cell->real.load(std::memory_order_acquire) : 0);
            delete cell;
        }
        device.DestroyComputeConstantBuffers(int32_t(real.size()), real.data());
        return true;
    }
    case kGfxCmdCompute11: {
        // The id is part of the command, so nothing has to be handed back after creation.
        const GfxCreateComputeBufferItem item = *reader.Item<GfxCreateComputeBufferItem>();
        device.CreateComputeBuffer(item.buffer, item.count, item.stride, item.flags);
        return true;
    }
    case kGfxCmdCompute12:
        device.DestroyComputeBuffer(*reader.Item<uint32_t>());
        return true;
    case kGfxCmdCompute13: {
        const int32_t count = *reader.Item<int32_t>();
        const uint32_t dirtyMask = *reader.Item<uint32_t>();
        std::vector<ComputeConstantBufferHandle> real;
        std::vector<uint32_t> sizes, offsets;
        std::vector<int32_t> bindPoints;
        // The items lie before the data size in the stream, so this loop has to finish before
        // dataSize is read. Handles are looked up now, when the command is performed, which lets a
        // buffer created earlier in the same stream be used here.
        for (const GfxComputeConstantBufferItem& item : ReadItems<GfxComputeConstantBufferItem>(reader, count)) {
            real.push_back(item.cell != nullptr ? item.cell->real.load(std::memory_order_acquire) : 0);
            sizes.push_back(item.size);
            offsets.push_back(item.offset);
            bindPoints.push_back(item.bindPoint);
        }
        const uint32_t dataSize = *reader.Item<uint32_t>();
        const uint8_t* data = ReadStreamed(reader, dataSize);
        // This one test covers the item list as well as the streamed block, so arrays cut short by
        // a break do not reach the device.
        if (!reader.IsBroken())
            device.UpdateComputeConstantBuffers(int32_t(real.size()), real.data(), dirtyMask, dataSize, data,
                                                sizes.data(), offsets.data(), bindPoints.data());
        return true;
    }
    case kGfxCmdCompute14:
        UpdateResources(device, reader);
        return true;
    case kGfxCmdCompute15: {
        const GfxDispatchComputeItem item = *reader.Item<GfxDispatchComputeItem>();
        // A command without a cell is passed on with handle 0.
        const ComputeProgramHandle real = item.cell != nullptr ? item.cell->real.load(std::memory_order_acquire) : 0;
        device.DispatchComputeProgram(real, item.x, item.y, item.z);
        return true;
    }
    case kGfxCmdCompute16: {
        const GfxComputeWords3 item = *reader.Item<GfxComputeWords3>();
        device.ComputeOperation16(item.a, item.b, item.c);
        return true;
    }
    case kGfxCmdCompute17: {
        const GfxComputeWords3 item = *reader.Item<GfxComputeWords3>();
        device.ComputeOperation17(item.a, item.b, item.c);
        return true;
    }
    case kGfxCmdCompute18:
        device.ComputeOperation18(*reader.Item<int32_t>());
        return true;
    default:
        return false;
    }
}

} // namespace Orvex
