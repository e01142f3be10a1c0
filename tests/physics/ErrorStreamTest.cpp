/*
 * Tests the physics error stream. Report lines should read "file (line) :label : message", and
 * print should write its text with percent signs left as text. The console question maps typed
 * answers to 0, 1 or 2. An assertion report with nothing readable on stdin answers abort. Each
 * stdout check captures output and flushes stdout before reading the capture, so buffered text is
 * included.
 */
#include "physics/ErrorStream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

TEST(ErrorStreamTest, ReportLineHasFileLineLabelAndMessage)
{
    struct Case {
        NxErrorCode code;
        const char* label;
    } cases[] = {{NXE_INVALID_PARAMETER, "invalid parameter"},
                 {NXE_INVALID_OPERATION, "invalid operation"},
                 {NXE_OUT_OF_MEMORY, "out of memory"},
                 {NXE_DB_INFO, "info"},
                 {NXE_DB_WARNING, "warning"},
                 {NXE_NO_ERROR, "unknown error"},
                 {static_cast<NxErrorCode>(4), "unknown error"}};
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        gErrorStream.get().reportError(c.code, "m", "f", 12);
        std::fflush(stdout);
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  std::string("f (12) :") + c.label + " : m\n");
    }
}

TEST(ErrorStreamTest, PrintTakesPercentSignsAsText)
{
    testing::internal::CaptureStdout();
    gErrorStream.get().print("100%d %s");
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "100%d %s");
}

TEST(ErrorStreamTest, ConsoleQuestionMapsAnswers)
{
    struct Case {
        const char* typed;
        int answer;
    } cases[] = {{"r\n", 0}, {"Retry\n", 0}, {"i\n", 1}, {"a\n", 2}, {"x\n", 2}, {"", 2}};
    for (const Case& c : cases) {
        // Temporary files take the console's place: the answer is written, then rewound so it is
        // read from the start, and out receives the prompt.
        std::FILE* in = std::tmpfile();
        std::FILE* out = std::tmpfile();
        std::fputs(c.typed, in);
        std::rewind(in);
        EXPECT_EQ(askAbortRetryIgnore("text", "caption", in, out), c.answer) << c.typed;
        std::fclose(in);
        std::fclose(out);
    }
}

TEST(ErrorStreamTest, AssertionWithoutTerminalAnswersAbort)
{
    // Reading stdin from /dev/null gives end of input at once, which is expected to answer abort.
    std::FILE* saved = std::freopen("/dev/null", "r", stdin);
    ASSERT_NE(saved, nullptr);
    testing::internal::CaptureStdout();
    EXPECT_EQ(gErrorStream.get().reportAssertViolation("x > 0", "a.cpp", 7), NX_AR_ABORT);
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "access violation : x > 0 (a.cpp line 7)\n");
}

} // namespace
