#pragma once
// The program's arguments as the application receives them: UTF-8, without the program path.

#include <string>
#include <string_view>
#include <vector>

namespace velhost {

// UTF-16 text to UTF-8; text that is not valid UTF-16 (an unpaired surrogate) gives "".
std::string utf8FromUtf16(std::u16string_view text);

// Bytes in the locale's encoding to UTF-8; bytes that do not decode give "".
std::string utf8FromLocal8Bit(std::string_view text);

// The arguments after the program path, in order; one that cannot be converted becomes "".
std::vector<std::string> commandLineArguments(int argc, const char* const* argv);

#ifdef _WIN32
// Reads the process's own command line again and splits it with the shell's rules.
std::vector<std::string> commandLineArguments();
#endif

} // namespace velhost
