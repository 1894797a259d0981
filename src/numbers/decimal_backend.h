// The decimal library behind Decimal, and Decimal's two forms. Only the numbers room's own
// sources include this header: everything else sees Decimal through decimal_number.h.
#pragma once

#include <boost/math/constants/constants.hpp>
#include <boost/multiprecision/cpp_dec_float.hpp>
#include <cstring>
#include <new>
#include <type_traits>

#include "numbers/decimal_fixed.h"
#include "numbers/decimal_number.h"

namespace miv {

using DecimalBackend = boost::multiprecision::cpp_dec_float_50;
// Wide enough to take the whole turns off any double-sized angle (decimal_functions.cpp).
using WideDecimal = boost::multiprecision::number<boost::multiprecision::cpp_dec_float<420>>;

}  // namespace miv

// The library makes its tables and constants (powers of two and limits read from texts, pi to
// 420 digits) before main, in every program that holds one of its numbers, for fear of a first
// use from two threads at once. Each is a function's own static, made on its first use and
// guarded by the language, so that early start is left out here for the two precisions in use:
// a start of miv that never reaches the library no longer pays for them. The values are the
// same whenever they are made. These must come before any use of the two types.
namespace boost::multiprecision::backends {
template <>
inline cpp_dec_float<50>::initializer::initializer() {}
template <>
inline cpp_dec_float<50>::long_double_initializer::long_double_initializer() {}
template <>
inline cpp_dec_float<420>::initializer::initializer() {}
template <>
inline cpp_dec_float<420>::long_double_initializer::long_double_initializer() {}
}  // namespace boost::multiprecision::backends

namespace boost::multiprecision::default_ops {
template <const backends::cpp_dec_float<50>& (*F)()>
struct constant_initializer<backends::cpp_dec_float<50>, F> {
    static void do_nothing() {}
};
template <const backends::cpp_dec_float<420>& (*F)()>
struct constant_initializer<backends::cpp_dec_float<420>, F> {
    static void do_nothing() {}
};
}  // namespace boost::multiprecision::default_ops

namespace boost::math::constants::detail {
template <const miv::DecimalBackend& (*F)()>
struct constant_initializer<miv::DecimalBackend, F> {
    static void force_instantiate() {}
};
template <const miv::WideDecimal& (*F)()>
struct constant_initializer<miv::WideDecimal, F> {
    static void force_instantiate() {}
};
template <int N, const miv::DecimalBackend& (*F)()>
struct constant_initializer2<miv::DecimalBackend, N, F> {
    static void force_instantiate() {}
};
template <int N, const miv::WideDecimal& (*F)()>
struct constant_initializer2<miv::WideDecimal, N, F> {
    static void force_instantiate() {}
};
}  // namespace boost::math::constants::detail

namespace miv {

struct DecimalAccess {
    static_assert(sizeof(DecimalBackend) <= Decimal::kStorage);
    static_assert(alignof(DecimalBackend) <= 8);
    static_assert(sizeof(FixedDecimal) <= Decimal::kStorage);
    static_assert(std::is_trivially_copyable_v<FixedDecimal>);
    // Nothing to release, so the storage needs no destructor of its own.
    static_assert(std::is_trivially_destructible_v<DecimalBackend>);

    static bool is_fixed(const Decimal& d) noexcept { return d.form_ == Decimal::Form::fixed; }
    static FixedDecimal fixed(const Decimal& d) noexcept {
        FixedDecimal f;
        std::memcpy(&f, d.storage_, sizeof f);
        return f;
    }
    static void set_fixed(Decimal& d, const FixedDecimal& f) noexcept {
        std::memcpy(d.storage_, &f, sizeof f);
        d.form_ = Decimal::Form::fixed;
    }
    static const DecimalBackend& library(const Decimal& d) noexcept {
        return *std::launder(reinterpret_cast<const DecimalBackend*>(d.storage_));
    }
    static void set_library(Decimal& d, const DecimalBackend& value) noexcept {
        ::new (static_cast<void*>(d.storage_)) DecimalBackend(value);
        d.form_ = Decimal::Form::library;
    }
    static DecimalNumber number(double value, const Decimal& exact) { return {value, exact}; }
    static void set_value(DecimalNumber& n, double value) noexcept { n.value_ = value; }
};

// The library's value of either form.
DecimalBackend backend(const Decimal& d);
// A result of the library, held in its form; the fast form as it is.
Decimal decimal(const DecimalBackend& value);
Decimal decimal(const FixedDecimal& value) noexcept;

// The same value held in the library's form, so that every operation on it takes the library's
// path: for the test that holds the two paths to the same results.
Decimal library_form(const Decimal& d);

}  // namespace miv
