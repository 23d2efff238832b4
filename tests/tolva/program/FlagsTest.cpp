/*
 * Starts the built program as a child process with given arguments and checks its exit status,
 * standard output and standard error. run forks, joins the child's output to two pipes, reads them
 * to their end and collects the result in an Answer. The help text is also compared with the table
 * of keys in the README.
 */
#include "harness/TemporaryFolder.h"
#include "platform/system/Environment.h"

#include <csignal>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Answer {
    int status = -1;
    std::string output;
    std::string errors;
};

std::string readAll(int descriptor) {
    std::string text;
    char buffer[4096];
    // A count of 0 is the end, which comes only once every copy of the write end is closed; an
    // error ends the loop as well. The descriptor is closed here, so the caller must not use it
    // again.
    for (ssize_t count; (count = read(descriptor, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(count));
    close(descriptor);
    return text;
}

using Environment = std::vector<std::pair<std::string, std::string>>;

/// Runs the built game with these arguments, without a display of its own. Where it is to say something on
/// standard error, it is ended once it has said it.
Answer run(const std::vector<std::string>& arguments, const Environment& environment = {},
           const std::string& endOnceSaid = {}) {
    int output[2];
    int errors[2];
    if (pipe(output) != 0 || pipe(errors) != 0)
        throw std::runtime_error("no pipe");
    // Where a program that started anyway keeps its data.
    const platform::TemporaryFolder data;
    const pid_t child = fork();
    if (child == 0) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("XDG_DATA_HOME", data.path().c_str(), 1);
        for (const auto& [name, value] : environment)
            setenv(name.c_str(), value.c_str(), 1);
        dup2(output[1], STDOUT_FILENO);
        dup2(errors[1], STDERR_FILENO);
        for (const int end : {output[0], output[1], errors[0], errors[1]})
            close(end);
        std::vector<char*> argv{const_cast<char*>(TOLVA_PROGRAM)};
        for (const auto& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        // A program that takes a flag for a start would play on for ever: the alarm ends it.
        alarm(60);
        execv(TOLVA_PROGRAM, argv.data());
        // Reached only if execv fails. _exit skips the exit handlers and stream buffers that the
        // child has copied from the test.
        _exit(127);
    }
    // The parent's own write ends would keep the pipes open, and reading would then never come to
    // an end after the child is gone.
    close(output[1]);
    close(errors[1]);
    Answer answer;
    if (!endOnceSaid.empty()) {
        char buffer[4096];
        // Stops at the text or at the end of the stream, whichever comes first; a child that never
        // says it is ended by its alarm. The search covers all that has come so far, since a read
        // may cut the text in two.
        for (ssize_t count; answer.errors.find(endOnceSaid) == std::string::npos &&
                            (count = read(errors[0], buffer, sizeof buffer)) > 0;)
            answer.errors.append(buffer, static_cast<std::size_t>(count));
        kill(child, SIGTERM);
    }
    // What the program says is short enough for a pipe, so the second one cannot hold it up.
    answer.output = readAll(output[0]);
    answer.errors += readAll(errors[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // An end by signal counts as 128 plus its number, as in a shell: SIGTERM gives 143 and the
    // alarm 142.
    answer.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return answer;
}

TEST(Flags, HelpAndVersionAnswerOnStandardOutputAndEndWell) {
    const std::string version =
        "tolva " + platform::applicationVersion().value() + " " + platform::applicationPlatform() + "\n";
    for (const auto& [flag, expected] : {std::pair{"--version", version}, {"-v", version}}) {
        const Answer answer = run({flag});
        EXPECT_EQ(answer.status, 0) << flag;
        EXPECT_EQ(answer.output, expected) << flag;
        EXPECT_EQ(answer.errors, "") << flag;
    }
    EXPECT_THAT(version, testing::Not(testing::HasSubstr("Android")));
    for (const char* flag : {"--help", "-h"}) {
        const Answer answer = run({flag});
        EXPECT_EQ(answer.status, 0) << flag;
        EXPECT_THAT(answer.output, testing::StartsWith("Usage: tolva [--help | --version]\n")) << flag;
        EXPECT_EQ(answer.errors, "") << flag;
    }
}

TEST(Flags, AnythingElseIsRefusedOnStandardErrorWithStatusTwo) {
    const std::vector<std::string> cases[] = {
        {"--no-such-flag"}, {"-x"}, {"play"}, {"--help", "--version"}, {"-v", "extra"}, {""}, {"--help=1"}};
    for (const auto& arguments : cases) {
        const Answer answer = run(arguments);
        // With two arguments the message names the second, even where the first alone would be
        // accepted, as in --help --version.
        const std::string& refused = arguments.size() > 1 ? arguments[1] : arguments[0];
        EXPECT_EQ(answer.status, 2) << testing::PrintToString(arguments);
        EXPECT_EQ(answer.output, "") << testing::PrintToString(arguments);
        EXPECT_EQ(answer.errors,
                  "tolva: does not take '" + refused + "'; 'tolva --help' lists what it takes\n")
            << testing::PrintToString(arguments);
    }
}

/// A pattern that matches this text and nothing else.
std::string literal(const std::string& text) {
    // Puts a backslash before each character that means something in a pattern, so a+b becomes
    // a\+b. In the replacement, $& is the character found.
    return std::regex_replace(text, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
}

TEST(Program, SaysThatTheTypefaceIsMissingInALineOfItsOwnWithThePackageThatHasIt) {
    const platform::TemporaryFolder fonts;
    // The only font folder in this configuration is one without fonts, so no typeface that the
    // machine has can be found through it.
    std::ofstream(fonts.path() / "fonts.conf")
        << "<?xml version=\"1.0\"?>\n<fontconfig><dir>" << fonts.path().string() << "</dir><cachedir>"
        << fonts.path().string() << "</cachedir></fontconfig>\n";
    const Answer answer = run({}, {{"FONTCONFIG_FILE", (fonts.path() / "fonts.conf").string()}}, "typeface");
    std::vector<std::string> lines;
    std::istringstream said(answer.errors);
    for (std::string line; std::getline(said, line);)
        lines.push_back(line);
    EXPECT_THAT(lines,
                testing::Contains("tolva: The typeface Quicksand is not installed, so another takes its "
                                  "place; the Debian package fonts-quicksand has it"))
        << answer.errors;
}

TEST(Flags, HelpGivesTheKeysOfEachScreenAsTheReadmeDoes) {
    std::ifstream readme(TOLVA_SOURCE_DIR "/README.md");
    const std::string help = run({"--help"}).output;
    const std::regex row(R"(^\| (\S.*\S) \| (\S.*\S) \|$)");
    int rows = 0;
    bool inTable = false;
    for (std::string line; std::getline(readme, line);) {
        std::smatch match;
        if (line == "| screen | keys |") {
            inTable = true;
        } else if (inTable && std::regex_match(line, match, row)) {
            ++rows;
            const std::regex helpLine("\n  " + literal(match[1]) + " +" + literal(match[2]) + "\n");
            EXPECT_TRUE(std::regex_search(help, helpLine)) << line;
        } else if (inTable && !line.starts_with("|")) {
            inTable = false;
        }
    }
    EXPECT_GE(rows, 5) << "the README's table of keys";
    // The 7 is the length of the heading searched for, so the count starts at the first line below
    // it. Each row was looked up above, so equal counts leave no room for a line that the README
    // lacks.
    const std::string keys = help.substr(help.find("\nKeys:\n") + 7);
    EXPECT_EQ(std::ranges::count(keys, '\n'), rows) << "one line for each row, and no more";
}

} // namespace
