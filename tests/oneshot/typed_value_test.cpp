// The value of miv -c is read as people type it, by the same reading as the screens' fields.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "oneshot/oneshot.h"
#include "oneshot/unit_catalog.h"
#include "support/table_line.h"

namespace miv {
namespace {

// Holds one conversion, an inch being 2.54 centimetres, so each converted output below is the
// value as read times 2.54.
UnitCatalog inches_catalog() {
    UnitCatalog catalog;
    for (data_record& r :
         table_records(table_line("inches", "centimetres", "2.54", "length") + '\n'))
        catalog.conversions.push_back({r, "test.dat"});
    return catalog;
}

// A comma groups thousands only where the digits around it form proper groups: 1,500 is 1500 and
// gives 3810. In 0,125 the leading zero, and in 1234,567 the four digits in front, rule that out,
// so the comma is a decimal one and 0.125 gives 0.3175.
TEST(OneShotValue, CommasAreSeparatorsOnlyInThousandsGroups) {
    const UnitCatalog catalog = inches_catalog();
    struct Case {
        const char* value;
        // Settles the form that could be either: when true, 1,000 is read as 1 and gives 2.54.
        bool decimal_comma;
        int status;
        const char* out;
        const char* err;
    };
    const Case cases[] = {
        {"0,125", false, kConverted, "0.3175\n", ""},
        {"-0,250", false, kConverted, "-0.635\n", ""},
        {"1234,567", false, kConverted, "3135.80018\n", ""},
        {"0,125E3", false, kConverted, "317.5\n", ""},
        {"1,500", false, kConverted, "3810\n", ""},
        {"12,345,678.5", false, kConverted, "31358023.39\n", ""},
        {"1,000", true, kConverted, "2.54\n", ""},
        {"1,23.5", false, kNotConverted, "", "miv: \"1,23.5\": two decimal points\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        OneShotRequest request;
        request.value = c.value;
        request.words = {"inches", "centimetres"};
        std::ostringstream out, err;
        EXPECT_EQ(
            run_conversion(request, CatalogResolver(catalog), c.decimal_comma, nullptr, out, err),
            c.status);
        EXPECT_EQ(out.str(), c.out);
        EXPECT_EQ(err.str(), c.err);
    }
}

}  // namespace
}  // namespace miv
