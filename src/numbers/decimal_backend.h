// The decimal library behind Decimal, and Decimal's two forms. Only the numbers room's own
// sources include this header: everything else sees Decimal through decimal_number.h.
#pragma once

#include <boost/multiprecision/cpp_dec_float.hpp>
#include <cstring>
#include <new>
#include <type_traits>

#include "numbers/decimal_fixed.h"
#include "numbers/decimal_number.h"

namespace miv {

using DecimalBackend = boost::multiprecision::cpp_dec_float_50;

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
