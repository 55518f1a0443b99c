// What the main window draws its own way on top of the application's style:
// a top-level menu shows its picture beside its caption (the toolkit would
// show the picture alone), and a group box has an etched frame whose top
// line runs through the middle of its caption, which interrupts it.
#pragma once

#include <QProxyStyle>

class QStyleOptionGroupBox;
class QStyleOptionMenuItem;

namespace velmora {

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
