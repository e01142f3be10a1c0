#pragma once

// ctest runs every test case as a process of its own, many at once: fixture files written to
// a shared temporary folder under fixed names would be read half-written by a neighbour. This
// gives the process a folder of its own (testing::TempDir() reads TEST_TMPDIR) and removes it
// when the object goes.
class OwnTempDir {
public:
    OwnTempDir();
    ~OwnTempDir();
    OwnTempDir(const OwnTempDir&) = delete;
    OwnTempDir& operator=(const OwnTempDir&) = delete;

private:
    char path[64];
    bool made;
};
