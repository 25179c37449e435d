#pragma once

#include <string>

// Runs a shell command and returns everything it wrote to stdout (binary-safe); status gets the exit code.
std::string runShellCommand(const std::string& command, int* status = nullptr);

// The command's text with every byte written as two lower-case hex digits.
std::string toHex(const std::string& bytes);
