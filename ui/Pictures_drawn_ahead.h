// Pictures drawn on a thread of their own while the window is being shown,
// so that its first paint finds them ready: the circuit pictures' text makes
// their drawing most of that paint's work. Whatever the thread has not begun
// when the paint asks for it is drawn by the paint itself, and the thread
// leaves it; a picture is never drawn twice.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace velmora {

struct Picture_request {
    QString path;
    QSize size; // in device pixels, as the picture will be asked for
};

class Pictures_drawn_ahead {
  public:
    // Starts drawing the requests in their order.
    explicit Pictures_drawn_ahead(std::vector<Picture_request> requests);
    // Draws nothing more, and waits for the picture being drawn.
    ~Pictures_drawn_ahead();
    Pictures_drawn_ahead(const Pictures_drawn_ahead&) = delete;
    Pictures_drawn_ahead& operator=(const Pictures_drawn_ahead&) = delete;

    // The picture of this file and size from any drawing ahead under way in
    // the program, waiting for it while it is being drawn; none if it was
    // not requested, has been taken, or has not been begun (then the thread
    // leaves it to the caller).
    static std::optional<QImage> Take(const QString& path, const QSize& size);

  private:
    enum class State { waiting, drawing, drawn, taken };
    struct Picture {
        Picture_request request;
        State state = State::waiting;
        QImage image;
    };

    void Draw_all();
    std::optional<QImage> Take_own(const QString& path, const QSize& size);

    std::mutex mutex;
    std::condition_variable drawn;
    std::vector<Picture> pictures;
    bool stopping = false;
    std::thread thread;
};

} // namespace velmora
