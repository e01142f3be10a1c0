#pragma once

#include <functional>
#include <string>
#include <vector>

// The course file: comma-separated text lines; a line starting with "#" is a comment, and
// each reader takes the lines that begin with its own keyword.

// The game's course file, relative to the working directory.
inline constexpr char kCourseFile[] = "data/garden.course";

// Appends to tokens every maximal run of text that holds none of the delimiter characters.
// Empty fields vanish; tokens is never cleared.
void tokenize(const std::string& text, std::vector<std::string>& tokens,
              const std::string& delimiters);

// The number at the start of text as formatted stream input reads it, up to the first
// character that cannot continue it ("3abc" gives 3, "2.5E" 2.5, "7east" 7, " 1.5 " 1.5);
// 0 when text does not begin with a number.
double toDouble(std::string text);

// A new zero-terminated copy of text; the caller owns it (delete[]).
char* toCString(std::string text);

// Reads the file at path line by line and calls onLine with the fields of every line that
// begins with keyword and has at least minFields fields. A carriage return before the line
// feed belongs to the line end. A file that cannot be opened reads no lines.
void readCourseFile(const char* path, const std::string& keyword, std::size_t minFields,
                    const std::function<void(const std::vector<std::string>&)>& onLine);
