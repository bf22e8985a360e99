// JPEG pictures (title, menu screens, a wall): decoded with libjpeg, stretched to power-of-two
// sizes, pure black made transparent.
#include "assets/textures.h"

#include <cmath>
#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE

#include <jpeglib.h>

#include "platform/file_bytes.h"
#include "platform/data_folder.h"

namespace {

// Pictures above this many pixels are refused rather than decoded: a corrupt header must not
// ask for gigabytes. The game's own pictures are a small fraction of it.
constexpr uint64_t kMaxPicturePixels = uint64_t(1) << 26;

struct JpegErrors {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

void jpegFailed(j_common_ptr info) {
  std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

// Warnings about damaged data are not printed; libjpeg fills what it cannot decode.
void jpegQuiet(j_common_ptr) {}

}  // namespace

bool decodeJpeg(const unsigned char* bytes, size_t size, std::vector<unsigned char>& rgb,
                int& width, int& height) {
  // Only plain C objects live in this frame across setjmp, so the jump back skips no destructor.
  jpeg_decompress_struct info;
  JpegErrors errors;
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = jpegFailed;
  errors.manager.output_message = jpegQuiet;
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes, static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_RGB;
  if (uint64_t(info.image_width) * info.image_height > kMaxPicturePixels) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_start_decompress(&info);
  const size_t rowBytes = size_t(info.output_width) * 3;
  rgb.assign(rowBytes * info.output_height, 0);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = rgb.data() + rowBytes * info.output_scanline;
    jpeg_read_scanlines(&info, &row, 1);
  }
  width = int(info.output_width);
  height = int(info.output_height);
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

int pictureTextureSize(int pixels, int maxTextureSize) {
  if (pixels > maxTextureSize) return maxTextureSize;
  if (pixels < 1) return 1;  // no logarithm to round
  return 1 << int(std::floor(std::log(double(pixels)) / std::log(2.0) + 0.5));
}

std::vector<unsigned char> pictureTextureImage(const std::vector<unsigned char>& rgb, int width,
                                               int height, int textureWidth, int textureHeight) {
  std::vector<unsigned char> rgba(size_t(textureWidth) * size_t(textureHeight) * 4);
  unsigned char* out = rgba.data();
  // Stretched by taking the picture pixel under each texel's centre. The bottom picture row
  // comes first, as GL counts rows from the bottom, so the picture stands upright.
  for (int64_t row = textureHeight - 1; row >= 0; --row) {
    const int64_t sy = (2 * row + 1) * height / (2 * int64_t(textureHeight));
    for (int64_t x = 0; x < textureWidth; ++x, out += 4) {
      const int64_t sx = (2 * x + 1) * width / (2 * int64_t(textureWidth));
      const unsigned char* in = rgb.data() + (sy * width + sx) * 3;
      out[0] = in[0];
      out[1] = in[1];
      out[2] = in[2];
      out[3] = (in[0] | in[1] | in[2]) ? 255 : 0;
    }
  }
  return rgba;
}

int loadPictureTexture(GLuint* texture, const std::string& path) {
  const std::string host = resolveDataPath(path);
  std::vector<unsigned char> file;
  if (host.empty() || !readFileBytes(host, file)) return 0;
  std::vector<unsigned char> rgb;
  int width = 0;
  int height = 0;
  if (!decodeJpeg(file.data(), file.size(), rgb, width, height)) return 0;

  GLint maxTextureSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
  const int textureWidth = pictureTextureSize(width, maxTextureSize);
  const int textureHeight = pictureTextureSize(height, maxTextureSize);
  const std::vector<unsigned char> rgba =
      pictureTextureImage(rgb, width, height, textureWidth, textureHeight);

  glGenTextures(1, texture);
  glBindTexture(GL_TEXTURE_2D, *texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, textureWidth, textureHeight, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, rgba.data());
  return 1;
}
