/*
 * Saves typed values in a preferences store that is used here only through integer and string
 * entries. Numeric arrays are flattened to 32-bit words, prefixed with a type byte and stored as
 * Base64; single vectors, quaternions and colours travel the same path as float arrays. Bool and
 * string arrays have layouts of their own. Readers check size and type before decoding, and on a
 * mismatch log an error and return an empty array. The Encript methods store readable text plus a
 * second entry holding a check string, and fall back to the default when the two disagree.
 */
#include "library/Utility/PlayerPrefsX.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <optional>

#include "engine/Log.h"
#include "library/Utility/Base64.h"
#include "library/Utility/PrefsStore.h"
#include "library/Utility/StringEncrypter.h"

namespace Quarvo::Utility {
namespace {

// Null selects PrefsStore::Default(). The pointer is not owned, so a store that is set must
// outlive its use here.
PrefsStore* sStore = nullptr;
PrefsStore& Store() { return sStore ? *sStore : PrefsStore::Default(); }

using Type = PlayerPrefsX::ArrayType;

// 32-bit words always little-endian, whatever the host.
void PutWord(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  // The caller must have sized b to at least at + 4 bytes. The value 0x01020304 is written as 04
  // 03 02 01.
  for (int k = 0; k < 4; ++k) b[at + k] = static_cast<uint8_t>(v >> (8 * k));
}
uint32_t GetWord(const std::vector<uint8_t>& b, size_t at) {
  uint32_t v = 0;
  for (int k = 0; k < 4; ++k) v |= static_cast<uint32_t>(b[at + k]) << (8 * k);
  return v;
}
// Copying the bits keeps every float exact through a save and load, including negative zero, where
// a decimal text might not.
uint32_t FloatBits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  return u;
}
float BitsFloat(uint32_t u) {
  float f;
  std::memcpy(&f, &u, 4);
  return f;
}

// Elements of c components each, as words.
bool SetWords(const std::string& key, Type type, size_t c, const std::vector<uint32_t>& words) {
  std::vector<uint8_t> bytes(1 + 4 * words.size());
  // The enumerator's number becomes part of the saved data, so renumbering ArrayType would make
  // existing entries fail the type check.
  bytes[0] = static_cast<uint8_t>(type);
  for (size_t i = 0; i < words.size(); ++i) PutWord(bytes, 1 + 4 * i, words[i]);
  (void)c;
  return Store().SetString(key, Base64::Encode(bytes));
}

// Returns the words after the type byte. A missing key gives an empty result silently, while a
// damaged or differently typed entry also logs an error; callers see the same empty vector in each
// case.
std::vector<uint32_t> GetWords(const std::string& key, Type type, size_t c) {
  if (!Store().HasKey(key)) return {};
  const auto bytes = Base64::Decode(Store().GetString(key));
  // The payload must be a whole number of elements. For Vector3, c is 3 and an element takes 12
  // bytes, so 25 bytes hold two vectors and 21 bytes are rejected. A lone type byte is a valid
  // empty array.
  if (!bytes || bytes->empty() || (bytes->size() - 1) % (4 * c) != 0) {
    eng::Log::Error("Corrupt preference file for " + key);
    return {};
  }
  if ((*bytes)[0] != static_cast<uint8_t>(type)) {
    eng::Log::Error(key + " is not a " + PlayerPrefsX::TypeName(type) + " array");
    return {};
  }
  std::vector<uint32_t> words((bytes->size() - 1) / 4);
  for (size_t i = 0; i < words.size(); ++i) words[i] = GetWord(*bytes, 1 + 4 * i);
  return words;
}

// C is the number of words per element, and toWords must return them in the order that the
// matching fromWords reads them.
template <class T, size_t C, class ToWords>
bool SetArray(const std::string& key, Type type, const std::vector<T>& values, ToWords toWords) {
  std::vector<uint32_t> words;
  words.reserve(values.size() * C);
  for (const T& v : values) {
    const std::array<uint32_t, C> w = toWords(v);
    words.insert(words.end(), w.begin(), w.end());
  }
  return SetWords(key, type, C, words);
}

template <class T, size_t C, class FromWords>
std::vector<T> GetArray(const std::string& key, Type type, FromWords fromWords) {
  const std::vector<uint32_t> words = GetWords(key, type, C);
  std::vector<T> out;
  // fromWords gets a pointer into the word list and may read C words from it; the bound i + C
  // guarantees that they exist.
  for (size_t i = 0; i + C <= words.size(); i += C) out.push_back(fromWords(&words[i]));
  return out;
}

// The default fills in only for a missing key. An entry that exists but cannot be read comes back
// empty from get, not as defaults. A negative defaultSize counts as 0.
template <class T, class Getter>
std::vector<T> OrDefault(const std::string& key, const T& defaultValue, int defaultSize, Getter get) {
  if (Store().HasKey(key)) return get(key);
  return std::vector<T>(static_cast<size_t>(std::max(0, defaultSize)), defaultValue);
}

std::array<uint32_t, 1> F1(float f) { return {FloatBits(f)}; }
std::array<uint32_t, 2> V2(eng::Vec2 v) { return {FloatBits(v.x), FloatBits(v.y)}; }
std::array<uint32_t, 3> V3(eng::Vec3 v) { return {FloatBits(v.x), FloatBits(v.y), FloatBits(v.z)}; }
std::array<uint32_t, 4> Q4(Quaternion q) { return {FloatBits(q.x), FloatBits(q.y), FloatBits(q.z), FloatBits(q.w)}; }
std::array<uint32_t, 4> C4(eng::Color c) { return {FloatBits(c.r), FloatBits(c.g), FloatBits(c.b), FloatBits(c.a)}; }

// Without a precision, to_chars writes the shortest text that parses back to the same float,
// whatever the locale, so 0.1f becomes "0.1". A failure would give an empty text, which
// ParseOrZero turns into 0.
std::string FloatText(float f) {
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
  return std::string(buf, ec == std::errc() ? end : buf);
}

template <class N>
N ParseOrZero(const std::string& text) {
  N value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text has to be consumed: "12" gives 12, but "12x", " 12" and a number too large for
  // N all give 0.
  return ec == std::errc() && end == text.data() + text.size() && !text.empty() ? value : N{};
}

// The key and password are part of the hashed text, so the same value under another key has
// different input. For key "gold", password "p" and value "5" that input is "gold_p_5". Changing
// this format would make saved values fail their check.
std::string CheckString(const std::string& key, const std::string& value, const std::string& password) {
  return StringEncrypter::Md5EncryptString(key + "_" + password + "_" + value);
}

// The stored text when its check holds, else the default's text.
std::string CheckedText(const std::string& key, const std::string& password, const std::string& defaultText) {
  return PlayerPrefsX::GetEncriptString(key, password, defaultText);
}

}  // namespace

void PlayerPrefsX::SetStore(PrefsStore* store) { sStore = store; }

const char* PlayerPrefsX::TypeName(ArrayType type) {
  switch (type) {
    case ArrayType::Float: return "Float";
    case ArrayType::Int32: return "Int32";
    case ArrayType::Bool: return "Bool";
    case ArrayType::String: return "String";
    case ArrayType::Vector2: return "Vector2";
    case ArrayType::Vector3: return "Vector3";
    case ArrayType::Quaternion: return "Quaternion";
    case ArrayType::Color: return "Color";
  }
  // Reached for a number outside the enumerators, which a cast can produce.
  return "Unknown";
}

bool PlayerPrefsX::SetBool(const std::string& name, bool value) { return Store().SetInt(name, value ? 1 : 0); }
bool PlayerPrefsX::GetBool(const std::string& name, bool defaultValue) {
  // Only a stored 1 reads as true; any other integer is false.
  return Store().GetInt(name, defaultValue ? 1 : 0) == 1;
}

// Splits the value into two 32-bit entries. 4294967301, which is 2^32 + 5, is stored as low 5 and
// high 1. Going through unsigned types keeps the bit pattern of negative values.
void PlayerPrefsX::SetLong(const std::string& key, int64_t value) {
  const uint64_t u = static_cast<uint64_t>(value);
  Store().SetInt(key + "_lowBits", static_cast<int32_t>(static_cast<uint32_t>(u)));
  Store().SetInt(key + "_highBits", static_cast<int32_t>(static_cast<uint32_t>(u >> 32)));
}

// Each half falls back to the matching half of the default, so with both entries missing the
// default is reassembled exactly.
int64_t PlayerPrefsX::GetLong(const std::string& key, int64_t defaultValue) {
  const uint64_t d = static_cast<uint64_t>(defaultValue);
  const uint32_t low = static_cast<uint32_t>(Store().GetInt(key + "_lowBits", static_cast<int32_t>(static_cast<uint32_t>(d))));
  const uint32_t high = static_cast<uint32_t>(Store().GetInt(key + "_highBits", static_cast<int32_t>(static_cast<uint32_t>(d >> 32))));
  // Both halves are unsigned before widening. A low half stored as -1 would otherwise sign-extend
  // and overwrite the high bits.
  return static_cast<int64_t>((static_cast<uint64_t>(high) << 32) | low);
}

// These four setters write plain Float arrays, so such a key is read back with the single-value
// getters; GetVector2Array and its kin would report a wrong type.
bool PlayerPrefsX::SetVector2(const std::string& key, eng::Vec2 v) { return SetFloatArray(key, {v.x, v.y}); }
bool PlayerPrefsX::SetVector3(const std::string& key, eng::Vec3 v) { return SetFloatArray(key, {v.x, v.y, v.z}); }
bool PlayerPrefsX::SetQuaternion(const std::string& key, Quaternion q) { return SetFloatArray(key, {q.x, q.y, q.z, q.w}); }
bool PlayerPrefsX::SetColor(const std::string& key, eng::Color c) { return SetFloatArray(key, {c.r, c.g, c.b, c.a}); }

eng::Vec2 PlayerPrefsX::GetVector2(const std::string& key) {
  const std::vector<float> f = GetFloatArray(key);
  // Too few floats, as from a missing or unreadable entry, give a default vector; surplus floats
  // are ignored.
  return f.size() < 2 ? eng::Vec2() : eng::Vec2(f[0], f[1]);
}
// The default d applies only when the key is absent. An entry that exists but fails to decode
// yields the result of the one-argument getter instead.
eng::Vec2 PlayerPrefsX::GetVector2(const std::string& key, eng::Vec2 d) { return HasKey(key) ? GetVector2(key) : d; }
eng::Vec3 PlayerPrefsX::GetVector3(const std::string& key) {
  const std::vector<float> f = GetFloatArray(key);
  return f.size() < 3 ? eng::Vec3() : eng::Vec3(f[0], f[1], f[2]);
}
eng::Vec3 PlayerPrefsX::GetVector3(const std::string& key, eng::Vec3 d) { return HasKey(key) ? GetVector3(key) : d; }
Quaternion PlayerPrefsX::GetQuaternion(const std::string& key) {
  const std::vector<float> f = GetFloatArray(key);
  return f.size() < 4 ? Quaternion() : Quaternion{f[0], f[1], f[2], f[3]};
}
Quaternion PlayerPrefsX::GetQuaternion(const std::string& key, Quaternion d) { return HasKey(key) ? GetQuaternion(key) : d; }
eng::Color PlayerPrefsX::GetColor(const std::string& key) {
  const std::vector<float> f = GetFloatArray(key);
  // The fallback is spelled out as transparent black.
  return f.size() < 4 ? eng::Color(0, 0, 0, 0) : eng::Color(f[0], f[1], f[2], f[3]);
}
eng::Color PlayerPrefsX::GetColor(const std::string& key, eng::Color d) { return HasKey(key) ? GetColor(key) : d; }

bool PlayerPrefsX::SetIntArray(const std::string& key, const std::vector<int32_t>& values) {
  // The cast to unsigned keeps the bits, and GetIntArray casts them back, so negative numbers
  // survive.
  return SetArray<int32_t, 1>(key, Type::Int32, values,
                              [](int32_t i) { return std::array<uint32_t, 1>{static_cast<uint32_t>(i)}; });
}
bool PlayerPrefsX::SetFloatArray(const std::string& key, const std::vector<float>& values) {
  return SetArray<float, 1>(key, Type::Float, values, F1);
}
bool PlayerPrefsX::SetVector2Array(const std::string& key, const std::vector<eng::Vec2>& values) {
  return SetArray<eng::Vec2, 2>(key, Type::Vector2, values, V2);
}
bool PlayerPrefsX::SetVector3Array(const std::string& key, const std::vector<eng::Vec3>& values) {
  return SetArray<eng::Vec3, 3>(key, Type::Vector3, values, V3);
}
bool PlayerPrefsX::SetQuaternionArray(const std::string& key, const std::vector<Quaternion>& values) {
  return SetArray<Quaternion, 4>(key, Type::Quaternion, values, Q4);
}
bool PlayerPrefsX::SetColorArray(const std::string& key, const std::vector<eng::Color>& values) {
  return SetArray<eng::Color, 4>(key, Type::Color, values, C4);
}

std::vector<int32_t> PlayerPrefsX::GetIntArray(const std::string& key) {
  return GetArray<int32_t, 1>(key, Type::Int32, [](const uint32_t* w) { return static_cast<int32_t>(w[0]); });
}
std::vector<float> PlayerPrefsX::GetFloatArray(const std::string& key) {
  return GetArray<float, 1>(key, Type::Float, [](const uint32_t* w) { return BitsFloat(w[0]); });
}
std::vector<eng::Vec2> PlayerPrefsX::GetVector2Array(const std::string& key) {
  return GetArray<eng::Vec2, 2>(key, Type::Vector2, [](const uint32_t* w) { return eng::Vec2(BitsFloat(w[0]), BitsFloat(w[1])); });
}
std::vector<eng::Vec3> PlayerPrefsX::GetVector3Array(const std::string& key) {
  return GetArray<eng::Vec3, 3>(key, Type::Vector3, [](const uint32_t* w) {
    return eng::Vec3(BitsFloat(w[0]), BitsFloat(w[1]), BitsFloat(w[2]));
  });
}
std::vector<Quaternion> PlayerPrefsX::GetQuaternionArray(const std::string& key) {
  return GetArray<Quaternion, 4>(key, Type::Quaternion, [](const uint32_t* w) {
    return Quaternion{BitsFloat(w[0]), BitsFloat(w[1]), BitsFloat(w[2]), BitsFloat(w[3])};
  });
}
std::vector<eng::Color> PlayerPrefsX::GetColorArray(const std::string& key) {
  return GetArray<eng::Color, 4>(key, Type::Color, [](const uint32_t* w) {
    return eng::Color(BitsFloat(w[0]), BitsFloat(w[1]), BitsFloat(w[2]), BitsFloat(w[3]));
  });
}

// This and the overloads below pass their one-argument namesakes to OrDefault, so decoding and
// error reports stay in one place.
std::vector<int32_t> PlayerPrefsX::GetIntArray(const std::string& key, int32_t d, int n) {
  return OrDefault<int32_t>(key, d, n, [](const std::string& k) { return GetIntArray(k); });
}
std::vector<float> PlayerPrefsX::GetFloatArray(const std::string& key, float d, int n) {
  return OrDefault<float>(key, d, n, [](const std::string& k) { return GetFloatArray(k); });
}
std::vector<eng::Vec2> PlayerPrefsX::GetVector2Array(const std::string& key, eng::Vec2 d, int n) {
  return OrDefault<eng::Vec2>(key, d, n, [](const std::string& k) { return GetVector2Array(k); });
}
std::vector<eng::Vec3> PlayerPrefsX::GetVector3Array(const std::string& key, eng::Vec3 d, int n) {
  return OrDefault<eng::Vec3>(key, d, n, [](const std::string& k) { return GetVector3Array(k); });
}
std::vector<Quaternion> PlayerPrefsX::GetQuaternionArray(const std::string& key, Quaternion d, int n) {
  return OrDefault<Quaternion>(key, d, n, [](const std::string& k) { return GetQuaternionArray(k); });
}
std::vector<eng::Color> PlayerPrefsX::GetColorArray(const std::string& key, eng::Color d, int n) {
  return OrDefault<eng::Color>(key, d, n, [](const std::string& k) { return GetColorArray(k); });
}
std::vector<bool> PlayerPrefsX::GetBoolArray(const std::string& key, bool d, int n) {
  return OrDefault<bool>(key, d, n, [](const std::string& k) { return GetBoolArray(k); });
}
std::vector<std::string> PlayerPrefsX::GetStringArray(const std::string& key, const std::string& d, int n) {
  return OrDefault<std::string>(key, d, n, [](const std::string& k) { return GetStringArray(k); });
}

// Byte 2, the count, then the bits from byte 5 on, lowest bit first.
bool PlayerPrefsX::SetBoolArray(const std::string& key, const std::vector<bool>& values) {
  // Rounds up to whole bytes: 10 values need 2 bytes of bits, 7 in all, and value 9 lands in bit 1
  // of byte 6.
  std::vector<uint8_t> bytes(5 + (values.size() + 7) / 8);
  bytes[0] = static_cast<uint8_t>(Type::Bool);
  // The count is stored because unused bits in the last byte look just like false values.
  PutWord(bytes, 1, static_cast<uint32_t>(values.size()));
  for (size_t i = 0; i < values.size(); ++i)
    if (values[i]) bytes[5 + i / 8] |= static_cast<uint8_t>(1u << (i % 8));
  return Store().SetString(key, Base64::Encode(bytes));
}

std::vector<bool> PlayerPrefsX::GetBoolArray(const std::string& key) {
  if (!Store().HasKey(key)) return {};
  const auto bytes = Base64::Decode(Store().GetString(key));
  if (!bytes || bytes->size() < 5) {
    eng::Log::Error("Corrupt preference file for " + key);
    return {};
  }
  if ((*bytes)[0] != static_cast<uint8_t>(Type::Bool)) {
    eng::Log::Error(key + " is not a boolean array");
    return {};
  }
  const size_t count = GetWord(*bytes, 1);
  // Checked before allocating or reading, so a damaged count cannot run past the data. With 7
  // bytes there is room for 16 bits, and a count of 17 is refused.
  if (count > (bytes->size() - 5) * 8) {
    eng::Log::Error("Corrupt preference file for " + key);
    return {};
  }
  std::vector<bool> out(count);
  for (size_t i = 0; i < count; ++i) out[i] = ((*bytes)[5 + i / 8] >> (i % 8)) & 1;
  return out;
}

// Base64 of (byte 3, one length byte per string), "|", the strings one after another.
bool PlayerPrefsX::SetStringArray(const std::string& key, const std::vector<std::string>& values) {
  std::vector<uint8_t> table{static_cast<uint8_t>(Type::String)};
  std::string joined;
  for (const std::string& s : values) {
    // Lengths are counted in bytes and must fit one table byte. Returning here, before the store
    // is touched, leaves the earlier entry as it was.
    if (s.size() >= 256) {
      eng::Log::Error("Strings cannot be longer than 255 characters when setting " + key);
      return false;
    }
    table.push_back(static_cast<uint8_t>(s.size()));
    joined += s;
  }
  // For {"ab", "c"} the table is 3, 2, 1 and the stored text is "AwIB|abc".
  return Store().SetString(key, Base64::Encode(table) + "|" + joined);
}

std::vector<std::string> PlayerPrefsX::GetStringArray(const std::string& key) {
  if (!Store().HasKey(key)) return {};
  const std::string text = Store().GetString(key);
  // The first bar is the separator even if the strings contain bars, because the Base64 alphabet
  // has none.
  const size_t bar = text.find('|');
  auto corrupt = [&key] {
    eng::Log::Error("Corrupt preference file for " + key);
    return std::vector<std::string>();
  };
  // Base64 of even a single byte takes 4 characters with padding, so a bar before position 4
  // cannot follow a valid table.
  if (bar == std::string::npos || bar < 4) return corrupt();
  const auto table = Base64::Decode(std::string_view(text).substr(0, bar));
  if (!table || table->empty()) return corrupt();
  if ((*table)[0] != static_cast<uint8_t>(Type::String)) {
    eng::Log::Error(key + " is not a string array");
    return {};
  }
  std::vector<std::string> out;
  size_t pos = bar + 1;
  for (size_t i = 1; i < table->size(); ++i) {
    const size_t len = (*table)[i];
    // Guards against text cut short. One bad length discards the strings already read, so callers
    // get the full list or an empty one.
    if (pos + len > text.size()) return corrupt();
    out.push_back(text.substr(pos, len));
    pos += len;
  }
  return out;
}

// The value itself is stored as readable text; only the companion entry is hashed. Both must be
// rewritten together, or the next read returns the default.
void PlayerPrefsX::SetEncriptString(const std::string& key, const std::string& value, const std::string& password) {
  Store().SetString(key, value);
  Store().SetString(key + ENCRYPT_HASH_KEY_SUFFIX, CheckString(key, value, password));
}

bool PlayerPrefsX::CheckEncryption(const std::string& key, const std::string& value, const std::string& password) {
  const std::string checkKey = key + ENCRYPT_HASH_KEY_SUFFIX;
  // A missing check entry counts as a failure, so a value written without SetEncriptString is not
  // accepted.
  return Store().HasKey(checkKey) && Store().GetString(checkKey) == CheckString(key, value, password);
}

std::string PlayerPrefsX::GetEncriptString(const std::string& key, const std::string& password,
                                           const std::string& defaultValue) {
  const std::string value = Store().GetString(key);
  return CheckEncryption(key, value, password) ? value : defaultValue;
}

void PlayerPrefsX::SetEncriptFloat(const std::string& key, float value, const std::string& password) {
  SetEncriptString(key, FloatText(value), password);
}
void PlayerPrefsX::SetEncriptInt(const std::string& key, int32_t value, const std::string& password) {
  SetEncriptString(key, std::to_string(value), password);
}
void PlayerPrefsX::SetEncriptLong(const std::string& key, int64_t value, const std::string& password) {
  SetEncriptString(key, std::to_string(value), password);
}
float PlayerPrefsX::GetEncriptFloat(const std::string& key, const std::string& password, float defaultValue) {
  // The default also passes through text and back, which is lossless for the formats used here.
  return ParseOrZero<float>(CheckedText(key, password, FloatText(defaultValue)));
}
int32_t PlayerPrefsX::GetEncriptInt(const std::string& key, const std::string& password, int32_t defaultValue) {
  return ParseOrZero<int32_t>(CheckedText(key, password, std::to_string(defaultValue)));
}
int64_t PlayerPrefsX::GetEncriptLong(const std::string& key, const std::string& password, int64_t defaultValue) {
  return ParseOrZero<int64_t>(CheckedText(key, password, std::to_string(defaultValue)));
}

bool PlayerPrefsX::HasKey(const std::string& key) { return Store().HasKey(key); }

void PlayerPrefsX::DeleteKey(const std::string& key) {
  Store().DeleteKey(key);
  // The companion check string goes too, so none is left behind for a value that no longer exists.
  Store().DeleteKey(key + ENCRYPT_HASH_KEY_SUFFIX);
}

void PlayerPrefsX::ShowArrayType(const std::string& key) {
  const std::string text = Store().GetString(key);
  if (text.empty()) return;
  // A string array's type byte sits in its table, before the "|".
  const size_t bar = text.find('|');
  // Other entries contain no bar and are decoded whole. Text that does not decode is skipped
  // without an error, as this is only a diagnostic.
  const auto bytes = Base64::Decode(bar == std::string::npos ? std::string_view(text) : std::string_view(text).substr(0, bar));
  if (!bytes || bytes->empty()) return;
  const uint8_t t = (*bytes)[0];
  if (t <= static_cast<uint8_t>(Type::Color))
    eng::Log::Info(key + " is a " + TypeName(static_cast<Type>(t)) + " array");
}

}  // namespace Quarvo::Utility
