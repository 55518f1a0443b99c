// Preloaded into velmora-calc: every rename fails as on a medium that goes
// away between the write and the commit. Qt 6.4's QSaveFile::commit() links
// its unnamed temporary file beside the target and renames it over the
// target with rename(); renameat and renameat2 fail as well, for a Qt that
// commits with those.
#include <cerrno>

extern "C" int rename(const char*, const char*) {
    errno = EIO;
    return -1;
}

extern "C" int renameat(int, const char*, int, const char*) {
    errno = EIO;
    return -1;
}

extern "C" int renameat2(int, const char*, int, const char*, unsigned) {
    errno = EIO;
    return -1;
}
