#include "scene/CourseFile.h"

#include <cctype>
#include <cstring>
#include <fstream>
#include <locale>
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

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Length of the decimal number at the start of text (after white space): sign, digits with an
// optional point, and an exponent only where digits follow it. 0 when no digit comes.
std::string::size_type numberLength(const std::string& text, std::string::size_type start)
{
    std::string::size_type i = start;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::string::size_type digits = 0;
    for (; i < text.size() && isDigit(text[i]); ++i)
        ++digits;
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && isDigit(text[i]); ++i)
            ++digits;
    if (digits == 0)
        return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::string::size_type e = i + 1;
        if (e < text.size() && (text[e] == '+' || text[e] == '-'))
            ++e;
        if (e < text.size() && isDigit(text[e])) {
            i = e;
            while (i < text.size() && isDigit(text[i]))
                ++i;
        }
    }
    return i - start;
}

} // namespace

double toDouble(std::string text)
{
    // The stream alone reads "2.5E" or "7east" as a failed number (0): it takes the "e" as the
    // start of an exponent. Reading stops where the number can no longer continue, so only
    // that much goes to the stream.
    std::string::size_type start = 0;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start])))
        ++start;
    std::istringstream stream(text.substr(start, numberLength(text, start)));
    stream.imbue(std::locale::classic());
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
