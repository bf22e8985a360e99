// Inspecting pictures: DDS, TGA and JPEG through the game's texture loaders.
#include <GL/gl.h>

#include <cstdio>

#include "assets/gl_extensions.h"
#include "assets/textures.h"
#include "inspect.h"

namespace {
// Reports on one picture file at a time, first from the decoded file itself and then, where a PNG
// is wanted, from the GL texture the game's loader makes of it. The PNG therefore shows what the
// program would draw, not a separate decoding. Failures leave through failWith, successes through
// 0 or writePicture.
const char* dxtName(int32_t format) {
  switch (format) {
    case GL_COMPRESSED_RGBA_S3TC_DXT1_EXT: return "DXT1";
    case GL_COMPRESSED_RGBA_S3TC_DXT3_EXT: return "DXT3";
    case GL_COMPRESSED_RGBA_S3TC_DXT5_EXT: return "DXT5";
    default: return "?";
  }
}
}  // namespace

int inspectDds(ScriptedPlatform& os, const std::string& logical, const InspectRequest& request) {
  const auto image = loadDDSTextureFile(logical);
  if (!image) return failWith(request.hostPath, firstMessage(os));
  const std::vector<DxtLevel> levels = ddsLevels(*image);
  std::printf("dds: %d x %d %s, %d mip levels in the header, %zu uploadable, %zu bytes of data\n",
              image->width, image->height, dxtName(image->format), image->mipmapCount,
              levels.size(), image->pixels.size());
  for (size_t i = 0; i < levels.size(); ++i) {
    std::printf("  level %zu: %u x %u, %zu bytes\n", i, levels[i].width, levels[i].height,
                levels[i].size);
  }
  // A loader may complain and still deliver an image, so a message is printed on success too.
  if (!os.boxes.empty()) std::printf("message: %s\n", firstMessage(os).c_str());
  // The figures above come from the file alone; GL is touched only when a PNG is asked for.
  if (request.pngPath.empty()) return 0;
  glx.compressedTexImage2D = reinterpret_cast<PFNGLCOMPRESSEDTEXIMAGE2DARBPROC>(
      os.glProcAddress("glCompressedTexImage2DARB"));
  GLuint texture = 0;
  loadDDSTexture(&texture, logical);
  // The texture name starts at 0, so 0 here means that the loader made none.
  if (texture == 0 || levels.empty()) return failWith(request.hostPath, "has no level to decode");
  return writePicture(textureImage(texture), request.pngPath);
}

int inspectTga(ScriptedPlatform& os, const std::string& logical, const InspectRequest& request) {
  TgaImage tga;
  const int status = tga.load(logical);
  if (status != TGA_OK) {
    static const char* const reasons[] = {"", "", "cannot be opened", "", "out of memory", "", "",
                                          "", "is damaged or shorter than its header says"};
    // The table covers statuses 0 to 8, and anything from 9 up gets the general text. The number
    // is printed as well, since some entries are blank.
    const char* reason = status < 9 ? reasons[status] : "describes a kind of TGA the game cannot read";
    return failWith(request.hostPath, std::string("TGA status ") + std::to_string(status) + ": " + reason);
  }
  std::printf("tga: %d x %d, %d bits per pixel, %d bytes decoded%s\n", tga.getWidth(),
              tga.getHeight(), tga.getBitsPerPixel(), tga.getImageSize(),
              tga.getPalette() ? ", colour-mapped" : "");
  if (request.pngPath.empty()) return 0;
  GLuint texture = 0;
  if (!loadTGATexture(&texture, logical)) return failWith(request.hostPath, "gives no texture");
  return writePicture(textureImage(texture), request.pngPath);
}

int inspectJpeg(ScriptedPlatform& os, const std::string& logical, const InspectRequest& request) {
  std::vector<unsigned char> bytes, rgb;
  int width = 0, height = 0;
  // This decoding only supplies the picture's own size; the loader below reads the file again and
  // stretches it.
  if (!readWholeFile(request.hostPath, bytes) ||
      !decodeJpeg(bytes.data(), bytes.size(), rgb, width, height)) {
    return failWith(request.hostPath, "is not a JPEG picture the game can decode");
  }
  GLuint texture = 0;
  if (!loadPictureTexture(&texture, logical)) return failWith(request.hostPath, "gives no texture");
  // The texture is read back even without --png, because the printed line needs its size.
  const Picture picture = textureImage(texture);
  std::printf("jpeg: %d x %d picture, stretched to a %d x %d texture (black is transparent)\n",
              width, height, picture.width, picture.height);
  return writePicture(picture, request.pngPath);
}
