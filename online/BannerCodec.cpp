/*
 * Builds the ad service's request bytes, checks and decodes its reply, and pulls url/src pairs out
 * of an XML link list. Both envelopes have one shape: a check code, the payload's CRC-32 widened
 * to 64 bits, the payload's length, the payload and a termination code. ReadResponse tests all of
 * these before it looks at a tag. The reader gives zeros past the end instead of an error, so the
 * decoding loops stop on the bytes left. The CRC table is the one thing kept between calls.
 */
#include "online/BannerCodec.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <limits>

#include "online/ConnectConstants.h"

namespace BannerCodec {
namespace {
// How many entries to read: the count, but none that would start past the end. Every entry read takes at
// least one byte that is there, so a hostile count costs no more than the reply's size.
bool More(size_t done, int32_t count, const BigEndianReader& r) {
  // The sign test comes first because a count of -1 cast to size_t would become the largest value
  // and keep the loop going until the data ran out.
  return count > 0 && done < static_cast<size_t>(count) && r.Left() > 0;
}
}  // namespace

void BigEndianWriter::WriteShort(int16_t v) {
  const auto u = static_cast<uint16_t>(v);
  mOut.push_back(static_cast<uint8_t>(u >> 8));
  mOut.push_back(static_cast<uint8_t>(u));
}

void BigEndianWriter::WriteInt(int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  // Highest byte first: 0x01020304 goes out as 01 02 03 04. The unsigned copy keeps the shifts
  // free of sign bits.
  for (int s = 24; s >= 0; s -= 8) mOut.push_back(static_cast<uint8_t>(u >> s));
}

void BigEndianWriter::WriteLong(int64_t v) {
  const auto u = static_cast<uint64_t>(v);
  for (int s = 56; s >= 0; s -= 8) mOut.push_back(static_cast<uint8_t>(u >> s));
}

bool BigEndianWriter::WriteString(const std::string& s) {
  // The limit is 32767, counted in UTF-8 bytes and not in characters.
  if (s.size() > static_cast<size_t>(std::numeric_limits<int16_t>::max())) return false;
  WriteShort(static_cast<int16_t>(s.size()));
  mOut.insert(mOut.end(), s.begin(), s.end());
  return true;
}

void BigEndianWriter::Write(const std::vector<uint8_t>& bytes, size_t offset, size_t length) {
  // With the offset known to be within the buffer, the subtraction below cannot wrap; an offset
  // equal to the size writes nothing.
  if (offset > bytes.size()) return;
  length = std::min(length, bytes.size() - offset);
  mOut.insert(mOut.end(), bytes.begin() + static_cast<long>(offset),
              bytes.begin() + static_cast<long>(offset + length));
}

uint64_t BigEndianReader::ReadBig(int bytes) {
  uint64_t v = 0;
  for (int i = 0; i < bytes; ++i) {
    v <<= 8;
    // The shift happens even when no byte is left, so missing low bytes become zeros: four bytes
    // asked for with only 01 02 left give 0x01020000.
    if (mPos < mSize) v |= mData[mPos++];
  }
  return v;
}

int16_t BigEndianReader::ReadShort() { return static_cast<int16_t>(ReadBig(2)); }
int32_t BigEndianReader::ReadInt() { return static_cast<int32_t>(ReadBig(4)); }
int64_t BigEndianReader::ReadLong() { return static_cast<int64_t>(ReadBig(8)); }

bool BigEndianReader::ReadString(std::string& out) {
  const int16_t n = ReadShort();
  if (n < 0) return false;
  // The result has the announced length whatever is left: a count of 5 with two bytes remaining
  // gives those two and three NULs.
  const size_t have = std::min<size_t>(static_cast<size_t>(n), Left());
  out.assign(reinterpret_cast<const char*>(mData + mPos), have);
  out.resize(static_cast<size_t>(n), '\0');
  mPos += have;
  return true;
}

void BigEndianReader::Read(std::vector<uint8_t>& out, size_t offset, size_t length) {
  if (offset > out.size()) return;
  length = std::min(length, out.size() - offset);
  const size_t have = std::min(length, Left());
  std::copy(mData + mPos, mData + mPos + have, out.begin() + static_cast<long>(offset));
  std::fill(out.begin() + static_cast<long>(offset + have), out.begin() + static_cast<long>(offset + length), 0);
  mPos += have;
}

// Stopping at the end keeps mPos from passing mSize, without which Left() would wrap to a huge
// number.
void BigEndianReader::Skip(size_t n) { mPos += std::min(n, Left()); }

const uint32_t* CRC32Table() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      // One step per bit, lowest bit first, as the reflected polynomial requires.
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  return table.data();
}

uint32_t GetCRC32(const uint8_t* data, size_t size) {
  const uint32_t* t = CRC32Table();
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) c = t[(c ^ data[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::vector<uint8_t> WriteRequest(const std::string& serviceCode) {
  BigEndianWriter body;
  body.WriteInt(ConnectConstants::CONNECT_PROTOCOL_VERSION);
  body.WriteInt(ConnectConstants::QDX_PROTOCOL_VERSION);
  body.WriteString("UTF-8");
  // The service code is the one string here whose length is not fixed by a literal, so its result
  // alone is tested.
  if (!body.WriteString(serviceCode)) return {};
  body.WriteString("");
  body.WriteInt(1);
  body.WriteInt(0);
  body.WriteString("");
  body.WriteString("");
  body.WriteString("");
  body.WriteLong(0);
  body.WriteString("ja");
  body.WriteString("");
  body.WriteInt(0);
  body.WriteInt(ConnectConstants::REQCMD_AD_DATA);
  body.WriteInt(ConnectConstants::AD_PROTCOL_VERSION);
  const std::vector<uint8_t>& b = body.Bytes();
  // The body has to be complete before the envelope starts, because its CRC and its length are
  // written ahead of it.
  BigEndianWriter env;
  env.WriteInt(ConnectConstants::REQUEST_CHECK_CODE);
  // The widening is from an unsigned value, so the upper four bytes are zero and the number is
  // never negative.
  env.WriteLong(static_cast<int64_t>(GetCRC32(b)));
  env.WriteInt(static_cast<int32_t>(b.size()));
  env.Write(b);
  env.WriteInt(ConnectConstants::REQUEST_TERMINATION_CODE);
  return env.Bytes();
}

std::vector<uint8_t> WrapPayload(const std::vector<uint8_t>& payload) {
  BigEndianWriter env;
  env.WriteInt(ConnectConstants::RESPONSE_CHECK_CODE);
  env.WriteLong(static_cast<int64_t>(GetCRC32(payload)));
  env.WriteInt(static_cast<int32_t>(payload.size()));
  env.Write(payload);
  env.WriteInt(ConnectConstants::RESPONSE_TERMINATION_CODE);
  return env.Bytes();
}

bool ReadResponse(const std::vector<uint8_t>& bytes, AdFields& ad) {
  if (bytes.size() > MAX_REPLY_BYTES) return false;
  BigEndianReader env(bytes.data(), bytes.size());
  if (env.ReadInt() != ConnectConstants::RESPONSE_CHECK_CODE) return false;
  const int64_t check = env.ReadLong();
  const int32_t n = env.ReadInt();
  // A payload longer than the bytes left would end in zeros where the termination code must be.
  if (n < 0 || static_cast<size_t>(n) + 4 > env.Left()) return false;
  // Allocated only after n was compared with the bytes present. The smallest reply that passes is
  // 20 bytes (4 + 8 + 4 + 0 + 4): it has no tags and leaves `ad` unchanged.
  std::vector<uint8_t> payload(static_cast<size_t>(n));
  env.Read(payload);
  if (env.ReadInt() != ConnectConstants::RESPONSE_TERMINATION_CODE) return false;
  if (check != static_cast<int64_t>(GetCRC32(payload))) return false;

  BigEndianReader r(payload.data(), payload.size());
  const int32_t tags = r.ReadInt();
  std::string ignored;
  for (size_t t = 0; More(t, tags, r); ++t) {
    const int32_t length = r.ReadInt();
    const int32_t id = r.ReadInt();
    // The length serves to step over tags with other ids. An ad tag is consumed field by field, so
    // the next tag starts where its last field ended.
    if (id != ConnectConstants::RESTAG_AD_DATA) {
      if (length < 0) return false;
      r.Skip(static_cast<size_t>(length));
      continue;
    }
    const int32_t ads = r.ReadInt();
    for (size_t a = 0; More(a, ads, r); ++a) {
      if (!r.ReadString(ignored) || !r.ReadString(ignored)) return false;
      // With several ads the later one overwrites the earlier. An ad with m below 1 still sets the
      // type and the URL but leaves xmlData as it was.
      ad.xmlGetType = r.ReadInt();
      std::string url;
      if (!r.ReadString(url)) return false;
      ad.xmlUrl = std::move(url);
      if (!r.ReadString(ignored) || !r.ReadString(ignored)) return false;
      const int32_t m = r.ReadInt();
      if (m < 1) continue;
      std::vector<std::string> texts;
      for (size_t i = 0; More(i, m, r); ++i) {
        if (!r.ReadString(texts.emplace_back())) return false;
      }
      if (texts.empty()) texts.emplace_back();  // m of 1 or more with nothing left: one text of zeros
      ad.xmlData = std::move(texts);
    }
  }
  return true;
}

std::optional<std::vector<Link>> ParseLinks(const std::string& input) {
  std::string text = input;
  if (text.rfind("<?xml", 0) == 0) {
    // Cuts the text at the first '<' after the declaration's own, so neither the declaration nor
    // an encoding named in it reaches the parser.
    const size_t lt = text.find('<', 5);
    if (lt == std::string::npos) return std::nullopt;
    text = text.substr(lt);
  }
  pugi::xml_document doc;
  if (!doc.load_buffer(text.data(), text.size())) return std::nullopt;
  std::vector<Link> links;
  for (const pugi::xpath_node& node : doc.select_nodes("//link")) {
    const pugi::xml_node e = node.node();
    const pugi::xml_attribute url = e.attribute("url"), src = e.attribute("src");
    // Both attributes must exist, though either may be empty. A document that parses but has no
    // such link gives an empty list, not nullopt.
    if (url && src) links.push_back({url.value(), src.value()});
  }
  return links;
}

}  // namespace BannerCodec
