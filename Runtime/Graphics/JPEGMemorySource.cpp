/*
 * Feeds libjpeg from one block of memory. The whole picture is in the buffer from the start, so
 * libjpeg asks for more only when the data ends early; it then gets a made-up end-of-image marker
 * and finishes with what it has. The block is not copied and must outlive the decoding.
 */
#include "Runtime/Graphics/JPEGMemorySource.h"

#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>

namespace Orvex {
namespace {

struct MemorySource {
    // Must stay the first member: libjpeg holds a pointer to it, which FillInputBuffer casts back
    // to the whole struct.
    jpeg_source_mgr manager;
    JOCTET endOfImage[2];
};

void InitSource(j_decompress_ptr) {}

void TermSource(j_decompress_ptr) {}

boolean FillInputBuffer(j_decompress_ptr decompressor) {
    WARNMS(decompressor, JWRN_JPEG_EOF);
    auto* source = reinterpret_cast<MemorySource*>(decompressor->src);
    source->endOfImage[0] = 0xFF;
    source->endOfImage[1] = JPEG_EOI;
    source->manager.next_input_byte = source->endOfImage;
    source->manager.bytes_in_buffer = 2;
    return TRUE;
}

void SkipInputData(j_decompress_ptr decompressor, long count) {
    if (count <= 0)
        return;
    jpeg_source_mgr* source = decompressor->src;
    auto remaining = static_cast<size_t>(count);
    // A skip past the end runs on through made-up markers, two bytes at a time: skipping 5 with 2
    // left refills twice and stops one byte into the second marker.
    while (remaining > source->bytes_in_buffer) {
        remaining -= source->bytes_in_buffer;
        FillInputBuffer(decompressor);
    }
    source->next_input_byte += remaining;
    source->bytes_in_buffer -= remaining;
}

} // namespace

// The source comes from the permanent pool, so it lasts as long as the decompressor and is reused
// for its next picture.
void InitJPEGMemorySource(jpeg_decompress_struct* decompressor, const void* data, size_t size) {
    // Only a source of this kind has room for the marker; any other is replaced.
    if (decompressor->src == nullptr || decompressor->src->fill_input_buffer != FillInputBuffer)
        decompressor->src = static_cast<jpeg_source_mgr*>((*decompressor->mem->alloc_small)(
            reinterpret_cast<j_common_ptr>(decompressor), JPOOL_PERMANENT, sizeof(MemorySource)));
    jpeg_source_mgr* source = decompressor->src;
    source->init_source = InitSource;
    source->fill_input_buffer = FillInputBuffer;
    source->skip_input_data = SkipInputData;
    source->resync_to_restart = jpeg_resync_to_restart;
    source->term_source = TermSource;
    source->next_input_byte = static_cast<const JOCTET*>(data);
    source->bytes_in_buffer = size;
}

} // namespace Orvex
