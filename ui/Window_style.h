// What the main window draws its own way on top of the application's style:
// a top-level menu shows its picture beside its caption (the toolkit would
// show the picture alone), and a group box has an etched frame whose top
// line runs through the middle of its caption, which interrupts it.
#pragma once

#include <QProxyStyle>

class QStyleOptionGroupBox;
class QStyleOptionMenuItem;

namespace velmora {

// The application's style: draws as the platform's style does, but the
// picture of the menu bar's overflow button is read from its file only when
// the button is first drawn (the button shows only when the menus do not fit).
// Reading it at start-up would load every image-format plugin to recognise
// the file.
class Application_style : public QProxyStyle {
  public:
    QIcon standardIcon(StandardPixmap picture, const QStyleOption* option,
                       const QWidget* widget) const override;
};

class Window_style : public QProxyStyle {
  public:
    // Draws everything else as the style of that name does.
    explicit Window_style(const QString& base_style_name) : QProxyStyle(base_style_name) {}

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override;

  private:
    void Draw_menu_bar_item(const QStyleOptionMenuItem& item, QPainter* painter,
                            const QWidget* widget) const;
    void Draw_group_box(const QStyleOptionGroupBox& box, QPainter* painter,
                        const QWidget* widget) const;
};

} // namespace velmora
