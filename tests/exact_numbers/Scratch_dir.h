#pragma once
// Runs a test inside a fresh temporary directory of its own, so that tests
// writing the diagnostics file in parallel never share it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class InScratchDir : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = std::filesystem::current_path();
    std::string tmpl = (std::filesystem::temp_directory_path() / "kavu_test_XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
  }

  // The diagnostics file's content, empty when there is none.
  static std::string diagnostics() {
    std::ifstream in("Kavu_Diagnostics");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // Makes every open of the diagnostics file fail, also for root (who may
  // write into a read-only directory): a directory takes its name.
  static void blockDiagnostics() { std::filesystem::create_directory("Kavu_Diagnostics"); }

 private:
  std::filesystem::path old_, dir_;
};
