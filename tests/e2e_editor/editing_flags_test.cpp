// The special values, the directory and installation file lines in the real editor, then
// the catalog and the settings file.
#include "editing_session.h"

namespace {

using namespace e2eediting;

constexpr const char* kRarSplit =
    "Rar(*) Zip( ) Arj( ) Exe( )   Directory[ ]   Copy[ ]   Split[X]   Install[ ]";

TEST_F(EditingSession, SpecialValuesAndTheirLines) {
    Start(2, {RecordValues{{{1, "GAMES"}, {12, "65"}}}}, "[Directories]\r\nOTHER=X\r\n");
    const std::string fileDir = dir_ + "SRC/GAMES/";
    Expect(kDirectoryRow, 20, fileDir, 14, 5);

    // One kind at a time.
    Send(kTab);
    Expect(kSpecialRow, 3, kRarSplit, 7, kSpecialRow);
    Send(kRight);
    Send(" ");
    Expect(kSpecialRow, 3,
           "Rar( ) Zip(*) Arj( ) Exe( )   Directory[ ]   Copy[ ]   Split[X]   Install[ ]", 14,
           kSpecialRow);
    Expect(kSpecRow, 14, " 66", 14, kSpecialRow);
    Send(kLeft);
    Send(kEnter);
    Expect(kSpecialRow, 3, kRarSplit, 7, kSpecialRow);

    // Install on: kind and Split go, the installation file line appears; off brings them back.
    Send(kLeft);
    Send(" ");
    Expect(kSpecialRow, 3,
           "Rar( ) Zip( ) Arj( ) Exe( )   Directory[ ]   Copy[ ]   Split[ ]   Install[X]", 77,
           kSpecialRow);
    Expect(kInstallRow, 3, "Instalation file", 77, kSpecialRow);
    EXPECT_EQ(Bg(20, kInstallRow), 7);
    Expect(kDirectoryRow, 20, fileDir, 77, kSpecialRow);
    Send(kLeft);
    Send(" ");  // Split is refused while Install is set
    Send(kRight);
    Send(" ");
    Expect(kSpecialRow, 3, kRarSplit, 77, kSpecialRow);
    Expect(kInstallRow, 2, std::string(78, ' '), 77, kSpecialRow);
    EXPECT_NE(Bg(20, kInstallRow), 7);

    // Directory on blanks the line, off shows FileDir again (Split is set).
    Send(kLeft, 3);
    Send(" ");
    Expect(kDirectoryRow, 20, std::string(59, ' '), 43, kSpecialRow);
    Send(" ");
    Expect(kDirectoryRow, 20, fileDir, 43, kSpecialRow);

    // Directory on, the record's own directory typed while insert mode is off, Install on
    // with its file: both reach the settings file when the record is left.
    Send(" ");
    Send(kTab);
    Expect(kDirectoryRow, 20, std::string(59, ' '), 20, kDirectoryRow);
    Send(dir_ + "SRC/sub");
    Send(kHome);
    Send(kDel);
    Send("/");
    Send(kEnd);
    Send("/dir");
    Expect(kDirectoryRow, 20, dir_ + "SRC/sub/dir", 20 + static_cast<int>(dir_.size()) + 11,
           kDirectoryRow);
    Send(kTab);  // no Install yet: back to the fields
    Expect(5, 14, "Name 1", 14, 5);
    Send(kTab);
    Send(kLeft);
    Send(" ");
    Send(kTab);
    Send(kTab);
    Expect(kInstallRow, 20, std::string(59, ' '), 20, kInstallRow);
    Send("Setup.EXE");
    Expect(kInstallRow, 20, "Setup.EXE", 29, kInstallRow);
    Send(kPgDn);
    Expect(2, 68, "    2/2", 14, 5);
    EXPECT_EQ(Stored(1, 12), "144");
    EXPECT_EQ(Settings(), SettingsHead() +
                              "[Directories]\r\nGAMES=sub/dir/\r\nOTHER=X\r\n\r\n"
                              "[Install]\r\nGAMES=Setup.EXE\r\n");

    // Back on GAMES the lines come from the settings file; clearing both bits removes the
    // entries when the record is left.
    Send(kPgUp);
    Expect(kDirectoryRow, 20, dir_ + "SRC/sub/dir/", 14, 5);
    Expect(kInstallRow, 20, "Setup.EXE", 14, 5);
    Send(kTab);
    Send(kLeft);
    Send(" ");
    Expect(kInstallRow, 2, std::string(78, ' '), 77, kSpecialRow);
    Send(kLeft, 3);
    Send(" ");
    Expect(kSpecialRow, 3,
           "Rar( ) Zip( ) Arj( ) Exe( )   Directory[ ]   Copy[ ]   Split[ ]   Install[ ]", 43,
           kSpecialRow);
    Expect(kDirectoryRow, 20, dir_ + "SRC/ ", 43, kSpecialRow);
    Send(kCtrlPgDn);
    Expect(2, 68, "    2/2", 14, 5);
    EXPECT_EQ(Stored(1, 12), "  0");
    EXPECT_EQ(Settings(), SettingsHead() + "[Directories]\r\nOTHER=X\r\n\r\n[Install]\r\n");
}

}  // namespace
