// Fixture of the fault tests: the save tests' catalog directory and editzot session, plus a
// second terminal, the environment of the next start and a dBASE reader's view of a file.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/catalog_rewrite_session.h"

namespace faults {

using namespace rewritee2e;

// Output of a shell command (stdout and stderr), and its exit status in *status.
inline std::string RunCommand(const std::string& command, int* status = nullptr) {
    const std::string out = platform::CreateWorkFile("/tmp/", "faultcmd", nullptr);
    if (out.empty()) {
        return "<no output file>";
    }
    const std::string line =
        "(" + command + ") > '" + out + "' 2>&1; echo \"rc=$?\" >> '" + out + "'";
    (void)std::system(line.c_str());
    std::string output = ReadFile(out);
    (void)platform::RemoveFile(out);
    const std::size_t rc = output.rfind("rc=");
    if (rc != std::string::npos) {
        if (status != nullptr) {
            *status = std::atoi(output.c_str() + rc + 3);
        }
        output.erase(rc);
    }
    return output;
}

// The NAME texts of a catalog as Python's dbfread reads them, one a line, or the reader's
// complaint. dbfread reads as many records as the header counts.
inline std::string DbfreadNames(const std::string& path) {
    return RunCommand(
        "/usr/bin/python3 -c 'import sys, dbfread\n"
        "t = dbfread.DBF(sys.argv[1], encoding=\"cp437\", char_decode_errors=\"strict\")\n"
        "for r in t: print(r[\"NAME\"])' '" +
        path + "'");
}

inline std::string NamesText(int first, int last) {
    std::string text;
    for (int n = first; n <= last; ++n) {
        text += "Name " + std::to_string(n) + "\n";
    }
    return text;
}

class FaultE2E : public CatalogRewriteSession {
  protected:
    // Waits for a message box with text, then Enter closes it.
    void Dismiss(const std::string& text) {
        ASSERT_TRUE(T().WaitForText(text)) << T().ScreenText();
        T().Send(kEnter);
        ASSERT_TRUE(T().WaitFor([&] { return T().ScreenText().find(text) == std::string::npos; }))
            << T().ScreenText();
    }
    bool ScreenHas(const std::string& text) const {
        return T().ScreenText().find(text) != std::string::npos;
    }
};

}  // namespace faults
