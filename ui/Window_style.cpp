/*
 * Draws menu bar items with picture and caption side by side, gives group boxes an etched frame,
 * and puts off loading one standard icon. Requests outside these cases go on to QProxyStyle
 * unchanged. Measuring and painting happen in separate calls, so both halves rely on the same
 * constants and rectangle helpers, and a change to one has to reach the other. The deferred icon
 * works apart from this: Application_style hands out an icon engine that keeps the request and
 * puts it to the base style once the picture is needed.
 */
#include "Window_style.h"

#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionGroupBox>
#include <QStyleOptionMenuItem>
#include <qdrawutil.h>

#include <optional>

namespace velmora {

namespace {

// Counted in the item's size and again when it is drawn; the two must agree, or the caption is cut
// or sits off centre.
constexpr int picture_gap = 4;
constexpr int caption_left = 8;

// Null for an option of another kind and for an item without a picture; callers then fall back to
// the base style.
const QStyleOptionMenuItem* Item_with_picture(const QStyleOption* option) {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    return item != nullptr && !item->icon.isNull() ? item : nullptr;
}

// Group boxes without a check box; others keep the application's look.
const QStyleOptionGroupBox* Plain_group_box(const QStyleOptionComplex* option) {
    // Layout and drawing both ask this, so a box gets either this frame with these rectangles or
    // the base style's for both.
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    return box != nullptr && !(box->subControls & QStyle::SC_GroupBoxCheckBox) ? box : nullptr;
}

// One line high at the very top of the box. The width is measured without the mnemonic's
// ampersand, as the text is drawn.
QRect Caption_rect(const QStyleOptionGroupBox& box) {
    const QSize size = box.fontMetrics.size(Qt::TextShowMnemonic, box.text);
    return QRect(box.rect.x() + caption_left, box.rect.y(), size.width(), box.fontMetrics.height());
}

// Lowers the top edge by half a line, so that it runs through the middle of the caption: with a
// font height of 16 the frame starts 8 pixels down.
QRect Frame_rect(const QStyleOptionGroupBox& box) {
    return box.rect.adjusted(0, box.fontMetrics.height() / 2, 0, 0);
}

// Asks the style for its picture at the first use, then draws that.
class Deferred_style_icon : public QIconEngine {
  public:
    Deferred_style_icon(const QStyle* style, QStyle::StandardPixmap picture, const QWidget* widget)
        : style(style), picture(picture), widget(widget) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        Loaded().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Loaded().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Loaded().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Loaded().availableSizes(mode, state);
    }
    // Claims a picture before one is loaded: looking for the true answer would read the file, and
    // a null icon could be passed over without being drawn.
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("Deferred_style_icon"); }
    QIconEngine* clone() const override {
        // A copy takes over a picture already loaded, so it need not ask the style again.
        auto* copy = new Deferred_style_icon(style, picture, widget);
        copy->loaded = loaded;
        return copy;
    }

  private:
    const QIcon& Loaded() {
        if (!loaded && style) {
            loaded = style->standardIcon(picture, nullptr, widget);
        }
        // Reached without a picture only when the style is gone. The empty icon stored here makes
        // the dereference below valid and draws nothing.
        if (!loaded)
            loaded = QIcon();
        return *loaded;
    }

    // Guarded pointers, because an icon can outlive the style and the widget it was made for; they
    // turn null when those are destroyed.
    QPointer<const QStyle> style;
    QStyle::StandardPixmap picture;
    QPointer<const QWidget> widget;
    std::optional<QIcon> loaded;
};

} // namespace

QIcon Application_style::standardIcon(StandardPixmap picture, const QStyleOption* option,
                                      const QWidget* widget) const {
    // An option is only lent for the length of the call and the engine keeps none, so a request
    // that brings one is answered at once.
    if (picture != SP_ToolBarHorizontalExtensionButton || option != nullptr)
        return QProxyStyle::standardIcon(picture, option, widget);
    // The engine gets the base style, not this one, whose override would only return another
    // deferred icon. The QIcon owns the engine.
    return QIcon(new Deferred_style_icon(baseStyle(), picture, widget));
}

QSize Window_style::sizeFromContents(ContentsType type, const QStyleOption* option,
                                     const QSize& size, const QWidget* widget) const {
    const QStyleOptionMenuItem* item = type == CT_MenuBarItem ? Item_with_picture(option) : nullptr;
    if (item == nullptr)
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    // Replaces the size passed in by picture, gap and caption: a 16 pixel picture and a caption 50
    // wide make 16 + 4 + 50 = 70. The base style then works out the item's full size from that.
    const int picture = pixelMetric(PM_SmallIconSize, option, widget);
    const QSize caption = item->fontMetrics.size(Qt::TextShowMnemonic, item->text);
    const QSize contents(picture + picture_gap + caption.width(), qMax(picture, caption.height()));
    return QProxyStyle::sizeFromContents(type, option, contents, widget);
}

void Window_style::drawControl(ControlElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const {
    const QStyleOptionMenuItem* item =
        element == CE_MenuBarItem ? Item_with_picture(option) : nullptr;
    if (item != nullptr)
        Draw_menu_bar_item(*item, painter, widget);
    else
        QProxyStyle::drawControl(element, option, painter, widget);
}

void Window_style::Draw_menu_bar_item(const QStyleOptionMenuItem& item, QPainter* painter,
                                      const QWidget* widget) const {
    // The face of the item (its highlight) without picture or caption.
    QStyleOptionMenuItem face = item;
    // Only the copy is emptied; the caller's item still supplies the picture and caption drawn
    // below.
    face.icon = QIcon();
    face.text.clear();
    QProxyStyle::drawControl(CE_MenuBarItem, &face, painter, widget);

    const bool enabled = item.state & State_Enabled;
    // Only an enabled item that is both selected and pressed takes the highlighted text colour;
    // one merely selected keeps the button's.
    const bool open = enabled && (item.state & State_Selected) && (item.state & State_Sunken);
    const int extent = pixelMetric(PM_SmallIconSize, &item, widget);
    const QSize caption = item.fontMetrics.size(Qt::TextShowMnemonic, item.text);
    const int width = extent + picture_gap + caption.width();
    // Centres picture and caption as one block: 70 pixels of content in an item 90 wide start 10
    // pixels in.
    const QRect area(item.rect.x() + (item.rect.width() - width) / 2, item.rect.y(), width,
                     item.rect.height());

    // The device's pixel ratio is passed on so that the picture stays sharp on a scaled screen: 16
    // logical pixels at ratio 2 are 32 device pixels.
    const QPixmap picture =
        item.icon.pixmap(QSize(extent, extent), painter->device()->devicePixelRatio(),
                         enabled ? QIcon::Normal : QIcon::Disabled);
    drawItemPixmap(painter, QRect(area.x(), area.y(), extent, area.height()), Qt::AlignCenter,
                   picture);
    // Hiding the mnemonic drops only the underline; the ampersand itself is still not printed.
    int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextSingleLine;
    if (!styleHint(SH_UnderlineShortcut, &item, widget))
        flags |= Qt::TextHideMnemonic;
    drawItemText(painter, area.adjusted(extent + picture_gap, 0, 0, 0), flags, item.palette,
                 enabled, item.text, open ? QPalette::HighlightedText : QPalette::ButtonText);
}

QRect Window_style::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                   SubControl part, const QWidget* widget) const {
    const QStyleOptionGroupBox* box = control == CC_GroupBox ? Plain_group_box(option) : nullptr;
    if (box == nullptr)
        return QProxyStyle::subControlRect(control, option, part, widget);
    switch (part) {
    case SC_GroupBoxLabel:
        return Caption_rect(*box);
    case SC_GroupBoxFrame:
        return Frame_rect(*box);
    case SC_GroupBoxContents:
        // Starts below the caption, not just below the frame's top line: with a font height of 16
        // that is 8 + 8 + 2 = 18 pixels under the top of the box.
        return Frame_rect(*box).adjusted(2, box->fontMetrics.height() / 2 + 2, -2, -2);
    default:
        return QProxyStyle::subControlRect(control, option, part, widget);
    }
}

void Window_style::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                      QPainter* painter, const QWidget* widget) const {
    const QStyleOptionGroupBox* box = control == CC_GroupBox ? Plain_group_box(option) : nullptr;
    if (box != nullptr)
        Draw_group_box(*box, painter, widget);
    else
        QProxyStyle::drawComplexControl(control, option, painter, widget);
}

// An etched frame, then the caption on the window's colour over its top line.
void Window_style::Draw_group_box(const QStyleOptionGroupBox& box, QPainter* painter,
                                  const QWidget* widget) const {
    const QRect frame = Frame_rect(box);
    qDrawShadeRect(painter, frame.x(), frame.y(), frame.width(), frame.height(), box.palette, true,
                   1, 0);
    // Without a caption the top line stays whole, though still half a line down.
    if (box.text.isEmpty())
        return;
    const QRect caption = Caption_rect(box);
    // Has to follow the frame and precede the text: it wipes out the stretch of top line behind
    // the caption.
    painter->fillRect(caption, box.palette.window());
    int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextSingleLine;
    if (!styleHint(SH_UnderlineShortcut, &box, widget))
        flags |= Qt::TextHideMnemonic;
    drawItemText(painter, caption, flags, box.palette, box.state & State_Enabled, box.text,
                 QPalette::WindowText);
}

} // namespace velmora
