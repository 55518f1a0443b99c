#include "Window_placement.h"

#include "Program_settings.h"

#include <QEvent>
#include <QLayout>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <array>

namespace velmora {
namespace {

// The start of a stretch of `length` moved as little as it takes to lie
// within [low, low + span); the low end when it is longer than that.
int Kept_within(int start, int length, int low, int span) {
    return std::max(low, std::min(start, low + span - length));
}

int Common_length(int a, int a_length, int b, int b_length) {
    return std::max(0, std::min(a + a_length, b + b_length) - std::max(a, b));
}

// The window's size cut, not below its minimum, so that with a frame of
// `frame_extra` around it it fits `available`.
QSize Fitted_size(const QWidget& window, QSize frame_extra, QRect available) {
    return window.size().boundedTo(available.size() - frame_extra).expandedTo(window.minimumSize());
}

// A window's frame is known once the desktop has put it around the window,
// after it is shown; Place_beside could only take it to be like the main
// window's (a resizable window may have a wider bottom border). The first
// time the window moves or resizes with its frame known, this fits it inside
// the area once more, and goes.
class Frame_fitting : public QObject {
  public:
    Frame_fitting(QWidget& window, QRect available)
        : QObject(&window), window(window), available(available) {
        window.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &window)
            return false;
        if (event->type() == QEvent::Hide) {
            Done();
        } else if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
                   window.isVisible() && window.frameGeometry().size() != window.size()) {
            Done();
            Fit();
        }
        return false;
    }

  private:
    void Fit() {
        const QRect frame = window.frameGeometry();
        const QSize frame_extra = frame.size() - window.size();
        const QSize size = Fitted_size(window, frame_extra, available);
        if (size != window.size())
            window.resize(size);
        const QSize frame_size = size + frame_extra;
        const QPoint inside(
            Kept_within(frame.x(), frame_size.width(), available.x(), available.width()),
            Kept_within(frame.y(), frame_size.height(), available.y(), available.height()));
        if (inside != frame.topLeft())
            window.move(inside);
    }

    void Done() {
        window.removeEventFilter(this);
        deleteLater();
    }

    QWidget& window;
    const QRect available;
};

} // namespace

QPoint Centred(QRect available, QSize size) {
    return available.center() - QRect(QPoint(0, 0), size).center();
}

QPoint Placed_beside(QRect parent_frame, QSize frame_size, QRect available) {
    const QRect& p = parent_frame;
    const int room_left = p.x() - available.x();
    const int room_right = available.x() + available.width() - (p.x() + p.width());
    const int right = p.x() + p.width();
    const int left = p.x() - frame_size.width();
    const int roomier = room_right >= room_left ? right : left;
    const int other = room_right >= room_left ? left : right;
    const int level = p.y(), below = p.y() + p.height(), above = p.y() - frame_size.height();
    // In order of preference; a later place wins only by covering less.
    const std::array<QPoint, 6> places{{{roomier, level},
                                        {other, level},
                                        {roomier, below},
                                        {roomier, above},
                                        {other, below},
                                        {other, above}}};
    QPoint best;
    long long least_covered = -1;
    for (const QPoint& place : places) {
        const int x = Kept_within(place.x(), frame_size.width(), available.x(), available.width());
        const int y =
            Kept_within(place.y(), frame_size.height(), available.y(), available.height());
        const long long covered =
            static_cast<long long>(Common_length(x, frame_size.width(), p.x(), p.width())) *
            Common_length(y, frame_size.height(), p.y(), p.height());
        if (least_covered < 0 || covered < least_covered) {
            least_covered = covered;
            best = QPoint(x, y);
        }
    }
    return best;
}

std::optional<QPoint> Moved_aside(QRect parent_frame, QSize frame_size, QRect available) {
    const QRect& p = parent_frame;
    if (p.width() + frame_size.width() > available.width())
        return std::nullopt;
    const int room_left = p.x() - available.x();
    const int room_right = available.x() + available.width() - (p.x() + p.width());
    if (std::max(room_left, room_right) >= frame_size.width())
        return std::nullopt;
    const int x = room_right >= room_left
                      ? available.x() + available.width() - frame_size.width() - p.width()
                      : available.x() + frame_size.width();
    return QPoint(x, p.y());
}

void Centre_on_screen(QWidget& window) {
    if (const QScreen* screen = window.screen())
        window.move(Centred(screen->availableGeometry(), window.size()));
}

namespace {

void Place_beside(QWidget& window, const QWidget& parent, QWidget* movable_parent) {
    const QScreen* screen = parent.screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    QRect parent_frame = parent.frameGeometry();
    const QSize frame_extra = parent_frame.size() - parent.size();
    if (QLayout* layout = window.layout())
        layout->activate(); // sets the window's minimum size
    const QSize size = Fitted_size(window, frame_extra, available);
    window.resize(size);
    if (movable_parent)
        if (const auto moved = Moved_aside(parent_frame, size + frame_extra, available)) {
            movable_parent->move(*moved); // a top-level window's move() places its frame
            parent_frame.moveTopLeft(*moved);
        }
    window.move(Placed_beside(parent_frame, size + frame_extra, available));
    new Frame_fitting(window, available);
}

} // namespace

void Place_beside(QWidget& window, const QWidget& parent) {
    Place_beside(window, parent, nullptr);
}

void Place_beside_moving_parent(QWidget& window, QWidget& parent) {
    Place_beside(window, parent, &parent);
}

void Bring_to_front(QWidget& window) {
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

Remembered_geometry::Remembered_geometry(QWidget& window, const QString& key)
    : window(window), key(key) {
    window.installEventFilter(this);
}

Remembered_geometry::~Remembered_geometry() {
    window.removeEventFilter(this);
}

bool Remembered_geometry::Restore() {
    const QByteArray geometry = Program_settings()->value(key).toByteArray();
    return !geometry.isEmpty() && window.restoreGeometry(geometry);
}

void Remembered_geometry::Save() const {
    Program_settings()->setValue(key, window.saveGeometry());
}

bool Remembered_geometry::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window && event->type() == QEvent::Hide)
        Save();
    return QObject::eventFilter(watched, event);
}

} // namespace velmora
