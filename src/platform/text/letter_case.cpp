/*
 * Copies the text and shifts just the ASCII letters by a fixed distance, so the result has the
 * input's length whatever the locale.
 */
#include "platform/text/letter_case.h"

namespace miv::text {

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

}  // namespace miv::text
