/*
 * Checks that EnumUtils takes its count and its random picks from the values listed in an
 * EnumTraits specialization, not from the numeric range of the enum.
 */
#include "library/Utility/EnumUtils.h"

#include <gtest/gtest.h>

#include <set>

namespace {
enum class Big { v0, v1, v2, v3, v4, v5, v6, v7, v8, v9, v10, v11, v12, v13, v14, v15, v16,
                 v17, v18, v19, v20, v21, v22, v23, v24, v25, v26, v27, v28, v29, v30, v31, v32 };
// Out of order, with gaps and a negative value, so code that assumed 0 to n - 1 would fail.
enum class Sparse { a = 40, b = -3, c = 7 };
}  // namespace

// The specialization has to come before the first use of EnumUtils with this enum.
template <>
struct Quarvo::Utility::EnumTraits<Big> {
  static constexpr Big values[] = {Big::v0,  Big::v1,  Big::v2,  Big::v3,  Big::v4,  Big::v5,  Big::v6,
                                   Big::v7,  Big::v8,  Big::v9,  Big::v10, Big::v11, Big::v12, Big::v13,
                                   Big::v14, Big::v15, Big::v16, Big::v17, Big::v18, Big::v19, Big::v20,
                                   Big::v21, Big::v22, Big::v23, Big::v24, Big::v25, Big::v26, Big::v27,
                                   Big::v28, Big::v29, Big::v30, Big::v31, Big::v32};
};
template <>
struct Quarvo::Utility::EnumTraits<Sparse> {
  static constexpr Sparse values[] = {Sparse::a, Sparse::b, Sparse::c};
};

namespace {
using Quarvo::Utility::EnumUtils;

TEST(EnumUtilsTest, LengthCountsDeclaredValues) {
  EXPECT_EQ(EnumUtils::GetLength<Big>(), 33);
  EXPECT_EQ(EnumUtils::GetLength<Sparse>(), 3);
}

TEST(EnumUtilsTest, RandomReturnsDeclaredValuesOnly) {
  std::set<int> seen;
  // With three values, 300 draws make it practically certain that an even pick hits each of them;
  // the set drops repeats.
  for (int i = 0; i < 300; ++i) seen.insert(static_cast<int>(EnumUtils::Random<Sparse>()));
  EXPECT_EQ(seen, (std::set<int>{-3, 7, 40}));
}
}  // namespace
