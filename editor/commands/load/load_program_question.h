// The question that Ctrl+L asks for a program without an archive inside: record it as a
// self-extractor (Sfx) or as an installation program (Install).
#pragma once

namespace editor {

enum class ProgramAnswer { kCancelled, kSfx, kInstall };

// Shows the box, reads keys until Esc, Enter, space, S or I, and restores the screen.
ProgramAnswer AskProgramKind();

}  // namespace editor
