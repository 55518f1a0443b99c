// The floor for velmora-calc's throughput: reads the same lines, splits each
// at its TABs and writes output of a given size, and does nothing else.
// Usage: calc_floor OUTPUT_BYTES LINES <input >output
// Line i gets its share of OUTPUT_BYTES: its fields rejoined by TABs, padded
// or cut to that length, then '\n'.
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

std::string pending;

void Write_pending() {
    for (std::size_t done = 0; done < pending.size();) {
        const ssize_t n = write(STDOUT_FILENO, pending.data() + done, pending.size() - done);
        if (n <= 0)
            std::exit(1);
        done += static_cast<std::size_t>(n);
    }
    pending.clear();
}

void Answer(std::string_view line, std::size_t length) {
    std::string_view fields[8];
    std::size_t count = 0;
    for (std::size_t tab; count < 7 && (tab = line.find('\t')) != std::string_view::npos;) {
        fields[count++] = line.substr(0, tab);
        line.remove_prefix(tab + 1);
    }
    fields[count++] = line;
    const std::size_t start = pending.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0)
            pending += '\t';
        pending += fields[i];
    }
    pending.resize(start + (length > 0 ? length - 1 : 0), '.');
    pending += '\n';
    if (pending.size() >= (1 << 20))
        Write_pending();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    const unsigned long long total = std::strtoull(argv[1], nullptr, 10);
    const unsigned long long lines = std::strtoull(argv[2], nullptr, 10);
    if (lines == 0)
        return 2;
    std::string input(1 << 16, '\0');
    std::size_t start = 0, end = 0;
    unsigned long long line = 0;
    for (bool at_end = false;;) {
        const char* newline =
            static_cast<const char*>(std::memchr(input.data() + start, '\n', end - start));
        if (newline || (at_end && start < end)) {
            const std::size_t stop = newline ? newline - input.data() : end;
            // Line i ends at byte total * (i + 1) / lines of the output.
            const std::size_t length = total * (line + 1) / lines - total * line / lines;
            Answer({input.data() + start, stop - start}, length);
            ++line;
            start = newline ? stop + 1 : end;
            continue;
        }
        if (at_end)
            break;
        std::memmove(input.data(), input.data() + start, end - start);
        end -= start;
        start = 0;
        if (end == input.size())
            input.resize(input.size() * 2);
        const ssize_t n = read(STDIN_FILENO, input.data() + end, input.size() - end);
        if (n <= 0)
            at_end = true;
        else
            end += static_cast<std::size_t>(n);
    }
    Write_pending();
    return 0;
}
