// A picture drawn from an SVG file at whatever size and pixel ratio it is
// asked for, as the toolkit's SVG icons are, with two differences: the file
// is read only when the picture is first drawn, not when the icon is made,
// and no icon plugin is looked for or loaded.
#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

namespace velmora {

// Whether a picture keeps what it has drawn, for the next paint at that size
// and mode. A window icon need not: the desktop keeps the drawings it was
// given, and nothing paints them again.
enum class Drawings { kept, handed_over };

QIcon Svg_picture(const QString& path, Drawings drawings = Drawings::kept);

// The drawing of the file fitted into `size`, keeping its proportions, on a
// transparent image; a null image if the file cannot be read. A drawing in
// black alone comes as its coverage (`QImage::Format_Alpha8`), which converts
// to the same premultiplied pixels. Safe on any thread.
QImage Draw_svg_image(const QString& path, const QSize& size);

// Gives an object the picture that its form names in the property "picture":
// buttons and menus show it, a window takes it as its icon (whose drawings are
// handed over).
void Show_form_picture(QObject& object);
// The same for every object under `root`, not `root` itself.
void Show_form_pictures(QObject& root);

} // namespace velmora
