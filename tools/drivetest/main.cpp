// Drive test: runs the hovercraft through scripted keys on flat ground, or with --course on
// the sample course's collision (run it from the run directory, build/run), and prints what
// it did. Usage: drivetest [--course] [--step SECONDS] [--quiet]
// (default step 0.01 s; 0.0212766 is 1/47)
#include "tools/drivetest/CourseScenarios.h"
#include "tools/drivetest/DriveScenarios.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv)
{
    DriveTestOptions options;
    bool quiet = false;
    bool course = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--course") == 0) {
            course = true;
        } else if (std::strcmp(argv[i], "--step") == 0 && i + 1 < argc) {
            options.stepSeconds = static_cast<float>(std::atof(argv[++i]));
        } else if (std::strcmp(argv[i], "--quiet") == 0) {
            quiet = true;
        } else {
            std::fprintf(stderr, "usage: drivetest [--course] [--step SECONDS] [--quiet]\n");
            return 2;
        }
    }
    if (!(options.stepSeconds > 0.0f && options.stepSeconds <= 0.1f)) {
        std::fprintf(stderr, "drivetest: the step must be above 0 and at most 0.1 s\n");
        return 2;
    }

    options.printLive = !quiet;
    std::printf("Drive test on %s, step %.6f s\n", course ? kDriveCourseFile : "flat ground",
                options.stepSeconds);
    bool allPassed = true;
    std::string summary;
    for (const ScenarioResult& result :
         course ? runCourseScenarios(options) : runAllScenarios(options)) {
        summary += "\n" + result.name + ": " + (result.passed ? "PASS" : "FAIL") + "\n";
        for (const std::string& measure : result.measures)
            summary += "   " + measure + "\n";
        allPassed = allPassed && result.passed;
    }
    std::printf("\n== Summary\n%s", summary.c_str());
    return allPassed ? 0 : 1;
}
