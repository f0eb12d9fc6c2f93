// Conversion of template JSON values into component fields.
#pragma once
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Math.h"
#include "engine/Object.h"

namespace eng {

class Texture;
class Mesh;
class Template;
class TextAsset;
class SoundClip;

// What a field setter may need: the template's path for messages, and a way to resolve object
// references ("a/b" relative to the template root, "." for the root) once the whole instance exists.
struct FieldContext {
  std::string source;  // template path, for log lines
  Object* root = nullptr;  // root of the (nested) template whose fields are being set
  std::function<Object*(const std::string&)> resolveObject;
  std::vector<std::function<void()>> deferred;  // run after every object of the instance exists
};

std::shared_ptr<void> LoadResourceForField(const std::string& path, int kind);
enum ResourceKind { kTexture = 0, kMesh = 1, kTemplate = 2, kText = 3, kSound = 4 };

template <class T, class = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
  static const char* TypeName() { return "bool"; }
  static bool Set(bool& v, const nlohmann::json& j, FieldContext&) {
    if (j.is_boolean()) { v = j.get<bool>(); return true; }
    if (j.is_number()) { v = j.get<double>() != 0; return true; }
    return false;
  }
};

// A JSON number as an integer of type T, a fraction truncated toward zero; false when it is no number or
// out of T's range. An unsigned type also takes the signed values of its width (-1: every bit set).
template <class T>
bool JsonInteger(const nlohmann::json& j, T& out) {
  using Lim = std::numeric_limits<T>;
  using Signed = std::make_signed_t<T>;
  const auto fromSigned = [&out](int64_t s) {
    if constexpr (std::is_signed_v<T>) {
      if (s < Lim::min() || s > Lim::max()) return false;
      out = static_cast<T>(s);
    } else {
      if (s < std::numeric_limits<Signed>::min()) return false;
      if (s < 0) { out = static_cast<T>(static_cast<Signed>(s)); return true; }
      if (static_cast<uint64_t>(s) > Lim::max()) return false;
      out = static_cast<T>(s);
    }
    return true;
  };
  if (j.is_number_unsigned()) {
    const uint64_t u = j.get<uint64_t>();
    if (u > static_cast<uint64_t>(Lim::max())) return false;
    out = static_cast<T>(u);
    return true;
  }
  if (j.is_number_integer()) return fromSigned(j.get<int64_t>());
  if (!j.is_number()) return false;
  // 2^63 and -2^63 are exact doubles; the truncated value must lie in [-2^63, 2^63).
  const double d = std::trunc(j.get<double>());
  if (!(d >= -0x1p63 && d < 0x1p63)) return false;
  return fromSigned(static_cast<int64_t>(d));
}

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static const char* TypeName() { return "int"; }
  static bool Set(T& v, const nlohmann::json& j, FieldContext&) { return JsonInteger(j, v); }
};

// An enum takes any value of its underlying type; the type must be fixed (`enum E : int`) so that every
// such value is a valid E.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  using U = std::underlying_type_t<T>;
  static_assert(requires { T{U{}}; }, "an enum field needs a fixed underlying type");
  static const char* TypeName() { return "enum"; }
  static bool Set(T& v, const nlohmann::json& j, FieldContext&) {
    U u;
    if (!JsonInteger(j, u)) return false;
    v = static_cast<T>(u);
    return true;
  }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static const char* TypeName() { return "float"; }
  static bool Set(T& v, const nlohmann::json& j, FieldContext&) {
    if (!j.is_number()) return false;
    v = static_cast<T>(j.get<double>());
    return true;
  }
};

template <>
struct FieldCodec<std::string> {
  static const char* TypeName() { return "string"; }
  static bool Set(std::string& v, const nlohmann::json& j, FieldContext&) {
    if (!j.is_string()) return false;
    v = j.get<std::string>();
    return true;
  }
};

bool JsonFloats(const nlohmann::json& j, float* out, size_t n);

template <>
struct FieldCodec<Vec2> {
  static const char* TypeName() { return "vec2"; }
  static bool Set(Vec2& v, const nlohmann::json& j, FieldContext&) { return JsonFloats(j, &v.x, 2); }
};
template <>
struct FieldCodec<Vec3> {
  static const char* TypeName() { return "vec3"; }
  static bool Set(Vec3& v, const nlohmann::json& j, FieldContext&) { return JsonFloats(j, &v.x, 3); }
};
template <>
struct FieldCodec<Color> {
  static const char* TypeName() { return "color"; }
  static bool Set(Color& v, const nlohmann::json& j, FieldContext&) { return JsonFloats(j, &v.r, 4); }
};
template <>
struct FieldCodec<Rect> {
  static const char* TypeName() { return "rect"; }
  static bool Set(Rect& v, const nlohmann::json& j, FieldContext&) { return JsonFloats(j, &v.x, 4); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static std::string TypeNameS() { return std::string("list<") + FieldCodec<T>::TypeName() + ">"; }
  static const char* TypeName() {
    static const std::string n = TypeNameS();
    return n.c_str();
  }
  static bool Set(std::vector<T>& v, const nlohmann::json& j, FieldContext& ctx) {
    if (!j.is_array()) return false;
    v.clear();
    v.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i)
      if (!FieldCodec<T>::Set(v[i], j[i], ctx)) return false;
    return true;
  }
};

template <class R> constexpr int ResourceKindOf();
template <> constexpr int ResourceKindOf<Texture>() { return kTexture; }
template <> constexpr int ResourceKindOf<Mesh>() { return kMesh; }
template <> constexpr int ResourceKindOf<Template>() { return kTemplate; }
template <> constexpr int ResourceKindOf<TextAsset>() { return kText; }
template <> constexpr int ResourceKindOf<SoundClip>() { return kSound; }

// A resource field: the JSON value is the resource path; a missing resource leaves null (logged).
template <class R>
struct FieldCodec<std::shared_ptr<R>> {
  static const char* TypeName() { return "resource"; }
  static bool Set(std::shared_ptr<R>& v, const nlohmann::json& j, FieldContext&) {
    if (j.is_null()) { v.reset(); return true; }
    if (!j.is_string()) return false;
    v = std::static_pointer_cast<R>(LoadResourceForField(j.get<std::string>(), ResourceKindOf<R>()));
    return true;
  }
};

// An object reference inside the template: a path from the template root.
template <>
struct FieldCodec<ObjectHandle> {
  static const char* TypeName() { return "object"; }
  static bool Set(ObjectHandle& v, const nlohmann::json& j, FieldContext& ctx) {
    if (j.is_null()) { v.Reset(); return true; }
    if (!j.is_string()) return false;
    std::string path = j.get<std::string>();
    ObjectHandle* target = &v;
    Object* root = ctx.root;
    ctx.deferred.push_back([target, path, root, &ctx] {
      Object* o = root ? root->FindPath(path) : ctx.resolveObject(path);
      *target = o ? o->Handle() : ObjectHandle();
    });
    return true;
  }
};

// A component reference: the first component of type T on the object at that path.
template <class T>
struct FieldCodec<Ref<T>> {
  static const char* TypeName() { return "component"; }
  static bool Set(Ref<T>& v, const nlohmann::json& j, FieldContext& ctx) {
    if (j.is_null()) { v.Reset(); return true; }
    if (!j.is_string()) return false;
    std::string path = j.get<std::string>();
    Ref<T>* target = &v;
    Object* root = ctx.root;
    ctx.deferred.push_back([target, path, root, &ctx] {
      Object* o = root ? root->FindPath(path) : ctx.resolveObject(path);
      *target = Ref<T>(o ? o->GetComponent<T>() : nullptr);
    });
    return true;
  }
};

}  // namespace eng
