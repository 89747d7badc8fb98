// Bytes from the data folder that claim to be a picture: the check and the decoder must
// refuse or decode them without reading out of bounds, looping or taking huge memory.
#include <cstddef>
#include <cstdint>
#include <span>

#include "FuzzSupport.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/PictureCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  const std::span<const std::uint8_t> bytes(data, size);
  engine::PictureHeader header;
  const bool passes = engine::CheckPicture(bytes, &header);
  auto image = engine::DecodeImage(bytes);
  if (image && (!passes || image->width != header.width || image->height != header.height ||
                image->rgba.size() != static_cast<std::size_t>(image->width) * image->height * 4))
    __builtin_trap();  // decoded something the check did not vouch for
  return 0;
}
