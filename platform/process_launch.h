// Starting programs and opening files the way the desktop does: programs directly, other files with the
// desktop's default handler (xdg-open).
#pragma once

#include <string>
#include <vector>

namespace corvane::platform {

// Starts the program detached from us, in workDirectory when one is given, with no terminal input.
// False when it could not be started; errno then tells why.
bool StartProgram(const std::string& program, const std::vector<std::string>& arguments = {},
                  const std::string& workDirectory = {});

// Opens the file: an executable file is started, anything else handed to the default handler.
bool OpenWithDefaultHandler(const std::string& path, const std::string& workDirectory = {});

} // namespace corvane::platform
