// The diagnostics file: line formats, order, the error path in a child
// process, and what happens when the file cannot be opened.

#include "Scratch_dir.h"

#include <VESK/KAVU/Diagnostics.h>

#include <iostream>

namespace {

using KAVU::reportDiagnostic;

using Diagnostics = InScratchDir;
using DiagnosticsDeathTest = InScratchDir;

TEST_F(Diagnostics, WarningsAppendOneLineEachAndKeepEarlierContent) {
  { std::ofstream("Kavu_Diagnostics") << "from an earlier run\n"; }
  ::testing::internal::CaptureStderr();
  reportDiagnostic("first", "a.cpp", 12, false);
  reportDiagnostic("second\n  spans lines", "b.cpp", 7, false);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(diagnostics(),
            "from an earlier run\n"
            "KAVU WARNING (at a.cpp: 12): first\n"
            "KAVU WARNING (at b.cpp: 7): second\n  spans lines\n");
}

// The file line is complete before the process ends, and the error stream
// gets its own form (a colon without a blank before the message).
TEST_F(DiagnosticsDeathTest, AnErrorWritesTheFileThenTheErrorStreamAndExits) {
  reportDiagnostic("before", "w.cpp", 1, false);
  EXPECT_EXIT(reportDiagnostic("zero divisor.", "d.cpp", 42, true), ::testing::ExitedWithCode(1),
              "^KAVU ERROR \\(file d\\.cpp, line 42\\):zero divisor\\.\n$");
  EXPECT_EQ(diagnostics(),
            "KAVU WARNING (at w.cpp: 1): before\n"
            "KAVU ERROR (at d.cpp: 42): zero divisor.\n");
}

TEST_F(DiagnosticsDeathTest, AnErrorWithoutFileStillExits) {
  blockDiagnostics();
  EXPECT_EXIT(reportDiagnostic("boom", "e.cpp", 3, true), ::testing::ExitedWithCode(1),
              "^KAVU ERROR: can't open Kavu Diagnostics file\n$");
}

// A warning must not end the program over a file it cannot write.
TEST_F(Diagnostics, AWarningWithoutFileGoesToTheErrorStreamAndReturns) {
  blockDiagnostics();
  ::testing::internal::CaptureStderr();
  reportDiagnostic("NaN Sign can not be determined!", "x.cpp", 9, false);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "KAVU ERROR: can't open Kavu Diagnostics file\n"
            "KAVU WARNING (at x.cpp: 9): NaN Sign can not be determined!\n");
}

}  // namespace
