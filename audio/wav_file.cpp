// RIFF WAVE parsing on a byte buffer, bounded by the buffer's size.
#include "audio/wav_file.h"

#include <climits>
#include <cstring>

namespace {

uint32_t read16(const uint8_t* p) { return static_cast<uint32_t>(p[0] | (p[1] << 8)); }

uint32_t read32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

constexpr size_t kHeaderSize = 12;      // "RIFF", size, "WAVE"
constexpr size_t kChunkHeaderSize = 8;  // id, size
constexpr size_t kPcmFormatSize = 16;
constexpr size_t kExtensibleFormatSize = 40;
constexpr uint32_t kPcm = 1;
constexpr uint32_t kExtensible = 0xFFFE;

// The sub-format GUID of PCM in an extensible format chunk, as stored.
constexpr uint8_t kPcmSubFormat[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                       0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

}  // namespace

bool parseWav(const uint8_t* bytes, size_t size, WavSamples& out) {
  if (!bytes || size < kHeaderSize) return false;
  if (std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) return false;

  // The RIFF size is not trusted: many writers get it wrong, and the buffer bounds us anyway.
  const uint8_t* format = nullptr;
  size_t formatSize = 0;
  const uint8_t* data = nullptr;
  size_t dataSize = 0;
  size_t pos = kHeaderSize;
  while (size - pos >= kChunkHeaderSize && !(format && data)) {
    const uint8_t* chunk = bytes + pos;
    const size_t body = pos + kChunkHeaderSize;
    const size_t available = size - body;
    const size_t chunkSize = read32(chunk + 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0 && !format) {
      if (chunkSize < kPcmFormatSize || available < kPcmFormatSize) return false;
      format = bytes + body;
      formatSize = chunkSize < available ? chunkSize : available;
    } else if (std::memcmp(chunk, "data", 4) == 0 && !data) {
      // A writer that never came back to fill in the size leaves it short or huge: take
      // what is there.
      data = bytes + body;
      dataSize = chunkSize < available ? chunkSize : available;
    }
    if (chunkSize >= available) break;
    pos = body + chunkSize + (chunkSize & 1);  // chunks are padded to even sizes
  }
  if (!format || !data) return false;

  // Newer tools write plain PCM in the extensible layout too (OpenAL Soft's wave writer does).
  uint32_t tag = read16(format);
  if (tag == kExtensible && formatSize >= kExtensibleFormatSize &&
      std::memcmp(format + 24, kPcmSubFormat, sizeof kPcmSubFormat) == 0) {
    tag = kPcm;
  }
  const uint32_t channels = read16(format + 2);
  const uint32_t rate = read32(format + 4);
  const uint32_t bits = read16(format + 14);
  if (tag != kPcm || (channels != 1 && channels != 2) || (bits != 8 && bits != 16)) return false;
  if (rate == 0 || rate > INT_MAX) return false;

  // The block align field is often wrong; the frame size follows from channels and bits.
  const size_t frameSize = channels * bits / 8;
  out.channels = static_cast<int>(channels);
  out.bitsPerSample = static_cast<int>(bits);
  out.sampleRate = static_cast<int>(rate);
  out.data = data;
  out.size = dataSize - dataSize % frameSize;
  return true;
}
