// Template values for small records inside component fields: a JSON object whose keys are the
// record's member names. Missing keys keep their defaults; a value of the wrong type fails the field.
#pragma once
#include <nlohmann/json.hpp>

#include "engine/FieldCodec.h"

template <class T>
bool StructField(const nlohmann::json& j, const char* key, T& v, eng::FieldContext& ctx) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  return eng::FieldCodec<T>::Set(v, *it, ctx);
}

// Declares eng::FieldCodec<TYPE> whose Set body follows as a block using `j`, `v` and `ctx`.
#define PRESENTATION_STRUCT_CODEC(TYPE, NAME)                                              \
  template <>                                                                              \
  struct eng::FieldCodec<TYPE> {                                                           \
    static const char* TypeName() { return NAME; }                                         \
    static bool Set(TYPE& v, const nlohmann::json& j, eng::FieldContext& ctx) {            \
      return j.is_object() && SetMembers(v, j, ctx);                                       \
    }                                                                                      \
    static bool SetMembers(TYPE& v, const nlohmann::json& j, eng::FieldContext& ctx);      \
  };                                                                                       \
  inline bool eng::FieldCodec<TYPE>::SetMembers(TYPE& v, const nlohmann::json& j, eng::FieldContext& ctx)
