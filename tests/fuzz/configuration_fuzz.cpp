// miv.cfg of any bytes: reading it leaves the file as it was and gives settings MIV can use, and
// the file written from them reads back as the same settings.
#include "fuzz_support.h"
#include "shell/configuration_file.h"

using miv::fuzz::check;

namespace {

bool one_of(const std::string& token, std::initializer_list<const char*> tokens) {
    for (const char* t : tokens) {
        if (token == t) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    miv::fuzz::FuzzFolder::enter();
    miv::fuzz::put("miv.cfg", miv::fuzz::as_text(data, size));
    const miv::fuzz::Snapshot before = miv::fuzz::snapshot();

    miv::Settings settings;
    check(miv::load_configuration(settings) == miv::ConfigurationRead::read, "the file is read");
    check(miv::fuzz::snapshot() == before, "reading leaves the file as it was");
    check(settings.text_color >= 0 && settings.text_color <= 16, "a text colour 0-16");
    check(settings.background_color >= 0 && settings.background_color <= 7,
          "a background colour 0-7");
    check(one_of(settings.display.exponential, {"EXPON ", "EXPOFF"}) &&
              one_of(settings.display.printer, {"PRTON ", "PRTOFF"}) &&
              one_of(settings.auto_index, {"NDXON ", "NDXOFF"}) &&
              one_of(settings.num_lock, {"ON", "OFF"}) &&
              one_of(settings.angle_unit, {"DEG ", "RAD ", "GRAD"}),
          "every switch is one of its tokens");
    check(settings.display.decimals.compare(0, 3, "DEC") == 0, "decimals are a DEC token");

    const std::vector<std::string> written = miv::configuration_lines(settings);
    check(miv::write_configuration(settings), "the settings are written");
    miv::Settings again;
    check(miv::load_configuration(again) == miv::ConfigurationRead::read, "the new file is read");
    check(miv::configuration_lines(again) == written, "the written file reads back the same");
    return 0;
}
