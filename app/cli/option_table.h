#pragma once

// A command line read GNU-style (getopt_long) from one table of options, the shape that ik_demo
// and ik_solve share: each row names an option and its value, says what it does for --help, and
// stores what it asks for. An option is added with a field in the program's options and one row.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

template <class Options>
struct OptionRow {
    // "--name".
    const char* name;
    // The value's name in the usage, or nullptr for an option without a value.
    const char* value_name;
    std::string description;
    // Stores the option; returns why the value is refused, or an empty string.
    std::string (*apply)(Options& options, const char* value);
    // The one-letter form ("-h"), or 0 for none.
    char short_name = 0;
};

// What getopt_long is told of a row.
struct OptionForm {
    const char* name;
    const char* value_name;
    char short_name;
};

// Reads the arguments after the program's name by the forms. Each option read goes to
// store(row, value) (value "" for an option without one), which returns why it is refused or
// "". The arguments that are not options are put in `words` in their order, or, with `words`
// null, the first of them is refused as an unknown option. Returns the first refusal, or "".
std::string read_option_forms(
    const std::vector<OptionForm>& forms, int argc, const char* const* argv,
    const std::function<std::string(std::size_t row, const char* value)>& store,
    std::vector<std::string>* words);

// read_option_forms by the rows, each option stored into `options` by its row.
template <class Options>
std::string read_options(const std::vector<OptionRow<Options>>& rows, int argc,
                         const char* const* argv, Options& options,
                         std::vector<std::string>* words = nullptr) {
    std::vector<OptionForm> forms;
    for (const OptionRow<Options>& row : rows) {
        forms.push_back({row.name, row.value_name, row.short_name});
    }
    return read_option_forms(
        forms, argc, argv,
        [&](std::size_t row, const char* value) { return rows[row].apply(options, value); }, words);
}

// One entry of a usage, within 80 columns: `left` indented by two, then `text` from column 22
// on, broken between words onto lines of its own.
std::string usage_entry(const std::string& left, const std::string& text);

// The usage entries of the rows: "--name, -n VALUE" and the description.
template <class Options>
std::string option_usage(const std::vector<OptionRow<Options>>& rows) {
    std::string text;
    for (const OptionRow<Options>& row : rows) {
        std::string left = row.name;
        if (row.short_name != 0) {
            left = left + ", -" + row.short_name;
        }
        if (row.value_name != nullptr) {
            left = left + " " + row.value_name;
        }
        text += usage_entry(left, row.description);
    }
    return text;
}
