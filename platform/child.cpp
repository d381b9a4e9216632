/*
 * Finds a program by name, runs it as a child process and waits until it ends. FindProgram turns a
 * name into a path, and RunProgram hands that path to posix_spawn without any search of its own.
 * Two small guard classes set up signals around the spawn: one ignores keyboard signals in this
 * process, the other gives the child default handling again. Environment names can also be looked
 * up without regard to case.
 */
#include "platform/child.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

extern char** environ;  // NOLINT(readability-redundant-declaration): not every libc declares it

namespace platform {

namespace {

// Folds a to z only, whatever the locale; other bytes pass unchanged.
char UpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool SameNameNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
    }
    return true;
}

// The regular-file test is needed because directories usually carry the execute permission too.
bool IsExecutableFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

// Ignores a signal in this process while a child runs, as system() does, so that Ctrl+C
// typed in the child does not also reach the editor; the old handling comes back after.
class IgnoredSignal {
  public:
    explicit IgnoredSignal(int signal) : signal_(signal) {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        // When sigaction fails, old_ holds no real handling, so saved_ keeps the destructor from
        // installing it.
        saved_ = ::sigaction(signal_, &ignore, &old_) == 0;
    }
    ~IgnoredSignal() {
        if (saved_) ::sigaction(signal_, &old_, nullptr);
    }
    IgnoredSignal(const IgnoredSignal&) = delete;
    IgnoredSignal& operator=(const IgnoredSignal&) = delete;

  private:
    int signal_;
    struct sigaction old_ {};
    bool saved_ = false;
};

// Spawn attributes: the child starts with the default handling of the signals a terminal
// program cares about and nothing blocked.
class SpawnAttributes {
  public:
    SpawnAttributes() {
        ready_ = ::posix_spawnattr_init(&attributes_) == 0;
        if (!ready_) return;
        // Ignored signals stay ignored across exec. Without this set the child would inherit the
        // SIGINT and SIGQUIT settings that RunProgram has just made.
        sigset_t defaults;
        sigemptyset(&defaults);
        for (int signal : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGTSTP, SIGTTIN, SIGTTOU, SIGPIPE,
                           SIGCHLD, SIGWINCH}) {
            sigaddset(&defaults, signal);
        }
        // The signal mask is inherited as well, hence the empty one. Both sets take effect only
        // through the flags set last.
        sigset_t none;
        sigemptyset(&none);
        ::posix_spawnattr_setsigdefault(&attributes_, &defaults);
        ::posix_spawnattr_setsigmask(&attributes_, &none);
        ::posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    }
    ~SpawnAttributes() {
        if (ready_) ::posix_spawnattr_destroy(&attributes_);
    }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;

    // Null makes posix_spawn use its default attributes, so a failed init does not prevent the
    // start.
    const posix_spawnattr_t* get() const { return ready_ ? &attributes_ : nullptr; }

  private:
    posix_spawnattr_t attributes_{};
    bool ready_ = false;
};

}  // namespace

// The first match in environment order wins. "NAME=" gives an empty string, while an absent name
// gives nullopt.
std::optional<std::string> EnvironmentValueNoCase(const std::string& name) {
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const std::size_t equals = text.find('=');
        if (equals != std::string::npos && SameNameNoCase(text.substr(0, equals), name)) {
            return text.substr(equals + 1);
        }
    }
    return std::nullopt;
}

// A name containing "/" is returned unchecked, leaving a bad path for posix_spawn to report. An
// empty result means not found, which RunProgram turns into ENOENT.
std::string FindProgram(const std::string& program) {
    if (program.empty()) return {};
    if (program.find('/') != std::string::npos) return program;
    const char* value = std::getenv("PATH");
    const std::string path = value != nullptr ? value : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find(':', start);
        if (end == std::string::npos) end = path.size();
        std::string directory = path.substr(start, end - start);
        // Advances before the skip below, which would otherwise repeat the same entry forever.
        // With "/bin:/usr/bin", start goes 0, 5, 14 and the loop ends past size 13.
        start = end + 1;
        // Only absolute entries: "", "." and other relative entries name the current
        // directory, whose programs are never run by name.
        if (directory.empty() || directory[0] != '/') continue;
        if (directory.back() != '/') directory += '/';
        std::string candidate = directory + program;
        if (IsExecutableFile(candidate)) return candidate;
    }
    return {};
}

int RunProgram(const std::string& path, const std::vector<std::string>& args) {
    if (path.empty()) return ENOENT;
    // argv needs writable strings, so the arguments are copied. The first one is the program's own
    // name, with the path standing in when args is empty.
    std::vector<std::string> arguments = args;
    if (arguments.empty()) arguments.push_back(path);
    // These pointers refer into arguments, which must not change until the spawn is done.
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    // Set before the spawn so that no key signal slips in between; the destructors restore the old
    // handling on every return.
    const IgnoredSignal interrupt(SIGINT);
    const IgnoredSignal quit(SIGQUIT);
    const SpawnAttributes attributes;
    pid_t child = 0;
    // posix_spawn returns the error number itself and does not report through errno.
    const int result =
        ::posix_spawn(&child, path.c_str(), nullptr, attributes.get(), argv.data(), environ);
    if (result != 0) return result;
    int status = 0;
    // A handled signal can interrupt the wait, so EINTR retries. The child's exit status is not
    // passed on: 0 means that it was started.
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) break;
    }
    return 0;
}

}  // namespace platform
