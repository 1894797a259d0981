// Terminal bytes, in any pieces: every key is a PC key text, the pieces do not change the keys,
// and nothing stays held back once the pause after the last byte has passed.
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/terminal/key_decoder.h"

namespace {

using Keys = std::vector<std::string>;

void take_keys(miv::KeyDecoder& decoder, Keys& keys) {
    while (auto key = decoder.next_key()) keys.push_back(key->text());
}

// The pause after the last byte: each flush gives at most one key, a bounded number of them.
void pause(miv::KeyDecoder& decoder, Keys& keys, std::size_t bytes) {
    for (std::size_t i = 0; i <= bytes + 1 && decoder.pending(); ++i) {
        if (auto key = decoder.flush()) keys.push_back(key->text());
        take_keys(decoder, keys);
    }
    miv::fuzz::check(!decoder.pending(), "nothing held back after the pause");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte sets the size of the pieces the rest arrives in.
    const std::size_t piece = data[0] % 7 + 1;
    const std::string_view bytes = miv::fuzz::as_text(data + 1, size - 1);

    miv::KeyDecoder whole;
    Keys at_once;
    whole.feed(bytes);
    take_keys(whole, at_once);
    pause(whole, at_once, bytes.size());

    miv::KeyDecoder pieces;
    Keys in_pieces;
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        pieces.feed(bytes.substr(at, piece));
        take_keys(pieces, in_pieces);
    }
    pause(pieces, in_pieces, bytes.size());

    miv::fuzz::check(at_once == in_pieces, "the same keys whatever pieces the bytes came in");
    for (const std::string& key : at_once) {
        miv::fuzz::check(key.size() == 1 || (key.size() == 2 && key[0] == '\0'),
                         "a key is one character or NUL and a scan code");
    }
    return 0;
}
