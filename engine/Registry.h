// Registry of component classes by name: a factory, the fields a template may set, and the methods a
// script may call by name (no argument or one string argument).
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/FieldCodec.h"
#include "engine/Object.h"

namespace eng {

struct FieldInfo {
  std::string name;
  std::string type;  // a readable type name, for the registry dump
  std::function<bool(Component*, const nlohmann::json&, FieldContext&)> set;
};

struct MethodInfo {
  std::string name;
  bool takesString = false;
  std::function<void(Component*, const std::string*)> call;
};

struct ClassInfo {
  std::string name;
  std::string baseName;  // registered base class, or empty
  std::function<std::unique_ptr<Component>()> factory;  // empty for abstract classes
  std::map<std::string, FieldInfo> fields;
  std::map<std::string, MethodInfo> methods;

  const ClassInfo* Base() const;
  // Field or method of this class or its registered bases; null when none.
  const FieldInfo* FindField(const std::string& n) const;
  const MethodInfo* FindMethod(const std::string& n) const;
};

class Registry {
 public:
  static Registry& Get();
  ClassInfo& Declare(const std::string& name);
  const ClassInfo* Find(const std::string& name) const;
  // The registered class of a component by its dynamic type; null when not registered.
  const ClassInfo* FindByType(const std::type_info& t) const;
  void BindType(const std::type_info& t, const ClassInfo* info);
  const std::map<std::string, ClassInfo>& Classes() const { return mClasses; }
  // True when some registered class has a method of that name.
  bool AnyClassHasMethod(const std::string& method) const;
  // The registry written out: one line per class, field and method, sorted.
  std::string Dump() const;

 private:
  std::map<std::string, ClassInfo> mClasses;
  std::map<std::string, const ClassInfo*> mByType;  // keyed by type_info::name()
};

template <class C>
class ClassBuilder {
 public:
  explicit ClassBuilder(const char* name) : mInfo(Registry::Get().Declare(name)) {
    if constexpr (std::is_default_constructible_v<C> && !std::is_abstract_v<C>)
      mInfo.factory = [] { return std::unique_ptr<Component>(new C()); };
    Registry::Get().BindType(typeid(C), &mInfo);
  }

 protected:
  template <class B> void Base(const char* baseName) {
    static_assert(std::is_base_of_v<B, C>);
    mInfo.baseName = baseName;
  }
  template <class T> void Field(const char* name, T C::*member) {
    FieldInfo f;
    f.name = name;
    f.type = FieldCodec<T>::TypeName();
    f.set = [member](Component* c, const nlohmann::json& j, FieldContext& ctx) {
      return FieldCodec<T>::Set(static_cast<C*>(c)->*member, j, ctx);
    };
    mInfo.fields[name] = std::move(f);
  }
  void Method(const char* name, void (C::*fn)()) {
    MethodInfo m;
    m.name = name;
    m.call = [fn](Component* c, const std::string*) { (static_cast<C*>(c)->*fn)(); };
    mInfo.methods[name] = std::move(m);
  }
  void Method(const char* name, void (C::*fn)(const std::string&)) {
    MethodInfo m;
    m.name = name;
    m.takesString = true;
    m.call = [fn](Component* c, const std::string* a) { (static_cast<C*>(c)->*fn)(a ? *a : std::string()); };
    mInfo.methods[name] = std::move(m);
  }

  ClassInfo& mInfo;
};

}  // namespace eng

// Registers a component class; the braces that follow hold Base<>(), Field() and Method() calls:
//   ENGINE_REGISTER(MyStage) { Field("Speed", &MyStage::Speed); Method("OnJudge", &MyStage::OnJudge); }
#define ENGINE_REGISTER(C)                                        \
  namespace {                                                     \
  struct C##_Registrar : ::eng::ClassBuilder<C> {                 \
    C##_Registrar();                                              \
  };                                                              \
  C##_Registrar s##C##_registrar;                                 \
  }                                                               \
  C##_Registrar::C##_Registrar() : ::eng::ClassBuilder<C>(#C)
