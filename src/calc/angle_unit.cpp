/*
 * Steps degrees to radians to grads; grads, like a value outside the enumeration, leads back to
 * degrees.
 */
#include "calc/angle_unit.h"

namespace miv {

AngleUnit next_angle_unit(AngleUnit unit) {
    switch (unit) {
        case AngleUnit::degrees:
            return AngleUnit::radians;
        case AngleUnit::radians:
            return AngleUnit::grads;
        case AngleUnit::grads:
            break;
    }
    return AngleUnit::degrees;
}

}  // namespace miv
