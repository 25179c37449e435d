/*
 * Runs commands through popen, collecting their stdout, and converts raw bytes to hex text.
 */
#include "support/ShellCommand.h"

#include <cstdio>
#include <sys/wait.h>

std::string runShellCommand(const std::string& command, int* status) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        if (status) {
            *status = -1;
        }
        return out;
    }
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        // Appending by length keeps zero bytes in the output.
        out.append(buffer, n);
    }
    const int rc = pclose(pipe);
    // A command ended by a signal has no exit code and reports -1, as does a failed popen.
    if (status) {
        *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    }
    return out;
}

std::string toHex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string hex;
    // Unsigned, so a byte such as 0xAF shifts to 10 and gives "af" instead of a negative index.
    for (unsigned char c : bytes) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}
