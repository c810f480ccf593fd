// navwright-gen: the menu templates without the window, for build scripts and batch use. It writes the
// same bytes the window's code panes would hold for the same structure and settings.
#include "export/TextFile.h"
#include "generate/PageAssembly.h"
#include "generate/Settings.h"
#include "generate/Templates.h"
#include "menu/StructureFile.h"

#include <cstddef>
#include <cstdio>
#include <exception>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

constexpr std::string_view kProgram = "navwright-gen";

// These match the exit statuses listed at the end of kHelp.
constexpr int kExitOk = 0;
constexpr int kExitFile = 1;
constexpr int kExitUsage = 2;

constexpr std::string_view kHelp =
    "Usage: navwright-gen TEMPLATE [FILE] [--part head|body|page] [--selected N]\n"
    "                     [--set NAME=VALUE]... [-o OUT]\n"
    "       navwright-gen TEMPLATE --list-settings\n"
    "       navwright-gen --help | --version\n"
    "\n"
    "Writes the code of a navigation menu built from a structure file.\n"
    "\n"
    "  TEMPLATE            horizontal, vertical, combobox or pulldown\n"
    "  FILE                structure file (three lines per item: caption, link, kind);\n"
    "                      '-' reads standard input; without FILE the single item\n"
    "                      \"Home\" linking to \"/\" is used\n"
    "  --part PART         head (style sheet and script), body (menu markup) or\n"
    "                      page (complete XHTML page, the default)\n"
    "  --selected N        position of the selected item, 0 for none (horizontal:\n"
    "                      N-th top-level item; combobox: N-th item); default 0\n"
    "  --set NAME=VALUE    sets one setting of the template; VALUE is taken as is\n"
    "  -o OUT              writes to OUT, replacing it only once the whole text is\n"
    "                      written; '-' or no -o writes to standard output\n"
    "  --list-settings     lists NAME, label and default of each setting, tab-separated\n"
    "  --help              shows this text\n"
    "  --version           shows the version\n"
    "\n"
    "Exit status: 0 done, 1 a file could not be read or written, 2 wrong usage.\n";

// A mistake in the command line; what() is the message without the program name.
class UsageError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

enum class Part { Head, Body, Page };
enum class Action { Generate, ListSettings, Help, Version };

// Filled by parseArguments. selected is optional so that "--selected 0" can be told apart from no
// --selected at all. settings keeps each --set in the order given, and settingsFrom applies them
// in that order, so the last of two with the same NAME wins.
struct Options
{
    Action action = Action::Generate;
    std::string templateName;
    std::optional<std::string> file;
    Part part = Part::Page;
    std::optional<std::size_t> selected;
    std::vector<std::pair<std::string, std::string>> settings;
    std::optional<std::string> output;
};

// The text is copied between the quotes unchanged, without escaping any quote it holds.
std::string inQuotes(std::string_view text)
{
    std::string result;
    result.reserve(text.size() + 2);
    result.append("\"").append(text).append("\"");
    return result;
}

Part parsePart(std::string_view value)
{
    if (value == "head")
        return Part::Head;
    if (value == "body")
        return Part::Body;
    if (value == "page")
        return Part::Page;
    // An empty value or a value in another case, such as "Head", also ends here.
    throw UsageError("--part takes head, body or page, not " + inQuotes(value));
}

// Any run of decimal digits is a position; one too large to hold lies past every list and selects nothing.
std::size_t parsePosition(std::string_view value)
{
    if (value.empty())
        throw UsageError("--selected takes a whole number of 0 or more, not " + inQuotes(value));
    std::size_t position = 0;
    for (const char c : value) {
        if (c < '0' || c > '9')
            throw UsageError("--selected takes a whole number of 0 or more, not " + inQuotes(value));
        const auto digit = static_cast<std::size_t>(c - '0');
        constexpr auto kMax = std::numeric_limits<std::size_t>::max();
        // Saturates instead of wrapping: once position * 10 + digit would pass the largest size_t,
        // position stays at that maximum, because the check holds again for every later digit.
        // Leading zeros are harmless: "007" gives 7.
        position = position > (kMax - digit) / 10 ? kMax : position * 10 + digit;
    }
    return position;
}

std::pair<std::string, std::string> parseSetting(std::string_view value)
{
    const auto equals = value.find('=');
    // equals == 0 rejects an empty NAME as in "=x". An empty VALUE, as in "NAME=", is allowed.
    // Only the first '=' splits, so "a=b=c" sets a to "b=c".
    if (equals == std::string_view::npos || equals == 0)
        throw UsageError("--set takes NAME=VALUE, not " + inQuotes(value));
    return {std::string(value.substr(0, equals)), std::string(value.substr(equals + 1))};
}

// Options and arguments may come in any order; an option's value is the next argument as it stands, or
// follows "=" in the same argument. "--" ends the options, so a file may be named like one.
Options parseArguments(std::span<char* const> arguments)
{
    Options options;
    std::vector<std::string_view> positional;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // A lone "-" is too short to be an option, so it passes as a file name and stands for
        // standard input.
        if (optionsEnded || argument.size() < 2 || argument.front() != '-') {
            positional.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        // Returns at once, so arguments after --help or --version are never checked. Arguments
        // before them may already have thrown.
        if (argument == "--help") {
            options.action = Action::Help;
            return options;
        }
        if (argument == "--version") {
            options.action = Action::Version;
            return options;
        }
        // Unlike --help, this goes on parsing, because listing needs the TEMPLATE positional that
        // the checks below require.
        if (argument == "--list-settings") {
            options.action = Action::ListSettings;
            continue;
        }

        std::string_view name = argument;
        std::optional<std::string_view> inlineValue;
        // Only options starting with "--" split at '=', so "-o=x" keeps its whole text as the name
        // and is refused as unknown.
        if (const auto equals = argument.find('=');
            argument.starts_with("--") && equals != std::string_view::npos) {
            name = argument.substr(0, equals);
            inlineValue = argument.substr(equals + 1);
        }
        if (name != "--part" && name != "--selected" && name != "--set" && name != "-o")
            throw UsageError("unknown option " + inQuotes(name));
        std::string_view value;
        if (inlineValue) {
            value = *inlineValue;
        } else {
            // The next argument is taken even if it starts with '-', so "-o --part" writes to a
            // file named "--part".
            if (i + 1 == arguments.size())
                throw UsageError(std::string(name) + " needs a value");
            value = arguments[++i];
        }

        if (name == "--part")
            options.part = parsePart(value);
        else if (name == "--selected")
            options.selected = parsePosition(value);
        else if (name == "--set")
            options.settings.push_back(parseSetting(value));
        else
            options.output = std::string(value);
    }

    // Also reached with --list-settings, which needs a template name to list.
    if (positional.empty())
        throw UsageError("no template given");
    if (positional.size() > 2)
        throw UsageError("unexpected argument " + inQuotes(positional[2]));
    options.templateName = positional[0];
    if (positional.size() == 2)
        options.file = std::string(positional[1]);
    return options;
}

// Starts from a default-built S and stores each --set value as is through the field's member
// pointer. An unknown NAME throws a UsageError, which happens while generatorFor runs and before
// any input is read.
template <typename S>
S settingsFrom(std::span<const generate::SettingField<S>> fields, const Options& options)
{
    S settings;
    for (const auto& [name, value] : options.settings) {
        const auto* field = generate::findField(fields, name);
        if (!field)
            throw UsageError("template " + options.templateName + " has no setting " + inQuotes(name));
        settings.*(field->value) = value;
    }
    return settings;
}

// Writes one line per field, in the order of fields: name, label and the default value read from a
// default-built S, separated by tabs.
template <typename S> std::string settingsList(std::span<const generate::SettingField<S>> fields)
{
    const S defaults;
    std::string list;
    for (const auto& field : fields) {
        list.append(field.name).append("\t").append(field.label).append("\t");
        list.append(defaults.*(field.value)).append("\n");
    }
    return list;
}

// Refuses any --selected that was given, including 0, for the templates that take no selection.
void refuseSelection(const Options& options)
{
    if (options.selected)
        throw UsageError("--selected applies to horizontal and combobox only");
}

using Generator = std::function<generate::Code(const menu::ItemList&)>;

// Checks the template and its settings before any file is touched, so a usage error never reads input.
Generator generatorFor(const Options& options)
{
    const std::string_view name = options.templateName;
    // An absent --selected becomes 0, which the help describes as no selection.
    const std::size_t selected = options.selected.value_or(0);
    if (name == "horizontal") {
        auto settings = settingsFrom(generate::horizontalFields(), options);
        // The lambda captures settings and selected by value, so the Generator keeps working after
        // this function returns.
        return [settings, selected](const menu::ItemList& items) {
            return generate::horizontal(items, settings, selected);
        };
    }
    if (name == "vertical") {
        refuseSelection(options);
        auto settings = settingsFrom(generate::verticalFields(), options);
        return [settings](const menu::ItemList& items) { return generate::vertical(items, settings); };
    }
    if (name == "combobox") {
        auto settings = settingsFrom(generate::comboBoxFields(), options);
        return [settings, selected](const menu::ItemList& items) {
            return generate::comboBox(items, settings, selected);
        };
    }
    if (name == "pulldown") {
        refuseSelection(options);
        auto settings = settingsFrom(generate::pullDownFields(), options);
        return [settings](const menu::ItemList& items) { return generate::pullDown(items, settings); };
    }
    throw UsageError("unknown template " + inQuotes(name) + " (horizontal, vertical, combobox, pulldown)");
}

std::string settingsListFor(std::string_view name)
{
    if (name == "horizontal")
        return settingsList(generate::horizontalFields());
    if (name == "vertical")
        return settingsList(generate::verticalFields());
    if (name == "combobox")
        return settingsList(generate::comboBoxFields());
    if (name == "pulldown")
        return settingsList(generate::pullDownFields());
    throw UsageError("unknown template " + inQuotes(name) + " (horizontal, vertical, combobox, pulldown)");
}

std::string readStandardInput()
{
    std::string bytes;
    char buffer[65536];
    std::size_t count = 0;
    // Reads in 64 KiB chunks until fread returns 0. The ferror check then tells a read error apart
    // from the end of input. An empty input gives an empty string that is still passed to
    // readStructure.
    while ((count = std::fread(buffer, 1, sizeof buffer, stdin)) > 0)
        bytes.append(buffer, count);
    if (std::ferror(stdin))
        throw files::FileError("Cannot read standard input");
    return bytes;
}

void writeStandardOutput(std::string_view bytes)
{
    // Checking fflush makes a write error that is still in the buffer show up here with exit
    // status 1, instead of being lost when the process exits.
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() || std::fflush(stdout) != 0)
        throw files::FileError("Cannot write standard output");
}

std::string generateText(const Options& options)
{
    // Building the generator first means that a wrong template or setting fails before the
    // structure file or standard input is read.
    const Generator generator = generatorFor(options);
    menu::ItemList items = menu::startStructure();
    if (options.file) {
        const std::string bytes = *options.file == "-"
                                      ? readStandardInput()
                                      : files::readFile(std::filesystem::path(*options.file));
        items = menu::readStructure(bytes);
    }
    generate::Code code = generator(items);
    // Head and Body return one part of the generated code. Page falls through so that assemblePage
    // can join both parts.
    switch (options.part) {
    case Part::Head:
        return std::move(code.head);
    case Part::Body:
        return std::move(code.body);
    case Part::Page:
        break;
    }
    return generate::assemblePage(code.head, code.body);
}

void report(std::string_view message)
{
    std::string line;
    // Every message goes to standard error behind the program name, so it can be told apart from
    // generated text on standard output.
    line.append(kProgram).append(": ").append(message);
    // A file name may hold a line break; the message must stay one line for scripts that read it.
    for (char& c : line)
        if (c == '\n' || c == '\r')
            c = ' ';
    line.append("\n");
    std::fputs(line.c_str(), stderr);
}

int run(std::span<char* const> arguments)
{
    try {
        const Options options = parseArguments(arguments);
        switch (options.action) {
        case Action::Help:
            writeStandardOutput(kHelp);
            return kExitOk;
        case Action::Version:
            writeStandardOutput(std::string(kProgram) + " " + NAVWRIGHT_VERSION + "\n");
            return kExitOk;
        case Action::ListSettings:
            writeStandardOutput(settingsListFor(options.templateName));
            return kExitOk;
        case Action::Generate:
            break;
        }
        const std::string text = generateText(options);
        // Only a named -o other than "-" goes to a file; otherwise the text goes to standard
        // output.
        if (options.output && *options.output != "-")
            files::writeFileReplacing(std::filesystem::path(*options.output), text);
        else
            writeStandardOutput(text);
        return kExitOk;
    } catch (const UsageError& error) {
        report(std::string(error.what()) + "; see --help");
        return kExitUsage;
    } catch (const std::exception& error) {
        // Any other std::exception exits with status 1, which covers the FileError from unreadable
        // or unwritable files.
        report(error.what());
        return kExitFile;
    }
}

} // namespace

int main(int argc, char* argv[])
{
#ifdef _WIN32
    // The generated text carries its own CR LF; text mode would double the CR.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    // argv + 1 skips the program's own name. The argc > 0 check makes a zero argc give an empty
    // span instead of a count of -1 turned into a huge size.
    return run(std::span<char* const>(argv + 1, argc > 0 ? static_cast<std::size_t>(argc - 1) : 0));
}
