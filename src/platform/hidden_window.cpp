#include "platform/hidden_window.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace hidden_window {

namespace {

template <class T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

// A compositing manager keeps the pixels of every window itself: nothing is left behind, and
// the window below gets no expose to wait for. Its screen's manager owns _NET_WM_CM_S<n>.
bool compositing(xcb_connection_t *c, xcb_window_t window) {
    const Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr), &std::free);
    if (!tree) return false;
    int screen = 0;
    for (xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem; xcb_screen_next(&it), ++screen)
        if (it.data->root == tree->root) break;
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screen);
    const Reply<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, true, uint16_t(name.size()), name.constData()), nullptr),
        &std::free);
    if (!atom || atom->atom == XCB_ATOM_NONE) return false;
    const Reply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom->atom), nullptr), &std::free);
    return owner && owner->owner != XCB_WINDOW_NONE;
}

class Expose : public QObject {
public:
    explicit Expose(QEventLoop &loop) : loop_(loop) {}
    bool eventFilter(QObject *, QEvent *e) override {
        // The window repaints as it handles the event, which goes on after the filter.
        if (e->type() == QEvent::Expose) loop_.quit();
        return false;
    }

private:
    QEventLoop &loop_;
};

}  // namespace

void waitUntilOffScreen(const QWidget &hidden, std::chrono::milliseconds limit) {
    // The offscreen platform may answer for X too, without windows on it.
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb")) return;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection() || hidden.isVisible() || !hidden.parentWidget()) return;
    QWidget *below = hidden.parentWidget()->window();
    QPointer<QWindow> window = below->windowHandle();
    if (!window || !below->isVisible() || below->isMinimized() ||
        !hidden.frameGeometry().intersects(below->frameGeometry()))
        return;
    if (compositing(x11->connection(), xcb_window_t(below->winId()))) return;
    QEventLoop loop;
    Expose expose(loop);
    window->installEventFilter(&expose);
    QTimer::singleShot(limit, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (window) window->removeEventFilter(&expose);
}

}  // namespace hidden_window
