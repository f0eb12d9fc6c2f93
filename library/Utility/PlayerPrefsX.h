// Typed values over the key-value store (PrefsStore): bools, 64-bit integers, vectors, rotations and
// colours, arrays packed into Base64 behind a type byte, bool arrays as bit sets, string arrays with a
// length table, and strings and numbers with an MD5 check string kept under a second key.
//
// The check strings only catch careless edits of the file: anyone can recompute them. Should anything
// ever rely on them, an HMAC-SHA-256 under a key of the device replaces them. String-array lengths are
// UTF-8 bytes; numbers are written as text in the C locale.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace Quarvo::Utility {

class PrefsStore;

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  bool operator==(const Quaternion&) const = default;
};

class PlayerPrefsX {
 public:
  static constexpr const char* ENCRYPT_HASH_KEY_SUFFIX = "_save_key";
  enum class ArrayType : uint8_t { Float = 0, Int32 = 1, Bool = 2, String = 3, Vector2 = 4, Vector3 = 5, Quaternion = 6, Color = 7 };

  // The store every call works on: PrefsStore::Default() unless a test sets another (null: back to it).
  static void SetStore(PrefsStore* store);

  static bool SetBool(const std::string& name, bool value);
  static bool GetBool(const std::string& name, bool defaultValue = false);
  static void SetLong(const std::string& key, int64_t value);
  static int64_t GetLong(const std::string& key, int64_t defaultValue = 0);

  static bool SetVector2(const std::string& key, eng::Vec2 value);
  static bool SetVector3(const std::string& key, eng::Vec3 value);
  static bool SetQuaternion(const std::string& key, Quaternion value);
  static bool SetColor(const std::string& key, eng::Color value);
  // Fewer stored components than needed give zero (the identity rotation, the colour 0, 0, 0, 0).
  static eng::Vec2 GetVector2(const std::string& key);
  static eng::Vec2 GetVector2(const std::string& key, eng::Vec2 defaultValue);
  static eng::Vec3 GetVector3(const std::string& key);
  static eng::Vec3 GetVector3(const std::string& key, eng::Vec3 defaultValue);
  static Quaternion GetQuaternion(const std::string& key);
  static Quaternion GetQuaternion(const std::string& key, Quaternion defaultValue);
  static eng::Color GetColor(const std::string& key);
  static eng::Color GetColor(const std::string& key, eng::Color defaultValue);

  static bool SetIntArray(const std::string& key, const std::vector<int32_t>& values);
  static bool SetFloatArray(const std::string& key, const std::vector<float>& values);
  static bool SetVector2Array(const std::string& key, const std::vector<eng::Vec2>& values);
  static bool SetVector3Array(const std::string& key, const std::vector<eng::Vec3>& values);
  static bool SetQuaternionArray(const std::string& key, const std::vector<Quaternion>& values);
  static bool SetColorArray(const std::string& key, const std::vector<eng::Color>& values);
  static bool SetBoolArray(const std::string& key, const std::vector<bool>& values);
  // Refused (false, nothing stored) when a string is 256 bytes or longer.
  static bool SetStringArray(const std::string& key, const std::vector<std::string>& values);

  // Empty when the key is missing or its value is refused (logged); the forms with a default give
  // `defaultSize` copies of it for a missing key.
  static std::vector<int32_t> GetIntArray(const std::string& key);
  static std::vector<int32_t> GetIntArray(const std::string& key, int32_t defaultValue, int defaultSize);
  static std::vector<float> GetFloatArray(const std::string& key);
  static std::vector<float> GetFloatArray(const std::string& key, float defaultValue, int defaultSize);
  static std::vector<eng::Vec2> GetVector2Array(const std::string& key);
  static std::vector<eng::Vec2> GetVector2Array(const std::string& key, eng::Vec2 defaultValue, int defaultSize);
  static std::vector<eng::Vec3> GetVector3Array(const std::string& key);
  static std::vector<eng::Vec3> GetVector3Array(const std::string& key, eng::Vec3 defaultValue, int defaultSize);
  static std::vector<Quaternion> GetQuaternionArray(const std::string& key);
  static std::vector<Quaternion> GetQuaternionArray(const std::string& key, Quaternion defaultValue, int defaultSize);
  static std::vector<eng::Color> GetColorArray(const std::string& key);
  static std::vector<eng::Color> GetColorArray(const std::string& key, eng::Color defaultValue, int defaultSize);
  static std::vector<bool> GetBoolArray(const std::string& key);
  static std::vector<bool> GetBoolArray(const std::string& key, bool defaultValue, int defaultSize);
  static std::vector<std::string> GetStringArray(const std::string& key);
  static std::vector<std::string> GetStringArray(const std::string& key, const std::string& defaultValue, int defaultSize);

  static void SetEncriptString(const std::string& key, const std::string& value, const std::string& password);
  static std::string GetEncriptString(const std::string& key, const std::string& password, const std::string& defaultValue);
  static void SetEncriptFloat(const std::string& key, float value, const std::string& password);
  static void SetEncriptInt(const std::string& key, int32_t value, const std::string& password);
  static void SetEncriptLong(const std::string& key, int64_t value, const std::string& password);
  // The checked number, else the default; a text that does not parse reads as 0.
  static float GetEncriptFloat(const std::string& key, const std::string& password, float defaultValue);
  static int32_t GetEncriptInt(const std::string& key, const std::string& password, int32_t defaultValue);
  static int64_t GetEncriptLong(const std::string& key, const std::string& password, int64_t defaultValue);
  static bool CheckEncryption(const std::string& key, const std::string& value, const std::string& password);

  static bool HasKey(const std::string& key);
  // The value and its check string.
  static void DeleteKey(const std::string& key);
  // Logs key + " is a " + the type's name + " array"; nothing for an empty value.
  static void ShowArrayType(const std::string& key);

  static const char* TypeName(ArrayType type);
};

}  // namespace Quarvo::Utility
