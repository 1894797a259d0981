#include "formats/angle_unit.h"

namespace miv {

AngleUnit next_angle_unit(AngleUnit unit) {
    // The table holds the units in the order the key steps through them.
    for (std::size_t i = 0; i < kAngleUnitTokens.size(); ++i) {
        if (kAngleUnitTokens[i].value == unit) {
            return kAngleUnitTokens[(i + 1) % kAngleUnitTokens.size()].value;
        }
    }
    return AngleUnit::degrees;
}

}  // namespace miv
