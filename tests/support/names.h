// names.h -- how a table of cases names its tests and shows a case in a failure
//
// For a case with a `name`: INSTANTIATE_TEST_SUITE_P(..., ValuesIn(cases), case_name<Case>),
// and `using test::PrintTo;` in the namespace of the case, where gtest looks for it. For
// a table of names, case_name<const char*> or case_name<std::string>.
#pragma once

#include <gtest/gtest.h>

#include <concepts>
#include <ostream>
#include <string>
#include <string_view>

namespace kubra::test {

// The name as a test name: "level-one-won" becomes "level_one_won".
std::string test_name(std::string_view name);

template <typename Case>
concept NamedCase = requires(const Case& c) {
    { c.name } -> std::convertible_to<std::string_view>;
};

template <NamedCase Case>
std::string case_name(const testing::TestParamInfo<Case>& info) {
    return test_name(info.param.name);
}

// For a table of names, such as the names of key scripts.
template <std::convertible_to<std::string_view> Name>
std::string case_name(const testing::TestParamInfo<Name>& info) {
    return test_name(info.param);
}

template <NamedCase Case>
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

}  // namespace kubra::test
