#pragma once
// The one failure path of the exact-real library. Every warning and error
// appends a line to the diagnostics file in the working directory; an error
// then also goes to the error stream and ends the process with exit code 1.
//
// If the file cannot be opened, an error still ends the process, but a
// warning only goes to the error stream: a read-only working directory must
// not stop a computation over a routine warning.

#include <string>

namespace KAVU {

// Relative, so the file lies in the current working directory.
inline constexpr const char* diagFileName = "Kavu_Diagnostics";

// Returns only when isError is false.
void reportDiagnostic(std::string message, std::string file, int line, bool isError);

}  // namespace KAVU
