// The pictures compiled into the program: each one is found under its resource
// path with no Q_INIT_RESOURCE call, has its drawing size and draws something at
// 1x and 2x. The circuit pictures and the window icon are black lines on a
// transparent ground and stay inside their stated size.
//
// Set VELMORA_PICTURE_DIR to a folder to get every rendering as a PNG there, so
// that the schematics can be checked against their descriptions by eye.
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QSvgRenderer>
#include <QTest>

namespace {

// Decides how strictly a picture is checked: black_lines adds the tests for ink colour and a clear
// border, colour requires just its size and some ink.
enum class Kind { black_lines, colour };

// `size` is in logical pixels and has to equal the default size stated in the SVG.
struct Picture {
    const char* path;
    QSize size;
    Kind kind;
};

// Both tests read this table. A picture added to the resources needs a row here, and a row without
// its resource fails as well.
const Picture pictures[] = {
    {":/pictures/circuit1.svg", {153, 114}, Kind::black_lines},
    {":/pictures/circuit2.svg", {120, 127}, Kind::black_lines},
    {":/pictures/circuit3.svg", {152, 124}, Kind::black_lines},
    {":/pictures/circuit4.svg", {143, 126}, Kind::black_lines},
    {":/pictures/circuit5.svg", {161, 125}, Kind::black_lines},
    {":/pictures/circuit6.svg", {147, 128}, Kind::black_lines},
    {":/pictures/icon.svg", {32, 32}, Kind::black_lines},
    {":/pictures/menu/arrow_down.svg", {16, 16}, Kind::colour},
    {":/pictures/menu/arrow_right.svg", {16, 16}, Kind::colour},
    {":/pictures/menu/calculate.svg", {16, 16}, Kind::colour},
    {":/pictures/menu/save.svg", {16, 16}, Kind::colour},
    {":/pictures/menu/exit.svg", {16, 16}, Kind::colour},
    {":/pictures/menu/eraser.svg", {16, 16}, Kind::colour},
    {":/pictures/menu/help.svg", {16, 16}, Kind::colour},
    {":/pictures/menu/help_book.svg", {16, 16}, Kind::colour},
    {":/pictures/menu/globe.svg", {16, 16}, Kind::colour},
    {":/pictures/menu/about.svg", {16, 16}, Kind::colour},
    {":/pictures/menu/response.svg", {16, 16}, Kind::colour},
    {":/pictures/about/chevron_right.svg", {43, 43}, Kind::colour},
    {":/pictures/about/chevron_left.svg", {43, 43}, Kind::colour},
    {":/pictures/about/icon.svg", {16, 16}, Kind::colour},
};

// The image has size times ratio real pixels, but its pixel ratio lets the painter work in logical
// units. At 2x a picture of 153 by 114 fills 306 by 228 pixels while the target rectangle stays
// 153 by 114.
QImage Render(QSvgRenderer& renderer, QSize size, int ratio) {
    QImage image(size * ratio, QImage::Format_ARGB32);
    image.setDevicePixelRatio(ratio);
    // A new QImage has undefined contents, and leftover alpha values would count as ink.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), size));
    return image;
}

int Inked_pixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0;
    return count;
}

// Every drawn pixel is black, antialiasing only lowering its opacity.
bool Black_ink_only(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Fully transparent pixels are passed over, as their colour is not visible. A
            // half-opaque black pixel passes, while a dark grey one fails at any opacity above
            // zero.
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) > 0 && (qRed(pixel) | qGreen(pixel) | qBlue(pixel)) != 0)
                return false;
        }
    return true;
}

// Nothing touches the outermost rows and columns: the drawing is not cut off.
bool Clear_border(const QImage& image) {
    // The border is one real pixel wide, so at 2x it covers half a logical pixel.
    const int right = image.width() - 1, bottom = image.height() - 1;
    for (int x = 0; x <= right; ++x)
        if (qAlpha(image.pixel(x, 0)) > 0 || qAlpha(image.pixel(x, bottom)) > 0)
            return false;
    for (int y = 0; y <= bottom; ++y)
        if (qAlpha(image.pixel(0, y)) > 0 || qAlpha(image.pixel(right, y)) > 0)
            return false;
    return true;
}

void Keep_for_viewing(const QImage& image, const QString& path, int ratio) {
    // An unset variable and an empty one both turn the export off.
    const QString folder = qEnvironmentVariable("VELMORA_PICTURE_DIR");
    if (folder.isEmpty())
        return;
    QString name = path.mid(QStringLiteral(":/pictures/").size());
    name.replace(u'/', u'_').replace(QStringLiteral(".svg"), QStringLiteral("@%1x.png").arg(ratio));
    // The folder must exist already, since QImage::save does not create it. A failure is recorded
    // for the running test, but QVERIFY returns from this helper alone.
    QVERIFY(image.save(folder + u'/' + name));
}

} // namespace

// Qt Test runs the private slots as tests and calls the one ending in _data first, to supply rows
// for the slot of the same name.
class Test_resources : public QObject {
    Q_OBJECT
  private slots:
    void the_resources_hold_exactly_the_pictures() {
        QSet<QString> expected;
        for (const Picture& picture : pictures)
            expected.insert(QString::fromLatin1(picture.path));
        QSet<QString> found;
        QDirIterator it(QStringLiteral(":/pictures"), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            found.insert(it.next());
        // Comparing whole sets finds missing and surplus files alike, in subfolders too.
        QCOMPARE(found, expected);
    }

    // The row name is the resource path, so a failure report names the picture.
    void picture_draws_at_its_size_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("black_lines");
        for (const Picture& picture : pictures)
            QTest::newRow(picture.path) << QString::fromLatin1(picture.path) << picture.size
                                        << (picture.kind == Kind::black_lines);
    }

    void picture_draws_at_its_size() {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        QFETCH(bool, black_lines);
        // Checked before the renderer is built, so that a missing file is not reported as an
        // invalid drawing.
        QVERIFY2(QFileInfo::exists(path), "missing from the resources");
        QSvgRenderer renderer(path);
        QVERIFY2(renderer.isValid(), "not a valid SVG drawing");
        QCOMPARE(renderer.defaultSize(), size);
        for (const int ratio : {1, 2}) {
            const QImage image = Render(renderer, size, ratio);
            // Stored before the checks below, so that a rendering that fails them can still be
            // looked at.
            Keep_for_viewing(image, path, ratio);
            QVERIFY2(Inked_pixels(image) > 0,
                     qPrintable(QStringLiteral("nothing drawn at %1x").arg(ratio)));
            if (!black_lines)
                continue;
            QVERIFY2(Black_ink_only(image), qPrintable(QStringLiteral("colour at %1x").arg(ratio)));
            QVERIFY2(Clear_border(image), qPrintable(QStringLiteral("cut off at %1x").arg(ratio)));
        }
    }
};

// Q_OBJECT in a .cpp file needs the generated .moc included after the class, or the test does not
// link.
QTEST_MAIN(Test_resources)
#include "test_resources.moc"
