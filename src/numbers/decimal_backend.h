// The decimal library behind Decimal. Only the numbers room's own sources include this header:
// everything else sees Decimal through decimal_number.h.
#pragma once

#include <boost/multiprecision/cpp_dec_float.hpp>
#include <new>
#include <type_traits>

#include "numbers/decimal_number.h"

namespace miv {

using DecimalBackend = boost::multiprecision::cpp_dec_float_50;

struct DecimalAccess {
    static_assert(sizeof(DecimalBackend) <= Decimal::kStorage);
    static_assert(alignof(DecimalBackend) <= 8);
    // Nothing to release, so the storage needs no destructor of its own.
    static_assert(std::is_trivially_destructible_v<DecimalBackend>);

    static DecimalBackend& of(Decimal& d) noexcept {
        return *std::launder(reinterpret_cast<DecimalBackend*>(d.storage_));
    }
    static const DecimalBackend& of(const Decimal& d) noexcept {
        return *std::launder(reinterpret_cast<const DecimalBackend*>(d.storage_));
    }
    static Decimal make(const DecimalBackend& value) noexcept {
        Decimal d;
        of(d) = value;
        return d;
    }
    static void construct(Decimal& d, const DecimalBackend& value) noexcept {
        ::new (static_cast<void*>(d.storage_)) DecimalBackend(value);
    }
    static DecimalNumber number(double value, const Decimal& exact) { return {value, exact}; }
    static void set_value(DecimalNumber& n, double value) noexcept { n.value_ = value; }
};

inline const DecimalBackend& backend(const Decimal& d) noexcept {
    return DecimalAccess::of(d);
}
inline Decimal decimal(const DecimalBackend& value) noexcept {
    return DecimalAccess::make(value);
}

}  // namespace miv
