/*
 * Draws a list of pictures on a worker thread and hands each one out at most once. The constructor
 * publishes the object in `under_way`, through which the static `Take` finds it. Worker and taker
 * settle who draws a picture by changing its state under the mutex.
 */
#include "Pictures_drawn_ahead.h"

#include "Svg_picture.h"

#include <algorithm>
#include <atomic>

namespace velmora {

namespace {

// The one drawing ahead that pictures are taken from.
std::atomic<Pictures_drawn_ahead*> under_way{nullptr};

} // namespace

Pictures_drawn_ahead::Pictures_drawn_ahead(std::vector<Picture_request> requests) {
    for (Picture_request& request : requests)
        pictures.push_back(Picture{std::move(request), State::waiting, QImage()});
    under_way = this;
    // Started last, when `pictures` is complete: the list never grows afterwards, so references
    // into it stay valid.
    thread = std::thread([this] { Draw_all(); });
}

Pictures_drawn_ahead::~Pictures_drawn_ahead() {
    Pictures_drawn_ahead* self = this;
    // Clears the pointer only if it still names this object, so a later one stays published.
    under_way.compare_exchange_strong(self, nullptr);
    {
        const std::lock_guard lock(mutex);
        stopping = true;
    }
    thread.join();
}

void Pictures_drawn_ahead::Draw_all() {
    for (Picture& picture : pictures) {
        {
            const std::lock_guard lock(mutex);
            if (stopping)
                return;
            if (picture.state != State::waiting)
                continue;
            picture.state = State::drawing;
        }
        // Drawn without the lock, so that `Take_own` can claim other pictures meanwhile.
        QImage image = Draw_svg_image(picture.request.path, picture.request.size);
        {
            const std::lock_guard lock(mutex);
            picture.image = std::move(image);
            picture.state = State::drawn;
        }
        drawn.notify_all();
    }
}

std::optional<QImage> Pictures_drawn_ahead::Take(const QString& path, const QSize& size) {
    Pictures_drawn_ahead* const drawing = under_way;
    if (drawing == nullptr)
        return std::nullopt;
    return drawing->Take_own(path, size);
}

std::optional<QImage> Pictures_drawn_ahead::Take_own(const QString& path, const QSize& size) {
    std::unique_lock lock(mutex);
    const auto picture = std::find_if(pictures.begin(), pictures.end(), [&](const Picture& p) {
        return p.request.path == path && p.request.size == size;
    });
    if (picture == pictures.end() || picture->state == State::taken)
        return std::nullopt;
    if (picture->state == State::waiting) {
        // Marking it taken makes `Draw_all` skip it.
        picture->state = State::taken;
        return std::nullopt;
    }
    drawn.wait(lock, [&] { return picture->state == State::drawn; });
    picture->state = State::taken;
    return std::move(picture->image);
}

} // namespace velmora
