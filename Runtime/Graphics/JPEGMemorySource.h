// Runtime/Graphics/JPEGMemorySource.h
#pragma once
#include <cstddef>

struct jpeg_decompress_struct;

namespace Orvex {

// Serves a block of memory to a libjpeg decompressor: all bytes at once, skips inside the block,
// and past its end a premature-end warning with a fake end-of-image marker each time, so that
// truncated data still decodes to what it holds. Installed before the header is read; a source
// already on the decompressor is reused. The block must outlive the decoding.
void InitJPEGMemorySource(jpeg_decompress_struct* decompressor, const void* data, size_t size);

} // namespace Orvex
