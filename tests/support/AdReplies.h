// Builds replies of the ad service for tests and the hand-run server, independently of the game's codec:
// its own big-endian writer and zlib's CRC-32.
#pragma once
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

class AdBytes {
 public:
  AdBytes& I16(int v) { return Put(static_cast<uint32_t>(v), 2); }
  AdBytes& I32(int64_t v) { return Put(static_cast<uint64_t>(v), 4); }
  AdBytes& I64(int64_t v) { return Put(static_cast<uint64_t>(v), 8); }
  AdBytes& Str(const std::string& s) {
    I16(static_cast<int>(s.size()));
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }
  AdBytes& Raw(const std::vector<uint8_t>& b) {
    bytes.insert(bytes.end(), b.begin(), b.end());
    return *this;
  }
  // One ad entry of tag 310: type, list URL and inline texts; the ignored strs are "x".
  AdBytes& Ad(int type, const std::string& url, const std::vector<std::string>& texts) {
    Str("x").Str("x").I32(type).Str(url).Str("x").Str("x").I32(static_cast<int64_t>(texts.size()));
    for (const auto& t : texts) Str(t);
    return *this;
  }
  std::vector<uint8_t> bytes;

 private:
  AdBytes& Put(uint64_t v, int n) {
    for (int i = n - 1; i >= 0; --i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return *this;
  }
};

inline uint32_t ZlibCrc(const std::vector<uint8_t>& b) {
  return static_cast<uint32_t>(crc32(0L, b.data(), static_cast<uInt>(b.size())));
}

// The reply envelope: 4660, the check value (CRC-32 of the payload, or `check`), the length, 126.
inline std::vector<uint8_t> AdEnvelope(const std::vector<uint8_t>& payload, int64_t check = -1, int start = 4660,
                                       int end = 126) {
  AdBytes e;
  e.I32(start).I64(check < 0 ? ZlibCrc(payload) : check).I32(static_cast<int64_t>(payload.size()));
  e.Raw(payload).I32(end);
  return e.bytes;
}

// A whole reply: one tag 310 with one ad.
inline std::vector<uint8_t> AdReply(int type, const std::string& url, const std::vector<std::string>& texts = {}) {
  AdBytes p;
  p.I32(1).I32(0).I32(310).I32(1).Ad(type, url, texts);
  return AdEnvelope(p.bytes);
}

// A link list with one usable link.
inline std::string LinkList(const std::string& url, const std::string& src) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<links><link url=\"" + url + "\" src=\"" + src +
         "\"/></links>\n";
}

}  // namespace testsupport
