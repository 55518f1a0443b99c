// Preloaded into velmora-calc: every fsync fails as on a medium that cannot
// take the data, so the safe write must give up and keep the old file.
#include <cerrno>

extern "C" int fsync(int) {
    errno = EIO;
    return -1;
}
