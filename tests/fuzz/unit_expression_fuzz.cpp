// miv -c's units on any text: a conversion or a refusal that says why, never a crash, a hang or
// a size without bound; a result is finite or a fault. The model's reader too, on any text.
#include <cmath>
#include <fstream>
#include <sstream>

#include "fuzz_support.h"
#include "units/unit_conversion.h"

namespace {

using miv::fuzz::check;

const miv::UnitModel& shipped_model() {
    static const miv::UnitModel model = [] {
        std::ifstream file(MIV_SOURCE_DIR "/data/miv.unt", std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        std::string error;
        auto read = miv::read_unit_model(bytes.str(), error);
        check(read.has_value(), "the shipped model reads");
        return *read;
    }();
    return model;
}

// What a result says, to hold a kept plan's to a fresh one's.
std::string said(const miv::UnitPlanning& planning) {
    if (!planning.conversion) return "refused: " + planning.refusal.message;
    const miv::UnitResult result = planning.conversion->result();
    std::string text = std::to_string(static_cast<int>(result.fault));
    for (const miv::ResultPart& part : result.parts) {
        std::ostringstream value;
        value.precision(17);
        value << part.value;
        text += " " + value.str() + " " + part.fraction + " " + part.unit;
    }
    for (const std::string& note : planning.conversion->notes()) text += " [" + note + "]";
    return text;
}

void check_result(const miv::UnitResult& result) {
    if (result.fault != miv::ValueFault::none) return;
    check(!result.parts.empty(), "a result has a part");
    for (const miv::ResultPart& part : result.parts)
        check(std::isfinite(part.value), "a part of a result is finite");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = miv::fuzz::as_text(data, size);
    for (const bool with_value : {true, false}) {
        miv::UnitConversionOptions options;
        options.fraction = with_value ? 16 : 3;
        options.decimal_comma = !with_value;
        const miv::UnitPlanning planning =
            miv::plan_unit_conversion(shipped_model(), text, with_value, options);
        if (with_value) {
            // The plans kept from earlier inputs of the same words give what a fresh one gives.
            static miv::UnitPlanCache cache;
            check(said(miv::plan_unit_conversion(shipped_model(), text, true, options, cache)) ==
                      said(planning),
                  "a kept plan gives what a fresh one gives");
        }
        if (!planning.conversion) {
            check(!planning.refusal.message.empty(), "a refusal says why");
            continue;
        }
        if (planning.conversion->holds_value()) {
            check_result(planning.conversion->result());
        } else {
            for (const char* value : {"0", "-1", "2.5", "1E300"})
                check_result(planning.conversion->convert(miv::Decimal(value)));
        }
    }
    std::string error;
    if (!miv::read_unit_model(text, error)) check(!error.empty(), "a model refused says where");
    return 0;
}
