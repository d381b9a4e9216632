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

std::string WithSlash(std::string path) {
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

std::string HomeDirectory() {
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home != '/') return {};
    return WithSlash(platform::AbsolutePath(home));
}

// Draws the window for a new position: the whole window when it scrolled, else only the
// highlight moves.
void ShowWindow(PickerState& state, const PickerWindow& before) {
    if (before.topColumn != state.window.topColumn) {
        DrawPickerFrame(state);
        DrawSlots(state);
        DrawPathLine(state);
    } else {
        PickerWindow now = state.window;
        state.window = before;
        PaintHighlight(state, false);
        state.window = now;
    }
    DrawInfoLine(state);
    PaintHighlight(state, true);
}

void DrawWindow(PickerState& state) {
    DrawPickerFrame(state);
    DrawSlots(state);
    DrawPathLine(state);
    DrawInfoLine(state);
    if (!state.listing.entries.empty()) PaintHighlight(state, true);
}

// Goes up one directory and highlights the one just left (the last entry when it is not
// listed, a hidden one say).
void OpenParent(PickerState& state) {
    const std::string left = state.shownDirectory;
    std::string parent = left.substr(0, left.size() - 1);
    parent.erase(parent.rfind('/') + 1);
    state.shownDirectory = parent;
    RelistDirectory(state);
    std::string name;
    if (left.size() > state.shownDirectory.size() &&
        left.compare(0, state.shownDirectory.size(), state.shownDirectory) == 0) {
        name = left.substr(state.shownDirectory.size());
        name.pop_back();
    }
    const auto& entries = state.listing.entries;
    std::size_t target = entries.size();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i] == name) {
            target = i + 1;
            break;
        }
    }
    const PickerWindow before = state.window;
    state.window = WindowStepsTo(target);
    ShowWindow(state, before);
}

void OpenEntry(PickerState& state) {
    const std::string& name = state.listing.entries[HighlightedEntry(state.window) - 1];
    if (name == "..") {
        OpenParent(state);
        return;
    }
    const std::string path = state.shownDirectory + name;
    const auto info = platform::StatEntry(path);
    if (info && info->isDirectory) {
        state.shownDirectory = path + "/";
        RelistDirectory(state);
        return;
    }
    state.result = path;
    state.closed = true;
}

void ChooseDrive(PickerState& state) {
    const std::string drives = DriveList();
    screen::ScreenBuffer saved;
    screen::SaveScreen(saved);
    const int half = HalfLength(drives);
    screen::DrawBox(38 - half, 12, half + 41 + static_cast<int>(drives.size() % 2), 14, state.fg,
                    state.bg, state.fg, state.bg);
    platform::ConGotoXY(40 - half, 13);
    platform::ConWrite(drives);
    screen::HideCursor();
    for (;;) {
        const platform::BiosKey key = platform::ReadKey();
        if (key.character == kCharEsc) break;
        if (!IsPrintableChar(key.character)) continue;
        const std::string typed = UpperCase(std::string(1, static_cast<char>(key.character)));
        if (drives.find(typed) == std::string::npos) continue;
        const std::string root = typed == "~" ? HomeDirectory() : "/";
        if (!root.empty() && platform::ChangeDirectory(root) == 0) state.shownDirectory = root;
        break;
    }
    screen::RestoreScreen(saved);
    RelistDirectory(state);
}

void Move(PickerState& state, PickerWindow target) {
    const PickerWindow before = state.window;
    if (HighlightedEntry(target) == HighlightedEntry(before) &&
        target.topColumn == before.topColumn) {
        return;
    }
    state.window = target;
    ShowWindow(state, before);
}

}  // namespace

std::string DriveList() {
    return HomeDirectory().empty() ? "/" : "/~";
}

void OpenPicker(PickerState& state, const std::string& path, const std::string& masks, int fg,
                int bg, const std::string& title) {
    state = PickerState{};
    state.fg = fg;
    state.bg = bg;
    state.title = title.substr(0, kTitleWidth);
    const std::string current = platform::CurrentDirectory();
    state.startDirectory = WithSlash(current.empty() ? std::string("/") : current);
    state.shownDirectory =
        path.empty() ? state.startDirectory : WithSlash(platform::AbsolutePath(path));
    state.masks = SplitMasks(masks);
    DrawPickerFrame(state);
    RelistDirectory(state);
    if (state.listing.entries.empty()) state.closed = true;
}

void RelistDirectory(PickerState& state) {
    state.window = WindowAtFirst();
    if (platform::ChangeDirectory(state.shownDirectory) != 0) {
        state.shownDirectory = state.startDirectory;
        (void)platform::ChangeDirectory(state.startDirectory);
    }
    state.listing = ListEntries(state.shownDirectory, state.masks);
    DrawWindow(state);
}

void HandlePickerKey(PickerState& state, platform::BiosKey key) {
    const std::size_t count = state.listing.entries.size();
    if (!IsExtendedChar(key.character)) {
        if (key.character == kCharEsc) {
            state.result.clear();
            state.closed = true;
        } else if (key.character == kCharEnter && count > 0) {
            OpenEntry(state);
        }
        return;
    }
    if (key.scan == kScanD) {  // Alt+D
        ChooseDrive(state);
        return;
    }
    if (count == 0) return;
    PickerWindow target = state.window;
    switch (key.scan) {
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
    (void)platform::ChangeDirectory(state.startDirectory);
    state.listing = Listing{};
    platform::ConSetTextAttr(7);
}

std::string FilePicker(const std::string& path, const std::string& masks, int fg, int bg,
                       const std::string& title) {
    PickerState state;
    OpenPicker(state, path, masks, fg, bg, title);
    while (!state.closed)
        HandlePickerKey(state, platform::ReadKey());
    ClosePicker(state);
    return state.result;
}

}  // namespace picker
