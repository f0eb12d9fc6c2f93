#include "library/Utility/SerializeUtils.h"

#include "library/Utility/Base64.h"

namespace Quarvo::Utility {
namespace {
constexpr char MAGIC[4] = {'Q', 'S', 'R', '1'};
}  // namespace

void SerializeWriter::Bytes(const void* data, size_t size) {
  if (mSize + size > mBuffer.size()) mBuffer.resize(std::max(mBuffer.size() * 2, mSize + size));
  if (size) std::memcpy(mBuffer.data() + mSize, data, size);
  mSize += size;
}

void SerializeReader::Bytes(void* out, size_t size) {
  if (size > Remaining()) throw SerializeError("record cut short");
  if (size) std::memcpy(out, mData, size);
  mData += size;
}

size_t SerializeReader::Size(size_t itemBytes) {
  const size_t n = Number<uint32_t>();
  if (itemBytes > 0 && n > Remaining() / itemBytes) throw SerializeError("length past the end of the record");
  return n;
}

// Magic, the type's name, a presence byte, then the body's length (patched at the end) and the body.
size_t SerializeUtils::Begin(SerializeWriter& w, const std::string& name, bool present) {
  w.Bytes(MAGIC, sizeof MAGIC);
  SerializeRecord<std::string>::Write(w, name);
  w.Number<uint8_t>(present ? 1 : 0);
  w.Number<uint32_t>(0);
  return w.Position();
}

std::string SerializeUtils::End(SerializeWriter& w, size_t bodyAt) {
  w.Patch(bodyAt - sizeof(uint32_t), static_cast<uint32_t>(w.Position() - bodyAt));
  return Base64::Encode(w.Buffer());
}

bool SerializeUtils::Open(const std::string& str, const std::string& name, std::vector<uint8_t>& bytes,
                          size_t& bodySize) {
  auto decoded = Base64::Decode(str);
  if (!decoded) throw SerializeError("not Base64 text");
  SerializeReader r(decoded->data(), decoded->size());
  char magic[sizeof MAGIC];
  r.Bytes(magic, sizeof magic);
  if (std::memcmp(magic, MAGIC, sizeof MAGIC) != 0) throw SerializeError("not a serialised record");
  const std::string stored = SerializeRecord<std::string>::Read(r);
  if (stored != name) throw SerializeError("a " + stored + " record, not a " + name);
  const uint8_t present = r.Number<uint8_t>();
  if (present > 1) throw SerializeError("bad record header");
  bodySize = r.Number<uint32_t>();
  if (bodySize > r.Remaining()) throw SerializeError("record cut short");
  if (!present) return false;
  // Keep just header + body: what follows the record is ignored.
  decoded->resize(decoded->size() - r.Remaining() + bodySize);
  bytes = std::move(*decoded);
  return true;
}

}  // namespace Quarvo::Utility
