// Where things stand on the editor's screens (columns and rows from 1). The edit screen puts
// field i on row i + 3 and, below the last field and one empty row, the special-values row,
// the directory line and the installation file line; fc is the catalog's field count.
#pragma once

#include <array>

namespace editor {

// Rows between the header and the F-key bar, cleared by each screen switch; the list screen
// shows one record on each.
inline constexpr int kWorkFirstRow = 4;
inline constexpr int kWorkLastRow = 22;
inline constexpr int kWorkFirstColumn = 2;
inline constexpr int kWorkLastColumn = 79;

// The list screen: each row shows the record's FILE and NAME values from these columns.
inline constexpr int kListFileColumn = 3;
inline constexpr int kListNameColumn = 18;

// Field names and the labels of the special-values row and the two lines.
inline constexpr int kLabelColumn = 3;
// First column of every field value.
inline constexpr int kValueColumn = 14;

// Last column of a field value of length characters.
constexpr int LastValueColumn(int length) {
    return kValueColumn + length - 1;
}

// Row of field i (from 1).
constexpr int FieldRow(int i) {
    return i + 3;
}
// The fields the editor places its cursor on: FILE, NAME, and the two sizes PACKED_LNG and
// REAL_LNG, whose texts are number forms.
inline constexpr int kFileRow = FieldRow(1);
inline constexpr int kNameRow = FieldRow(2);
inline constexpr int kPackedRow = FieldRow(3);
inline constexpr int kRealRow = FieldRow(4);

// Rows of the edit screen for fc fields: the last field (SPEC), the special values, the
// directory line and the installation file line.
constexpr int LastFieldRow(int fc) {
    return FieldRow(fc);
}
constexpr int SpecialRow(int fc) {
    return fc + 5;
}
constexpr int DirectoryRow(int fc) {
    return fc + 6;
}
constexpr int InstallRow(int fc) {
    return fc + 7;
}

// Columns of the eight marks of the special-values row, bit 0 first: the archive kinds Rar,
// Zip, Arj, Exe, then Directory, Copy, Split, Install. Tab enters the row at the first.
inline constexpr std::array<int, 8> kMarkColumns = {7, 14, 21, 28, 43, 53, 64, 77};

// The directory and installation file lines: their texts take columns 20 to 78.
inline constexpr int kLineFirstColumn = 20;
inline constexpr int kLineLastColumn = 78;
inline constexpr int kLineWidth = kLineLastColumn - kLineFirstColumn + 1;  // 59

}  // namespace editor
