/*
 * Appends each diagnostic as one line to the file named by diagFileName. An error then also goes
 * to std::cerr and ends the process with status 1, so callers need no code for what follows it. A
 * warning returns to the caller, and is printed to std::cerr if the file cannot be opened.
 */
#include <VESK/KAVU/Diagnostics.h>

#include <cstdlib>
#include <fstream>
#include <iostream>

namespace KAVU {

namespace {

std::string fileLine(const std::string& message, const std::string& file, int line,
                     bool isError) {
  return std::string("KAVU ") + (isError ? "ERROR" : "WARNING") + " (at " + file + ": " +
         std::to_string(line) + "): " + message + "\n";
}

}  // namespace

void reportDiagnostic(std::string message, std::string file, int line, bool isError) {
  {
    std::ofstream out(diagFileName, std::ios::app);
    if (!out) {
      std::cerr << "KAVU ERROR: can't open Kavu Diagnostics file\n";
      if (!isError) {
        std::cerr << fileLine(message, file, line, false) << std::flush;
        return;
      }
      std::cerr << std::flush;
      std::exit(1);
    }
    out << fileLine(message, file, line, isError) << std::flush;
  }  // closed before the process can end
  if (!isError) return;
  std::cerr << "KAVU ERROR (file " << file << ", line " << line << "):" << message << "\n"
            << std::flush;
  std::exit(1);
}

}  // namespace KAVU
