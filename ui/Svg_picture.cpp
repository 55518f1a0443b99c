#include "Svg_picture.h"

#include "Pictures_drawn_ahead.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QIconEngine>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

#include <utility>

namespace velmora {

namespace {

QSize Fitted_size(const QSvgRenderer& renderer, const QSize& size) {
    if (!renderer.isValid())
        return QSize();
    QSize fitted = renderer.defaultSize();
    if (!fitted.isNull())
        fitted.scale(size, Qt::KeepAspectRatio);
    return fitted;
}

// Draws as the toolkit's SVG icon engine does: the drawing's own size fitted
// into the size asked for, on a transparent image, then the style's tint of
// the mode (disabled, selected). Each picture keeps what it drew in the
// pixmap cache: drawn a second time, the text of a drawing can come out a few
// pixels different from the first time, once its glyphs are in the font cache.
class Svg_picture_engine : public QIconEngine {
  public:
    Svg_picture_engine(const QString& path, Drawings drawings) : path(path), drawings(drawings) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        const QString key = QStringLiteral("velmora_svg_%1_%2x%3_%4")
                                .arg(serial)
                                .arg(size.width())
                                .arg(size.height())
                                .arg(int(mode));
        QPixmap picture;
        if (QPixmapCache::find(key, &picture))
            return picture;
        picture = Draw(size, mode);
        if (!picture.isNull() && drawings == Drawings::kept)
            QPixmapCache::insert(key, picture);
        return picture;
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        QSize size = rect.size();
        if (painter->device() != nullptr)
            size *= painter->device()->devicePixelRatio();
        painter->drawPixmap(rect, pixmap(size, mode, state));
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        return Fitted_size(QSvgRenderer(path), size);
    }
    QString key() const override { return QStringLiteral("Svg_picture"); }
    QIconEngine* clone() const override { return new Svg_picture_engine(path, drawings); }

  private:
    QPixmap Draw(const QSize& size, QIcon::Mode mode) const {
        std::optional<QImage> image = Pictures_drawn_ahead::Take(path, size);
        if (!image)
            image = Draw_svg_image(path, size);
        if (image->isNull())
            return QPixmap();
        // A coverage-only image stays one: drawn, it gives black as before.
        const Qt::ImageConversionFlags keep_format =
            image->format() == QImage::Format_Alpha8 ? Qt::NoFormatConversion : Qt::AutoColor;
        return In_mode(QPixmap::fromImage(std::move(*image), keep_format), mode);
    }
    static QPixmap In_mode(const QPixmap& picture, QIcon::Mode mode) {
        if (mode == QIcon::Normal ||
            qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
            return picture;
        QStyleOption option(0);
        option.palette = QGuiApplication::palette();
        const QPixmap tinted = QApplication::style()->generatedIconPixmap(mode, picture, &option);
        return tinted.isNull() ? picture : tinted;
    }

    const QString path;
    const Drawings drawings;
    const int serial = ++last_serial;
    static inline int last_serial = 0;
};

// A drawing in black alone is kept as its coverage, one byte a pixel instead
// of four; it converts back to the very same premultiplied pixels.
QImage Black_kept_as_coverage(QImage image) {
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0x00ffffff) != 0)
                return image;
    }
    return image.convertToFormat(QImage::Format_Alpha8);
}

} // namespace

QImage Draw_svg_image(const QString& path, const QSize& size) {
    QSvgRenderer renderer(path);
    const QSize fitted = Fitted_size(renderer, size);
    if (fitted.isEmpty())
        return QImage();
    QImage image(fitted, QImage::Format_ARGB32_Premultiplied);
    image.fill(0x00000000);
    {
        QPainter painter(&image);
        renderer.render(&painter);
    }
    return Black_kept_as_coverage(std::move(image));
}

QIcon Svg_picture(const QString& path, Drawings drawings) {
    return QIcon(new Svg_picture_engine(path, drawings));
}

void Show_form_picture(QObject& object) {
    const QVariant path = object.property("picture");
    if (!path.isValid())
        return;
    const QString file = path.toString();
    if (auto* action = qobject_cast<QAction*>(&object))
        action->setIcon(Svg_picture(file));
    else if (auto* menu = qobject_cast<QMenu*>(&object))
        menu->setIcon(Svg_picture(file));
    else if (auto* button = qobject_cast<QAbstractButton*>(&object))
        button->setIcon(Svg_picture(file));
    else if (auto* window = qobject_cast<QWidget*>(&object))
        window->setWindowIcon(Svg_picture(file, Drawings::handed_over));
}

void Show_form_pictures(QObject& root) {
    for (QObject* object : root.findChildren<QObject*>())
        Show_form_picture(*object);
}

} // namespace velmora
