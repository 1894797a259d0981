// miv.cfg of any bytes: reading it leaves the file as it was and gives settings MIV can use, and
// the file written from them reads back as the same settings.
#include "fuzz_support.h"
#include "shell/configuration_file.h"

using miv::fuzz::check;

// Runs one input through load, write and load again. The folder is emptied first, so no file from
// an earlier input can affect the result.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    miv::fuzz::FuzzFolder::enter();
    miv::fuzz::put("miv.cfg", miv::fuzz::as_text(data, size));
    // Taken before loading, so that a changed, added or removed file shows up in the comparison.
    const miv::fuzz::Snapshot before = miv::fuzz::snapshot();

    const miv::ConfigurationFile file = miv::load_configuration();
    const miv::Settings& settings = file.settings;
    check(file.read == miv::ConfigurationRead::read, "the file is read");
    check(miv::fuzz::snapshot() == before, "reading leaves the file as it was");
    check(settings.text_color >= 0 && settings.text_color <= 16, "a text colour 0-16");
    check(settings.background_color >= 0 && settings.background_color <= 7,
          "a background colour 0-7");
    const std::string& word = settings.display.hand_edited_decimals;
    // An implication: the word is only tested when the decimals are hand-edited, and must then not
    // be a token the table already knows.
    check(settings.display.decimals != miv::Decimals::hand_edited ||
              (word.compare(0, 3, "DEC") == 0 &&
               !miv::value_of_screen_token(miv::kDecimalsTokens, word)),
          "hand-edited decimals are a DEC token that names none of the six");

    // The settings are compared through their file lines, taken before the write replaces miv.cfg.
    const std::vector<std::string> written = miv::configuration_lines(settings);
    check(miv::write_configuration(settings), "the settings are written");
    const miv::ConfigurationFile again = miv::load_configuration();
    check(again.read == miv::ConfigurationRead::read, "the new file is read");
    check(miv::configuration_lines(again.settings) == written,
          "the written file reads back the same");
    return 0;
}
