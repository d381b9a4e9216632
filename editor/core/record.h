// A record between the catalog, the settings file and the edit state.
#pragma once

#include <cstdint>
#include <string>

namespace editor {

// The table's current record (and its settings entries) into the edit state.
void LoadRecord();
// Draws all field texts and the directory and installation file lines.
void DrawRecordFields();
// Draws the marks of SpecValue and rewrites the SPEC field from it.
void DrawSpecialRow();
// Writes the edit state back into the table's current record and the settings file.
void StoreRecord();

// Number kinds of FormatNumberText.
enum NumberKind : int { kPackedNumber = 1, kRealNumber = 2, kSpecNumber = 3 };
// Brings FieldText[3], [4] or [fc] (by kind) into its stored number form, in place.
void FormatNumberText(int kind);
// The stored number form of text for a field of length n (kind 3: spaces removed and
// right-aligned only).
std::string NumberForm(const std::string& text, int n, int kind);

// The low 8 bits of the number in a SPEC text (0 when it is not a number).
std::uint8_t SpecFromText(const std::string& text);

// FileDir: the entry of SourceDir named like the trimmed FILE text (matched without regard
// to case, the entry's name read as code page 437 text as the builder writes it), else that
// text as it stands (as a host name); with "/" appended.
std::string FileDir();
// The settings key of the record on screen: the trimmed FILE text, or "" when it is blank or
// cannot be a key (holds "=", begins with ";" or "[").
std::string SettingsKey();

}  // namespace editor
