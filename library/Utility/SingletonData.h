// A single plain object of type T, created with its parameterless constructor on first access.
#pragma once
#include <memory>

namespace Quarvo::Utility {

template <class T>
class SingletonData {
 public:
  static T& Instance() {
    if (!sInst) sInst = std::make_unique<T>();
    return *sInst;
  }

 protected:
  SingletonData() = default;

 private:
  static inline std::unique_ptr<T> sInst;
};

}  // namespace Quarvo::Utility
