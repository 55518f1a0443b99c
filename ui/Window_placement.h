// Where the windows go on the screen: the main window in the middle of its
// screen; the response window beside the main window when it first opens,
// and afterwards where the user left it, in this run and the next ones.
// Positions and sizes are in the toolkit's logical pixels; frames are the
// windows with the desktop's title bar and borders.
#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

class QWidget;

namespace velmora {

// The top-left corner of a rectangle of `size` centred in `available`: the
// centres match, rounded as QRect::center() rounds them.
QPoint Centred(QRect available, QSize size);

// The top-left corner for a frame of `frame_size` beside `parent_frame`: on
// the side with more room (the right one when the rooms are equal), its top
// level with the parent's top, and inside `available`. Where it does not fit
// beside, it goes where it covers the least of the parent's frame (beside,
// below or above, shifted to stay inside), preferring beside with the tops
// level when places cover as much. A frame wider or taller than `available`
// starts at its left or top edge.
QPoint Placed_beside(QRect parent_frame, QSize frame_size, QRect available);

// Where `parent_frame` goes so that a frame of `frame_size` fits beside it
// inside `available`: moved sideways as little as it takes, away from the
// side with more room (the right one when the rooms are equal), its top
// kept. Nothing when it need not move, or when the two frames side by side
// are wider than `available`.
std::optional<QPoint> Moved_aside(QRect parent_frame, QSize frame_size, QRect available);

// Moves a window to the middle of its screen's available area (the desktop
// without its panels).
void Centre_on_screen(QWidget& window);

// Places a window that has not been shown yet beside `parent`, inside the
// available area of the parent's screen; a window larger than that area is
// shrunk to fit, but not below its minimum size. Its frame is taken to be as
// wide as the parent's, as it has none until it is shown; once the desktop
// has framed it, it is fitted inside once more with its own frame.
void Place_beside(QWidget& window, const QWidget& parent);

// As Place_beside, but where the two windows fit side by side on the
// parent's screen and the window does not fit beside the parent where it
// is, the parent is first moved aside (Moved_aside) to make room.
void Place_beside_moving_parent(QWidget& window, QWidget& parent);

// Shows a window, minimised or hidden, in its normal size on top of the
// others, with the keyboard focus.
void Bring_to_front(QWidget& window);

// Keeps a window's size and place in the program's settings under `key`
// (saveGeometry()): saved each time the window is hidden, minimised or
// closed, and by Save(); Restore() puts them back, kept on a screen.
class Remembered_geometry : public QObject {
    Q_OBJECT
  public:
    Remembered_geometry(QWidget& window, const QString& key);
    ~Remembered_geometry() override; // stops watching the window

    // False, changing nothing, when nothing readable is stored.
    bool Restore();
    void Save() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget& window;
    const QString key;
};

} // namespace velmora
