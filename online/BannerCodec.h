// The ad service's binary protocol as pure code: the request envelope, the tagged reply, the XML link
// list. Integers are big-endian; a str is an int16 byte count and that many bytes of UTF-8.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace BannerCodec {

constexpr size_t MAX_REPLY_BYTES = 64 * 1024;  // the ad reply and the link list

// Writes big-endian values into a growable buffer (initial capacity 1024).
class BigEndianWriter {
 public:
  BigEndianWriter() { mOut.reserve(1024); }
  void WriteShort(int16_t v);
  void WriteInt(int32_t v);
  void WriteLong(int64_t v);
  // False when the text is longer than an int16 count can say (nothing is written).
  bool WriteString(const std::string& s);
  void Write(const std::vector<uint8_t>& bytes) { Write(bytes, 0, bytes.size()); }
  void Write(const std::vector<uint8_t>& bytes, size_t offset, size_t length);
  const std::vector<uint8_t>& Bytes() const { return mOut; }
 private:
  std::vector<uint8_t> mOut;
};

// Reads big-endian values from bytes it does not own; bytes past the end read as zeros.
class BigEndianReader {
 public:
  BigEndianReader(const uint8_t* data, size_t size) : mData(data), mSize(size) {}
  int16_t ReadShort();
  int32_t ReadInt();
  int64_t ReadLong();
  // A str; false on a negative count. Missing bytes read as zeros.
  bool ReadString(std::string& out);
  // Fills `out` (its size), zeros past the end.
  void Read(std::vector<uint8_t>& out) { Read(out, 0, out.size()); }
  void Read(std::vector<uint8_t>& out, size_t offset, size_t length);
  // Moves on by `n` bytes (at most to the end).
  void Skip(size_t n);
  size_t Left() const { return mSize - mPos; }
 private:
  uint64_t ReadBig(int bytes);
  const uint8_t* mData;
  size_t mSize;
  size_t mPos = 0;
};

// The standard CRC-32 (zlib's, PNG's): reflected 0xEDB88320, initial and final 0xFFFFFFFF.
const uint32_t* CRC32Table();
uint32_t GetCRC32(const uint8_t* data, size_t size);
inline uint32_t GetCRC32(const std::vector<uint8_t>& b) { return GetCRC32(b.data(), b.size()); }

// The request envelope for the ad list with this service code; empty when the code is too long.
std::vector<uint8_t> WriteRequest(const std::string& serviceCode);

// The fields a reply sets; a reader starts from the banner's own values.
struct AdFields {
  int xmlGetType = 0;
  std::optional<std::string> xmlUrl;
  std::optional<std::vector<std::string>> xmlData;
};
// Reads an ad reply into `ad`; false when it is rejected as a whole (then `ad` may be half written: the
// caller clears xmlUrl and xmlData). Every count is limited by the bytes left, so the work is bounded by
// the reply's size; a reply over MAX_REPLY_BYTES is rejected unread.
bool ReadResponse(const std::vector<uint8_t>& bytes, AdFields& ad);

// Reply side (tests, the loopback server): an envelope around a payload, with its check value.
std::vector<uint8_t> WrapPayload(const std::vector<uint8_t>& payload);

struct Link {
  std::string url;  // page to open
  std::string src;  // image to show
};
// The usable links of a link list, in document order; nullopt when the text does not parse.
std::optional<std::vector<Link>> ParseLinks(const std::string& text);

}  // namespace BannerCodec
