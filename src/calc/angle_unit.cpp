#include "calc/angle_unit.h"

namespace miv {

std::optional<AngleUnit> angle_unit_of(std::string_view token) {
    if (token == "DEG ") return AngleUnit::degrees;
    if (token == "RAD ") return AngleUnit::radians;
    if (token == "GRAD") return AngleUnit::grads;
    return std::nullopt;
}

void cycle_angle_unit(std::string& token) {
    if (token == "DEG ") {
        token = "RAD ";
    } else if (token == "RAD ") {
        token = "GRAD";
    } else if (token == "GRAD") {
        token = "DEG ";
    }
}

Decimal radians_per(AngleUnit unit) {
    const Decimal pi = decimal_pi();
    switch (unit) {
        case AngleUnit::degrees:
            return pi / 180;
        case AngleUnit::grads:
            return pi / 200;
        case AngleUnit::radians:
            break;
    }
    return 1;
}

}  // namespace miv
