#include "render/version_parsing.h"

#include "math/precondition.h"

#include <cstdint>

using IkMath::check_precondition;

namespace Zeph {

std::vector<std::string> split(const std::string& text, const std::string& delimiter,
                               int max_splits) {
    std::vector<std::string> parts;
    std::string rest = text;
    bool found = false;
    // An empty delimiter would be found at the start forever; it splits nothing.
    if (!delimiter.empty()) {
        for (std::size_t at = rest.find(delimiter); at != std::string::npos;
             at = rest.find(delimiter)) {
            parts.push_back(rest.substr(0, at));
            rest.erase(0, at + delimiter.size());
            found = true;
        }
    }
    if (found) {
        parts.push_back(rest);
    }
    if (max_splits != -1) {
        check_precondition(max_splits > 0, "The maximum split number must be positive!");
        // Stops at one part, so a maximum below −1 cannot join past the front of the list.
        while (parts.size() > 1 && static_cast<long>(parts.size()) > max_splits + 1L) {
            std::string last = parts.back();
            parts.pop_back();
            parts.back() += delimiter + last;
        }
    }
    if (parts.empty()) {
        parts.push_back(text);
    }
    return parts;
}

int parse_unsigned(const std::string& digits) {
    // Unsigned arithmetic: an overlong number wraps instead of overflowing a signed int.
    std::uint32_t value = 0;
    for (const char c : digits) {
        value = value * 10u + static_cast<std::uint32_t>(c - '0');
    }
    return static_cast<int>(value);
}

void parse_version(const std::string& text, GLVersion& version) {
    version.es = text.rfind("OpenGL ES", 0) == 0;
    const std::size_t start = text.find_first_of("0123456789");
    check_precondition(start != std::string::npos, "Invalid version string!");
    if (start == std::string::npos) {
        return;  // no number at all: the version stays absent
    }
    const std::size_t end = text.find(' ', start);
    const std::string token = text.substr(start, end == std::string::npos ? end : end - start);
    const std::vector<std::string> parts = split(token, ".", -1);
    check_precondition(parts.size() == 2 || parts.size() == 3,
                       "Version string contains more than three or fewer than two numbers!");
    if (parts.size() < 2) {
        return;  // a lone number names no version: nothing to take major and minor from
    }
    if (parts.size() == 3) {
        version.release = parse_unsigned(parts[2]);
    }
    version.major = parse_unsigned(parts[0]);
    version.minor = parse_unsigned(parts[1]);
}

}  // namespace Zeph
