#include "app/cli/option_table.h"

#include <getopt.h>

#include <algorithm>
#include <cstring>

namespace {

// getopt_long reports a long option as this plus its row in the table, above any letter.
constexpr int FIRST_ROW_CODE = 256;
// The usage's width, and the column its descriptions start at.
constexpr std::size_t USAGE_WIDTH = 80;
constexpr std::size_t DESCRIPTION_COLUMN = 22;

// What getopt_long reads: the forms' long names without their dashes, each reporting its row,
// and the one-letter forms. "+" stops at the first argument that is not an option, for a
// program that takes none, and ":" reports a missing value apart from an unknown option.
struct GetoptTable {
    std::vector<option> long_options;
    std::string short_options;
};

GetoptTable getopt_table(const std::vector<OptionForm>& forms, bool words_taken) {
    GetoptTable table;
    table.short_options = words_taken ? ":" : "+:";
    for (std::size_t row = 0; row < forms.size(); ++row) {
        const int has_value = forms[row].value_name != nullptr ? required_argument : no_argument;
        table.long_options.push_back(
            {forms[row].name + 2, has_value, nullptr, FIRST_ROW_CODE + static_cast<int>(row)});
        if (forms[row].short_name != 0) {
            table.short_options += forms[row].short_name;
            table.short_options += has_value == required_argument ? ":" : "";
        }
    }
    table.long_options.push_back({nullptr, 0, nullptr, 0});
    return table;
}

// The row that getopt_long's code (a row code or a letter) stands for, or forms.size().
std::size_t row_of(const std::vector<OptionForm>& forms, int code) {
    if (code >= FIRST_ROW_CODE && code - FIRST_ROW_CODE < static_cast<int>(forms.size())) {
        return static_cast<std::size_t>(code - FIRST_ROW_CODE);
    }
    const auto letter = std::find_if(forms.begin(), forms.end(), [code](const OptionForm& form) {
        return form.short_name != 0 && form.short_name == code;
    });
    return static_cast<std::size_t>(letter - forms.begin());
}

// Why getopt_long refused the argument it has just read.
std::string refusal(const std::vector<OptionForm>& forms, int code, const char* argument) {
    // An option getopt_long knows has its row in optopt; a value missing for it, or given to
    // an option without one, is reported as ':' by glibc and as ':' or '?' by mingw-w64.
    if (const std::size_t row = row_of(forms, optopt); row < forms.size() && optopt != 0) {
        const OptionForm& form = forms[row];
        return form.value_name != nullptr ? std::string(form.name) + " needs " + form.value_name
                                          : std::string(form.name) + " takes no value";
    }
    if (code == '?' && optopt != 0) {
        return std::string("unknown option '-") + static_cast<char>(optopt) + "'";
    }
    const std::string given(argument);
    return "unknown option '" + given.substr(0, given.find('=')) + "'";
}

}  // namespace

std::string read_option_forms(
    const std::vector<OptionForm>& forms, int argc, const char* const* argv,
    const std::function<std::string(std::size_t row, const char* value)>& store,
    std::vector<std::string>* words) {
    const GetoptTable table = getopt_table(forms, words != nullptr);
    // getopt_long takes the arguments as modifiable (it may reorder them); a copy is given.
    std::vector<char*> arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.push_back(const_cast<char*>(argv[i]));
    }
    arguments.push_back(nullptr);
    // 0 restarts getopt_long from the first argument with its state cleared (glibc and
    // mingw-w64 both), so that every call parses afresh; the messages are the program's own.
    optind = 0;
    opterr = 0;
    int code = 0;
    while ((code = getopt_long(argc, arguments.data(), table.short_options.c_str(),
                               table.long_options.data(), nullptr)) != -1) {
        const std::size_t row = row_of(forms, code);
        if (row == forms.size()) {
            return refusal(forms, code, arguments[static_cast<std::size_t>(optind - 1)]);
        }
        const OptionForm& form = forms[row];
        const char* value = optarg != nullptr ? optarg : "";
        // "--screenshot --race" means a forgotten value, not a file named "--race".
        if (form.value_name != nullptr &&
            (std::strncmp(value, "--", 2) == 0 || std::strcmp(value, "-") == 0)) {
            return std::string(form.name) + " needs " + form.value_name + ", not '" + value + "'";
        }
        if (std::string refused = store(row, value); !refused.empty()) {
            return refused;
        }
    }
    if (words == nullptr) {
        return optind < argc ? std::string("unknown option '") +
                                   arguments[static_cast<std::size_t>(optind)] + "'"
                             : "";
    }
    words->assign(arguments.begin() + optind, arguments.begin() + argc);
    return "";
}

std::string usage_entry(const std::string& left, const std::string& text) {
    std::string entry = "  " + left;
    entry.resize(std::max(entry.size() + 2, DESCRIPTION_COLUMN), ' ');
    std::size_t line_width = entry.size();
    bool line_empty = true;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        const std::size_t length = end - at;
        if (!line_empty && line_width + 1 + length > USAGE_WIDTH) {
            entry += "\n" + std::string(DESCRIPTION_COLUMN, ' ');
            line_width = DESCRIPTION_COLUMN;
            line_empty = true;
        }
        if (!line_empty) {
            entry += ' ';
            ++line_width;
        }
        entry.append(text, at, length);
        line_width += length;
        line_empty = false;
        at = end + 1;
    }
    return entry + "\n";
}
