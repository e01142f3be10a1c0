#include "OwnTempDir.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

OwnTempDir::OwnTempDir() : made(false)
{
    std::strcpy(path, "/tmp/hovercraft_test_XXXXXX");
    made = mkdtemp(path) != nullptr;
    if (made)
        setenv("TEST_TMPDIR", path, 1);
}

OwnTempDir::~OwnTempDir()
{
    // Death-test children share the folder: only the process that made it removes it.
    if (made) {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
}
