// The modal boxes of the editor's commands.
#pragma once

#include <cstdint>
#include <string>

namespace editor {

// Box colours for DrawBox: light grey on red, black on light grey when monochrome.
inline constexpr int kBoxFg = 7, kBoxBg = 4, kBoxMonoFg = 0, kBoxMonoBg = 7;

// Shows text in a box, sounds a short tone, waits for one key, restores the screen.
void MessageBox(const std::string& text);

// A box with prompt and a one-line editor of maxLen columns holding initial; returns the
// edited text on Enter, "" on Esc.
std::string InputBox(int maxLen, const std::string& prompt, const std::string& initial);

// A box for a file name: the input line is 60 columns wide, the text may be longer (up to
// 255 bytes) and scrolls sideways; the proposed name is never cut.
std::string InputFileNameBox(const std::string& prompt, const std::string& initial);

// The [No]/[Yes] buttons of a question whose box the caller has drawn; true for yes.
bool AskYesNo();
// As AskYesNo, with Esc told apart from a no.
enum class YesNoAnswer { kNo, kYes, kEscaped };
YesNoAnswer AskYesNoOrEscape();

// Shows question and a "?" in a box with the [No]/[Yes] buttons, asks with AskYesNo and
// restores the screen; true for yes.
bool AskYesNoQuestion(const std::string& question);

// The spinner of long operations: phase 1..4, set to 1 before the first step of a run.
struct SpinnerState {
    int SpinnerPhase = 1;
};
SpinnerState& Spinner();
void StepSpinner();

// Remembers the current day and time; BeepIfLong sounds three tones when at least seconds
// have passed since.
void StartTimer();
void BeepIfLong(int seconds);
// Elapsed seconds between two times of day, one midnight allowed in between.
std::int32_t ElapsedSeconds(int startDay, int startHour, int startMinute, int startSecond,
                            int nowDay, int nowHour, int nowMinute, int nowSecond);

}  // namespace editor
