// What a file operation hands back: success, or the system's reason for the failure. The reason
// travels with the result, so no caller reads errno after the fact.
#pragma once

#include <cerrno>
#include <optional>
#include <system_error>
#include <utility>

namespace miv::dos {

// The reason errno holds now; EIO when a call failed without setting it.
inline std::error_code last_error() {
    return std::error_code(errno != 0 ? errno : EIO, std::generic_category());
}
inline std::error_code error_of(int errno_value) {
    return std::error_code(errno_value, std::generic_category());
}

// An operation without a value: true when it succeeded.
class [[nodiscard]] Status {
public:
    Status() = default;
    Status(std::error_code error) : error_(error) {}  // NOLINT: a failure is its reason

    bool ok() const { return !error_; }
    explicit operator bool() const { return ok(); }
    const std::error_code& error() const { return error_; }

private:
    std::error_code error_;
};

// An operation that gives a value: the value, or the reason there is none.
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}      // NOLINT
    Result(std::error_code error) : error_(error) {}   // NOLINT
    Result(Status status) : error_(status.error()) {}  // NOLINT: a failed status

    bool has_value() const { return value_.has_value(); }
    explicit operator bool() const { return has_value(); }
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    template <class U>
    T value_or(U&& fallback) const& {
        return value_.value_or(std::forward<U>(fallback));
    }
    const T& value() const { return value_.value(); }
    const std::error_code& error() const { return error_; }
    // Compares the value as an optional does: nothing equals only nothing.
    friend bool operator==(const Result& a, const Result& b) { return a.value_ == b.value_; }
    template <class U>
    friend bool operator==(const Result& a, const U& b) {
        return a.value_ == b;
    }
    Status status() const { return has_value() ? Status() : Status(error_); }
    // The value alone, for a caller that needs no reason.
    std::optional<T> take() && { return std::move(value_); }

private:
    std::optional<T> value_;
    std::error_code error_;
};

}  // namespace miv::dos
