#pragma once
// The test name of a parameterised case that carries its own `name`:
//   INSTANTIATE_TEST_SUITE_P(Cases, Suite, ::testing::ValuesIn(kCases), test_support::ParamName());
#include <string>

#include <gtest/gtest.h>

namespace test_support {

struct ParamName {
  template <class Param>
  std::string operator()(const ::testing::TestParamInfo<Param>& p) const {
    return std::string(p.param.name);
  }
};

}  // namespace test_support
