/*
 * Creates a private temporary directory once per process, points TEST_TMPDIR at it, and deletes it
 * with everything inside at exit.
 */
#include "ScratchDirectory.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

std::string gScratchDirectory;

void removeScratchDirectory()
{
    std::error_code ignored;
    std::filesystem::remove_all(gScratchDirectory, ignored);
}

}  // namespace

void useOwnScratchDirectory()
{
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    // mkdtemp fills in the XXXXXX in place, in the string's own buffer; /tmp is used when no temp
    // directory is found.
    std::string pattern = (error ? std::filesystem::path("/tmp") : base) / "hover_test_XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
        return;  // keep the shared directory rather than fail every test
    gScratchDirectory = pattern;
    setenv("TEST_TMPDIR", gScratchDirectory.c_str(), 1);
    std::atexit(removeScratchDirectory);
}
