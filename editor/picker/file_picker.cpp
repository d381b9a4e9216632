/*
 * Lets the user browse directories in a text window and returns the path of the chosen file, or an
 * empty string after Esc. FilePicker opens the picker, feeds keys to HandlePickerKey until Closed
 * is set, then closes it. PickerState carries the listing, window position and result between
 * these calls. The process working directory follows the shown directory, so OpenPicker remembers
 * the starting one and ClosePicker goes back to it.
 */
#include "editor/picker/file_picker.h"

#include <cstdlib>

#include "editor/picker/picker_draw.h"
#include "editor/picker/picker_state.h"
#include "editor/screen/screen.h"
#include "platform/bios_keys.h"
#include "platform/dir.h"
#include "text/text.h"

namespace picker {
namespace {

constexpr std::size_t kTitleWidth = 43;

using namespace platform::bios;

// An empty path becomes "/".
std::string WithSlash(std::string path) {
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

// Returns an empty string when HOME is unset or not absolute; callers take that to mean there is
// no home entry.
std::string HomeDirectory() {
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home != '/') return {};
    return WithSlash(platform::AbsolutePath(home));
}

// Draws the window for a new position: the whole window when it scrolled, else only the
// highlight moves.
void ShowWindow(PickerState& state, const PickerWindow& before) {
    if (before.TopColumn != state.Window.TopColumn) {
        DrawPickerFrame(state);
        DrawSlots(state);
        DrawPathLine(state);
    } else {
        // PaintHighlight works from state.Window, so the old position is put back briefly to
        // remove the highlight there.
        PickerWindow now = state.Window;
        state.Window = before;
        PaintHighlight(state, false);
        state.Window = now;
    }
    DrawInfoLine(state);
    PaintHighlight(state, true);
}

void DrawWindow(PickerState& state) {
    DrawPickerFrame(state);
    DrawSlots(state);
    DrawPathLine(state);
    DrawInfoLine(state);
    if (!state.Listing.Entries.empty()) PaintHighlight(state, true);
}

// Goes up one directory and highlights the one just left (the last entry when it is not
// listed, a hidden one say).
void OpenParent(PickerState& state) {
    // A copy, because ShownDirectory is overwritten before the old path is needed again.
    const std::string left = state.ShownDirectory;
    // Drops the closing slash, then everything after the slash before it: "/a/b/" becomes "/a/b",
    // then "/a/".
    std::string parent = left.substr(0, left.size() - 1);
    parent.erase(parent.rfind('/') + 1);
    state.ShownDirectory = parent;
    RelistDirectory(state);
    std::string name;
    // RelistDirectory may have fallen back to the start directory, so a name is taken only if the
    // old path lies below the one now shown. From "/a/b/" and "/a/" it is "b/", and pop_back
    // leaves "b".
    if (left.size() > state.ShownDirectory.size() &&
        left.compare(0, state.ShownDirectory.size(), state.ShownDirectory) == 0) {
        name = left.substr(state.ShownDirectory.size());
        name.pop_back();
    }
    const auto& entries = state.Listing.Entries;
    // Positions count from 1, hence i + 1 below; the size itself is the last entry.
    std::size_t target = entries.size();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i] == name) {
            target = i + 1;
            break;
        }
    }
    // RelistDirectory has already drawn the window at the first entry, so the move starts from
    // there.
    const PickerWindow before = state.Window;
    state.Window = WindowStepsTo(target);
    ShowWindow(state, before);
}

void OpenEntry(PickerState& state) {
    // Needs a listing that isn't empty. The reference points into the listing, which
    // RelistDirectory replaces, so name must not be used after a relist.
    const std::string& name = state.Listing.Entries[HighlightedEntry(state.Window) - 1];
    if (name == "..") {
        OpenParent(state);
        return;
    }
    const std::string path = state.ShownDirectory + name;
    const auto info = platform::StatEntry(path);
    if (info && info->IsDirectory) {
        state.ShownDirectory = path + "/";
        RelistDirectory(state);
        return;
    }
    state.Result = path;
    state.Closed = true;
}

void ChooseDrive(PickerState& state) {
    const std::string drives = DriveList();
    screen::ScreenBuffer saved;
    screen::SaveScreen(saved);
    const int half = HalfLength(drives);
    screen::DrawBox(38 - half, 12, half + 41 + static_cast<int>(drives.size() % 2), 14, state.Fg,
                    state.Bg, state.Fg, state.Bg);
    platform::ConGotoXY(40 - half, 13);
    platform::ConWrite(drives);
    screen::HideCursor();
    // Keys outside the drive list are ignored. A listed one closes the box even if its directory
    // can't be entered, and ShownDirectory then stays as it was.
    for (;;) {
        const platform::BiosKey key = platform::ReadKey();
        if (key.Character == kCharEsc) break;
        if (!IsPrintableChar(key.Character)) continue;
        const std::string typed = UpperCase(std::string(1, static_cast<char>(key.Character)));
        if (drives.find(typed) == std::string::npos) continue;
        const std::string root = typed == "~" ? HomeDirectory() : "/";
        if (!root.empty() && platform::ChangeDirectory(root) == 0) state.ShownDirectory = root;
        break;
    }
    // Restoring comes first, or the saved screen would cover the new listing. The relist also runs
    // after Esc and puts the highlight back on the first entry.
    screen::RestoreScreen(saved);
    RelistDirectory(state);
}

void Move(PickerState& state, PickerWindow target) {
    const PickerWindow before = state.Window;
    // Nothing is redrawn when neither the entry nor the scroll position changes, as with Up on the
    // first entry.
    if (HighlightedEntry(target) == HighlightedEntry(before) &&
        target.TopColumn == before.TopColumn) {
        return;
    }
    state.Window = target;
    ShowWindow(state, before);
}

}  // namespace

std::string DriveList() {
    return HomeDirectory().empty() ? "/" : "/~";
}

void OpenPicker(PickerState& state, const std::string& path, const std::string& masks, int fg,
                int bg, const std::string& title) {
    // Wipes what an earlier use left behind, including Result and Closed.
    state = PickerState{};
    state.Fg = fg;
    state.Bg = bg;
    state.Title = title.substr(0, kTitleWidth);
    // Must be read before RelistDirectory changes the working directory.
    const std::string current = platform::CurrentDirectory();
    state.StartDirectory = WithSlash(current.empty() ? std::string("/") : current);
    state.ShownDirectory =
        path.empty() ? state.StartDirectory : WithSlash(platform::AbsolutePath(path));
    state.Masks = SplitMasks(masks);
    DrawPickerFrame(state);
    RelistDirectory(state);
    // With nothing to list, the loop in FilePicker never runs and the result is empty.
    if (state.Listing.Entries.empty()) state.Closed = true;
}

void RelistDirectory(PickerState& state) {
    state.Window = WindowAtFirst();
    // A directory that can't be entered is replaced by the start directory, so ShownDirectory may
    // differ from what the caller set.
    if (platform::ChangeDirectory(state.ShownDirectory) != 0) {
        state.ShownDirectory = state.StartDirectory;
        (void)platform::ChangeDirectory(state.StartDirectory);
    }
    state.Listing = ListEntries(state.ShownDirectory, state.Masks);
    DrawWindow(state);
}

void HandlePickerKey(PickerState& state, platform::BiosKey key) {
    const std::size_t count = state.Listing.Entries.size();
    if (!IsExtendedChar(key.Character)) {
        if (key.Character == kCharEsc) {
            state.Result.clear();
            state.Closed = true;
        } else if (key.Character == kCharEnter && count > 0) {
            OpenEntry(state);
        }
        return;
    }
    // Handled before the check for an empty listing, so the user can still switch away from a
    // directory without entries.
    if (key.Scan == kScanD) {  // Alt+D
        ChooseDrive(state);
        return;
    }
    if (count == 0) return;
    // A copy, so that Move can compare it with the current window and redraw only what changed.
    PickerWindow target = state.Window;
    switch (key.Scan) {
        case kScanUp:
            MoveBack(target, 1);
            break;
        case kScanDown:
            MoveForward(target, count, 1);
            break;
        case kScanLeft:
            MoveBack(target, kSlotsPerColumn);
            break;
        case kScanRight:
            MoveForward(target, count, kSlotsPerColumn);
            break;
        case kScanPgUp:
            MoveBack(target, kVisibleSlots);
            break;
        case kScanPgDn:
            MoveForward(target, count, kVisibleSlots);
            break;
        case kScanHome:
            // Already on the first entry, the window is left alone; End does the same for the
            // last.
            if (HighlightedEntry(target) != 1) target = WindowAtFirst();
            break;
        case kScanEnd:
            if (HighlightedEntry(target) != count) target = WindowAtLast(count);
            break;
        default:
            return;
    }
    Move(state, target);
}

void ClosePicker(PickerState& state) {
    (void)platform::ChangeDirectory(state.StartDirectory);
    // Frees the entries but leaves Result, which FilePicker returns afterwards.
    state.Listing = Listing{};
    platform::ConSetTextAttr(7);
}

std::string FilePicker(const std::string& path, const std::string& masks, int fg, int bg,
                       const std::string& title) {
    PickerState state;
    OpenPicker(state, path, masks, fg, bg, title);
    while (!state.Closed)
        HandlePickerKey(state, platform::ReadKey());
    ClosePicker(state);
    return state.Result;
}

}  // namespace picker
