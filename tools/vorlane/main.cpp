/*
 * Passes the arguments after the program name to RunCli, whose result becomes the exit status.
 */
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>
#include "cli/commands.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    vorlane::Console console{std::cout, std::cerr, isatty(STDERR_FILENO) == 1};
    return vorlane::RunCli(args, console);
}
