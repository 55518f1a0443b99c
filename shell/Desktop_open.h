// Handing a document or a web address to the desktop's opener.
#pragma once

#include <QUrl>

namespace velmora {

// Returns at once; what the opened program does, or whether it starts at all,
// is not waited for and not reported.
void Open_with_desktop(const QUrl& url);

} // namespace velmora
