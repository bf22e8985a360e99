// PNG writing with libpng at its strongest compression, every row filter tried.
#include "png_file.h"

#include <png.h>

#include <cstdio>

// Checks the buffer size, then feeds the rows to libpng one by one; a libpng failure still passes
// through the cleanup at the end and returns false.
bool writeRgbPng(const std::string& path, const std::vector<unsigned char>& rgb, int width, int height) {
  // A 512 x 384 picture must bring exactly 589824 bytes, so no row pointer below leaves the
  // buffer.
  if (width <= 0 || height <= 0 || rgb.size() != static_cast<size_t>(width) * height * 3) return false;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = png && info;
  // libpng reports its failures by a jump back here.
  if (ok && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, f);
    png_set_compression_level(png, 9);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
      png_write_row(png, rgb.data() + static_cast<size_t>(y) * width * 3);
    png_write_end(png, nullptr);
  } else {
    ok = false;
  }
  png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
  // fclose stands first so that the file is closed even after a libpng error; a failed flush of
  // buffered data also gives false.
  return std::fclose(f) == 0 && ok;
}
