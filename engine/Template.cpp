// Instantiation of object templates.
#include <algorithm>
#include <functional>

#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Resources.h"
#include "engine/World.h"

namespace eng {

namespace {
// Objects one instantiation may create, nested templates included: far above the largest template we ship
// (a few dozen objects), it stops a template that multiplies itself through its nested templates.
constexpr size_t MAX_INSTANCE_OBJECTS = 10000;
}  // namespace

// Builds one instance depth first from template JSON: Build makes the object for a node, Apply
// fills it and calls Build again for the children, and Finish runs the deferred calls once the
// tree is whole. The object count, the failure flag and the field context pile up over the build,
// so each instantiation needs its own builder.
class TemplateBuilder {
 public:
  TemplateBuilder(World& w, const Template& tpl) : mWorld(w) {
    mCtx.source = tpl.path;
    mChain.push_back(&tpl);
  }

  // True once the instance was refused (a template including itself, too many objects); logged once.
  bool Failed() const { return mFailed; }

  // Depth 0 is the instance's root. Null has two meanings: with mFailed set the whole instance is
  // refused, without it only this node and what lies below it are left out and the siblings are
  // still built.
  std::unique_ptr<Object> Build(const nlohmann::json& node, int depth) {
    if (mFailed) return nullptr;
    if (depth > 64) {
      Log::Error("template " + mCtx.source + ": nesting too deep");
      return nullptr;
    }
    const nlohmann::json* src = &node;
    std::shared_ptr<Template> nested;
    if (node.contains("template") && node["template"].is_string()) {
      nested = Resources::LoadTemplate(node["template"].get<std::string>());
      if (!nested) {
        Log::Error("template " + mCtx.source + ": nested template '" + node["template"].get<std::string>() +
                   "' not found");
        return nullptr;
      }
      // If A includes B and B includes A, the chain holds A and B when A turns up again, and the
      // log shows "A > B > A". Only the templates around this node are in the chain, so using one
      // template several times side by side is allowed.
      if (std::find(mChain.begin(), mChain.end(), nested.get()) != mChain.end()) {
        std::string chain;
        for (const Template* t : mChain) chain += t->path + " > ";
        Fail("template " + mCtx.source + ": includes itself (" + chain + nested->path + ")");
        return nullptr;
      }
      // Keeps the nested template alive for the builder's life, as src and mChain point into it
      // without owning it.
      mKeep.push_back(nested);
      src = &nested->root;
    }
    // Counted before the object is made: number 10000 still passes, number 10001 refuses the
    // instance.
    if (++mObjects > MAX_INSTANCE_OBJECTS) {
      Fail("template " + mCtx.source + ": more than " + std::to_string(MAX_INSTANCE_OBJECTS) + " objects");
      return nullptr;
    }
    if (nested) mChain.push_back(nested.get());
    auto obj = mWorld.NewObject();
    // References inside a template are paths from that template's own root, nested ones included.
    Object* outerRoot = mCtx.root;
    // A plain child keeps the surrounding root. The old root is put back below, so the siblings
    // after a nested template get their own template's root again.
    if (depth == 0 || nested) mCtx.root = obj.get();
    Apply(*obj, *src, depth);
    // The including node goes on top of the template's own values, so its name, tag, layer, active
    // flag and transform win. Components and children written beside "template" are not applied.
    if (src != &node) Apply(*obj, node, depth, /*overridesOnly=*/true);
    mCtx.root = outerRoot;
    if (nested) mChain.pop_back();
    return obj;
  }

  // A key that is missing or of the wrong type leaves the object's present value alone, which lets
  // the second pass override single values. Over a template position of [1, 2, 3], an override of
  // [5] gives [5, 2, 3].
  void Apply(Object& obj, const nlohmann::json& n, int depth, bool overridesOnly = false) {
    auto vec = [](const nlohmann::json& j, Vec3 def) {
      Vec3 v = def;
      if (j.is_array())
        for (size_t i = 0; i < j.size() && i < 3; ++i)
          if (j[i].is_number()) (&v.x)[i] = j[i].get<float>();
      return v;
    };
    if (n.contains("name") && n["name"].is_string()) obj.SetName(n["name"].get<std::string>());
    if (n.contains("tag") && n["tag"].is_string()) obj.SetTag(n["tag"].get<std::string>());
    if (n.contains("layer") && n["layer"].is_number_integer()) {
      int layer = 0;
      if (JsonInteger(n["layer"], layer)) obj.SetLayer(layer);
      else Log::Error("object '" + obj.Name() + "': layer " + n["layer"].dump() + " out of range 0..31");
    }
    // Sets the flag only; the hooks come from the activation pass at the end of Instantiate.
    if (n.contains("active") && n["active"].is_boolean()) obj.mActiveSelf = n["active"].get<bool>();
    if (n.contains("position")) obj.SetLocalPosition(vec(n["position"], obj.LocalPosition()));
    if (n.contains("rotation")) obj.SetLocalEuler(vec(n["rotation"], obj.LocalEuler()));
    if (n.contains("scale")) obj.SetLocalScale(vec(n["scale"], obj.LocalScale()));
    if (overridesOnly) return;
    if (n.contains("components") && n["components"].is_array()) {
      for (auto& cj : n["components"]) AddComponent(obj, cj);
    }
    if (n.contains("children") && n["children"].is_array()) {
      for (auto& ch : n["children"]) {
        auto child = Build(ch, depth + 1);
        if (mFailed) return;
        if (!child) continue;
        // Linked only once the child's own subtree is built. Until then the child has no parent,
        // so a field that needs the finished tree has to wait for Finish.
        child->mParent = &obj;
        obj.mChildren.push_back(std::move(child));
      }
    }
  }

  void AddComponent(Object& obj, const nlohmann::json& cj) {
    if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
      Log::Error("template " + mCtx.source + ": component without a type on '" + obj.Name() + "'");
      return;
    }
    const std::string type = cj["type"].get<std::string>();
    const ClassInfo* info = Registry::Get().Find(type);
    if (!info || !info->factory) {
      Log::Error("template " + mCtx.source + ": unknown component class '" + type + "' on '" + obj.Name() + "'");
      return;
    }
    // While mBuilding is above zero OnComponentAttached runs no hooks, so the fields below are set
    // before OnCreate.
    Component* c = obj.AttachComponent(info->factory(), info);
    if (cj.contains("enabled") && cj["enabled"].is_boolean()) c->mEnabled = cj["enabled"].get<bool>();
    if (cj.contains("fields") && cj["fields"].is_object()) {
      for (auto& [key, value] : cj["fields"].items()) {
        const FieldInfo* f = info->FindField(key);
        if (!f) {
          Log::Error("template " + mCtx.source + ": no field '" + key + "' on " + type + " ('" + obj.Name() + "')");
          continue;
        }
        if (!f->set(c, value, mCtx))
          Log::Error("template " + mCtx.source + ": bad value for " + type + "." + key + " ('" + obj.Name() + "')");
      }
    }
  }

  void Fail(const std::string& error) {
    Log::Error(error);
    mFailed = true;
  }

  // Needs the complete tree, since a path may lead to an object built later than the field that
  // names it.
  void Finish(Object* root) {
    mCtx.resolveObject = [root](const std::string& path) -> Object* { return root->FindPath(path); };
    for (auto& d : mCtx.deferred) d();
    mCtx.deferred.clear();
  }

 private:
  World& mWorld;
  FieldContext mCtx;
  std::vector<std::shared_ptr<Template>> mKeep;
  std::vector<const Template*> mChain;  // the template being built and the nested ones around this node
  size_t mObjects = 0;
  bool mFailed = false;
};

// mBuilding holds back the hooks from the first object to the last deferred call. It is a counter,
// so every way out must lower it again.
Object* World::Instantiate(const Template& tpl, Object* parent) {
  ++mBuilding;
  TemplateBuilder b(*this, tpl);
  std::unique_ptr<Object> root = b.Build(tpl.root, 0);
  if (b.Failed()) root.reset();  // the partial instance goes without hooks
  if (!root) {
    --mBuilding;
    return nullptr;
  }
  root->SetName(root->Name() + "(Clone)");
  Object* raw = root.get();
  if (parent) {
    root->mParent = parent;
    parent->mChildren.push_back(std::move(root));
  } else {
    mRoots.push_back(std::move(root));
  }
  // After the root is linked to its parent and before the hooks, so OnCreate finds its references
  // filled in.
  b.Finish(raw);
  --mBuilding;
  if (raw->ActiveInHierarchy() && mBuilding == 0) PropagateActivation(raw, true);
  return raw;
}

}  // namespace eng
