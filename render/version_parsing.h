#pragma once

// Reading the numbers out of the version strings that OpenGL reports.

#include <string>
#include <vector>

namespace Zeph {

// An OpenGL or shading-language version; −1 for each number the version string lacks.
struct GLVersion {
    int major = -1;
    int minor = -1;
    int release = -1;
    // OpenGL ES (WebGL2 in a browser) rather than desktop OpenGL.
    bool es = false;
};

// Splits the text at every occurrence of the delimiter. With a maximum other than −1 the
// first `max_splits` parts stay split and the rest is joined again in the last part. A text
// without the delimiter gives one part holding the whole text.
std::vector<std::string> split(const std::string& text, const std::string& delimiter,
                               int max_splits);

// Decimal value of the characters, without validation; wraps modulo 2^32 on overflow.
int parse_unsigned(const std::string& digits);

// Reads "major.minor[.release]" from the first digit of a version string up to the first
// space into the version; numbers the string does not have are left untouched. A string that
// begins with "OpenGL ES" marks the version as OpenGL ES's.
void parse_version(const std::string& text, GLVersion& version);

}  // namespace Zeph
