/*
 * Checks the file layer that gives DOS-like behaviour on a case-sensitive file system: names are
 * found in whatever case they have on disk, and text uses CR LF with an optional Ctrl-Z at the
 * end. The tests write through one function and look at the result through another or through
 * std::filesystem, which shows the real spelling. Counting the folder's entries afterwards shows
 * whether a save or a failure left extra files behind. Error results are compared with std::errc
 * values.
 */
#include "platform/files/dos_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "support/temp_dir.h"

namespace miv::dos {
namespace {

TEST(DosFiles, ResolvesNamesIgnoringCaseAndCreatesInLowerCase) {
    TempDir dir;
    ASSERT_TRUE(write_bytes("METRIC1.NDX", "x"));
    EXPECT_TRUE(std::filesystem::exists("metric1.ndx"));
    EXPECT_EQ(read_bytes("Metric1.Ndx").value(), "x");
    EXPECT_TRUE(can_read("Metric1.NDX"));
    std::filesystem::create_directory("folder.dat");
    EXPECT_FALSE(can_read("folder.dat"));
    EXPECT_FALSE(can_read("missing.dat"));
    // The old name is matched ignoring case, while the new one is created in lower case, as
    // old.ndx.
    ASSERT_TRUE(rename_file("METRIC1.ndx", "Old.NDX"));
    EXPECT_TRUE(std::filesystem::exists("old.ndx"));
    EXPECT_TRUE(remove_file("OLD.NDX"));
    EXPECT_FALSE(exists("old.ndx"));
    EXPECT_FALSE(rename_file("missing", "other"));
}

TEST(DosFiles, FoldersOfAPathAreMatchedIgnoringCaseToo) {
    TempDir dir;
    std::filesystem::create_directories("Tables/sub");
    ASSERT_TRUE(write_bytes("Tables/sub/t.dat", "x"));
    EXPECT_EQ(read_bytes("TABLES/SUB/T.DAT").value(), "x");
    EXPECT_EQ(read_bytes("./tables/SUB/../sub/T.dat").value(), "x");
    // Existing folders keep the spelling found on disk, Tables/sub; just the new file's own name
    // is lowered.
    ASSERT_TRUE(write_bytes("TABLES/SUB/NEW.NDX", "y"));
    EXPECT_TRUE(std::filesystem::exists("Tables/sub/new.ndx"));
    EXPECT_FALSE(exists("missing/t.dat"));
}

TEST(DosFiles, ReadsLfAndCrLfAndDropsOnlyAFinalCtrlZ) {
    using Lines = std::vector<std::string>;
    EXPECT_EQ(split_text_lines("a\r\nb\nc"), (Lines{"a", "b", "c"}));
    // A line ending closes a line and does not open another: two endings give "a" and one empty
    // line, not a third.
    EXPECT_EQ(split_text_lines("a\r\n\r\n"), (Lines{"a", ""}));
    // A Ctrl-Z is the end mark only as the last byte; elsewhere it is kept like any character.
    EXPECT_EQ(split_text_lines("a\r\nb\x1a\r\nc\r\n"), (Lines{"a", "b\x1a", "c"}));
    EXPECT_EQ(split_text_lines("b\r\na\r\n\x1aZZZ\r\nYYY\r\n"),
              (Lines{"b", "a", "\x1aZZZ", "YYY"}));
    EXPECT_EQ(split_text_lines("a\r\nb\r\n\x1a"), (Lines{"a", "b"}));
    EXPECT_EQ(split_text_lines("a\r\nb\x1a"), (Lines{"a", "b"}));
    // One Ctrl-Z at most is dropped: of the two here, the last is the end mark and the other stays
    // as a line of its own.
    EXPECT_EQ(split_text_lines("a\r\n\x1a\x1a"), (Lines{"a", "\x1a"}));
    EXPECT_TRUE(split_text_lines("\x1a").empty());
    EXPECT_TRUE(split_text_lines("").empty());
    EXPECT_EQ(join_text_lines({"a", ""}), "a\r\n\r\n");
}

TEST(DosFiles, TextLinesGivesTheSameLinesAsSplitting) {
    for (std::string_view bytes :
         {"", "a", "a\r\nb\n", "\n\n", "a\r", "a\r\r\n", "x\x1ay\n", "x\r\n\x1a"}) {
        std::vector<std::string> lines;
        TextLines text(bytes);
        for (std::string_view line; text.next(line);) lines.emplace_back(line);
        // The reader that hands out views and the function that returns strings must agree,
        // including on a lone CR, doubled CRs and a final Ctrl-Z.
        EXPECT_EQ(lines, split_text_lines(bytes)) << bytes;
    }
    TextLines two("a\r\nb");
    std::string_view line;
    ASSERT_TRUE(two.next(line));
    EXPECT_TRUE(two.more());
    ASSERT_TRUE(two.next(line));
    EXPECT_EQ(line, "b");
    // After the last line more() is already false, so a caller can tell the last line without
    // another next().
    EXPECT_FALSE(two.more());
}

TEST(DosFiles, ExactWriteReplacesTheWholeFile) {
    TempDir dir;
    ASSERT_TRUE(write_bytes_exact("Work.1", "longer text"));
    // The second text is shorter, so leftovers of the first would show if the file were not cut to
    // length.
    ASSERT_TRUE(write_bytes_exact("Work.1", "short"));
    EXPECT_EQ(read_bytes("Work.1").value(), "short");
    // Unlike write_bytes, the exact form keeps the capital W instead of creating the file in lower
    // case.
    EXPECT_TRUE(std::filesystem::exists("Work.1"));
    EXPECT_FALSE(write_bytes_exact("no-such-folder/x", "x"));
}

TEST(DosFiles, RecordsByNumberAndAtomicSave) {
    TempDir dir;
    ASSERT_TRUE(write_bytes("r.dat", "abc<\r\ndef<\r\nxy"));
    // Records are 6 bytes, "abc<" and CR LF, and are numbered from 1. The file has 14 bytes, so it
    // holds two records and a tail of 2 bytes that is not counted.
    auto file = RecordFile::open("R.DAT", 6);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->count(), 2u);
    EXPECT_EQ(file->read(2).value(), "def<\r\n");
    // Record 3 would start at the two-byte tail, and an incomplete record is not returned.
    EXPECT_FALSE(file->read(3));
    ASSERT_TRUE(file->write(1, "ABC<\r\n"));
    // Writing a record changes its 6 bytes in place; the other record and the tail stay as they
    // were.
    EXPECT_EQ(read_bytes("r.dat").value(), "ABC<\r\ndef<\r\nxy");
    ASSERT_TRUE(save_lines_atomic("MEM.TMP", {"1", "2"}));
    EXPECT_EQ(read_bytes("mem.tmp").value(), "1\r\n2\r\n");
    // The two entries are r.dat and mem.tmp, so the save left no temporary file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 2);
}

TEST(DosFiles, AtomicSaveReplacesUnderTheFoundNameAndKeepsPermissions) {
    TempDir dir;
    namespace fs = std::filesystem;
    ASSERT_TRUE(write_bytes("miv.cfg", "old\r\n"));
    // The upper-case name has to be made with fs::rename, since write_bytes creates files in lower
    // case.
    fs::rename("miv.cfg", "MIV.CFG");
    fs::permissions("MIV.CFG", fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(save_lines_atomic("miv.cfg", {"new"}));
    EXPECT_EQ(read_bytes("MIV.CFG").value(), "new\r\n");
    EXPECT_FALSE(fs::exists("miv.cfg"));
    // Replacing a file by a new one would normally give it fresh permissions, so the save has to
    // carry over the owner-only ones.
    EXPECT_EQ(fs::status("MIV.CFG").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST(DosFiles, AtomicSaveWritesThroughNoNameThatWasThere) {
    TempDir dir;
    namespace fs = std::filesystem;
    ASSERT_TRUE(write_bytes("victim", "someone else's\r\n"));
    // Links at the names a temporary file might have had: the old fixed one, and a few others.
    fs::create_symlink("victim", "mem.tmp.new~" + std::to_string(::getpid()));
    fs::create_symlink("victim", "mem.tmp.XXXXXX");
    ASSERT_TRUE(save_lines_atomic("mem.tmp", {"1"}));
    EXPECT_EQ(read_bytes("mem.tmp").value(), "1\r\n");
    // Had the save written through one of the links, this file would now hold "1".
    EXPECT_EQ(read_bytes("victim").value(), "someone else's\r\n");
    // The four entries are victim, the two links and mem.tmp.
    EXPECT_EQ(std::distance(fs::directory_iterator("."), {}), 4);
}

TEST(DosFiles, AFailureCarriesItsReason) {
    TempDir dir;
    std::filesystem::create_directory("folder");
    EXPECT_EQ(read_bytes("missing").error(), std::errc::no_such_file_or_directory);
    // On Linux a folder can be opened for reading and fails only when read, so the reason has to
    // survive from the read as well as from the open.
    EXPECT_EQ(read_bytes("folder").error(), std::errc::is_a_directory);
    EXPECT_EQ(read_lines("folder/missing").error(), std::errc::no_such_file_or_directory);
    EXPECT_EQ(save_bytes_atomic("nowhere/mem.tmp", "1").error(),
              std::errc::no_such_file_or_directory);
    EXPECT_EQ(rename_file("missing", "other").error(), std::errc::no_such_file_or_directory);
    EXPECT_EQ(write_bytes("folder", "x").error(), std::errc::is_a_directory);
    EXPECT_TRUE(write_bytes("file", "x").ok());
    EXPECT_FALSE(remove_file("missing"));
    // What remains is "folder" and "file": the failed calls created nothing.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 2);
}

}  // namespace
}  // namespace miv::dos
