// What mivdat and topgen share, run against both: the command tail, the files they refuse to
// touch, and every failure leaving the folder as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files/dos_files.h"
#include "platform/text/console_charset.h"
#include "support/as_nobody.h"
#include "support/file_size_limit.h"
#include "support/run_tool.h"
#include "support/temp_dir.h"
#include "support/tool_files.h"
#include "tools/common/indexer_run.h"
#include "tools/mivdat/mivdat.h"
#include "tools/topgen/topgen.h"

namespace fs = std::filesystem;

namespace miv {
namespace {

using RunFunction = int (*)(std::string_view, std::ostream&, std::ostream&, ConsoleCharset,
                            const IndexerOptions&);

struct Indexer {
    const char* program;
    RunFunction run;
    std::string title;   // the three title lines
    std::string spacer;  // the line ahead of an error line
    std::string input;   // a file name it takes, and its derived names
    std::string given;
    std::string work;
    std::string index;
    std::string index_work;
    std::vector<std::string> lines;  // an input it indexes
    std::size_t columns;
};

const Indexer kIndexers[] = {
    {"mivdat",
     mivdat::run_mivdat,
     " \nMIVDAT V1.4 (MIV index generator for DAT files)\n \n",
     " ",
     "t.dat",
     "T.DAT",
     "t.tmp",
     "t.ndx",
     "tnd2",
     {"Acre", "Bar"},
     105},
    {"topgen",
     topgen::run_topgen,
     " \nTOPGEN V1.4 (NDX(index) generator for TXT files)\n \n",
     "",
     "t.txt",
     "T.TXT",
     "t.tmp",
     "t.ndx",
     "tnd2",
     {"*One", "body", "*Two"},
     78},
};

void PrintTo(const Indexer& tool, std::ostream* out) {
    *out << tool.program;
}

class Indexers : public ::testing::TestWithParam<Indexer> {
protected:
    struct Outcome {
        int status;
        std::string out;
        std::string err;
    };
    Outcome run(std::string_view tail, const IndexerOptions& options = {}) {
        std::ostringstream out, err;
        int status = GetParam().run(tail, out, err, ConsoleCharset::cp437, options);
        return {status, out.str(), err.str()};
    }
    // The input in place, and the index of another day beside it.
    void lay_out_folder() {
        ASSERT_TRUE(dos::write_bytes(GetParam().input, text_lines(GetParam().lines)));
        ASSERT_TRUE(dos::write_bytes(GetParam().index, "an index of another day\r\n"));
    }
};

TEST_P(Indexers, NoFileSpecifiedAMissingFileAndNoRegularFileTouchNothing) {
    const Indexer& tool = GetParam();
    TempDir dir;
    std::string upper = tool.program;
    for (char& c : upper) c = static_cast<char>(std::toupper(c));
    const std::string none =
        " \nError > no file specified.\n \nexample:  C:>" + upper + " filename.ext\n";
    for (const char* tail : {"", "   "}) {
        Outcome run = this->run(tail);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, none);
    }
    ASSERT_TRUE(dos::write_bytes(tool.index, "kept\r\n"));
    Outcome missing = run("none.dat");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, tool.title);
    EXPECT_EQ(missing.err, tool.spacer + "\nError > file not found: NONE.DAT\n");
    // A folder, a FIFO or a device is there but is no file, and the message says what it is; a
    // FIFO is never opened, which would wait for a writer.
    fs::create_directory("folder.dat");
    ASSERT_EQ(::mkfifo("fifo.dat", 0600), 0);
    const std::pair<const char*, std::string> not_files[] = {
        {"folder.dat", "FOLDER.DAT is a folder"},
        {"fifo.dat", "FIFO.DAT is a FIFO"},
        {"/dev/null", "/DEV/NULL is a device"},
    };
    for (const auto& [name, what] : not_files) {
        std::string shown = name;
        for (char& c : shown) c = static_cast<char>(std::toupper(c));
        EXPECT_EQ(run(name).err, tool.spacer + "\nError > not a regular file: " + shown +
                                     "\n        " + what + "\n");
    }
    // Nothing changes, the index of another run included.
    fs::remove("fifo.dat");
    EXPECT_EQ(folder_contents(),
              (std::map<std::string, std::string>{{"folder.dat", "/"}, {tool.index, "kept\r\n"}}));
}

TEST_P(Indexers, AnUnreadableFileAndAReadOnlyFolderSayWhy) {
    const Indexer& tool = GetParam();
    TempDir dir;
    lay_out_folder();
    // Under root the case runs as nobody, who must own the folder to take its rights away.
    if (::geteuid() == 0) {
        for (const auto& entry : fs::directory_iterator(".")) {
            ASSERT_EQ(::chown(entry.path().c_str(), kNobody, kNobody), 0);
        }
        ASSERT_EQ(::chown(".", kNobody, kNobody), 0);
    }
    EXPECT_TRUE(run_bound_by_permissions([&] {
        fs::permissions(tool.input, fs::perms::none);
        Outcome run = this->run(tool.input);
        // The file is there: only the true reason is said, never "file not found".
        EXPECT_EQ(run.err,
                  tool.spacer + "\nError > cannot read " + tool.given + ": Permission denied\n");
        fs::permissions(tool.input, fs::perms::owner_read | fs::perms::owner_write);
        const auto before = folder_contents();
        fs::permissions(".", fs::perms::owner_read | fs::perms::owner_exec);
        run = this->run(tool.input);
        fs::permissions(".", fs::perms::owner_all);
        EXPECT_EQ(run.err, tool.spacer +
                               "\nError > cannot create T.TMP: Permission denied (the folder is "
                               "read-only)\n");
        EXPECT_EQ(folder_contents(), before);
    }));
}

TEST_P(Indexers, ABackupNameThatIsTakenIsRefusedAndNothingTouched) {
    const Indexer& tool = GetParam();
    // What an interrupted run may leave: the only copy of the input, in any case, or a folder.
    for (const char* backup : {"t.old", "T.OLD", "folder"}) {
        TempDir dir;
        lay_out_folder();
        if (std::string(backup) == "folder") {
            fs::create_directories("t.old/inside");
        } else {
            ASSERT_TRUE(dos::write_bytes_exact(backup, "the only copy\r\n"));
        }
        const auto before = folder_contents();
        Outcome run = this->run(tool.input);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, tool.title);
        EXPECT_EQ(run.err, tool.spacer +
                               "\nError > backup file exists: T.OLD\n"
                               "        it may be the only copy of " +
                               tool.given + ": rename or remove it first\n");
        EXPECT_EQ(folder_contents(), before) << backup;
        // With the input gone, the backup may be its only copy: it is said so.
        fs::remove(tool.input);
        EXPECT_NE(this->run(tool.input).err.find("Error > backup file exists: T.OLD\n"),
                  std::string::npos);
    }
}

// A name the run writes to that someone else has taken: a file of the user's, one in capitals,
// a link planted to make the run write elsewhere, a dangling link, a folder. The run stops
// before anything changes, and the file it leads to keeps its bytes.
TEST_P(Indexers, AWorkFileNameThatIsTakenStopsTheRunAndIsNotFollowed) {
    const Indexer& tool = GetParam();
    struct Case {
        std::string name;  // as it is in the way
        std::string shown;
        std::function<void(const std::string&)> plant;
    };
    auto file = [](const std::string& name) {
        ASSERT_TRUE(dos::write_bytes_exact(name, "the user's own\r\n"));
    };
    auto link = [](const std::string& name) {
        ASSERT_TRUE(dos::write_bytes_exact("victim", "another user's file\r\n"));
        fs::create_symlink("victim", name);
    };
    const Case cases[] = {
        {tool.work, "T.TMP", file},
        {"T.TMP", "T.TMP", file},
        {tool.work, "T.TMP", link},
        {tool.work, "T.TMP", [](const std::string& name) { fs::create_symlink("nowhere", name); }},
        {tool.work, "T.TMP", [](const std::string& name) { fs::create_directory(name); }},
        {tool.index_work, "TND2", file},
        {tool.index_work, "TND2", link},
    };
    for (const Case& c : cases) {
        TempDir dir;
        lay_out_folder();
        c.plant(c.name);
        const auto before = folder_contents();
        Outcome run = this->run(tool.input);
        EXPECT_EQ(run.status, 1) << c.name;
        EXPECT_EQ(run.out, tool.title) << c.name;
        EXPECT_EQ(run.err, tool.spacer + "\nError > work file exists: " + c.shown +
                               "\n        nothing was changed; if an interrupted run left it, "
                               "remove it\n")
            << c.name;
        EXPECT_EQ(folder_contents(), before) << c.name;
    }
}

TEST_P(Indexers, AFullDiskSaysWhatFailedAndWhyAndNothingChanges) {
    const Indexer& tool = GetParam();
    TempDir dir;
    lay_out_folder();
    const auto before = folder_contents();
    Outcome run;
    {
        FileSizeLimit limit(100);  // below one record
        run = this->run(tool.input);
    }
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, tool.spacer +
                           "\nError > file not generated: T.TMP\n"
                           "        cannot write T.TMP: File too large\n");
    EXPECT_EQ(folder_contents(), before);
}

TEST_P(Indexers, AnIndexThatCannotTakeItsNamePutsTheInputBack) {
    const Indexer& tool = GetParam();
    TempDir dir;
    lay_out_folder();
    fs::remove(tool.index);
    fs::create_directories(tool.index + "/inside");  // no file can be renamed over it
    const auto before = folder_contents();
    Outcome run = this->run(tool.input);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.starts_with(tool.spacer + "\nError > file not generated: T.NDX\n"
                                                  "        cannot rename TND2 to T.NDX: "))
        << run.err;
    EXPECT_TRUE(run.err.ends_with("\n        " + tool.given + " is unchanged\n")) << run.err;
    EXPECT_EQ(folder_contents(), before);
}

TEST_P(Indexers, ALineThatWouldLoseCharactersIsRefusedWithItsNumber) {
    const Indexer& tool = GetParam();
    TempDir dir;
    std::vector<std::string> lines = tool.lines;
    // Blanks and the end marker past the layout lose nothing: a run on its own output.
    lines.push_back(lines.back() + std::string(tool.columns - lines.back().size(), ' ') + "<   ");
    lines.push_back(lines.back().substr(0, tool.columns) + "x");
    ASSERT_TRUE(dos::write_bytes(tool.input, text_lines(lines)));
    ASSERT_TRUE(dos::write_bytes(tool.index, "kept\r\n"));
    const auto before = folder_contents();
    Outcome run = this->run(tool.input);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, tool.spacer + "\nError > line " + std::to_string(lines.size()) + " of " +
                           tool.given + " is longer than " + std::to_string(tool.columns) +
                           " columns: nothing was changed\n");
    // A report line left open (a topic's title waiting for its count) is ended first.
    EXPECT_TRUE(run.out.ends_with("\n")) << run.out;
    EXPECT_EQ(folder_contents(), before);

    // With --cut the line is cut and named, and the input is kept whole as the backup; the
    // index is that of the cut file.
    const std::string original = contents(tool.input);
    Outcome cut = this->run("--cut " + tool.input);
    EXPECT_EQ(cut.status, 0) << cut.err;
    EXPECT_EQ(cut.err, "..line " + std::to_string(lines.size()) + " of " + tool.given +
                           " was cut to " + std::to_string(tool.columns) +
                           " columns\n..the whole lines are kept in T.OLD\n");
    EXPECT_TRUE(cut.out.ends_with("..completed\n"));
    EXPECT_EQ(contents("t.old"), original);
    const std::string cut_file = contents(tool.input);
    ASSERT_TRUE(dos::remove_file("t.old"));
    // The cut file is its own fixed form: --cut finds nothing more to cut, and keeps no backup.
    lines.back() = lines.back().substr(0, tool.columns);
    ASSERT_TRUE(dos::write_bytes(tool.input, text_lines(lines)));
    EXPECT_EQ(this->run(tool.input).status, 0);
    EXPECT_EQ(contents(tool.input), cut_file);
    Outcome again = this->run("--cut " + tool.input);
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.err, "");
    EXPECT_EQ(contents(tool.input), cut_file);
    EXPECT_FALSE(fs::exists("t.old"));

    // Without the long line it goes through.
    lines.pop_back();
    ASSERT_TRUE(dos::write_bytes(tool.input, text_lines(lines)));
    EXPECT_EQ(this->run(tool.input).status, 0);
    const std::string fixed = contents(tool.input);
    EXPECT_EQ(this->run(tool.input).status, 0);
    EXPECT_EQ(contents(tool.input), fixed);
}

TEST_P(Indexers, ACharacterWithoutACp437FormStopsItAndNothingChanges) {
    const Indexer& tool = GetParam();
    TempDir dir;
    std::vector<std::string> lines = tool.lines;
    lines.push_back(std::string(1, tool.lines.back()[0]) + " with \xE2\x98\x83 snow");
    ASSERT_TRUE(dos::write_bytes(tool.input, text_lines(lines)));
    const auto before = folder_contents();
    Outcome run = this->run(tool.input);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, tool.spacer + "\nError > line " + std::to_string(lines.size()) + " of " +
                           tool.given + ": U+2603 has no form in code page 437\n");
    EXPECT_EQ(folder_contents(), before);
}

TEST_P(Indexers, RefusesANameItWouldUseForItsOwnFiles) {
    const Indexer& tool = GetParam();
    TempDir dir;
    for (const char* name : {"t.old", "T.TMP", "t.ndx"}) {
        ASSERT_TRUE(dos::write_bytes(name, "Acre\r\n"));
        Outcome run = this->run(name);
        EXPECT_EQ(run.status, 1);
        std::string upper = name;
        for (char& c : upper) c = static_cast<char>(std::toupper(c));
        EXPECT_EQ(run.err,
                  tool.spacer + "\nError > file name is reserved for work files: " + upper + "\n");
        EXPECT_EQ(contents(name), "Acre\r\n");
        ASSERT_TRUE(dos::remove_file(name));
    }
    EXPECT_TRUE(folder().empty());
}

TEST_P(Indexers, AnInterruptAtAnyLookLeavesTheFolderAsItWas) {
    const Indexer& tool = GetParam();
    // Enough lines for the run to look several times on the way.
    std::vector<std::string> lines;
    for (int i = 0; i < 3; ++i) lines.insert(lines.end(), 4096, tool.lines[1]);
    for (int at = 1; at <= 4; ++at) {
        TempDir dir;
        ASSERT_TRUE(dos::write_bytes(tool.input, text_lines(lines)));
        ASSERT_TRUE(dos::write_bytes(tool.index, "kept\r\n"));
        const auto before = folder_contents();
        int looks = 0;
        Outcome run = this->run(tool.input, {[&] { return ++looks >= at; }});
        EXPECT_EQ(run.status, 1) << at;
        EXPECT_EQ(run.err, tool.spacer + "\nError > interrupted: " + tool.given + "\n        " +
                               tool.given + " is unchanged\n")
            << at;
        EXPECT_EQ(folder_contents(), before) << at;
    }
}

// The lines of a varied input in file order: letter case, empty lines, UTF-8 lines, lines with
// blanks far past the columns, lines ahead of the first group or topic.
std::vector<std::string> varied_lines(const Indexer& tool) {
    const bool table = std::string(tool.program) == "mivdat";
    std::vector<std::string> lines = {table ? "@ counted, in no group" : "ahead of any topic", ""};
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const char lower = static_cast<char>(letter + 32);
        lines.push_back(table ? std::string(1, letter % 2 ? letter : lower) + " opens its group"
                              : std::string("*Topic ") + letter);
        for (int i = 0; i < letter - 'A' + 2; ++i) {
            std::string line = (table ? std::string(1, i % 2 ? letter : lower) : "body") +
                               " line " + std::to_string(i);
            if (i % 4 == 1) line += " \xC2\xB5 micro";  // UTF-8, turned into code page 437
            if (i % 5 == 2) {
                line += std::string(tool.columns - line.size(), ' ') + "<";
                line += std::string(static_cast<std::size_t>(40 * i), ' ');
            }
            lines.push_back(line);
            if (i % 3 == 0) lines.emplace_back();
        }
    }
    return lines;
}

// LF or CR LF by turns, the last line without an ending and the DOS end mark after it.
std::string varied_bytes(const std::vector<std::string>& lines) {
    std::string bytes;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        bytes += lines[i];
        if (i + 1 < lines.size()) bytes += i % 3 ? "\r\n" : "\n";
    }
    return bytes + "\x1a";
}

// However the input is cut into pieces, and on however many threads they are laid out, the run
// is the same: the files, the report, and the line that a refusal names.
TEST_P(Indexers, PiecesOfAnySizeOnAnyThreadsGiveTheSameRun) {
    const Indexer& tool = GetParam();
    struct Seen {
        int status;
        std::string out;
        std::string err;
        std::map<std::string, std::string> folder;
        bool operator==(const Seen&) const = default;
    };
    auto seen = [&](const std::string& bytes, const std::string& tail, ChunkShape shape) {
        TempDir dir;
        EXPECT_TRUE(dos::write_bytes(tool.input, bytes));
        EXPECT_TRUE(dos::write_bytes(tool.index, "kept\r\n"));
        Outcome run = this->run(tail, {{}, shape});
        return Seen{run.status, run.out, run.err, folder_contents()};
    };
    const std::vector<std::string> lines = varied_lines(tool);
    std::vector<std::string> inputs = {varied_bytes(lines)};
    // A refused line past the first few pieces: too long, a character without a form, and for
    // the table a letter out of order.
    std::vector<std::string> refused = {std::string(tool.columns + 1, 'x'), "B \xE2\x98\x83"};
    if (std::string(tool.program) == "mivdat") refused.emplace_back("B after the Cs");
    for (const std::string& bad : refused) {
        std::vector<std::string> with = lines;
        with.insert(with.begin() + 40, bad);
        inputs.push_back(varied_bytes(with));
    }
    // Long lines here and there, cut: each is named by its number, wherever the pieces end.
    std::vector<std::string> long_lines = lines;
    for (std::size_t at : {3, 41, 42, 90}) {
        long_lines.insert(long_lines.begin() + static_cast<std::ptrdiff_t>(at),
                          long_lines[at] + std::string(tool.columns, 'x'));
    }
    const ChunkShape shapes[] = {{1, 0}, {1, 1}, {1, 4}, {17, 3}, {64, 2}, {100, 8}, {4096, 3}};
    auto same_for_every_shape = [&](const std::string& bytes, const std::string& tail, int status,
                                    const std::string& label) {
        const Seen whole = seen(bytes, tail, ChunkShape{1 << 30, 0});  // one piece, no threads
        EXPECT_EQ(whole.status, status) << label;
        for (const ChunkShape& shape : shapes) {
            EXPECT_TRUE(seen(bytes, tail, shape) == whole)
                << label << ", pieces of " << shape.bytes << " on " << shape.workers;
        }
        return whole;
    };
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const Seen whole = same_for_every_shape(inputs[i], tool.input, i == 0 ? 0 : 1,
                                                "input " + std::to_string(i));
        if (i == 0) {
            EXPECT_NE(whole.out.find("turned from UTF-8"), std::string::npos);
        }
    }
    const Seen cut =
        same_for_every_shape(varied_bytes(long_lines), "--cut " + tool.input, 0, "cut lines");
    for (int line : {4, 42, 43, 91}) {
        EXPECT_NE(cut.err.find("..line " + std::to_string(line) + " of " + tool.given + " was cut"),
                  std::string::npos)
            << line << cut.err;
    }
}

// The Linux conventions, as processes: options before the file name, usage and version on
// stdout, every error line on stderr, status 2 for a bad option.
TEST_P(Indexers, FollowTheCommandLineConventions) {
    const Indexer& tool = GetParam();
    TempDir dir;
    const std::string usage_start =
        std::string("usage: ") + tool.program + " [--cut] filename.ext\n";
    for (const char* help : {"-h", "--help"}) {
        ToolRun run = run_tool_apart(tool.program, help);
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(run.output.starts_with(usage_start)) << run.output;
        EXPECT_EQ(run.errors, "");
    }
    for (const char* version : {"-V", "--version"}) {
        ToolRun run = run_tool_apart(tool.program, version);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.output, std::string(tool.program) + " 1.4\n");
    }
    // One line and where to look, not the whole usage.
    for (const char* option : {"--frobnicate", "-x"}) {
        ToolRun bad = run_tool_apart(tool.program, option);
        EXPECT_EQ(bad.status, 2);
        EXPECT_EQ(bad.output, "");
        EXPECT_EQ(bad.errors, std::string(tool.program) + ": unknown option " + option + "\nTry '" +
                                  tool.program + " --help'.\n");
    }
    EXPECT_TRUE(folder().empty());

    // "--" passes a name that begins with "-".
    ASSERT_TRUE(dos::write_bytes("-t.dat", text_lines(tool.lines)));
    ToolRun dashed = run_tool_apart(tool.program, "-- -t.dat");
    EXPECT_EQ(dashed.status, 0) << dashed.errors;
    EXPECT_TRUE(dashed.output.ends_with("..completed\n"));
    EXPECT_EQ(folder(), (std::vector<std::string>{"-t.dat", "-t.ndx"}));

    // The report on stdout, the error lines on stderr.
    ToolRun missing = run_tool_apart(tool.program, "none.dat");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.output, tool.title);
    EXPECT_EQ(missing.errors, tool.spacer + "\nError > file not found: NONE.DAT\n");
}

INSTANTIATE_TEST_SUITE_P(Both, Indexers, ::testing::ValuesIn(kIndexers),
                         [](const auto& test) { return std::string(test.param.program); });

}  // namespace
}  // namespace miv
