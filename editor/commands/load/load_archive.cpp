// Ctrl+L: fills the record on screen from an archive or an installation program chosen in
// the file picker. Only the edit state changes; the record is written when it is left.
#include <string>

#include "archive/archive.h"
#include "editor/commands/commands.h"
#include "editor/commands/load/load_names.h"
#include "editor/commands/load/load_program_question.h"
#include "editor/core/draw.h"
#include "editor/core/editor_state.h"
#include "editor/core/messages.h"
#include "editor/core/record.h"
#include "editor/keys/key_flags.h"
#include "editor/picker/file_picker.h"
#include "editor/screen/files.h"
#include "editor/screen/screen.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/dir.h"
#include "text/text.h"

namespace editor {

namespace {

// Both size fields from one text, as for a program recorded without an archive.
void SetSizes(const std::string& packed, const std::string& unpacked) {
    EditorState& e = Editor();
    e.FieldText[3] = packed;
    FormatNumberText(kPackedNumber);
    e.FieldText[4] = unpacked;
    FormatNumberText(kRealNumber);
}

void SetSpecAndDraw(std::uint8_t spec) {
    EditorState& e = Editor();
    e.SpecValue = spec;
    e.FieldText[FieldCount()] = NumberToText(spec);
    FormatNumberText(kSpecNumber);
    DrawRecordFields();
    DrawSpecialRow();
}

// The FILE text of a base name (the one of the file, or of its set): code page 437 text,
// lower case.
std::string LowerFileText(const std::string& baseName) {
    return LowerCase(PaddedName(platform::NameToCp437(baseName), FieldLength(1)));
}

void FillFromArchive(const archive::PathInspection& found, std::uint8_t kind) {
    EditorState& e = Editor();
    e.FieldText[1] = LowerFileText(found.BaseName);
    SetSizes(MegabyteText(found.Sizes.Packed), MegabyteText(found.Sizes.Unpacked));
    std::uint8_t spec = kind;
    if (found.Sizes.Split) {
        spec |= kSpecSplit;
        e.RecordDir = FileDir();  // as the record shows it when loaded again
    }
    SetSpecAndDraw(spec);
}

void FillAsSelfExtractor(const std::string& path) {
    EditorState& e = Editor();
    e.FieldText[1] = LowerFileText(LoadBaseName(path));
    const auto entry = platform::StatEntry(path);
    const std::string size = MegabyteText(entry ? entry->Size : 0);
    SetSizes(size, size);
    e.RecordDir = e.SourceDir;
    e.InstallFile.clear();
    SetSpecAndDraw(kSpecExe);
}

void FillAsInstallProgram(const std::string& path) {
    EditorState& e = Editor();
    const std::string size =
        MegabyteText(screen::DirectorySize(platform::DirectoryPart(path), true));
    e.FieldText[1] =
        UpperCase(PaddedName(platform::NameToCp437(LoadFolderName(path)), FieldLength(1)));
    SetSizes(size, size);
    e.InstallFile = LoadFileName(path);
    e.RecordDir = FileDir();
    SetSpecAndDraw(kSpecInstall);
}

void FillFromFile(const std::string& path) {
    archive::PathInspection found = archive::InspectPath(path);
    if (!found.FirstPart.empty()) {
        // A later part of a set named by parts fills the record of the whole set.
        found = archive::InspectPath(platform::DirectoryPart(path) + found.FirstPart);
    }
    switch (found.Kind) {
        case archive::ArchiveKind::kZip:
            FillFromArchive(found, kSpecZip);
            return;
        case archive::ArchiveKind::kRar:
            FillFromArchive(found, kSpecRar);
            return;
        case archive::ArchiveKind::kArj:
            FillFromArchive(found, kSpecArj);
            return;
        case archive::ArchiveKind::kExe:
            if (found.Sizes.Unpacked != -1) {
                FillFromArchive(found, kSpecExe);
                return;
            }
            switch (AskProgramKind()) {
                case ProgramAnswer::kSfx:
                    FillAsSelfExtractor(path);
                    return;
                case ProgramAnswer::kInstall:
                    FillAsInstallProgram(path);
                    return;
                case ProgramAnswer::kCancelled:
                    return;
            }
            return;
        case archive::ArchiveKind::kNone:
            FillAsInstallProgram(path);
            return;
    }
}

}  // namespace

void LoadFromArchive() {
    screen::ScreenBuffer saved;
    screen::SaveScreen(saved);
    const std::string path =
        picker::FilePicker("", picker::kArchiveMasks, 14, 1,
                           GetMessage(Message::kProcess) + " " + GetMessage(Message::kFile) + ":");
    screen::RestoreScreen(saved);
    platform::ConSetTextAttr(kNormalAttr);
    if (!path.empty() && FieldCount() >= 4) {
        FillFromFile(path);
    }
    keys::ClearAllKeys();
    RestoreCursor();
}

}  // namespace editor
