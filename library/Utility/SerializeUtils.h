// An object to and from Base64 text through a small binary record format of ours.
//
// Only registered record types serialise: a type registers by specialising SerializeRecord<T> with a NAME
// and Write / Read over the byte writer and reader (bool, int32_t, int64_t, float, double, std::string and
// lists and string-keyed maps of registered types come registered). The text holds the type's name, and
// Deserialize<T> reads only T: text of another type, cut short or with lengths past its end is an Error,
// never an overread. The text is the writer's whole buffer, zero bytes after the record included.
#pragma once
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace Quarvo::Utility {

struct SerializeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class SerializeWriter {
 public:
  void Bytes(const void* data, size_t size);
  template <class N>
  void Number(N value) {  // little-endian
    static_assert(std::is_arithmetic_v<N>);
    uint8_t raw[sizeof(N)];
    std::memcpy(raw, &value, sizeof(N));
    Bytes(raw, sizeof(N));
  }
  void Size(size_t n) { Number(static_cast<uint32_t>(n)); }
  size_t Position() const { return mSize; }
  void Patch(size_t at, uint32_t value) { std::memcpy(mBuffer.data() + at, &value, sizeof value); }
  // The whole buffer: the bytes written, then zeros up to its capacity.
  const std::vector<uint8_t>& Buffer() const { return mBuffer; }

 private:
  std::vector<uint8_t> mBuffer = std::vector<uint8_t>(256);
  size_t mSize = 0;
};

class SerializeReader {
 public:
  SerializeReader(const uint8_t* data, size_t size) : mData(data), mEnd(data + size) {}
  void Bytes(void* out, size_t size);
  template <class N>
  N Number() {
    N value;
    Bytes(&value, sizeof(N));
    return value;
  }
  // A count of items each at least `itemBytes` long, refused when the rest cannot hold them.
  size_t Size(size_t itemBytes = 1);
  size_t Remaining() const { return static_cast<size_t>(mEnd - mData); }

 private:
  const uint8_t* mData;
  const uint8_t* mEnd;
};

template <class T, class = void>
struct SerializeRecord;  // unregistered types do not compile

template <class N>
struct SerializeRecord<N, std::enable_if_t<std::is_arithmetic_v<N>>> {
  static std::string Name() {
    if constexpr (std::is_same_v<N, bool>) return "bool";
    else if constexpr (std::is_same_v<N, int32_t>) return "int";
    else if constexpr (std::is_same_v<N, int64_t>) return "long";
    else if constexpr (std::is_same_v<N, float>) return "float";
    else if constexpr (std::is_same_v<N, double>) return "double";
    else static_assert(sizeof(N) == 0, "unregistered number type");
  }
  static void Write(SerializeWriter& w, N v) { w.Number(v); }
  static N Read(SerializeReader& r) {
    if constexpr (std::is_same_v<N, bool>) {
      const uint8_t b = r.Number<uint8_t>();
      if (b > 1) throw SerializeError("bad bool");
      return b == 1;
    } else {
      return r.Number<N>();
    }
  }
};

template <>
struct SerializeRecord<std::string> {
  static std::string Name() { return "string"; }
  static void Write(SerializeWriter& w, const std::string& s) {
    w.Size(s.size());
    w.Bytes(s.data(), s.size());
  }
  static std::string Read(SerializeReader& r) {
    std::string s(r.Size(), '\0');
    r.Bytes(s.data(), s.size());
    return s;
  }
};

template <class T>
struct SerializeRecord<std::vector<T>> {
  static std::string Name() { return "list<" + SerializeRecord<T>::Name() + ">"; }
  static void Write(SerializeWriter& w, const std::vector<T>& v) {
    w.Size(v.size());
    for (const T& item : v) SerializeRecord<T>::Write(w, item);
  }
  static std::vector<T> Read(SerializeReader& r) {
    std::vector<T> v(r.Size());
    for (T& item : v) item = SerializeRecord<T>::Read(r);
    return v;
  }
};

template <class T>
struct SerializeRecord<std::map<std::string, T>> {
  static std::string Name() { return "dict<" + SerializeRecord<T>::Name() + ">"; }
  static void Write(SerializeWriter& w, const std::map<std::string, T>& m) {
    w.Size(m.size());
    for (const auto& [k, v] : m) {
      SerializeRecord<std::string>::Write(w, k);
      SerializeRecord<T>::Write(w, v);
    }
  }
  static std::map<std::string, T> Read(SerializeReader& r) {
    std::map<std::string, T> m;
    for (size_t n = r.Size(5); n > 0; --n) {
      std::string k = SerializeRecord<std::string>::Read(r);
      m[std::move(k)] = SerializeRecord<T>::Read(r);
    }
    return m;
  }
};

class SerializeUtils {
 public:
  template <class T>
  static std::string Serialize(const T* obj) {
    SerializeWriter w;
    const size_t body = Begin(w, SerializeRecord<T>::Name(), obj != nullptr);
    if (obj) SerializeRecord<T>::Write(w, *obj);
    return End(w, body);
  }
  template <class T>
  static std::string Serialize(const T& obj) {
    return Serialize(&obj);
  }
  // Nothing for a serialised null; SerializeError for anything but a T.
  template <class T>
  static std::optional<T> Deserialize(const std::string& str) {
    std::vector<uint8_t> bytes;
    size_t bodySize = 0;
    if (!Open(str, SerializeRecord<T>::Name(), bytes, bodySize)) return std::nullopt;
    SerializeReader r(bytes.data() + bytes.size() - bodySize, bodySize);
    T value = SerializeRecord<T>::Read(r);
    if (r.Remaining() != 0) throw SerializeError("record longer than its content");
    return value;
  }

 private:
  static size_t Begin(SerializeWriter& w, const std::string& name, bool present);
  static std::string End(SerializeWriter& w, size_t bodyAt);
  // Checks the header; false for a null record. `bytes` ends with the record's body of `bodySize` bytes.
  static bool Open(const std::string& str, const std::string& name, std::vector<uint8_t>& bytes, size_t& bodySize);
};

}  // namespace Quarvo::Utility
