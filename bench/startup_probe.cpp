// Starts a program and reports how long it takes until its main window is
// mapped on the X server, until that window's first complete paint, and the
// peak memory of the process.
// Usage: startup_probe [--title TITLE] [--settle-ms N] -- PROGRAM [ARGS...]
// Prints "startup_ms=<ms> painted_ms=<ms> peak_rss_kb=<kB>". The window is
// recognised by the process id the toolkit puts on it (_NET_WM_PID) and, if
// given, its title. The paint is followed with the DAMAGE extension: painted_ms
// is the last time the window's contents changed within the settle time after
// the map, which is when its first paint ended (-1 without the extension). The
// pointer is moved to a corner first, so no hover repaints a control under it.
// Peak memory is read at the end of the settle time, then the program is ended.
//
// With --press KEY --follow TITLE (a window the key opens), once the main
// window's settle time has passed the probe gives it the keyboard focus,
// types --keys (keys separated by spaces, "ctrl+d" with a modifier; names as
// X keysyms: "8", "Tab") through the XTest extension, waits the settle time,
// presses KEY and follows the window of that title as it followed the main
// one. It then appends "opened_ms=<ms> opened_painted_ms=<ms>", counted from
// the key's press, and peak memory is read at the end of that window's settle
// time.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <signal.h>
#include <sstream>
#include <string>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    std::string title;
    int settle_ms = 300;
    std::string keys;         // typed into the main window before `press`
    std::string press;        // the key that opens the followed window
    std::string follow_title; // that window's title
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
        else if (std::strcmp(argv[i], "--keys") == 0 && i + 1 < argc)
            options.keys = argv[++i];
        else if (std::strcmp(argv[i], "--press") == 0 && i + 1 < argc)
            options.press = argv[++i];
        else if (std::strcmp(argv[i], "--follow") == 0 && i + 1 < argc)
            options.follow_title = argv[++i];
        else
            return std::nullopt;
    }
    if (options.press.empty() != options.follow_title.empty())
        return std::nullopt;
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

// Windows come and go while they are looked at (the toolkit makes short-lived
// ones of its own); asking about one that is gone is no fault of the probe's.
int Ignore_error(Display*, XErrorEvent*) {
    return 0;
}

struct Watch {
    Display* display = nullptr;
    pid_t child = 0;
    std::string title;
    int damage_event_base = -1; // -1: the server has no DAMAGE extension
    Window window = None;       // the child's window followed, once mapped
    std::optional<Clock::time_point> mapped, painted;

    // Follows the child's window titled `next` from now on.
    void Follow(const std::string& next) {
        title = next;
        window = None;
        mapped.reset();
        painted.reset();
    }
};

// Every new top-level window gets a damage record from its creation on, so
// that no paint of the main window can come before it is watched.
void Handle(Watch& watch, XEvent& event) {
    if (event.type == CreateNotify && watch.damage_event_base >= 0) {
        XDamageCreate(watch.display, event.xcreatewindow.window, XDamageReportNonEmpty);
    } else if (event.type == MapNotify && !watch.mapped) {
        const Window window = event.xmap.window;
        if (Window_pid(watch.display, window) == watch.child &&
            (watch.title.empty() || Window_title(watch.display, window) == watch.title)) {
            watch.window = window;
            watch.mapped = Clock::now();
        }
    } else if (watch.damage_event_base >= 0 &&
               event.type == watch.damage_event_base + XDamageNotify) {
        const auto& damage = reinterpret_cast<XDamageNotifyEvent&>(event);
        XDamageSubtract(watch.display, damage.damage, None, None);
        if (watch.mapped && damage.drawable == watch.window)
            watch.painted = Clock::now();
    }
}

// Handles the server's events until the predicate holds or the deadline
// passes.
template <typename Done> void Follow_events(Watch& watch, Clock::time_point deadline, Done done) {
    const int fd = ConnectionNumber(watch.display);
    while (!done() && Clock::now() < deadline) {
        while (XPending(watch.display)) {
            XEvent event;
            XNextEvent(watch.display, &event);
            Handle(watch, event);
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now());
        if (done() || left.count() <= 0)
            break;
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(fd, &fds);
        timeval timeout{0, static_cast<suseconds_t>(std::min<long>(left.count(), 100000))};
        select(fd + 1, &fds, nullptr, nullptr, &timeout);
    }
}

// Presses and releases one key, "ctrl+d" or "shift+Tab" with modifiers;
// false when a name is no key of the keyboard.
bool Type_key(Display* display, const std::string& chord) {
    std::vector<KeyCode> codes;
    std::stringstream parts(chord);
    for (std::string part; std::getline(parts, part, '+');) {
        const std::string name = part == "ctrl" ? "Control_L" : part == "shift" ? "Shift_L" : part;
        const KeySym symbol = XStringToKeysym(name.c_str());
        const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(display, symbol);
        if (code == 0)
            return false;
        codes.push_back(code);
    }
    for (const KeyCode code : codes)
        XTestFakeKeyEvent(display, code, True, CurrentTime);
    for (auto code = codes.rbegin(); code != codes.rend(); ++code)
        XTestFakeKeyEvent(display, *code, False, CurrentTime);
    XFlush(display);
    return true;
}

// Gives the main window the keyboard and types `keys` into it, each key
// followed by the events of 20 ms; false when a key is unknown.
bool Type_keys(Watch& watch, const std::string& keys) {
    XSetInputFocus(watch.display, watch.window, RevertToPointerRoot, CurrentTime);
    XSync(watch.display, False);
    Follow_events(watch, Clock::now() + std::chrono::milliseconds(150), [] { return false; });
    std::stringstream chords(keys);
    for (std::string chord; chords >> chord;) {
        if (!Type_key(watch.display, chord))
            return false;
        Follow_events(watch, Clock::now() + std::chrono::milliseconds(20), [] { return false; });
    }
    return true;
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
        std::fprintf(stderr, "usage: startup_probe [--title T] [--settle-ms N] [--keys KEYS] "
                             "[--press KEY --follow TITLE] -- PROGRAM [ARGS]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "startup_probe: no X display\n");
        return 2;
    }
    XSetErrorHandler(Ignore_error);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    Watch watch;
    watch.display = display;
    watch.title = options->title;
    int damage_error_base;
    if (!XDamageQueryExtension(display, &watch.damage_event_base, &damage_error_base))
        watch.damage_event_base = -1;
    XWarpPointer(display, None, root, 0, 0, 0, 0, 0, 0);
    XSync(display, False);

    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(options->command[0], options->command.data());
        _exit(127);
    }
    watch.child = child;
    Follow_events(watch, start + std::chrono::seconds(60),
                  [&] { return watch.mapped.has_value(); });
    const auto settle = std::chrono::milliseconds(options->settle_ms);
    if (watch.mapped)
        Follow_events(watch, *watch.mapped + settle, [] { return false; });
    const auto main_mapped = watch.mapped, main_painted = watch.painted;
    std::optional<Clock::time_point> pressed;
    bool typed = true;
    if (main_mapped && !options->press.empty()) {
        typed = Type_keys(watch, options->keys);
        Follow_events(watch, Clock::now() + settle, [] { return false; });
        watch.Follow(options->follow_title);
        pressed = Clock::now();
        typed = typed && Type_key(display, options->press);
        Follow_events(watch, *pressed + std::chrono::seconds(60),
                      [&] { return watch.mapped.has_value(); });
        if (watch.mapped)
            Follow_events(watch, *watch.mapped + settle, [] { return false; });
    }
    const long peak = Peak_rss_kb(child);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    if (!main_mapped) {
        std::fprintf(stderr, "startup_probe: no window of %s appeared\n", options->command[0]);
        return 1;
    }
    if (!typed) {
        std::fprintf(stderr, "startup_probe: a key is unknown to the keyboard\n");
        return 2;
    }
    if (pressed && !watch.mapped) {
        std::fprintf(stderr, "startup_probe: %s opened no window \"%s\"\n", options->press.c_str(),
                     options->follow_title.c_str());
        return 1;
    }
    const auto ms = [](Clock::time_point from, Clock::time_point t) {
        return std::chrono::duration<double, std::milli>(t - from).count();
    };
    std::printf("startup_ms=%.1f painted_ms=%.1f peak_rss_kb=%ld", ms(start, *main_mapped),
                main_painted ? ms(start, *main_painted) : -1.0, peak);
    if (pressed)
        std::printf(" opened_ms=%.1f opened_painted_ms=%.1f", ms(*pressed, *watch.mapped),
                    watch.painted ? ms(*pressed, *watch.painted) : -1.0);
    std::printf("\n");
    return 0;
}
