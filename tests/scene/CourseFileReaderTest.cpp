#include "scene/CourseFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

using Fields = std::vector<std::string>;

// Writes content to a fresh file in the test's temporary directory.
std::string writeFile(const std::string& name, const std::string& content)
{
    // The process id in the name keeps test processes that run side by side from sharing a file.
    const std::string path = ::testing::TempDir() + std::to_string(getpid()) + "-" + name;
    std::ofstream out(path, std::ios::binary);
    out << content;
    return path;
}

// Collects the fields of every accepted line in file order; minFields goes straight to the reader.
std::vector<Fields> readLines(const std::string& path, const std::string& keyword,
                              std::size_t minFields = 1)
{
    std::vector<Fields> lines;
    readCourseFile(path.c_str(), keyword, minFields,
                   [&lines](const Fields& fields) { lines.push_back(fields); });
    return lines;
}

TEST(Tokenize, SplitsAtEveryRunOfDelimiters)
{
    const struct {
        const char* text;
        Fields expected;
    } cases[] = {
        {"a,b", {"a", "b"}},
        {"waypoint,1,,2,3", {"waypoint", "1", "2", "3"}},
        {",,waypoint,1,", {"waypoint", "1"}},
        {"", {}},
        {",,,,", {}},
        {" a , b ", {" a ", " b "}},
        {"single", {"single"}},
    };
    // Empty fields between delimiters vanish, leading or trailing delimiters give nothing, and
    // spaces stay when only the comma is a delimiter.
    for (const auto& c : cases) {
        Fields tokens;
        tokenize(c.text, tokens, ",");
        EXPECT_EQ(tokens, c.expected) << '"' << c.text << '"';
    }
}

TEST(Tokenize, AppendsBehindEarlierTokensWithAnyDelimiterSet)
{
    Fields tokens;
    tokenize("a,b", tokens, ",");
    // The second call appends behind "a" and "b", and each character of "; " acts as a delimiter
    // on its own.
    tokenize("c;d e", tokens, "; ");
    EXPECT_EQ(tokens, (Fields {"a", "b", "c", "d", "e"}));
}

TEST(ToDouble, ReadsTheNumberAtTheStart)
{
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"1.5", 1.5}, {" 1.5 ", 1.5}, {"-2e1", -20.0}, {"3abc", 3.0}, {"+.25", 0.25},
        {"abc", 0.0}, {"", 0.0},      {" ", 0.0},      {"-", 0.0},    {"7,5", 7.0},
    };
    // Leading spaces are skipped and reading stops at the first character that cannot extend the
    // number, so "7,5" gives 7; text with no number gives 0.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(toDouble(c.text), c.expected) << '"' << c.text << '"';
}

// An "e" that no exponent digits follow ends the number instead of spoiling it.
TEST(ToDouble, StopsWhereTheNumberCannotContinue)
{
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"2.5E", 2.5},     {"3e+", 3.0},      {"1e", 1.0},     {"7east", 7.0},
        {"4.e-", 4.0},     {".5e", 0.5},      {"2.5e 3", 2.5}, {" -1E-2x", -0.01},
        {"1e+2,3", 100.0}, {"6E3.5", 6000.0}, {".", 0.0},      {"-.e3", 0.0},
        {"e5", 0.0},       {"0x10", 0.0},     {"inf", 0.0},    {"nan", 0.0},
    };
    // A dangling exponent is dropped, so "2.5E" reads 2.5 and "3e+" reads 3, while hex, "inf" and
    // "nan" are not numbers here and give 0.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(toDouble(c.text), c.expected) << '"' << c.text << '"';
}

TEST(ToCString, CopiesTextAndTerminator)
{
    // The leading space is kept, and the copy is freed with delete[].
    char* copy = toCString(" models/rock.fbx");
    EXPECT_STREQ(copy, " models/rock.fbx");
    delete[] copy;
    char* empty = toCString("");
    EXPECT_EQ(empty[0], '\0');
    delete[] empty;
}

TEST(ReadCourseFile, TakesOnlyLinesThatBeginWithTheKeyword)
{
    const std::string path = writeFile("grammar.course",
                                       "# waypoint,9,9,9\n"
                                       " waypoint,8,8,8\n"
                                       "Waypoint,7,7,7\n"
                                       ",,waypoint,6,6,6\n"
                                       "model,x,rock.fbx,1,2,3,0,0,1\n"
                                       "\n"
                                       "waypoint,1,,2,3\n"
                                       "waypoints,4,5,6\n"
                                       "waypoint 12,7,8,9\n"
                                       "waypoint, 1.5 ,-2e1,3abc,9\n");
    const std::vector<Fields> lines = readLines(path, "waypoint");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], (Fields {"waypoint", "1", "2", "3"}));
    EXPECT_EQ(lines[1], (Fields {"waypoints", "4", "5", "6"}));
    EXPECT_EQ(lines[2], (Fields {"waypoint 12", "7", "8", "9"}));
    EXPECT_EQ(lines[3], (Fields {"waypoint", " 1.5 ", "-2e1", "3abc", "9"}));

    // Reading the same file for another keyword yields only its own lines.
    const std::vector<Fields> models = readLines(path, "model");
    ASSERT_EQ(models.size(), 1u);
    EXPECT_EQ(models[0][2], "rock.fbx");
}

TEST(ReadCourseFile, LineEndsDoNotChangeWhatIsRead)
{
    // The last field of the plain LF file is the reference, so a CRLF ending or a missing final
    // newline must leave no stray character in the last field.
    const std::string lf =
        readLines(writeFile("lf.course", "waypoint,1,2,3\nwaypoint,4,5,6\n"), "waypoint")
            .back()
            .back();
    const struct {
        const char* name;
        const char* content;
    } cases[] = {
        {"crlf.course", "waypoint,1,2,3\r\nwaypoint,4,5,6\r\n"},
        {"nolf.course", "waypoint,1,2,3\nwaypoint,4,5,6"},
        {"crlf-nolf.course", "waypoint,1,2,3\r\nwaypoint,4,5,6"},
    };
    for (const auto& c : cases) {
        const std::vector<Fields> lines = readLines(writeFile(c.name, c.content), "waypoint");
        ASSERT_EQ(lines.size(), 2u) << c.name;
        EXPECT_EQ(lines[0], (Fields {"waypoint", "1", "2", "3"})) << c.name;
        EXPECT_EQ(lines[1].back(), lf) << c.name;
    }
}

TEST(ReadCourseFile, ShortLinesAreSkipped)
{
    const std::string path = writeFile("short.course", "waypoint,1,2\nwaypoint\nwaypoint,1,2,3\n");
    // With minFields 4, the lines of three fields and of one field are dropped.
    const std::vector<Fields> lines = readLines(path, "waypoint", 4);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].size(), 4u);
}

TEST(ReadCourseFile, MissingFileReadsNothing)
{
    EXPECT_TRUE(readLines(::testing::TempDir() + "no/such/file.course", "waypoint").empty());
    // Opening a directory also reads nothing.
    EXPECT_TRUE(readLines(::testing::TempDir(), "waypoint").empty()); // a directory
}

TEST(ReadCourseFile, HostileContentReadsWithoutHarm)
{
    // Explicit lengths keep the NUL byte inside the second line.
    std::string nul("waypoint,1,2,3\n", 15);
    nul += std::string("waypoint,\0,5,6\n", 15);
    const std::string hugeLine = "waypoint," + std::string(1 << 20, '7') + ",2,3\n";
    const struct {
        const char* name;
        std::string content;
        std::size_t expected;
    } cases[] = {
        {"commas.course", std::string(100000, ','), 0},
        {"nul.course", nul, 2},
        {"huge.course", hugeLine, 1},
        {"binary.course", std::string("\xff\xfe\x00\x01\r\r\n\x80waypoint", 13), 0},
    };
    // A file of only commas gives no lines, the line holding a NUL still counts, a field a
    // megabyte long is read in one line, and bytes before "waypoint" on the same line keep that
    // line out.
    for (const auto& c : cases)
        EXPECT_EQ(readLines(writeFile(c.name, c.content), "waypoint").size(), c.expected) << c.name;
}

// A short deterministic fuzz run: random bytes biased towards the grammar's own characters.
TEST(ReadCourseFile, FuzzedFilesNeverBreakTheReader)
{
    // A fixed seed makes every run see the same 300 files.
    std::mt19937 random(20261213u);
    const std::string alphabet = std::string("waypointmdel#,\r\n .-+e0123456789") + '\0' + "\xff";
    const std::string path = ::testing::TempDir() + std::to_string(getpid()) + "-fuzz.course";
    for (int round = 0; round < 300; ++round) {
        // Lengths run from 0 to 1999; about one byte in eight is any byte value and the rest come
        // from the alphabet.
        std::string content(random() % 2000, ' ');
        for (char& ch : content)
            ch = (random() % 8 == 0) ? static_cast<char>(random() % 256)
                                     : alphabet[random() % alphabet.size()];
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << content;
        }
        readCourseFile(path.c_str(), "waypoint", 4, [](const Fields& fields) {
            ASSERT_GE(fields.size(), 4u);
            for (const std::string& field : fields)
                ASSERT_EQ(field.find(','), std::string::npos);
            (void)toDouble(fields[1]);
        });
    }
}

} // namespace
