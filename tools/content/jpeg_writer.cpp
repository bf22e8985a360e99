// JPEG to and from memory: RGB, alpha dropped.
#include "jpeg_writer.h"

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

// Converts between the canvas's Image and JPEG bytes held entirely in memory, using libjpeg.
// Encoding flattens the float image to 8-bit RGBA, skips every fourth byte and feeds the rows to
// the compressor one at a time; decoding returns packed RGB rows rather than an Image. The two
// directions share no state, each creating and destroying its own libjpeg object.
std::vector<uint8_t> encodeJpeg(const Image& image, int quality) {
  jpeg_compress_struct info;
  jpeg_error_mgr err;
  info.err = jpeg_std_error(&err);
  jpeg_create_compress(&info);
  unsigned char* mem = nullptr;
  unsigned long memSize = 0;
  // With mem null and memSize 0, libjpeg allocates the buffer itself and leaves it to the caller
  // to free.
  jpeg_mem_dest(&info, &mem, &memSize);
  info.image_width = static_cast<JDIMENSION>(image.width());
  info.image_height = static_cast<JDIMENSION>(image.height());
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  // Full-resolution colour keeps the thin menu lettering crisp.
  info.comp_info[0].h_samp_factor = 1;
  // Must follow jpeg_set_defaults, which sets luma to 2 x 2; at 1 x 1 it matches the chroma
  // components, so nothing is subsampled.
  info.comp_info[0].v_samp_factor = 1;
  info.dct_method = JDCT_ISLOW;
  jpeg_start_compress(&info, TRUE);
  std::vector<uint8_t> rgba = image.bytes();
  std::vector<uint8_t> row(static_cast<size_t>(image.width()) * 3);
  while (info.next_scanline < info.image_height) {
    const uint8_t* src = &rgba[static_cast<size_t>(info.next_scanline) * image.width() * 4];
    for (int x = 0; x < image.width(); ++x)
      for (int c = 0; c < 3; ++c) row[x * 3 + c] = src[x * 4 + c];
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  // mem and memSize are final only after this call, so the copy follows it and the free follows
  // the copy.
  jpeg_finish_compress(&info);
  std::vector<uint8_t> out(mem, mem + memSize);
  jpeg_destroy_compress(&info);
  std::free(mem);
  return out;
}

std::vector<uint8_t> decodeJpeg(const std::vector<uint8_t>& jpeg) {
  jpeg_decompress_struct info;
  jpeg_error_mgr err;
  info.err = jpeg_std_error(&err);
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
  std::vector<uint8_t> rgb;
  if (jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK) {
    info.out_color_space = JCS_RGB;
    info.dct_method = JDCT_ISLOW;
    jpeg_start_decompress(&info);
    const size_t stride = static_cast<size_t>(info.output_width) * 3;
    rgb.resize(stride * info.output_height);
    while (info.output_scanline < info.output_height) {
      JSAMPROW rows[1] = {&rgb[stride * info.output_scanline]};
      jpeg_read_scanlines(&info, rows, 1);
    }
    jpeg_finish_decompress(&info);
  }
  jpeg_destroy_decompress(&info);
  return rgb;
}
