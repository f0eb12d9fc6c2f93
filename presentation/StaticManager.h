// Holder of the shared font-manager instances: one child object per template, made on first request.
#pragma once
#include <memory>

#include "engine/Object.h"
#include "engine/Resources.h"

class StaticManager : public eng::Component {
 public:
  // The holder (the first StaticManager created), or null.
  static StaticManager* Instance() { return sInstance.Get(); }
  // The holder's child named like the template, instantiated on first request; null (logged
  // "instance is null") without a holder, or when the template is null.
  static eng::Object* GetInstanceOf(const std::shared_ptr<eng::Template>& tpl);
  // The template's own name (its root "name").
  static std::string TemplateName(const eng::Template& tpl);

 protected:
  void OnCreate() override;

 private:
  static inline eng::Ref<StaticManager> sInstance;
};
