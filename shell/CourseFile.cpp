#include "shell/CourseFile.h"

#include <cstring>
#include <fstream>
#include <sstream>

void tokenize(const std::string& text, std::vector<std::string>& tokens,
              const std::string& delimiters)
{
    std::string::size_type start = text.find_first_not_of(delimiters, 0);
    std::string::size_type end = text.find_first_of(delimiters, start);
    while (start != std::string::npos || end != std::string::npos) {
        tokens.push_back(text.substr(start, end - start));
        start = text.find_first_not_of(delimiters, end);
        end = text.find_first_of(delimiters, start);
    }
}

double toDouble(std::string text)
{
    std::istringstream stream(text);
    double value = 0.0;
    stream >> value;
    return value;
}

char* toCString(std::string text)
{
    char* copy = new char[text.size() + 1];
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

void readCourseFile(const char* path, const std::string& keyword, std::size_t minFields,
                    const std::function<void(const std::vector<std::string>&)>& onLine)
{
    // Binary mode: the carriage return is stripped below, the same on every platform.
    std::ifstream file(path, std::ios::in | std::ios::binary);
    std::string line;
    // getline fails on an unopened stream as at the end, so a missing file cannot spin here.
    while (std::getline(file, line)) {
        if (!file.eof() && !line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line[0] == '#')
            continue;
        // The keyword is a case-sensitive prefix of the raw line ("waypoints" counts too).
        if (line.compare(0, keyword.size(), keyword) != 0)
            continue;
        std::vector<std::string> fields;
        tokenize(line, fields, ",");
        if (fields.size() < minFields)
            continue;
        onLine(fields);
    }
}
