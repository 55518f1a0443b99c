#include "Desktop_open.h"

#include <QDesktopServices>

namespace velmora {

void Open_with_desktop(const QUrl& url) {
    // The desktop starts the opener in the background; whether it succeeds is
    // of no concern to the caller.
    static_cast<void>(QDesktopServices::openUrl(url));
}

} // namespace velmora
