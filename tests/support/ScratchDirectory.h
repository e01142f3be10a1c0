#pragma once

// Points testing::TempDir() at a fresh directory of this process's own (through TEST_TMPDIR)
// and removes it at exit. ctest runs each test case as its own process, several at once, and
// other checkouts run the same tests: with one shared /tmp they would read each other's
// half-written fixture files.
void useOwnScratchDirectory();
