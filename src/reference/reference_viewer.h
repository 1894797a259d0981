// REFER: the topics of the reference text in a list, a chosen topic's lines in a second list,
// and any number on the screen copied into a memory cell (S, move, S).
#pragma once

#include "formats/display_settings.h"
#include "numbers/memory_cells.h"
#include "reference/reference_text.h"
#include "screen/toolkit.h"

namespace miv {

// Runs the viewer until the user leaves the topic list with Esc, then returns with no window
// of its own open. A missing text is said in a message box; a text and index that no longer
// match, and more than 250 topics or lines of one topic, stop the program (FatalStop).
void show_reference(Toolkit& tk, MemoryCells& cells, const DisplaySettings& display,
                    const ReferenceNames& names);

}  // namespace miv
