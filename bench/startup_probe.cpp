// Starts a program and reports how long it takes until its main window is
// mapped on the X server, and the peak memory of the process at that moment.
// Usage: startup_probe [--title TITLE] [--settle-ms N] -- PROGRAM [ARGS...]
// Prints "startup_ms=<ms> peak_rss_kb=<kB>". The window is recognised by the
// process id the toolkit puts on it (_NET_WM_PID) and, if given, its title.
// After the settle time (to let the first paint finish) the program is ended.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <signal.h>
#include <string>
#include <sys/select.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    std::string title;
    int settle_ms = 300;
    std::vector<char*> command;
};

std::optional<Options> Parse(int argc, char** argv) {
    Options options;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (std::strcmp(argv[i], "--title") == 0 && i + 1 < argc)
            options.title = argv[++i];
        else if (std::strcmp(argv[i], "--settle-ms") == 0 && i + 1 < argc)
            options.settle_ms = std::atoi(argv[++i]);
        else
            return std::nullopt;
    }
    for (++i; i < argc; ++i)
        options.command.push_back(argv[i]);
    if (options.command.empty())
        return std::nullopt;
    options.command.push_back(nullptr);
    return options;
}

std::optional<long> Window_pid(Display* display, Window window) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    const Atom pid_atom = XInternAtom(display, "_NET_WM_PID", False);
    if (XGetWindowProperty(display, window, pid_atom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) != Success ||
        !data)
        return std::nullopt;
    const long pid = count == 1 ? static_cast<long>(*reinterpret_cast<unsigned long*>(data)) : -1;
    XFree(data);
    return pid;
}

std::string Window_title(Display* display, Window window) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    std::string title;
    if (XGetWindowProperty(display, window, name, 0, 1024, False, utf8, &type, &format, &count,
                           &after, &data) == Success &&
        data) {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    return title;
}

// Waits for the MapNotify of the child's window; false on timeout.
bool Wait_for_window(Display* display, pid_t child, const std::string& title) {
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    const int fd = ConnectionNumber(display);
    while (Clock::now() < deadline) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != MapNotify)
                continue;
            const Window window = event.xmap.window;
            if (Window_pid(display, window) == child &&
                (title.empty() || Window_title(display, window) == title))
                return true;
        }
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(fd, &fds);
        timeval timeout{0, 100000};
        select(fd + 1, &fds, nullptr, nullptr, &timeout);
    }
    return false;
}

long Peak_rss_kb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    const auto options = Parse(argc, argv);
    if (!options) {
        std::fprintf(stderr,
                     "usage: startup_probe [--title T] [--settle-ms N] -- PROGRAM [ARGS]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "startup_probe: no X display\n");
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(options->command[0], options->command.data());
        _exit(127);
    }
    const bool shown = Wait_for_window(display, child, options->title);
    const auto mapped = Clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(options->settle_ms));
    const long peak = Peak_rss_kb(child);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    if (!shown) {
        std::fprintf(stderr, "startup_probe: no window of %s appeared\n", options->command[0]);
        return 1;
    }
    const double ms = std::chrono::duration<double, std::milli>(mapped - start).count();
    std::printf("startup_ms=%.1f peak_rss_kb=%ld\n", ms, peak);
    return 0;
}
